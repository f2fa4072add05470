// The Navigate Back/Forward dialog on the offscreen platform: its frames, the check boxes
// and option buttons, Browse Web, the checks, OK, Preview and Help. Cancel, the frame,
// Escape and the preview page: EveryWizardDialogTest.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "tests/support/DialogHarness.h"
#include "tests/wizards/NavigateBackForward/NavigateBackForwardRecord.h"
#include "wizards/NavigateBackForward/NavigateBackForwardDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The nine controls of a frame below its check box.
QStringList FrameControls(const QString& side, const QStringList& labels)
{
    // Six names are formed by adding the side, as in optImageBack. The labels are numbered across
    // both frames instead, so the caller has to pass them.
    return QStringList{"optImage" + side,     "optButton" + side,   "cmbProtocol" + side,
                       "btnBrowseWeb" + side, "txtImageURL" + side, "txtCaption" + side} +
           labels;
}
const QStringList kBackControls = FrameControls("Back", {"Label1", "Label2", "Label3"});
const QStringList kForwardControls = FrameControls("Forward", {"Label4", "Label5", "Label6"});

} // namespace

// Qt Test calls init before and cleanup after each test function and each data row, so a test
// begins with a newly opened dialog and sees no clicks or text from another one.
class NavigateBackForwardDialogTest : public DialogHarness<NavigateBackForwardDialog> {
    Q_OBJECT

    QLineEdit* box(const QString& name) { return child<QLineEdit>(name); }
    // Looking the control up as QAbstractButton lets one helper serve check boxes, option buttons
    // and push buttons. Qt ignores click() on a disabled button, so a test must enable the control
    // first.
    void click(const QString& name) { child<QAbstractButton>(name)->click(); }
    // Preview is a label, which has no click() of its own, so a real mouse click is sent to it.
    void clickPreview() { QTest::mouseClick(child<QLabel>("lblPreview"), Qt::LeftButton); }

