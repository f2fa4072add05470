// The Current Time dialog driven offscreen.
// Cancel, the frame, Escape and the preview page: EveryWizardDialogTest.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "generators/CurrentTime.h"
#include "tests/support/DialogHarness.h"
#include "wizards/CurrentTime/CurrentTimeDialog.h"

using namespace caprello;
using namespace caprello::test;

// Drives the dialog through its widgets and then reads what the harness recorded: messages shown,
// snippets inserted, pages opened and how often the wizard ended. Qt Test calls init and cleanup
// around each test slot, so the dialog is opened and closed for each one. A refused OK or preview
// must leave all records but the messages empty, while an accepted OK inserts one snippet, hides
// the dialog and ends once. Inserted text is compared with the generator's own output for the same
// settings.
class CurrentTimeDialogTest : public DialogHarness<CurrentTimeDialog> {
    Q_OBJECT

    QComboBox* format() { return child<QComboBox>("cmbFormat"); }
    QLineEdit* separator() { return child<QLineEdit>("txtSeparator"); }

    // Replaces the separator as the author would: select all, then type.
    void typeSeparator(const char* keys)
    {
        QTest::keyClick(separator(), Qt::Key_A, Qt::ControlModifier);
        // Deleting is a step of its own because typing an empty string sends no keys: without it,
        // typeSeparator("") would leave the old separator selected but still in the box.
        QTest::keyClick(separator(), Qt::Key_Delete);
        QTest::keyClicks(separator(), keys);
    }

    static std::string Expected(const std::string& format, const std::string& escapedSeparator)
    {
        FixedSnippetId ids("1");
        return GenerateCurrentTime({format, escapedSeparator}, SnippetEnv{false, ids});
    }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void showsTheCaptionsAndDefaults()
    {
        verifyFrame("frmCurrentTime", "Current Time - Caprello");

        QCOMPARE(child<QLabel>("Label1")->text(), QString("Format"));
        // alignment() combines horizontal and vertical flags, so the test looks for the one bit
        // instead of comparing the whole value.
        QVERIFY(child<QLabel>("Label1")->alignment() & Qt::AlignRight);
        QCOMPARE(child<QLabel>("Label2")->text(), QString("Separator"));
        QVERIFY(child<QLabel>("Label2")->alignment() & Qt::AlignRight);
        // The order of the entries matters as well as their text, since the selected position is
        // what the generator receives: 0 for Standard, 1 for 24-Hour.
        QCOMPARE(format()->count(), 2);
        QCOMPARE(format()->itemText(0), QString("Standard"));
        QCOMPARE(format()->itemText(1), QString("24-Hour"));
        QCOMPARE(format()->currentIndex(), 0);
        QVERIFY(!format()->isEditable());

        QCOMPARE(separator()->text(), QString(":"));
        QCOMPARE(separator()->maxLength(), 1);
        QVERIFY(separator()->font().bold());
        // Comparing with the dialog's own font keeps the check independent of the platform's
        // default size.
        QVERIFY(separator()->font().pointSize() > dialog->font().pointSize());

        verifyLinksAndButtons();
    }

    void checksRunInOrderAndLeaveTheDialogOpen()
    {
        // Both failing: only the format's message.
        format()->setCurrentIndex(-1);
        typeSeparator("");
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{"Please select a time format", "Caprello"},
                                                               {"Please select a time format", "Caprello"}}));

        // Without clearing, the two format messages would still be in the list and the next
        // comparison would see four entries.
        fake->desktop.messages.clear();
        // The format is now valid and the separator is still empty, so the second check is
        // reached.
        format()->setCurrentIndex(1);
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{"Please select a time separator", "Caprello"},
                                                               {"Please select a time separator", "Caprello"}}));

        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());
        QVERIFY(fake->shell.opened.empty());
    }

    void okInsertsTheTypedSeparatorEscapedAndEnds()
    {
        format()->setCurrentIndex(1);
        typeSeparator("\"-"); // the box takes the first character only
        QCOMPARE(separator()->text(), QString("\""));
        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("1", "\\\"")}));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void helpOpensTheCurrentTimePageAndStaysOpen() { verifyHelpOpens("CurrentTime"); }
};

// Supplies main for this test program. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(CurrentTimeDialogTest)
#include "CurrentTimeDialogTest.moc"
