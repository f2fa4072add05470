#pragma once
// What every dialog test starts from: a fresh program folder, a session of fakes with a
// connected editor, and the dialog loaded in that session on the offscreen platform.
//
//     class ClockDialogTest : public DialogHarness<ClockDialog> {
//         Q_OBJECT
//     private slots:
//         void init() { open(); }
//         void cleanup() { close(); }
//         ...

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Caprello.h"
#include "app/QtDesktop.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"

namespace caprello::test {

inline const std::string kEditor4 = "FrontPage.Editor.4.0";
inline const std::string kOldEditor = "FrontPage.Editor.2.0";

// An open web of two pages, as its explorer lists them: each title, then its address.
inline const std::string kTwoPageWeb = "Home\nindex.htm\nNews\nnews/today.htm\n";

// The named child widget; a missing one ends the test program with its name.
template <class Widget = QWidget>
Widget* Child(const QObject* parent, const QString& name)
{
    auto* widget = parent->findChild<Widget*>(name);
    if (!widget)
        qFatal("no %s in %s", qPrintable(name), qPrintable(parent->objectName()));
    return widget;
}

// A left click on a button, a link label or a colour box, as the mouse gives it.
inline void Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

// The Browse Web dialog once a real desktop has loaded it; null before.
inline QWidget* BrowseWebWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "frmBrowseWeb")
            return window;
    return nullptr;
}

// Chooses the row of the shown Browse Web dialog and clicks its OK, as a user does; the
// dialog is hidden after.
inline void ChooseInBrowseWeb(int row)
{
    QWidget* browse = BrowseWebWindow();
    QVERIFY(browse && browse->isVisible());
    auto* rows = browse->findChild<QAbstractItemView*>("lstWebElements");
    QVERIFY(rows);
    rows->setCurrentIndex(rows->model()->index(row, 0));
    Child<QAbstractButton>(browse, "btnOK")->click();
    QVERIFY(browse->isHidden());
}

template <class Dialog>
class DialogHarness : public QObject {
public:
    using Maker = std::function<std::unique_ptr<Dialog>(Session&)>;

protected:
    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<FakeSession> fake; // its program folder is `folder`
    std::unique_ptr<Dialog> dialog;
    std::string editor;               // the ProgID of the connected editor
    std::unique_ptr<Desktop> desktop; // real windows, where a test asks for them
    std::unique_ptr<Session> realSession;