    // A failed QVERIFY2 returns from this helper only; the test that called it runs on with the
    // failure recorded. The message names the control, which the loop would otherwise hide.
    void verifyEnabled(const QStringList& names, bool enabled)
    {
        for (const QString& name : names)
            QVERIFY2(child(name)->isEnabled() == enabled, qPrintable(name));
    }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void looksAsLaidOut()
    {
        verifyFrame("frmGoBackForward", "Navigate Back/Forward - Caprello");
        QCOMPARE(child<QGroupBox>("frameBack")->title(), QString("Navigate Back"));
        QCOMPARE(child<QGroupBox>("frameForward")->title(), QString("Navigate Forward"));
        // Coordinates are compared rather than fixed, so the layout may shift as long as Back
        // stays above Forward.
        QVERIFY(child("frameBack")->y() < child("frameForward")->y());

        for (const QString side : {"Back", "Forward"}) {
            QGroupBox* frame = child<QGroupBox>("frame" + side);
            QCheckBox* enable = child<QCheckBox>("chk" + side);
            QCOMPARE(enable->parentWidget(), frame);
            QCOMPARE(enable->text(), QString("Enable"));
            QVERIFY(enable->isChecked());
            QCOMPARE(child<QRadioButton>("optImage" + side)->text(), QString("Image"));
            QVERIFY(child<QRadioButton>("optImage" + side)->isChecked());
            QCOMPARE(child<QRadioButton>("optButton" + side)->text(), QString("Button"));
            QVERIFY(!child<QRadioButton>("optButton" + side)->isChecked());
            QComboBox* list = child<QComboBox>("cmbProtocol" + side);
            // The position of "(none)" matters as well as its text, because other tests here pick
            // a type by its index in this list.
            QCOMPARE(list->count(), 10);
            QCOMPARE(list->itemText(2), QString("(none)"));
            QCOMPARE(list->currentText(), QString("http://"));
            QCOMPARE(child<QPushButton>("btnBrowseWeb" + side)->text(), QString("B&rowse Web..."));
            // The image option is the one chosen at the start, so the URL box is in view and the
            // caption box is hidden.
            QVERIFY(box("txtImageURL" + side)->isVisible());
            QVERIFY(box("txtImageURL" + side)->text().isEmpty());
            QVERIFY(!box("txtCaption" + side)->isVisible());
            // The caption box must belong to the frame even while hidden, since both boxes take
            // turns in the same place there.
            QCOMPARE(box("txtCaption" + side)->parentWidget(), frame);
        }
        const std::pair<const char*, const char*> labels[] = {
            {"Label1", "Hyperlink Type:"}, {"Label2", "Image URL:"}, {"Label3", "Caption:"},
            {"Label4", "Hyperlink Type:"}, {"Label5", "Image URL:"}, {"Label6", "Caption:"},
            {"lblPreview", "Preview"},     {"lblHelp", "Help"},
        };
        for (auto [name, caption] : labels)
            QCOMPARE(child<QLabel>(name)->text(), QString(caption));
        // The labels follow their boxes: the image URL labels 2 and 5 are shown, the caption
        // labels 3 and 6 are not.
        QVERIFY(child("Label2")->isVisible() && !child("Label3")->isVisible());
        QVERIFY(child("Label5")->isVisible() && !child("Label6")->isVisible());
        // Both links are plain labels, so the underline and the hand cursor are what tell the user
        // that they can be clicked.
        for (const char* link : {"lblPreview", "lblHelp"}) {
            QVERIFY(child<QLabel>(link)->font().underline());
            QCOMPARE(child<QLabel>(link)->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(child<QPushButton>("btnOK")->text(), QString("OK"));
        QVERIFY(child<QPushButton>("btnOK")->isDefault());
        QCOMPARE(child<QPushButton>("btnCancel")->text(), QString("Cancel"));
    }

    // At least one direction has to stay ticked. The clicks untick Back, try to untick Forward as
    // well, tick Back again, and then repeat the attempt with the sides exchanged.
    void checkBoxesKeepOneDirectionTicked()
    {
        click("chkBack");
        QVERIFY(!child<QCheckBox>("chkBack")->isChecked());
        // Unticking disables the controls of its own frame only.
        verifyEnabled(kBackControls, false);
        verifyEnabled(kForwardControls, true);

        click("chkForward"); // the only ticked box stays ticked
        QVERIFY(child<QCheckBox>("chkForward")->isChecked());
        verifyEnabled(kForwardControls, true);

        click("chkBack");
        QVERIFY(child<QCheckBox>("chkBack")->isChecked());
        verifyEnabled(kBackControls, true);

        click("chkForward");
        verifyEnabled(kForwardControls, false);
        // Back is now the only ticked box, so this click must leave it ticked, just as the earlier
        // one left Forward.
        click("chkBack");
        QVERIFY(child<QCheckBox>("chkBack")->isChecked());
        QVERIFY(!child<QCheckBox>("chkForward")->isChecked());
        // Visibility and the chosen option are left as they were.
        QVERIFY(box("txtImageURLForward")->isVisible());
        QVERIFY(child("Label4")->isVisible() && !child("Label6")->isVisible());
        QVERIFY(child<QRadioButton>("optImageForward")->isChecked());
    }

    void optionButtonsSwapImageAndCaptionFields()
    {
        const QStringList imageFields = {"Label1", "cmbProtocolBack", "btnBrowseWebBack", "Label2", "txtImageURLBack"};
        const QStringList captionFields = {"Label3", "txtCaptionBack"};
        QTest::keyClicks(box("txtImageURLBack"), "back.gif");
        // The positions are read before the switch, while the image fields are showing, to be
        // compared with the caption fields that replace them.
        const QRect imageBox = box("txtImageURLBack")->geometry();
        const QRect imageLabel = child("Label2")->geometry();

        click("optButtonBack");
        QCOMPARE(box("txtCaptionBack")->geometry(), imageBox); // in the same place
        QCOMPARE(child("Label3")->geometry(), imageLabel);
        QVERIFY(child<QRadioButton>("optButtonBack")->isChecked());
        QVERIFY(!child<QRadioButton>("optImageBack")->isChecked());
        for (const QString& name : imageFields)
            QVERIFY2(!child(name)->isVisible(), qPrintable(name));
        for (const QString& name : captionFields)
            QVERIFY2(child(name)->isVisible(), qPrintable(name));
        QVERIFY(box("txtImageURLForward")->isVisible()); // the other frame is untouched
        // Text is typed into both boxes while each is in view, so the return to the image option
        // can show that switching hides a text without losing it.
        QTest::keyClicks(box("txtCaptionBack"), "Go back");

        click("optImageBack");
        for (const QString& name : imageFields)
            QVERIFY2(child(name)->isVisible(), qPrintable(name));
        for (const QString& name : captionFields)
            QVERIFY2(!child(name)->isVisible(), qPrintable(name));
        QCOMPARE(box("txtImageURLBack")->text(), QString("back.gif"));
        QCOMPARE(box("txtCaptionBack")->text(), QString("Go back"));

        // Unticking a frame in button mode disables its caption and keeps it in view.
        click("optButtonForward");
        // Back is still ticked, so Forward may be unticked here.
        click("chkForward");
        QVERIFY(box("txtCaptionForward")->isVisible() && !box("txtCaptionForward")->isEnabled());
        QVERIFY(child("Label6")->isVisible() && !child("Label6")->isEnabled());
        // Being hidden and being disabled are separate states: the button option hides Browse Web,
        // and the unticked box disables it.
        QVERIFY(!child("btnBrowseWebForward")->isVisible() && !child("btnBrowseWebForward")->isEnabled());
    }

    // Each row names the buttons to click, the texts to enter and the one message expected. There
    // is no column for the forward caption, so that box stays empty throughout.
    void checksRefuseInOrder_data()
    {
        QTest::addColumn<QStringList>("buttons"); // clicked first
        QTest::addColumn<QString>("backImage");
        QTest::addColumn<QString>("backCaption");
        QTest::addColumn<QString>("forwardImage");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("nothing typed") << QStringList{} << "" << "" << "" << "Please insert an Back image URL";
        // Blanks count as nothing typed. Both sides are blank here but only the Back message is
        // expected, so checking stops at the first failure.
        QTest::newRow("back spaces, forward unexamined")
            << QStringList{} << "   " << "" << "" << "Please insert an Back image URL";
        QTest::newRow("forward image") << QStringList{} << "b.gif" << "" << " " << "Please insert an Forward image URL";
        // The filled image URL does not help, because in button mode only the caption is examined.
        QTest::newRow("back caption")
            << QStringList{"optButtonBack"} << "b.gif" << "  " << "f.gif" << "Please insert a Back button caption";
        QTest::newRow("forward caption")
            << QStringList{"optButtonForward"} << "b.gif" << "" << "f.gif" << "Please insert a Forward button caption";
        // With Back unticked its empty URL is passed over, and the first complaint is about
        // Forward.
        QTest::newRow("disabled back not examined")
            << QStringList{"chkBack"} << "" << "" << "" << "Please insert an Forward image URL";
        // clang-format on
    }

    void checksRefuseInOrder()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QString, backImage);
        QFETCH(QString, backCaption);
        QFETCH(QString, forwardImage);
        QFETCH(QString, message);
        for (const QString& name : buttons)
            click(name);
        // setText is used instead of key clicks because it also fills boxes that the clicked
        // buttons have hidden or disabled.
        box("txtImageURLBack")->setText(backImage);
        box("txtCaptionBack")->setText(backCaption);
        box("txtImageURLForward")->setText(forwardImage);

        // OK and Preview must run the same check, so the same message is expected twice. After
        // both refusals nothing has been inserted or opened, and the dialog is still there to be
        // corrected.
        clickOK();
        clickPreview();
        const Message refusal{message.toStdString(), "Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{refusal, refusal}));
        QVERIFY(editorCalls().empty());
        QVERIFY(fake->shell.opened.empty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void okInsertsTheSnippetAndEnds()
    {
        QTest::keyClicks(box("txtImageURLBack"), "http://example.com/b.gif  "); // the list turns to "(none)"
        QCOMPARE(child<QComboBox>("cmbProtocolBack")->currentText(), QString("(none)"));
        click("optButtonForward");
        // The apostrophe is typed plainly and expected as \' in the record, since the caption ends
        // up inside a script string. Its outer blanks are kept, while the image URL loses the two
        // behind it.
        QTest::keyClicks(box("txtCaptionForward"), " Don't stop ");
        clickOK();

        // The size is checked first: QCOMPARE leaves the test on failure, so the first call is not
        // read from an empty list.
        QCOMPARE(editorCalls().size(), size_t(1));
        QCOMPARE(editorCalls()[0].method, std::string("vtiInsertHTML"));
        QCOMPARE(insertedText(), Generated(Record("http://example.com/b.gif", "", "", " Don\\'t stop "), false));
        QVERIFY(fake->desktop.messages.empty());
        // A successful OK hides the dialog and ends the wizard exactly once.
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void okComposesTheEnabledDirectionOnly_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("oldEditor");
        QTest::newRow("editor 4.0") << "FrontPage.Editor.4.0" << false;
        QTest::newRow("old editor") << "FrontPage.Editor.2.0" << true;
    }

    void okComposesTheEnabledDirectionOnly()
    {
        QFETCH(QString, editor);
        QFETCH(bool, oldEditor);
        // init has already opened a dialog for the default editor. It is closed before another is
        // opened for the editor of this row, and the usual cleanup then closes that second one.
        cleanup();
        open(editor.toStdString());

        child<QComboBox>("cmbProtocolBack")->setCurrentIndex(5); // "https://"
        QTest::keyClicks(box("txtImageURLBack"), "host/b.gif");
        click("chkForward");
        clickOK();
        const std::string snippet = Generated(Record("https://host/b.gif", "", "http://", "", true, false), oldEditor);
        // For the old editor the snippet is inserted inside a font element; the newer one gets it
        // bare.
        QCOMPARE(insertedText(), oldEditor ? "<font>" + snippet + "</font>" : snippet);
        QCOMPARE(fake->end.ends, 1);
    }

    void helpOpensTheTopicAndStaysOpen() { verifyHelpOpens("NavigateBackForward"); }

    // The two rows exchange the sides, so each frame is once the one written to and once the one
    // that must stay untouched.
    void browseWebWritesItsFieldAndSetsNone_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("other");
        QTest::newRow("back, target 8") << "Back"
                                        << "Forward";
        QTest::newRow("forward, target 9") << "Forward"
                                           << "Back";
    }

    void browseWebWritesItsFieldAndSetsNone()
    {
        QFETCH(QString, side);
        QFETCH(QString, other);
        // The list holds a title line followed by an address line for each page, which makes News
        // with images/news.gif the second page.
        openOnRealDesktop("Home\nindex.htm\nNews\nimages/news.gif\n");

        // The type is moved away from its default first, so the later "(none)" can only come from
        // choosing a page. The other box gets a text to show that it survives.
        Child<QComboBox>(dialog.get(), "cmbProtocol" + side)->setCurrentIndex(5); // "https://"
        Child<QLineEdit>(dialog.get(), "txtImageURL" + other)->setText("kept.gif");
        Child<QPushButton>(dialog.get(), "btnBrowseWeb" + side)->click();
        // The number stored in the session tells which field the choice goes to: 8 for Back and 9
        // for Forward. It has to be set by the click, before a page is chosen.
        QCOMPARE(realSession->state.g_browseTarget, std::int16_t(side == "Back" ? 8 : 9));
        // Rows count from zero, so 1 picks News.
        ChooseInBrowseWeb(1);

        QCOMPARE(Child<QLineEdit>(dialog.get(), "txtImageURL" + side)->text(), QString("images/news.gif"));
        QCOMPARE(Child<QComboBox>(dialog.get(), "cmbProtocol" + side)->currentText(), QString("(none)"));
        QCOMPARE(Child<QLineEdit>(dialog.get(), "txtImageURL" + other)->text(), QString("kept.gif"));
        // The other frame keeps its default type as well as its text.
        QCOMPARE(Child<QComboBox>(dialog.get(), "cmbProtocol" + other)->currentText(), QString("http://"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);

        // The chosen page is what OK composes: "(none)" takes the box alone.
        auto* model = static_cast<NavigateBackForwardForm*>(&dialog->form());
        const UrlSelector& chosen = side == "Back" ? model->back : model->forward;
        QCOMPARE(FormModel::composeUrl(chosen), std::string("images/news.gif"));
    }
};

// Creates the application object and runs the private slots as tests. The class with Q_OBJECT is
// defined in this source file, so its generated moc code has to be included after it.
QTEST_MAIN(NavigateBackForwardDialogTest)
#include "NavigateBackForwardDialogTest.moc"
