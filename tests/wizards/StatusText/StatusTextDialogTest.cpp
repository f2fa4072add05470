// The Status Text dialog on the offscreen platform: its look, its check, OK and Help.
// Cancel, the frame and Escape: EveryWizardDialogTest, for all dialogs.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include "generators/StatusText.h"
#include "tests/support/DialogHarness.h"
#include "wizards/StatusText/StatusTextDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Runs the Status Text dialog through simulated typing and clicks, with a fake session recording
// messages, editor calls and the end of the wizard. The harness opens a dialog before a test
// function or data row and closes it afterwards. A refused OK must leave the dialog open with
// nothing inserted, while an accepted one inserts a single snippet, hides the dialog and ends the
// session once. The expected snippet comes from the generator, called with the text already
// escaped.
std::string Generated(const StatusTextSettings& settings, bool oldEditor)
{
    FixedSnippetId ids("1234567");
    return GenerateStatusText(settings, {oldEditor, ids});
}

} // namespace

class StatusTextDialogTest : public DialogHarness<StatusTextDialog> {
    Q_OBJECT

    QPlainTextEdit* text() { return child<QPlainTextEdit>("txtText"); }
    QSlider* speed() { return child<QSlider>("sldSpeed"); }

private slots:
    // Qt Test calls init() and cleanup() around a test function, and again for each of its data
    // rows.
    void init() { open(); }
    void cleanup() { close(); }

    void looksAsLaidOut()
    {
        verifyFrame("frmStatusText", "Status Text - Caprello");
        QCOMPARE(child<QLabel>("Label2")->text(), QString("Scroll Speed:"));
        QCOMPARE(child<QLabel>("Label1")->text(), QString("Status Text:"));
        verifySpeedSlider();
        QVERIFY(text()->toPlainText().isEmpty());
        verifyLinksAndButtons(false); // no preview for a status bar
    }

    void emptyTextIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing") << "";
        QTest::newRow("spaces only") << "    ";
    }

    void emptyTextIsRefused()
    {
        QFETCH(QString, typed);
        QTest::keyClicks(text(), typed);
        clickOK();
        // The whole list is compared, so a second message would fail as well.
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{"Please enter Status Text", "Caprello"}}));
        QVERIFY(editorCalls().empty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void okInsertsTheSnippetAndEnds_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("oldEditor");
        QTest::newRow("editor 4.0") << "FrontPage.Editor.4.0" << false;
        QTest::newRow("old editor") << "FrontPage.Editor.2.0" << true;
    }

    void okInsertsTheSnippetAndEnds()
    {
        QFETCH(QString, editor);
        QFETCH(bool, oldEditor);
        // init() has already opened a dialog with the default editor. It must be closed before one
        // is opened for the row's editor; the framework's own cleanup() then closes the second.
        cleanup();
        open(editor.toStdString());

        QTest::keyClicks(text(), "  say \"hi\"");
        QTest::keyClick(text(), Qt::Key_Return); // a line break, not OK
        QTest::keyClicks(text(), "bye  ");
        speed()->setValue(49);
        QVERIFY(editorCalls().empty());
        clickOK();

        // The outer spaces and the line break stay, the quotes get backslashes, and slider
        // position 49 becomes a delay of 51.
        const std::string snippet = Generated({"  say \\\"hi\\\"\nbye  ", 51}, oldEditor);
        auto& calls = editorCalls();
        // A failed QCOMPARE returns from the test, so calls[0] below is not read from an empty
        // list.
        QCOMPARE(calls.size(), size_t(1));
        QCOMPARE(calls[0].method, std::string("vtiInsertHTML"));
        // For the old editor the snippet must arrive wrapped in a font element, and for 4.0 as it
        // is.
        QCOMPARE(std::get<std::string>(calls[0].args[0]), oldEditor ? "<font>" + snippet + "</font>" : snippet);
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void helpOpensTheTopicAndStaysOpen() { verifyHelpOpens("StatusText"); }
};

QTEST_MAIN(StatusTextDialogTest)
#include "StatusTextDialogTest.moc"
