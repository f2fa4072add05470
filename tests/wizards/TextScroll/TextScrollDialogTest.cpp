// The Text Scroll dialog on the offscreen platform: its look, its checks, OK, Preview and
// Help. Cancel, the frame, Escape and the preview page: EveryWizardDialogTest, for all.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include "generators/TextScroll.h"
#include "tests/support/DialogHarness.h"
#include "wizards/TextScroll/TextScrollDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// What the generator gives for these settings with the fake session's snippet id.
std::string Generated(const TextScrollSettings& settings, bool oldEditor)
{
    // Must be the id that the dialog's session hands out, because the inserted snippet is compared
    // as a whole.
    FixedSnippetId ids("1234567");
    return GenerateTextScroll(settings, {oldEditor, ids});
}

} // namespace

// Types into a freshly opened dialog and reads the results from the harness's fakes: messages,
// editor calls, opened pages and the count of ends. OK and Preview are both tried on bad input,
// since both must pass the same checks.
class TextScrollDialogTest : public DialogHarness<TextScrollDialog> {
    Q_OBJECT

    QPlainTextEdit* text() { return child<QPlainTextEdit>("txtText"); }
    QLineEdit* width() { return child<QLineEdit>("txtWidth"); }
    QSlider* speed() { return child<QSlider>("sldSpeed"); }
    void clickPreview() { click("lblPreview"); }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void looksAsLaidOut()
    {
        verifyFrame("frmTextScroll", "Text Scroll - Caprello");
        const std::pair<const char*, const char*> captions[] = {
            {"Label2", "Scroll Speed:"},
            {"Label1", "Scroll Text:"},
            {"Label3", "Text Box Width:"},
            {"Label4", "(characters)"},
        };
        for (auto [name, caption] : captions)
            QCOMPARE(child<QLabel>(name)->text(), QString(caption));
        // Tests the one bit for horizontal centring, as the alignment value may carry a vertical
        // flag too.
        QVERIFY(child<QLabel>("Label3")->alignment() & Qt::AlignHCenter);
        verifySpeedSlider();
        QVERIFY(text()->toPlainText().isEmpty());
        QCOMPARE(width()->text(), QString("15"));
        verifyLinksAndButtons();
    }

    // The text is checked before the width, so with both empty the message is about the text. A
    // blank width gets a message of its own; one that is no number, or is out of range like 32768,
    // gets the message with the limits.
    void checksRefuseInOrder_data()
    {
        QTest::addColumn<QString>("typedText");
        QTest::addColumn<QString>("typedWidth");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("no text") << "" << "15" << "Please enter some text";
        QTest::newRow("spaces only") << "   " << "15" << "Please enter some text";
        QTest::newRow("both empty") << "" << "" << "Please enter some text";
        QTest::newRow("no width") << "Hi" << "" << "Please enter a character width";
        QTest::newRow("spaces for width") << "Hi" << "   " << "Please enter a character width";
        QTest::newRow("width no number") << "Hi" << "12px" << "Please enter a character width from -32768 to 32767";
        QTest::newRow("width too big") << "Hi" << "32768" << "Please enter a character width from -32768 to 32767";
        // clang-format on
    }

    void checksRefuseInOrder()
    {
        QFETCH(QString, typedText);
        QFETCH(QString, typedWidth);
        QFETCH(QString, message);
        text()->setPlainText(typedText);
        // Replaces the preset 15, so an empty string here really leaves the field empty.
        width()->setText(typedWidth);

        clickOK();
        clickPreview();
        const Message refusal{message.toStdString(), "Caprello"};
        // One refusal from OK and one from Preview, with the same words. A button that skipped the
        // check would leave the list one short.
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{refusal, refusal}));
        QVERIFY(inserted().empty());
        // Preview must not have opened a page either.
        QVERIFY(fake->shell.opened.empty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void okInsertsTheSnippetAndEnds()
    {
        QTest::keyClicks(text(), " say \"hi\" ");
        speed()->setValue(51);
        width()->setText(" 7.5 ");
        clickOK();

        auto& calls = editorCalls();
        QCOMPARE(calls.size(), size_t(1));
        QCOMPARE(calls[0].method, std::string("vtiInsertHTML"));
        // The outer spaces of the text stay and its quotes are escaped. Slider position 51 gives a
        // delay of 49, and the width " 7.5 " is trimmed and rounded to the even 8.
        QCOMPARE(std::get<std::string>(calls[0].args[0]), Generated({" say \\\"hi\\\" ", 49, 8}, false));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void enterInTheTextBreaksTheLine()
    {
        QTest::keyClicks(text(), "one");
        QTest::keyClick(text(), Qt::Key_Return);
        QTest::keyClicks(text(), "two");
        QVERIFY(inserted().empty()); // Enter did not press OK
        clickOK();
        // Return arrives as a plain \n in the text. The 50 and 15 come from the untouched slider
        // and width field.
        QCOMPARE(inserted(), (std::vector<std::string>{Generated({"one\ntwo", 50, 15}, false)}));
    }

    void helpOpensTheTopicAndStaysOpen() { verifyHelpOpens("TextScroll"); }
};

QTEST_MAIN(TextScrollDialogTest)
#include "TextScrollDialogTest.moc"
