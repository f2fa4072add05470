// The Wavy Text dialog driven offscreen.
// Cancel, the frame, Escape and the preview page: EveryWizardDialogTest.

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "generators/WavyText.h"
#include "tests/support/DialogHarness.h"
#include "wizards/WavyText/WavyTextDialog.h"

using namespace caprello;
using namespace caprello::test;

// Each slot runs between init() and cleanup(), which Qt Test calls around every test, so each one
// works on a dialog opened for it. A test finds widgets by object name, types or clicks as a user
// would, then reads what the harness recorded: messages shown, snippets inserted, program ends.
// Snippets are compared with the generator's own output, so these tests pin what the dialog passes
// on, not the snippet's wording.
class WavyTextDialogTest : public DialogHarness<WavyTextDialog> {
    Q_OBJECT

    QPlainTextEdit* text() { return child<QPlainTextEdit>("txtText"); }
    QComboBox* style() { return child<QComboBox>("cmbStyle"); }

    // The text must be passed already escaped and the style as its list position in decimal. The
    // false in SnippetEnv asks for the wrapped snippet, not the bare script that the old editor
    // gets.
    static std::string Expected(const std::string& escapedText, const std::string& style)
    {
        FixedSnippetId ids("1");
        return GenerateWavyText({escapedText, style}, SnippetEnv{false, ids});
    }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void showsTheCaptionsAndDefaults()
    {
        verifyFrame("frmWavyText", "Wavy Text - Caprello");

        QCOMPARE(child<QLabel>("Label4")->text(), QString("Text"));
        // The alignment also carries vertical flags, so the test looks for the one bit instead of
        // comparing the whole value.
        QVERIFY(child<QLabel>("Label4")->alignment() & Qt::AlignRight);
        QCOMPARE(child<QLabel>("Label1")->text(), QString("Style"));
        QVERIFY(child<QLabel>("Label1")->alignment() & Qt::AlignRight);
        QCOMPARE(text()->toPlainText(), QString());
        QCOMPARE(text()->palette().color(QPalette::Base), QColor(Qt::white));

        QCOMPARE(style()->count(), 3);
        QCOMPARE(style()->itemText(0), QString("Wavy"));
        QCOMPARE(style()->itemText(1), QString("Fat Middle"));
        QCOMPARE(style()->itemText(2), QString("Skinny Middle"));
        QCOMPARE(style()->currentIndex(), 0);
        QVERIFY(!style()->isEditable());

        verifyLinksAndButtons();
    }

    void checksRunInOrderAndLeaveTheDialogOpen()
    {
        // Both fields failing: only the text's message.
        style()->setCurrentIndex(-1);
        // OK and Preview run the same checks, so each click adds one message and the list ends up
        // with two equal entries.
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        QCOMPARE(fake->desktop.messages,
                 (std::vector<Message>{{"Please insert text", "Caprello"}, {"Please insert text", "Caprello"}}));

        // Emptied so that the next comparison sees only the style's messages. The selection is
        // still -1, so the typed text leaves the style as the one failing field.
        fake->desktop.messages.clear();
        QTest::keyClicks(text(), "Hello");
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        QCOMPARE(fake->desktop.messages,
                 (std::vector<Message>{{"Please select a style", "Caprello"}, {"Please select a style", "Caprello"}}));

        // After four refused clicks the dialog must still be showing, with nothing inserted,
        // opened or ended.
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());
        QVERIFY(fake->shell.opened.empty());
    }

    void okInsertsTheSnippetOfTheTypedTextAndStyleAndEnds()
    {
        QTest::keyClicks(text(), "Say \"hi\"");
        style()->setCurrentIndex(2);
        click("btnOK");
        // The typed quotes reach the generator as \" and the third row, Skinny Middle, as "2".
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("Say \\\"hi\\\"", "2")}));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    // Only an empty text is refused; blanks are not trimmed before the check.
    void aTextOfOneBlankIsAccepted()
    {
        QTest::keyClick(text(), Qt::Key_Space);
        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected(" ", "0")}));
    }

    void enterInTheTextBoxStartsANewLineInsteadOfPressingOk()
    {
        QTest::keyClicks(text(), "one");
        QTest::keyClick(text(), Qt::Key_Return);
        QTest::keyClicks(text(), "two");
        QCOMPARE(dialog->model().txtText.text, std::string("one\ntwo"));
        // Checked before OK is clicked: had Return pressed OK, the count would already be 1.
        QCOMPARE(fake->end.ends, 0);
        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("one\ntwo", "0")}));
    }

    void okInsertsTheEscapedTextInTheChosenStyle()
    {
        QTest::keyClicks(text(), "Fat \"one\"");
        style()->setCurrentIndex(1);
        click("btnOK");
        QCOMPARE(inserted().size(), size_t(1));
        QCOMPARE(inserted()[0], Expected("Fat \\\"one\\\"", "1"));
    }

    void helpOpensTheWavyTextPageAndStaysOpen() { verifyHelpOpens("WavyText", 2); }
};

QTEST_MAIN(WavyTextDialogTest)
#include "WavyTextDialogTest.moc"