    // Loads the dialog in a fresh session whose editor answers as `progId`; shows it
    // unless told not to (the help commands load a dialog unshown).
    void open(const std::string& progId = kEditor4, bool show = true, Maker make = {})
    {
        close();
        editor = progId;
        folder = std::make_unique<TempFolder>();
        fake = std::make_unique<FakeSession>(folder->path().string());
        fake->automation.add(progId);
        ConnectEditor(fake->session);
        if constexpr (std::is_constructible_v<Dialog, Session&>)
            dialog = make ? make(fake->session) : std::make_unique<Dialog>(fake->session);
        else
            dialog = make(fake->session);
        if (show) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        }
    }

    // Loads and shows the dialog in a session whose windows are real (Browse Web shows
    // a real dialog), with an open web whose explorer answers `pageList`. Tests calling
    // this link caprello_app_qt.
    void openOnRealDesktop(const std::string& pageList)
    {
        close();
        editor = kEditor4;
        fake = std::make_unique<FakeSession>();
        fake->automation.add(editor);
        fake->automation.add("FrontPage.Explorer").reply = pageList;
        desktop = std::make_unique<QtDesktop>(argc_, nullptr);
        realSession = std::make_unique<Session>(Session{fake->automation,
                                                        fake->registry,
                                                        fake->shell,
                                                        *desktop,
                                                        fake->hostLink,
                                                        fake->end,
                                                        fake->ids,
                                                        "/opt/caprello",
                                                        {}});
        ConnectEditor(*realSession);
        dialog = std::make_unique<Dialog>(*realSession);
        dialog->show();
    }

    void close()
    {
        dialog.reset();
        realSession.reset();
        desktop.reset(); // a Browse Web dialog goes with the desktop that loaded it
        fake.reset();
        folder.reset();
    }

    // The frame of a wizard dialog: its object name and caption, a tool window without
    // minimise and maximise buttons, of a fixed size.
    void verifyFrame(const QString& objectName, const QString& caption)
    {
        QCOMPARE(dialog->objectName(), objectName);
        QCOMPARE(dialog->windowTitle(), caption);
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    }

    // The Preview and Help links (underlined, blue, a pointing hand), OK (the default button)
    // and Cancel. A dialog without a preview has no Preview link at all.
    void verifyLinksAndButtons(bool withPreview = true)
    {
        const QStringList links = withPreview ? QStringList{"lblPreview", "lblHelp"} : QStringList{"lblHelp"};
        for (const QString& name : links) {
            QLabel* link = child<QLabel>(name);
            QVERIFY(link->font().underline());
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        }
        if (withPreview)
            QCOMPARE(child<QLabel>("lblPreview")->text(), QString("Preview"));
        else
            QVERIFY(!dialog->template findChild<QWidget*>("lblPreview"));
        QCOMPARE(child<QLabel>("lblHelp")->text(), QString("Help"));
        QCOMPARE(child<QPushButton>("btnOK")->text(), QString("OK"));
        QVERIFY(child<QPushButton>("btnOK")->isDefault());
        QCOMPARE(child<QPushButton>("btnCancel")->text(), QString("Cancel"));
    }

    // The Scroll Speed slider of the scrolling texts as it opens: horizontal, 0 to 100 at 50,
    // steps of 1 and 5, no ticks; "Slow" at its left end below it and "Fast" to the right.
    void verifySpeedSlider()
    {
        QSlider* speed = child<QSlider>("sldSpeed");
        QCOMPARE(speed->orientation(), Qt::Horizontal);
        QCOMPARE(speed->minimum(), 0);
        QCOMPARE(speed->maximum(), 100);
        QCOMPARE(speed->value(), 50);
        QCOMPARE(speed->singleStep(), 1);
        QCOMPARE(speed->pageStep(), 5);
        QCOMPARE(speed->tickPosition(), QSlider::NoTicks);
        QLabel* slow = child<QLabel>("Label6");
        QLabel* fast = child<QLabel>("Label5");
        QCOMPARE(slow->text(), QString("Slow"));
        QCOMPARE(fast->text(), QString("Fast"));
        QVERIFY(slow->x() < fast->x());
        QVERIFY(slow->y() > speed->y());
    }

    // Each click on Help opens the wizard's help page; the dialog stays open and the program
    // does not end.
    void verifyHelpOpens(const std::string& topic, int clicks = 1)
    {
        for (int i = 0; i < clicks; ++i)
            Click(child<QLabel>("lblHelp"));
        QCOMPARE(fake->shell.opened, std::vector<std::string>(clicks, helpUrl(topic)));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    template <class Widget = QWidget>
    Widget* child(const QString& name) const
    {
        return Child<Widget>(dialog.get(), name);
    }

    void click(const QString& name) { Click(child(name)); }
    void clickOK() { Click(child<QPushButton>("btnOK")); }

    // Every call the editor received.
    std::vector<Call>& editorCalls() { return fake->automation[editor].calls; }

    // The texts inserted into the page, in order.
    std::vector<std::string> inserted()
    {
        std::vector<std::string> texts;
        for (const Call& call : editorCalls())
            if (call.method == "vtiInsertHTML")
                texts.push_back(std::get<std::string>(call.args.at(0)));
        return texts;
    }

    // The one text inserted; empty when nothing was.
    std::string insertedText()
    {
        std::vector<std::string> texts = inserted();
        return texts.empty() ? std::string() : texts.front();
    }

    std::string previewFile() const { return *folder / "capPreview.htm"; }
    std::string fileUrl(const std::string& name) const { return "file://" + (*folder / name); }
    std::string helpUrl(const std::string& topic) const { return fileUrl("help/" + topic + ".htm"); }

private:
    int argc_ = 0;
};

} // namespace caprello::test
