// Calls into the page editor and the explorer from the real dialogs: automation servers that
// fail or take long, the waiting window and its Cancel button, and a dialog that keeps the
// author's work after a failed insertion.

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/Caprello.h"
#include "app/QtDesktop.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The real desktop, with its message boxes recorded instead of shown.
class RecordingDesktop : public QtDesktop {
public:
    RecordingDesktop() : QtDesktop(argc_, nullptr) {}
    std::vector<Message> messages;
    // Returns at once, so a test can click OK and go on without anyone having to close a modal
    // box.
    void show(const std::string& text, const std::string& title) override { messages.push_back({text, title}); }

private:
    int argc_ = 0;
};

// A session over executable automation servers in a temporary folder. The editor's reply is
// whatever the file "reply" holds; "sleep" makes the servers wait until they are killed.
struct ServerSession {
    // The order of the members matters: they are destroyed from the last to the first, so the
    // session goes before the objects it was built from, and the folder with the scripts goes
    // last.
    TempFolder servers;
    PosixAutomationOptions options;
    std::unique_ptr<AutomationServer> automation;
    FakeRegistry registry;
    FakeShell shell;
    RecordingDesktop desktop;
    ProgramHostLink hostLink;
    FakeEnd end;
    FixedSnippetId ids{"1234567"};
    std::unique_ptr<Session> session;

    explicit ServerSession(const std::string& reply)
    {
        // Both servers get the same script. It notes its process id, saves what it was sent in
        // "input", then either sleeps in a loop or prints the reply. The tests read "pid" and
        // "input" afterwards to see whether the process ended and what it received.
        for (const char* progId : {"FrontPage.Editor.4.0", "FrontPage.Explorer"})
            WriteScript(servers / progId,
                        "here=\"$(dirname \"$0\")\"\n"
                        "echo $$ > \"$here/pid\"\n"
                        "cat > \"$here/input\"\n"
                        "if [ -e \"$here/sleep\" ]; then while :; do sleep 1; done; fi\n"
                        "cat \"$here/reply\"\n");
        // Written before the editor is connected, since a server started without the file would
        // have nothing to print.
        setReply(reply);
        options.searchPath = std::vector<std::string>{servers.path().string()};
        // Far longer than the tests allow a cancelled call to take, so a call that ends early was
        // ended by Cancel and not by this limit.
        options.callTimeLimit = std::chrono::seconds(30);
        automation = MakePosixAutomationServer(options);
        session = std::make_unique<Session>(
            Session{*automation, registry, shell, desktop, hostLink, end, ids, servers.path().string(), {}});
        ConnectEditor(*session);
    }

    // The script reads the file on each run, so a new reply counts from the next call on.
    void setReply(const std::string& reply) { WriteFile(servers / "reply", reply); }
    void makeServersSleep() { WriteFile(servers / "sleep", ""); }

    QWidget* showDialog(const char* word)
    {
        desktop.showDialog(*session, word);
        // Matches by the "frm" prefix, which the waiting window's name shares, so this relies on
        // no call being in progress when it looks.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->objectName().startsWith("frm"))
                return window;
        return nullptr;
    }
};

QProgressDialog* WaitingWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "frmWaiting" && window->isVisible())
            return qobject_cast<QProgressDialog*>(window);
    return nullptr;
}

// While a call runs: notes when the waiting window appears and what it says, counts the
// timer ticks the event loop still delivers, then presses Cancel.
struct WaitingWatch {
    // Started by the constructor, so a watch has to be created right before the click it is to
    // time.
    QElapsedTimer clock;
    // Stays -1 if the window never appears, which is what the test of quick calls looks for.
    qint64 appearedAfterMs = -1;
    QString label, cancelText;
    bool modal = false;
    int ticks = 0;
    QTimer timer;

    WaitingWatch()
    {
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Counted before the early return, so the ticks cover the whole call and not just the
            // time up to the window's appearance.
            ++ticks;
            QProgressDialog* waiting = WaitingWindow();
            // The first sighting alone is recorded, which also means that Cancel is scheduled
            // once.
            if (!waiting || appearedAfterMs >= 0)
                return;
            appearedAfterMs = clock.elapsed();
            label = waiting->labelText();
            modal = waiting->isModal();
            if (auto* cancel = waiting->findChild<QPushButton*>())
                cancelText = cancel->text();
            // The window is looked up again after the 100 ms, because the call may have finished
            // and closed it meanwhile.
            QTimer::singleShot(100, [] {
                if (QProgressDialog* w = WaitingWindow())
                    QTest::mouseClick(w->findChild<QPushButton*>(), Qt::LeftButton);
            });
        });
        clock.start();
        timer.start();
    }
};

} // namespace

