// The Pop-Up Window dialog on the offscreen platform: its look, its checks, the activation
// options, OK, Preview with its warning and Help. Cancel, the frame, Escape and the preview
// page: EveryWizardDialogTest.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "generators/PopUpWindow.h"
#include "services/Preview.h"
#include "tests/support/DialogHarness.h"
#include "wizards/PopUpWindow/PopUpWindowDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// What the generator gives for these settings with the fake session's snippet id.
std::string Generated(PopUpWindowSettings settings, bool oldEditor)
{
    // Callers leave the window name unset and it is filled in here; the settings come by value, so
    // the caller's copy keeps its blank name.
    settings.windowName = "CaprelloWindow1234567";
    FixedSnippetId ids("1");
    return GeneratePopUpWindow(settings, {oldEditor, ids});
}

const char* const kWarning =
    "Some Floating Window components may not appear properly in the Caprello preview.  For a more accurate "
    "preview, use the \"Preview in browser...\" option in the \"File\" menu.";

// The seven controls the activation options show and hide.
const char* const kImageControls[] = {"Label8", "txtImageURL", "btnBrowseWebImage", "Label11", "cmbProtocolImage"};
const char* const kCaptionControls[] = {"Label7", "txtCaption"};

} // namespace

// Input goes through the real widgets, while the editor, the desktop messages, the shell and the
// end of the session are fakes whose records the tests read afterwards. Expected snippets come
// from the real generator, given a settings record written out by hand, so a failure points at how
// the dialog reads its fields. QtTest calls init and cleanup around each test function and each
// data row, so no typed text or recorded call carries over from one to the next.
class PopUpWindowDialogTest : public DialogHarness<PopUpWindowDialog> {
    Q_OBJECT

    QLineEdit* edit(const char* name) { return Child<QLineEdit>(dialog.get(), name); }
    QComboBox* list(const char* name) { return Child<QComboBox>(dialog.get(), name); }
    // Looking the widget up as QAbstractButton lets one helper serve check boxes, option buttons
    // and push buttons alike.
    void click(const QString& button) { Child<QAbstractButton>(dialog.get(), button)->click(); }
    // Preview is a label, which has no click() of its own, so it gets a real mouse event.
    void clickPreview() { QTest::mouseClick(Child<QLabel>(dialog.get(), "lblPreview"), Qt::LeftButton); }
    std::vector<Call>& insertions(const std::string& editor) { return fake->automation[editor].calls; }
    // In Qt a widget is visible only while its ancestors are too, so this tells something about
    // the option chosen only while the dialog is open.
    bool shown(const char* name) { return Child<QWidget>(dialog.get(), name)->isVisible(); }

