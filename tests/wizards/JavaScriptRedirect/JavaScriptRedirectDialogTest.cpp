// The JavaScript Redirect dialog on the offscreen platform: its look, its checks, OK,
// Browse Web and Help. Cancel, the frame and Escape: EveryWizardDialogTest, for all dialogs.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "generators/JavaScriptRedirect.h"
#include "tests/support/DialogHarness.h"
#include "wizards/JavaScriptRedirect/JavaScriptRedirectDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Builds the expected text with the generator itself, so these tests check which address the
// dialog composes and how it delivers it, not the wording of the script. The fixed id has to equal
// the one the dialog draws, or the comparisons fail.
std::string Generated(const std::string& url, bool oldEditor)
{
    FixedSnippetId ids("1234567");
    return GenerateJavaScriptRedirect({url}, {oldEditor, ids});
}

} // namespace

class JavaScriptRedirectDialogTest : public DialogHarness<JavaScriptRedirectDialog> {
    Q_OBJECT

    QComboBox* list() { return Child<QComboBox>(dialog.get(), "cmbProtocol"); }
    QLineEdit* url() { return Child<QLineEdit>(dialog.get(), "txtURL"); }

private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so a typed URL or
    // a changed type does not carry over.
    void init() { open(); }
    void cleanup() { close(); }

    void looksAsLaidOut()
    {
        verifyFrame("frmDetectJScript", "JavaScript Redirect - Caprello");

        QCOMPARE(Child<QLabel>(dialog.get(), "Label1")->text(), QString("Hyperlink Type:"));
        QCOMPARE(Child<QLabel>(dialog.get(), "Label2")->text(), QString("URL:"));
        // The alignment also carries vertical flags, so the right-align bit is masked out instead
        // of comparing the whole value.
        for (const char* name : {"Label1", "Label2"})
            QVERIFY(Child<QLabel>(dialog.get(), name)->alignment() & Qt::AlignRight);
        QStringList types;
        for (int i = 0; i < list()->count(); ++i)
            types << list()->itemText(i);
        QCOMPARE(types, (QStringList{"http://", "mailto:", "(none)", "ftp://", "file://", "https://", "news://",
                                     "telnet://", "gopher://", "wais://"}));
        QCOMPARE(list()->currentText(), QString("http://"));
        QVERIFY(!list()->isEditable());
        QVERIFY(url()->text().isEmpty());
        QCOMPARE(Child<QPushButton>(dialog.get(), "btnBrowseWeb")->text(), QString("B&rowse Web..."));
        // A smaller y is higher up: the button sits above the URL field.
        QVERIFY(Child<QPushButton>(dialog.get(), "btnBrowseWeb")->y() < url()->y());

        verifyLinksAndButtons(false); // no preview
    }

    // The first row lacks both values and expects the type message, which fixes the order of the
    // two checks.
    void checksRefuseInOrder_data()
    {
        QTest::addColumn<bool>("noType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no type, no URL") << true << ""
                                         << "Please specify a hyperlink type";
        QTest::newRow("no type") << true << "a.htm"
                                 << "Please specify a hyperlink type";
        QTest::newRow("no URL") << false << ""
                                << "Please enter a URL";
    }

    void checksRefuseInOrder()
    {
        QFETCH(bool, noType);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The list is not editable, so index -1 is the way to leave it without a chosen type.
        if (noType)
            list()->setCurrentIndex(-1);
        QTest::keyClicks(url(), typed);

        clickOK();
        // Comparing the whole vector also shows that the first failed check ends the run, with no
        // second message.
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{message.toStdString(), "Caprello"}}));
        QVERIFY(editorCalls().empty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void okInsertsTheComposedUrlAndEnds_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("url");
        // clang-format off
        QTest::newRow("relative after http") << "FrontPage.Editor.4.0" << "" << "pages/a.htm" << "http://pages/a.htm";
        QTest::newRow("none") << "FrontPage.Editor.4.0" << "(none)" << "pages/a.htm" << "pages/a.htm";
        QTest::newRow("typed prefix not doubled")
            << "FrontPage.Editor.4.0" << "" << "http://example.com/" << "http://example.com/";
        QTest::newRow("spaces accepted") << "FrontPage.Editor.4.0" << "" << "  " << "http://  ";
        QTest::newRow("quote unchanged") << "FrontPage.Editor.4.0" << "(none)" << "a\"b.htm" << "a\"b.htm";
        QTest::newRow("old editor") << "FrontPage.Editor.2.0" << "ftp://" << "host/file" << "ftp://host/file";
        // clang-format on
    }

    void okInsertsTheComposedUrlAndEnds()
    {
        QFETCH(QString, editor);
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, url);
        // init has already opened a dialog for the default editor, so that one is closed before
        // another is opened for the editor this row names.
        cleanup();
        open(editor.toStdString());
        if (!type.isEmpty())
            list()->setCurrentText(type);
        // The fetched local url hides the accessor of the same name, hence this->.
        QTest::keyClicks(this->url(), typed);
        clickOK();

        const bool oldEditor = editor.endsWith("2.0");
        const std::string snippet = Generated(url.toStdString(), oldEditor);
        auto& calls = fake->automation[editor.toStdString()].calls;
        QCOMPARE(calls.size(), size_t(1));
        // The old editor receives the snippet inside a font element, the newer one receives it
        // bare.
        QCOMPARE(std::get<std::string>(calls[0].args[0]), oldEditor ? "<font>" + snippet + "</font>" : snippet);
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void browseWebWritesTheUrlAndSetsNone()
    {
        openOnRealDesktop(kTwoPageWeb);
        list()->setCurrentText("https://");
        QTest::keyClicks(url(), "old.htm");
        Child<QPushButton>(dialog.get(), "btnBrowseWeb")->click();
        ChooseInBrowseWeb(1);
        QCOMPARE(url()->text(), QString("news/today.htm"));
        QCOMPARE(list()->currentText(), QString("(none)"));

        clickOK();
        QCOMPARE(std::get<std::string>(editorCalls().at(0).args[0]), Generated("news/today.htm", false));
        QCOMPARE(fake->end.ends, 1);
    }

    void browseWebWithoutAnOpenWebSaysSo()
    {
        // An empty reply from the Explorer stands for no open web. The click must then report it
        // and leave the URL and type as they were.
        fake->automation.add("FrontPage.Explorer").reply = "";
        Child<QPushButton>(dialog.get(), "btnBrowseWeb")->click();
        QCOMPARE(fake->desktop.messages,
                 (std::vector<Message>{{"No FrontPage web is currently open.", "Caprello Lite"}}));
        QVERIFY(!fake->desktop.browseWebReceiver);
        QVERIFY(url()->text().isEmpty());
        QCOMPARE(list()->currentText(), QString("http://"));
        QVERIFY(dialog->isVisible());
    }

    void helpOpensTheTopicAndStaysOpen() { verifyHelpOpens("JavaScriptRedirect"); }
};

// QTEST_MAIN supplies main. The moc output is included after it because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(JavaScriptRedirectDialogTest)
#include "JavaScriptRedirectDialogTest.moc"