// The tests press buttons in real dialogs whose calls go to scripts run as separate processes. A
// click returns only when its call is over, so what happens during the call is observed by a
// WaitingWatch, whose timer runs in the event loop kept alive meanwhile.
class HostLinkTest : public QObject {
    Q_OBJECT

private slots:
    void failedInsertionKeepsTheDialogWithItsSettings()
    {
        // A reply of 0, a server that fails, a reply that is no number.
        for (const char* failing : {"0\n", "", "yes"}) {
            // Each kind of failure gets a fresh session, so messages and ends are counted from
            // zero.
            ServerSession s(failing);
            // The empty case stands for a server that fails: its script is replaced by one that
            // reads its input and exits with status 1.
            if (std::string(failing).empty())
                WriteScript(s.servers / "FrontPage.Editor.4.0", "cat > /dev/null; exit 1\n");
            QWidget* dialog = s.showDialog("TEXTSCROLL");
            QVERIFY(dialog);
            auto* text = dialog->findChild<QPlainTextEdit*>("txtText");
            auto* width = dialog->findChild<QLineEdit*>("txtWidth");
            text->setPlainText("Keep me");
            width->setText("77");
            auto* ok = dialog->findChild<QPushButton*>("btnOK");
            QTest::mouseClick(ok, Qt::LeftButton);

            // The three failures must look alike to the author: one message, with this wording.
            QCOMPARE(s.desktop.messages,
                     (std::vector<Message>{{"Trouble writing to the FrontPage Editor", "Caprello Lite"}}));
            QVERIFY(dialog->isVisible());
            QCOMPARE(s.end.ends, 0);
            QCOMPARE(text->toPlainText(), QString("Keep me"));
            QCOMPARE(width->text(), QString("77"));

            // The author presses OK again once the editor works: the same snippet goes in.
            WriteScript(s.servers / "FrontPage.Editor.4.0", "cat > \"$(dirname \"$0\")/input\"; echo 1\n");
            QTest::mouseClick(ok, Qt::LeftButton);
            // Still the one message from the failed attempt, so the second OK reported no trouble.
            QCOMPARE(s.desktop.messages.size(), size_t(1));
            QVERIFY(ReadFile(s.servers / "input").find("Keep me") != std::string::npos);
            QVERIFY(dialog->isHidden());
            QCOMPARE(s.end.ends, 1);
        }
    }

    void waitingWindowAppearsAfterASecondAndCancelAbandonsTheInsertion()
    {
        ServerSession s("1");
        // Done after the session has connected to the editor, so that only the insertion is held
        // up.
        s.makeServersSleep();
        QWidget* dialog = s.showDialog("TEXTSCROLL");
        QVERIFY(dialog);
        dialog->findChild<QPlainTextEdit*>("txtText")->setPlainText("Keep me");

        WaitingWatch watch;
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        // Taken after the click has returned, so it covers the entire call, including the wait for
        // Cancel.
        const qint64 callTook = watch.clock.elapsed();

        // The lower bound sits a little under one second to allow for timer inaccuracy; the upper
        // one leaves room for a slow machine.
        QVERIFY2(watch.appearedAfterMs >= 900 && watch.appearedAfterMs < 4000,
                 qPrintable(QString::number(watch.appearedAfterMs)));
        QCOMPARE(watch.label, QString("Waiting for the page editor..."));
        QCOMPARE(watch.cancelText, QString("Cancel"));
        QVERIFY(watch.modal);
        QVERIFY(callTook < 8000);
        // The event loop kept running through the call: timer ticks came, about one per 50 ms.
        QVERIFY2(watch.ticks >= callTook / 50 / 4, qPrintable(QString::number(watch.ticks)));
        QVERIFY(!WaitingWindow());
        // Giving up the wait is not enough: the sleeping script would loop forever, so its process
        // has to be gone too.
        QVERIFY2(EndedOrKill(PidInFile(s.servers / "pid")), "the automation server still ran");

        // A cancelled insertion is reported just like a failed one, and the dialog stays open with
        // its text.
        QCOMPARE(s.desktop.messages,
                 (std::vector<Message>{{"Trouble writing to the FrontPage Editor", "Caprello Lite"}}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(s.end.ends, 0);
        QCOMPARE(dialog->findChild<QPlainTextEdit*>("txtText")->toPlainText(), QString("Keep me"));
    }

    void quickCallsShowNoWaitingWindow()
    {
        // The reply lists a page as a title line followed by its address line; the address is what
        // must end up in g_pageUrls.
        ServerSession s("Home\nindex.htm\n");
        QWidget* dialog = s.showDialog("JAVASCRIPTREDIRECT");
        QVERIFY(dialog);
        WaitingWatch watch;
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnBrowseWeb"), Qt::LeftButton);
        QCOMPARE(watch.appearedAfterMs, qint64(-1));
        QVERIFY(s.desktop.messages.empty());
        QCOMPARE(s.session->state.g_pageUrls, (std::vector<std::string>{"index.htm"}));
    }

    void pageListCallCanBeCancelledToo()
    {
        ServerSession s("Home\nindex.htm\n");
        QWidget* dialog = s.showDialog("JAVASCRIPTREDIRECT");
        QVERIFY(dialog);
        // The dialog is already open at this point, so the sleep affects just the call made by the
        // browse button.
        s.makeServersSleep();

        WaitingWatch watch;
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnBrowseWeb"), Qt::LeftButton);

        QVERIFY(watch.appearedAfterMs >= 900);
        QCOMPARE(watch.label, QString("Waiting for the page editor..."));
        QVERIFY2(EndedOrKill(PidInFile(s.servers / "pid")), "the automation server still ran");
        // A cancelled page list gives the same message as having no web open.
        QCOMPARE(s.desktop.messages, (std::vector<Message>{{"No FrontPage web is currently open.", "Caprello Lite"}}));
        // With no list to show, the window for choosing a page must not open.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!(window->objectName() == "frmBrowseWeb" && window->isVisible()));
        QVERIFY(dialog->isVisible());
    }
};

QTEST_MAIN(HostLinkTest)
#include "HostLinkTest.moc"
