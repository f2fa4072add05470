// A refused OK shows its message and the dialog, and the run, go on: through the real
// desktop (real message boxes) and the application's own event loop, on the offscreen platform.

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/QtDesktop.h"
#include "tests/support/Fakes.h"

using namespace caprello;

namespace {

// Runs real dialogs under QtDesktop's event loop, presses OK with input that is refused, and
// checks that neither the dialog nor the loop ends. RunsThrough starts the loop and executes a
// test's steps inside it, reporting whether the loop outlived them. Within the steps,
// AnswerMessageBox must be called before the click that raises the message, because that click
// does not return until the box is closed. The session's other services are fakes, whose counters
// show whether the program was ended or an insertion tried.
enum class Answer { OkButton, EnterKey, EscapeKey };

// Answers the next message box as soon as it is shown; its text lands in `text`.
void AnswerMessageBox(Answer answer, QString& text)
{
    // The zero timer fires once an event loop runs, which here is the message box's own loop,
    // nested inside the click on OK. `text` is held by reference and must outlive that moment.
    QTimer::singleShot(0, [answer, &text] {
        QMessageBox* box = nullptr;
        // Retries until the box is the active modal widget. If that never happens, the macro
        // leaves this lambda and `text` stays as it was, so the caller's check on the text fails.
        QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr);
        // Read before the answer, as the box may be gone once it is closed.
        text = box->text();
        switch (answer) {
        case Answer::OkButton: box->button(QMessageBox::Ok)->click(); break;
        case Answer::EnterKey: QTest::keyClick(box, Qt::Key_Return); break;
        case Answer::EscapeKey: QTest::keyClick(box, Qt::Key_Escape); break;
        }
    });
}

QWidget* ShownWindow(const QString& name)
{
    // Hidden windows are passed over, so a dialog that was closed but still exists is not found.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

// Runs the desktop's event loop as the program does, with `steps` run inside it; true when
// the loop was still running after the last step (which then ends it).
bool RunsThrough(QtDesktop& desktop, std::function<void()> steps)
{
    bool stillRunning = false;
    // Queued so that the steps start inside the loop begun below. The locals captured by reference
    // stay valid because runWhileWindowsOpen() blocks until the loop ends.
    QTimer::singleShot(0, [&] {
        steps();
        // Anything the steps set off (a quit among them) is delivered before this check.
        QTimer::singleShot(50, [&] {
            // Reached only if the loop is still delivering timers 50 ms after the steps; a loop
            // that ended early leaves the flag false.
            stillRunning = true;
            QCoreApplication::exit(0); // leaves the windows as they are, unlike quit()
        });
    });
    QTimer guard; // a run that hangs fails instead
    guard.setSingleShot(true);
    // Ending the loop from here leaves stillRunning false if the check has not run, so a hang of
    // 20 seconds is reported as a failure.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(20000);
    desktop.runWhileWindowsOpen();
    return stillRunning;
}

} // namespace

