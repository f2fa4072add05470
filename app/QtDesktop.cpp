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
    // Said in one line without a display: its paragraphs joined by a blank.
    std::string oneLine;
    for (const char c : text) {
        if (c != '\n')
            oneLine += c;
        else if (!oneLine.empty() && oneLine.back() != ' ')
            oneLine += ' ';
    }
    needDisplay("the message \"" + oneLine + "\"");
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok);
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
    // The program lives in this dialog until a handler ends it. Qt lets only plain windows
    // and dialogs keep the run going when a window closes, not tool windows such as the
    // wizards: without this, answering a message box over the dialog would end the run.
    dialog_->setAttribute(Qt::WA_QuitOnClose, true);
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
    if (!QApplication::instance())
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) {
            QApplication::exec();
            return;
        }
}

} // namespace caprello
