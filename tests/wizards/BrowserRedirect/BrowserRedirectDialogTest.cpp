// The Browser Redirect dialog on the offscreen platform: its six rows, the protocol check,
// OK, the Browse Web buttons and Help. Cancel, the frame and Escape: EveryWizardDialogTest.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "generators/BrowserRedirect.h"
#include "tests/support/DialogHarness.h"
#include "wizards/BrowserRedirect/BrowserRedirectDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The six rows from top to bottom.
struct Row {
    // Looked up by object name as "cmbProtocol" or "txtURL" plus this suffix, so row 3 reaches
    // cmbProtocolI3 and txtURLI3.
    const char* suffix; // of the list and box names
    const char* caption;
    // Held in full because the buttons are numbered 1 to 6 and do not use the row's suffix.
    const char* button;
    // Compared with g_browseTarget after a click. The values run 3 to 7 and then jump to 12, so
    // they cannot be worked out from the row index.
    int target; // Browse Web target
};
// The order matters: the tests use the index as the row's place on screen, as the label number
// less 3, and as the position of the destination in the settings.
const Row kRows[] = {
    {"N2", "Netscape 2", "btnBrowseWeb1", 3},          {"N3", "Netscape 3", "btnBrowseWeb2", 4},
    {"N4", "Netscape 4", "btnBrowseWeb3", 5},          {"I3", "Internet Explorer 3", "btnBrowseWeb4", 6},
    {"I4", "Internet Explorer 4", "btnBrowseWeb5", 7}, {"I5", "Internet Explorer 5", "btnBrowseWeb6", 12},
};

// The expected text comes from the generator itself, so these tests prove which settings the
// dialog hands over, while the snippet's wording is pinned in the generator test. The fixed id
// keeps the text the same from run to run.
std::string Generated(const BrowserRedirectSettings& settings, bool oldEditor)
{
    FixedSnippetId ids("1234567");
    return GenerateBrowserRedirect(settings, {oldEditor, ids});
}