class DialogLifetimeTest : public QObject {
    Q_OBJECT

private slots:
    void aRefusedOkKeepsTheDialogAndTheRun_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        // The answers travel through the test table as int and are cast back to Answer in the
        // test. The rows take the three in turn, so each way of closing a message is tried on
        // several dialogs.
        const int ok = int(Answer::OkButton), enter = int(Answer::EnterKey), escape = int(Answer::EscapeKey);
        QTest::newRow("Text Scroll") << "TEXTSCROLL"
                                     << "frmTextScroll" << ok << "Please enter some text";
        QTest::newRow("Color Fade") << "COLORFADE"
                                    << "frmColorFade" << enter << "Please fill in text";
        QTest::newRow("Advanced Color Fade") << "ADVANCEDCOLORFADE"
                                             << "frmAdvancedColorFade" << escape << "Please enter some text";
        QTest::newRow("Wavy Text") << "WAVYTEXT"
                                   << "frmWavyText" << ok << "Please insert text";
        QTest::newRow("Status Text") << "STATUSTEXT"
                                     << "frmStatusText" << enter << "Please enter Status Text";
        QTest::newRow("Document Info") << "DOCUMENTINFO"
                                       << "frmDocumentInfo" << escape << "Please select one or more information items";
        QTest::newRow("JavaScript Redirect") << "JAVASCRIPTREDIRECT"
                                             << "frmDetectJScript" << ok << "Please enter a URL";
        QTest::newRow("Navigate Back/Forward") << "NAVIGATEBACKFORWARD"
                                               << "frmGoBackForward" << enter << "Please insert an Back image URL";
        QTest::newRow("Pop-Up Window") << "FLOATINGWINDOW"
                                       << "frmFloatingWindow" << escape << "Please specify a URL";
        QTest::newRow("Jump List") << "JUMPLIST"
                                   << "frmJumpList" << ok << "Please add some items to the list";
    }

    void aRefusedOkKeepsTheDialogAndTheRun()
    {
        QFETCH(QString, word);
        QFETCH(QString, form);
        QFETCH(int, answer);
        QFETCH(QString, message);

        int argc = 0;
        QtDesktop desktop(argc, nullptr);
        test::FakeSession fake;
        Session session{fake.automation, fake.registry, fake.shell,      desktop, fake.hostLink,
                        fake.end,        fake.ids,      "/opt/caprello", {}};
        desktop.showDialog(session, word.toStdString());
        QWidget* dialog = ShownWindow(form);
        QVERIFY(dialog);

        QString shown;
        bool keptAfterMessage = false;
        const bool ran = RunsThrough(desktop, [&] {
            AnswerMessageBox(Answer(answer), shown);
            dialog->findChild<QPushButton*>("btnOK")->click();
            // Sampled between the two clicks: after Cancel the dialog's visibility would no longer
            // tell what the refused OK did to it.
            keptAfterMessage = dialog->isVisible();
            dialog->findChild<QPushButton*>("btnCancel")->click();
        });
        QCOMPARE(shown, message);
        QVERIFY(keptAfterMessage);
        QVERIFY2(ran, "answering the message ended the run");
        QCOMPARE(fake.end.ends, 1); // Cancel, and nothing else, ended it
        // The refused text must not even have been offered to the page editor.
        QVERIFY(fake.automation.attempts.empty());
    }

    void aRefusedEntryKeepsBothJumpListDialogs()
    {
        int argc = 0;
        QtDesktop desktop(argc, nullptr);
        test::FakeSession fake;
        Session session{fake.automation, fake.registry, fake.shell,      desktop, fake.hostLink,
                        fake.end,        fake.ids,      "/opt/caprello", {}};
        desktop.showDialog(session, "JUMPLIST");
        QWidget* jumpList = ShownWindow("frmJumpList");
        QVERIFY(jumpList);

        QString shown;
        bool bothShown = false;
        const bool ran = RunsThrough(desktop, [&] {
            // Looked up as a plain QWidget and then cast, so the lookup works for whatever kind of
            // button btnNew is.
            qobject_cast<QAbstractButton*>(jumpList->findChild<QWidget*>("btnNew"))->click();
            QWidget* add = ShownWindow("frmJumpListAdd");
            // A failure here leaves just the lambda, not the test; bothShown then stays false and
            // fails the test below.
            QVERIFY(add);
            AnswerMessageBox(Answer::OkButton, shown);
            add->findChild<QPushButton*>("btnOK")->click();
            bothShown = add->isVisible() && jumpList->isVisible();
        });
        // Any message will do here; the wording is not pinned down as it is in the table above.
        QVERIFY(!shown.isEmpty());
        QVERIFY(bothShown);
        QVERIFY(ran);
        // No Cancel is pressed in this test, so not one end is expected; RunsThrough stops the
        // loop by itself.
        QCOMPARE(fake.end.ends, 0);
    }
};

QTEST_MAIN(DialogLifetimeTest)
#include "DialogLifetimeTest.moc"