    void typeWindow()
    {
        // The blanks around the URL are deliberate input: the tests that use this expect
        // "pages/a.htm", so they cover the trimming too.
        QTest::keyClicks(edit("txtURL"), " pages/a.htm ");
        QTest::keyClicks(edit("txtWidth"), "300");
        QTest::keyClicks(edit("txtHeight"), "200");
    }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void looksAsLaidOut()
    {
        verifyFrame("frmFloatingWindow", "Pop-Up Window - Caprello");

        const std::pair<const char*, const char*> frames[] = {
            {"Frame3", "Target Web Page"}, {"Frame1", "Window Properties"}, {"Frame2", "Activation"}};
        for (auto [name, title] : frames)
            QCOMPARE(Child<QGroupBox>(dialog.get(), name)->title(), QString(title));
        const std::pair<const char*, const char*> labels[] = {
            {"Label1", "Hyperlink Type:"},  {"Label2", "Source URL:"}, {"Label3", "Width:"},
            {"Label4", "Height:"},          {"Label6", "Top:"},        {"Label5", "Left:"},
            {"Label11", "Hyperlink Type:"}, {"Label8", "Image URL:"},  {"Label7", "Caption:"},
            {"lblPreview", "Preview"},      {"lblHelp", "Help"},
        };
        for (auto [name, caption] : labels)
            QCOMPARE(Child<QLabel>(dialog.get(), name)->text(), QString(caption));
        for (const char* name : {"Label1", "Label2", "Label11", "Label8", "Label7"})
            QVERIFY(Child<QLabel>(dialog.get(), name)->alignment() & Qt::AlignRight);
        // One control from each frame is checked for its parent, as a matching title alone would
        // not show that the fields sit inside it.
        QVERIFY(Child<QWidget>(dialog.get(), "Frame3")->isAncestorOf(edit("txtURL")));
        QVERIFY(
            Child<QWidget>(dialog.get(), "Frame1")->isAncestorOf(Child<QWidget>(dialog.get(), "chkDirectoryButtons")));
        QVERIFY(Child<QWidget>(dialog.get(), "Frame2")->isAncestorOf(edit("txtCaption")));

        const std::pair<const char*, const char*> checks[] = {
            {"chkMenuBar", "Menu Bar"},
            {"chkResizable", "Resizable"},
            {"chkScrollBars", "Scroll Bars"},
            {"chkStatusBar", "Status Bar"},
            {"chkToolbar", "Toolbar"},
            {"chkLocation", "Location"},
            {"chkDirectoryButtons", "Directory Buttons"},
        };
        for (auto [name, caption] : checks) {
            QCOMPARE(Child<QCheckBox>(dialog.get(), name)->text(), QString(caption));
            QVERIFY(!Child<QCheckBox>(dialog.get(), name)->isChecked());
        }
        // Two columns: the left one first in each row.
        QVERIFY(Child<QWidget>(dialog.get(), "chkMenuBar")->x() < Child<QWidget>(dialog.get(), "chkResizable")->x());
        // An equal y with a smaller x is what makes the two boxes one row with Menu Bar on the
        // left.
        QCOMPARE(Child<QWidget>(dialog.get(), "chkMenuBar")->y(), Child<QWidget>(dialog.get(), "chkResizable")->y());

        const std::tuple<const char*, const char*, bool> options[] = {
            {"optImage", "Image", true}, {"optButton", "Button", false}, {"optOnLoad", "On Load", false}};
        for (auto [name, caption, selected] : options) {
            QCOMPARE(Child<QRadioButton>(dialog.get(), name)->text(), QString(caption));
            QCOMPARE(Child<QRadioButton>(dialog.get(), name)->isChecked(), selected);
        }

        QCOMPARE(list("cmbProtocol")->count(), 10);
        QCOMPARE(list("cmbProtocol")->currentText(), QString("(none)"));
        QCOMPARE(list("cmbProtocolImage")->currentText(), QString("http://"));
        QCOMPARE(list("cmbProtocolImage")->itemText(2), QString("(none)"));
        for (const char* name : {"txtURL", "txtWidth", "txtHeight", "txtTop", "txtLeft", "txtImageURL", "txtCaption"})
            QVERIFY(edit(name)->text().isEmpty());
        for (const char* name : {"btnBrowseWebWindow", "btnBrowseWebImage"})
            QCOMPARE(Child<QPushButton>(dialog.get(), name)->text(), QString("B&rowse Web..."));
        // Image is the option selected at the start, so its controls show and the caption's are
        // hidden before anything is clicked.
        for (const char* name : kImageControls)
            QVERIFY2(shown(name), name);
        for (const char* name : kCaptionControls)
            QVERIFY2(!shown(name), name);

        QCOMPARE(Child<QPushButton>(dialog.get(), "btnOK")->text(), QString("OK"));
        QVERIFY(Child<QPushButton>(dialog.get(), "btnOK")->isDefault());
        QCOMPARE(Child<QPushButton>(dialog.get(), "btnCancel")->text(), QString("Cancel"));
    }

