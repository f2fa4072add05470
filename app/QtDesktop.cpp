#include "app/QtDesktop.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/BrowseWebDialog.h"
#include "services/PreviewWarningDialog.h"
#include "wizards/Dialogs.h"

namespace caprello {

namespace {

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

bool DisplayAvailable()
{
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM");
}

QtDesktop::QtDesktop(int& argc, char** argv) : argc_(argc), argv_(argv) {}

QtDesktop::~QtDesktop() = default;

void QtDesktop::needDisplay(const std::string& what)
{
    if (app_ || QApplication::instance())
        return;
    if (!DisplayAvailable()) {
        std::cout.flush();
        std::fflush(nullptr);
        std::cerr << "Caprello: cannot show " << what
                  << ": no display (set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen)" << std::endl;
        std::_Exit(1);
    }
    app_ = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setApplicationName(QString::fromStdString(kApplicationTitle));
}

void QtDesktop::show(const std::string& text, const std::string& title)
{
    needDisplay("the message \"" + text + "\"");
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok);
    // The wizard dialogs are tool windows, which Qt does not count as keeping the program
    // alive: without this, closing a message over one would end the run.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.exec();
}

bool QtDesktop::showPreviewWarning(const std::string& text)
{
    needDisplay("the preview warning");
    if (!warning_)
        warning_ = std::make_unique<PreviewWarningDialog>();
    return warning_->ask(QString::fromStdString(text));
}

void QtDesktop::loadHelpOwner(Session& session)
{
    needDisplay("the help page's owner window");
    if (!helpOwner_)
        helpOwner_ = MakeWizardDialog(session, "COLORFADE");
}

void QtDesktop::showDialog(Session& session, std::string_view word)
{
    needDisplay("the " + std::string(word) + " dialog");
    dialog_ = MakeWizardDialog(session, word);
    if (!dialog_)
        return;
    dialog_->setWindowState(Qt::WindowNoState);
    dialog_->show();
}

void QtDesktop::showBrowseWeb(Session& session, BrowseWebReceiver& receiver)
{
    needDisplay("the Browse Web dialog");
    if (!browseWeb_)
        browseWeb_ = std::make_unique<BrowseWebDialog>(session);
    browseWeb_->setReceiver(&receiver);
    browseWeb_->show();
    browseWeb_->raise();
}

void QtDesktop::runHostCall(const std::function<void(const KeepWaiting&)>& call)
{
    if (!app_ && !QApplication::instance()) {
        call(KeepWaiting());
        return;
    }
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProgressDialog> waiting;
    call([&] {
        if (!waiting && clock.elapsed() >= kWaitingWindowDelayMs) {
            waiting = std::make_unique<QProgressDialog>("Waiting for the page editor...", "Cancel", 0, 0);
            waiting->setObjectName("frmWaiting");
            waiting->setWindowTitle(QString::fromStdString(kApplicationTitle));
            waiting->setWindowModality(Qt::ApplicationModal);
            waiting->setAttribute(Qt::WA_QuitOnClose, false);
            waiting->setMinimumDuration(0);
            waiting->show();
        }
        // Until the waiting window holds the input, clicks and keys wait for the call's
        // end, so no handler runs in the middle of it.
        QApplication::processEvents(waiting ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        return !(waiting && waiting->wasCanceled());
    });
}

void QtDesktop::runWhileWindowsOpen()
{
    if (!app_)
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) {
            app_->exec();
            return;
        }
}

} // namespace caprello
