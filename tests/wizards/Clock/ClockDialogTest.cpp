// The Clock dialog driven offscreen. Cancel, the frame, Escape and the preview page:
// EveryWizardDialogTest, for all dialogs.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "generators/Clock.h"
#include "tests/support/DialogHarness.h"
#include "wizards/Clock/ClockDialog.h"

using namespace caprello;
using namespace caprello::test;

// Each test starts with a newly opened dialog from init, and the helpers look controls up by
// object name.
class ClockDialogTest : public DialogHarness<ClockDialog> {
    Q_OBJECT

    QComboBox* format() { return child<QComboBox>("cmbFormat"); }

    // The session's ids are fixed at 1234567.
    static std::string Expected(const std::string& type)
    {
        FixedSnippetId ids("1234567");
        // The type is the list position written as text: "0" for Standard, "1" for 24-Hour.
        return GenerateClock({type}, SnippetEnv{false, ids});
    }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void showsTheCaptionsAndDefaults()
    {
        verifyFrame("frmClock", "Clock - Caprello");

        QCOMPARE(child<QLabel>("Label1")->text(), QString("Format"));
        // alignment() combines horizontal and vertical flags, so the right-hand bit is tested
        // alone.
        QVERIFY(child<QLabel>("Label1")->alignment() & Qt::AlignRight);
        QCOMPARE(format()->count(), 2);
        QCOMPARE(format()->itemText(0), QString("Standard"));
        QCOMPARE(format()->itemText(1), QString("24-Hour"));
        QCOMPARE(format()->currentIndex(), 0);
        // A fixed list means a user can only pick one of the two entries, so the generator gets no
        // free text from it.
        QVERIFY(!format()->isEditable());

        verifyLinksAndButtons();
    }

    void noFormatIsRefusedByOkAndPreview()
    {
        // Removes the selection, which is the one state the form refuses.
        format()->setCurrentIndex(-1);
        click("btnOK");
        click("lblPreview");
        // Two equal messages, one for each click: OK and the preview go through the same check.
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{"Please select a time format", "Caprello"},
                                                               {"Please select a time format", "Caprello"}}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());
        // The refused preview must not open a page, just as the refused OK inserts nothing.
        QVERIFY(fake->shell.opened.empty());
    }

    void okInsertsTheClockOfTheChosenFormatAndEnds()
    {
        format()->setCurrentIndex(1);
        // Return is sent to the dialog rather than to btnOK, so this also proves that OK is the
        // default button.
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        // Comparing the whole list proves that the text was inserted exactly once.
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("1")}));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void helpOpensTheClockPageAndStaysOpen() { verifyHelpOpens("Clock"); }
};

// Supplies main and the application object; the .moc include below it holds the meta-object code
// by which Qt Test finds the slots.
QTEST_MAIN(ClockDialogTest)
#include "ClockDialogTest.moc"