// The settings with one row's destination set and the others staying on the page.
BrowserRedirectSettings OneDestination(int row, const std::string& url)
{
    std::string destinations[6] = {"**", "**", "**", "**", "**", "**"};
    // Row 4 with "a.htm", for example, gives "**" four times, then "a.htm", then "**".
    destinations[row] = url;
    // Filled by position, so the settings' fields must stay in the order of kRows.
    return {destinations[0], destinations[1], destinations[2], destinations[3], destinations[4], destinations[5]};
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named like a test plus "_data" supplies its
// rows. The three finders above the slots are ordinary helpers and are not run by themselves.
class BrowserRedirectDialogTest : public DialogHarness<BrowserRedirectDialog> {
    Q_OBJECT

    QComboBox* list(int row) { return Child<QComboBox>(dialog.get(), QString("cmbProtocol") + kRows[row].suffix); }
    QLineEdit* box(int row) { return Child<QLineEdit>(dialog.get(), QString("txtURL") + kRows[row].suffix); }
    QPushButton* browseButton(int row) { return Child<QPushButton>(dialog.get(), kRows[row].button); }

private slots:
    // Runs before each test function and again for each data row, so no test sees what an earlier
    // one typed or chose.
    void init() { open(); }
    void cleanup() { close(); }

    void looksAsLaidOut()
    {
        verifyFrame("frmDetectBrowser", "Browser Redirect - Caprello");

        QLabel* typeHeading = Child<QLabel>(dialog.get(), "Label1");
        QLabel* urlHeading = Child<QLabel>(dialog.get(), "Label2");
        QCOMPARE(typeHeading->text(), QString("Hyperlink Type:"));
        QCOMPARE(urlHeading->text(), QString("URL"));
        // Starting from the heading makes the first pass require that row 0 lies below it; later
        // passes compare with the row before.
        int above = urlHeading->y();
        for (int row = 0; row < 6; ++row) {
            // Label1 and Label2 are the headings, so the row captions are Label3 to Label8.
            QLabel* caption = Child<QLabel>(dialog.get(), QString("Label%1").arg(row + 3));
            QCOMPARE(caption->text(), QString(kRows[row].caption));
            QCOMPARE(list(row)->count(), 10);
            QCOMPARE(list(row)->itemText(2), QString("(none)"));
            QCOMPARE(list(row)->currentText(), QString("http://"));
            QVERIFY(box(row)->text().isEmpty());
            QCOMPARE(browseButton(row)->text(), QString("B&rowse Web..."));
            // one row: caption, list, box and button side by side, below the row before
            QVERIFY(list(row)->y() > above);
            QVERIFY(caption->x() < list(row)->x() && list(row)->x() < box(row)->x() &&
                    box(row)->x() < browseButton(row)->x());
            above = list(row)->y();
        }
        // Only the first row is compared with the headings: the type heading must start no further
        // right than the list's right edge, and the URL heading no further left than the box.
        QVERIFY(typeHeading->x() <= list(0)->x() + list(0)->width() && urlHeading->x() >= box(0)->x());

        verifyLinksAndButtons(false); // no preview
    }

    void aRowWithoutHyperlinkTypeIsRefused_data()
    {
        QTest::addColumn<QList<int>>("cleared");
        QTest::addColumn<QString>("message");
        QTest::newRow("Netscape 2") << QList<int>{0} << "Please select a protocol for Netscape 2";
        QTest::newRow("Internet Explorer 5") << QList<int>{5} << "Please select a protocol for Internet Explorer 5";
        // Cleared in the order 4, 2, yet the message names row 2: the topmost row without a choice
        // is reported, not the one cleared first.
        QTest::newRow("first of two") << QList<int>{4, 2} << "Please select a protocol for Netscape 4";
    }

    void aRowWithoutHyperlinkTypeIsRefused()
    {
        QFETCH(QList<int>, cleared);
        QFETCH(QString, message);
        // Index -1 leaves the list with nothing selected, which differs from choosing "(none)".
        for (int row : cleared)
            list(row)->setCurrentIndex(-1);
        // A usable destination in another row must not let the refusal be skipped.
        QTest::keyClicks(box(1), "n3.htm");

        clickOK();
        // The whole message list is compared, so a second message for another cleared row would
        // fail here.
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{message.toStdString(), "Caprello"}}));
        QVERIFY(editorCalls().empty());
        QVERIFY(dialog->isVisible());
        // A refusal leaves the session running, and the dialog stays open for the user to correct
        // the row.
        QCOMPARE(fake->end.ends, 0);
    }

    void okInsertsEachRowsDestinationAndEnds()
    {
        QTest::keyClicks(box(0), "http://example.com/n2"); // the typed prefix switches the list
        list(1)->setCurrentText("(none)");
        QTest::keyClicks(box(1), " n3.htm ");
        // Blanks alone count as no destination and become "**", whereas the blanks around " n3.htm
        // " above are kept. Row 4 is left untouched and must also give "**".
        QTest::keyClicks(box(2), "   ");
        list(3)->setCurrentText("ftp://");
        QTest::keyClicks(box(3), "host/ie3");
        QTest::keyClicks(box(5), "ie\"5");
        QCOMPARE(list(0)->currentText(), QString("(none)"));
        clickOK();

        auto& calls = editorCalls();
        QCOMPARE(calls.size(), size_t(1));
        // The first argument of the single editor call is the inserted text.
        QCOMPARE(std::get<std::string>(calls[0].args[0]),
                 Generated({"http://example.com/n2", " n3.htm ", "**", "ftp://host/ie3", "**", "http://ie\"5"}, false));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void oldEditorGetsTheBareSnippetInAFontElement()
    {
        // init has already opened a dialog with the default editor, so that one is closed before
        // another is opened for the named editor.
        cleanup();
        open("FrontPage.Editor.2.0");
        clickOK();
        const std::string snippet = Generated({"**", "**", "**", "**", "**", "**"}, true);
        // The font element is added on the way to the editor: the generator's own text for the old
        // editor does not contain it.
        QCOMPARE(std::get<std::string>(fake->automation["FrontPage.Editor.2.0"].calls.at(0).args[0]),
                 "<font>" + snippet + "</font>");
        QCOMPARE(fake->end.ends, 1);
    }

    void browseWebWritesIntoItsOwnRow_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < 6; ++row)
            QTest::newRow(kRows[row].caption) << row;
    }

    void browseWebWritesIntoItsOwnRow()
    {
        QFETCH(int, row);
        // Replaces the dialog from init with one on a real session, because the chosen page has to
        // travel back through the session's state.
        openOnRealDesktop(kTwoPageWeb);
        // Gives each row a known choice that differs from both the default and "(none)", so a
        // change in the wrong row shows up below.
        for (int other = 0; other < 6; ++other)
            list(other)->setCurrentText("https://");
        browseButton(row)->click();
        // The click must set the target before a page is chosen, since it tells the rows apart.
        QCOMPARE(realSession->state.g_browseTarget, std::int16_t(kRows[row].target));
        ChooseInBrowseWeb(1);

        for (int other = 0; other < 6; ++other) {
            QCOMPARE(box(other)->text(), other == row ? QString("news/today.htm") : QString());
            QCOMPARE(list(other)->currentText(), other == row ? QString("(none)") : QString("https://"));
        }
        clickOK();
        QCOMPARE(std::get<std::string>(editorCalls().at(0).args[0]),
                 Generated(OneDestination(row, "news/today.htm"), false));
    }

    void browseWebWithoutAnOpenWebSaysSo()
    {
        fake->automation.add("FrontPage.Explorer").reply = "";
        browseButton(3)->click();
        QCOMPARE(fake->desktop.messages,
                 (std::vector<Message>{{"No FrontPage web is currently open.", "Caprello Lite"}}));
        // No receiver is registered, so the refusal comes before the Browse Web window is asked
        // for.
        QVERIFY(!fake->desktop.browseWebReceiver);
        QVERIFY(box(3)->text().isEmpty());
        QVERIFY(dialog->isVisible());
    }

    void helpOpensTheTopicAndStaysOpen() { verifyHelpOpens("BrowserRedirect"); }
};

// Defines main with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BrowserRedirectDialogTest)
#include "BrowserRedirectDialogTest.moc"