    void optionsShowAndHideTheirControls()
    {
        QTest::keyClicks(edit("txtImageURL"), "i.gif");
        // The positions are taken while the image fields still show, to compare with the caption
        // fields once those have replaced them.
        const QPoint imageLabelAt = Child<QWidget>(dialog.get(), "Label8")->pos();
        const QPoint imageFieldAt = edit("txtImageURL")->pos();
        click("optButton");
        QCoreApplication::processEvents(); // the layout places the shown fields
        for (const char* name : kImageControls)
            QVERIFY2(!shown(name), name);
        for (const char* name : kCaptionControls)
            QVERIFY2(shown(name), name);
        // The caption and its label take the places of the image URL and its label.
        QCOMPARE(Child<QWidget>(dialog.get(), "Label7")->pos(), imageLabelAt);
        QCOMPARE(edit("txtCaption")->pos(), imageFieldAt);
        QVERIFY(Child<QRadioButton>(dialog.get(), "optButton")->isChecked());
        QVERIFY(!Child<QRadioButton>(dialog.get(), "optImage")->isChecked());

        // On Load needs neither an image nor a caption, so both sets are hidden, whichever was
        // showing before.
        click("optOnLoad");
        for (const char* name : kImageControls)
            QVERIFY2(!shown(name), name);
        for (const char* name : kCaptionControls)
            QVERIFY2(!shown(name), name);

        click("optImage");
        for (const char* name : kImageControls)
            QVERIFY2(shown(name), name);
        for (const char* name : kCaptionControls)
            QVERIFY2(!shown(name), name);
        QCOMPARE(edit("txtImageURL")->text(), QString("i.gif")); // hidden text stays
    }

    // The checks run in this order: URL, then the field of the chosen option, then width, then
    // height. A row gives valid values for the checks before the one it names and often leaves
    // later ones empty, so the message also proves the order. "no URL" has every field empty and
    // still gets only the URL message.
    void checksRefuseInOrder_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("imageUrl");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("no URL") << "" << "optImage" << "" << "" << "" << "" << "Please specify a URL";
        QTest::newRow("spaces for URL") << "   " << "optOnLoad" << "" << "" << "1" << "1" << "Please specify a URL";
        // The caption "c" does not help in image mode, just as the image URL "i" does not in the
        // next row: only the chosen option's field counts.
        QTest::newRow("no image URL") << "a" << "optImage" << " " << "c" << "" << "" << "Please specify an image URL.";
        QTest::newRow("no caption") << "a" << "optButton" << "i" << "" << "" << "" << "Please specify a button caption.";
        QTest::newRow("no width, image") << "a" << "optImage" << "i" << "" << " " << "" << "Please specify a width";
        // No image URL or caption is given, and the refusal is about the width, so On Load has no
        // check of its own between URL and width.
        QTest::newRow("no width, on load") << "a" << "optOnLoad" << "" << "" << "" << "1" << "Please specify a width";
        QTest::newRow("no height") << "a" << "optButton" << "" << "c" << "1" << "  " << "Please specify a height";
        // clang-format on
    }

    void checksRefuseInOrder()
    {
        QFETCH(QString, url);
        QFETCH(QString, option);
        QFETCH(QString, imageUrl);
        QFETCH(QString, caption);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, message);
        // setText reaches a field whether it shows or not, so the row can fill the image URL and
        // the caption together, before the option is chosen.
        edit("txtURL")->setText(url);
        edit("txtImageURL")->setText(imageUrl);
        edit("txtCaption")->setText(caption);
        edit("txtWidth")->setText(width);
        edit("txtHeight")->setText(height);
        click(option.toLatin1().constData());

        // OK and Preview are both tried on the same fields and must refuse alike, hence the same
        // message twice below. The exact comparison also rules out a second complaint from either
        // of them.
        clickOK();
        clickPreview();
        const Message refusal{message.toStdString(), "Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{refusal, refusal}));
        QVERIFY(fake->desktop.warnings.empty()); // a refused preview comes without its warning
        QVERIFY(insertions("FrontPage.Editor.4.0").empty());
        QVERIFY(fake->shell.opened.empty());
        // A refusal leaves the dialog open with the session running, so the user can correct the
        // field and try again.
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void okInsertsTheSnippetAndEnds()
    {
        typeWindow();
        list("cmbProtocolImage")->setCurrentIndex(4); // "file://"
        QTest::keyClicks(edit("txtImageURL"), " c:/i.gif ");
        QTest::keyClicks(edit("txtTop"), " 5 ");
        click("chkStatusBar");
        click("chkToolbar");
        clickOK();

        // Fields not set here keep the record's defaults, so the comparison also covers what was
        // left alone, such as the empty left position and the five unticked boxes.
        PopUpWindowSettings expected;
        expected.url = "pages/a.htm";
        expected.width = "300";
        expected.height = "200";
        expected.top = "5";
        expected.imageUrl = "file://c:/i.gif";
        // The flags are characters, not numbers or booleans, so they take '1' and not 1.
        expected.status = '1';
        expected.toolbar = '1';
        auto& calls = insertions("FrontPage.Editor.4.0");
        // QCOMPARE leaves the test function when it fails, so calls[0] below is never read from an
        // empty list.
        QCOMPARE(calls.size(), size_t(1));
        QCOMPARE(calls[0].method, std::string("vtiInsertHTML"));
        QCOMPARE(std::get<std::string>(calls[0].args[0]), Generated(expected, false));
        QVERIFY(fake->desktop.messages.empty());
        // The warning belongs to Preview alone; inserting must not raise it.
        QVERIFY(fake->desktop.warnings.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void typingAPrefixSwitchesTheListToNone()
    {
        // The list has to start on a prefix, because its initial "(none)" would hide the switch.
        list("cmbProtocol")->setCurrentIndex(0);
        QTest::keyClicks(edit("txtURL"), "http:/");
        QCOMPARE(list("cmbProtocol")->currentText(), QString("http://"));
        QTest::keyClicks(edit("txtURL"), "/");
        QCOMPARE(list("cmbProtocol")->currentText(), QString("(none)"));
        QTest::keyClicks(edit("txtImageURL"), "https://x/i.gif");
        QCOMPARE(list("cmbProtocolImage")->currentText(), QString("(none)"));
    }

    void previewWarnsUnlessSwitchedOff_data()
    {
        QTest::addColumn<bool>("marker");
        QTest::newRow("warning on") << false;
        QTest::newRow("warning switched off") << true;
    }

    void previewWarnsUnlessSwitchedOff()
    {
        QFETCH(bool, marker);
        if (marker)
            WriteFile(folder->path() / "warnings" / "FloatingWindow", "");

        typeWindow();
        click("optButton");
        QTest::keyClicks(edit("txtCaption"), "Open");
        clickPreview();
        // Both arms name the vector type, because the conditional operator needs a common type and
        // a bare brace list has none.
        QCOMPARE(fake->desktop.warnings, marker ? std::vector<std::string>{} : std::vector<std::string>{kWarning});
        PopUpWindowSettings expected;
        expected.url = "pages/a.htm";
        expected.width = "300";
        expected.height = "200";
        expected.caption = "Open";
        // The activation has to be set here, as the record's default stands for the image option
        // that the OK test relies on.
        expected.activation = PopUpActivation::Button;
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{fileUrl("capPreview.htm")}));
        // The page on disk is compared as a whole, in both rows: switching the warning off must
        // not change what is previewed.
        QCOMPARE(ReadFile(previewFile()), PreviewPage(Generated(expected, false)));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void helpOpensTheTopicAndStaysOpen() { verifyHelpOpens("PopUpWindow"); }
};

// QTEST_MAIN supplies main with an application object, which widgets need before they are created.
// The moc output is included after it because the Q_OBJECT class is defined in a .cpp file;
// without it the class would lack its meta-object code and fail to link.
QTEST_MAIN(PopUpWindowDialogTest)
#include "PopUpWindowDialogTest.moc"
