// The Current Date dialog driven offscreen, its list built from Tuesday 5 January 1999.
// Cancel, the frame, Escape and the preview page: EveryWizardDialogTest.

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "generators/CurrentDate.h"
#include "tests/support/DialogHarness.h"
#include "wizards/CurrentDate/CurrentDateDialog.h"

using namespace caprello;
using namespace caprello::test;

// Qt Test runs each private slot as a test, apart from init and cleanup, which it calls before and
// after each one. Every test therefore starts with a newly opened dialog. The helpers find the
// controls by object name, and what the dialog does to the outside is read from the harness's
// fakes.
class CurrentDateDialogTest : public DialogHarness<CurrentDateDialog> {
    Q_OBJECT

    QComboBox* format() { return child<QComboBox>("cmbFormat"); }
    QLineEdit* separator() { return child<QLineEdit>("txtSeparator"); }
    void typeSeparator(const QString& text)
    {
        // Selecting first makes the typed key replace the old separator; the box holds one
        // character, so otherwise the key would be refused. The keys go through the widget, so a
        // disabled box ignores them, which a call to setText would not show.
        separator()->selectAll();
        QTest::keyClicks(separator(), text);
    }

    // Calls the generator directly with what the dialog should have passed to it. The separator
    // must be given as the form escapes it, so a double quote is written here as a backslash and a
    // quote.
    static std::string Expected(const std::string& format, const std::string& escapedSeparator)
    {
        FixedSnippetId ids("1");
        return GenerateCurrentDate({format, escapedSeparator}, SnippetEnv{false, ids});
    }

private slots:
    void init()
    {
        // The fixed day has a month and a day that differ, 1 and 5, so month-first and day-first
        // examples can be told apart.
        open(kEditor4, true, [](Session& session) { return std::make_unique<CurrentDateDialog>(session, 1999, 1, 5); });
    }
    void cleanup() { close(); }

    void showsTheCaptionsAndDefaults()
    {
        verifyFrame("frmCurrentDate", "Current Date - Caprello");

        QCOMPARE(child<QLabel>("Label1")->text(), QString("Format"));
        // Alignment is a set of flags; the mask tests the horizontal one and ignores the vertical.
        QVERIFY(child<QLabel>("Label1")->alignment() & Qt::AlignRight);
        QCOMPARE(child<QLabel>("Label2")->text(), QString("Separator"));
        QVERIFY(child<QLabel>("Label2")->alignment() & Qt::AlignRight);

        QVERIFY(!format()->isEditable());
        QCOMPARE(format()->currentIndex(), 0);

        QCOMPARE(separator()->text(), QString("/"));
        // Format 0 is selected at the start and writes no separator, hence the disabled box that
        // still shows its "/".
        QVERIFY(!separator()->isEnabled());
        QCOMPARE(separator()->maxLength(), 1);
        QVERIFY(separator()->font().bold());
        QCOMPARE(separator()->font().pointSize(), 12);

        verifyLinksAndButtons();
    }

    void listsTheExamplesOfTheDayItWasOpenedOn()
    {
        // The order matters as much as the texts: the position in this list is the number passed
        // to the generator.
        const QStringList examples = {"Tuesday, January 5, 1999",
                                      "1/5/99",
                                      "5/1/99",
                                      "1/5/1999",
                                      "5/1/1999",
                                      "5/January/1999",
                                      "Tuesday",
                                      "January",
                                      "1",
                                      "5",
                                      "1999"};
        QStringList shown;
        for (int i = 0; i < format()->count(); ++i)
            shown << format()->itemText(i);
        QCOMPARE(shown, examples);
    }

    void opensOnTodaysLocalDate()
    {
        // The date is read on both sides of the opening, so a run that crosses midnight still
        // passes with either day. Item 3 is the month/day/year example with no leading zeros,
        // which is what "M/d/yyyy" gives.
        const QDate before = QDate::currentDate();
        open();
        const QDate after = QDate::currentDate();
        QVERIFY2(format()->itemText(3) == before.toString("M/d/yyyy") ||
                     format()->itemText(3) == after.toString("M/d/yyyy"),
                 qPrintable(format()->itemText(3)));
    }

    void theSeparatorBoxIsEnabledForEveryFormatButTheFirst()
    {
        typeSeparator("x"); // disabled: nothing is typed
        QCOMPARE(separator()->text(), QString("/"));
        // Position 0 comes up in the middle and at the end, so the box is seen going from enabled
        // to disabled and back, not just leaving its first state.
        for (int position : {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}) {
            format()->setCurrentIndex(position);
            QCOMPARE(separator()->isEnabled(), position != 0);
            QCOMPARE(separator()->text(), QString("/"));
        }
        // A typed separator outlives the disabling: going back to format 0 greys the box but does
        // not reset it to "/".
        format()->setCurrentIndex(4);
        typeSeparator("x");
        QCOMPARE(separator()->text(), QString("x"));
        format()->setCurrentIndex(0);
        QCOMPARE(separator()->text(), QString("x"));
    }

    void theSeparatorBoxTakesOneCharacter()
    {
        format()->setCurrentIndex(1);
        // The first key replaces the selected "/", and the second is refused because the box is
        // full. The model is checked too, since the snippet is made from it and not from the
        // widget.
        typeSeparator("-.");
        QCOMPARE(separator()->text(), QString("-"));
        QCOMPARE(dialog->model().txtSeparator.text, std::string("-"));
    }

    void checksRunInOrderAndLeaveTheDialogOpen()
    {
        // Both failing: only the format's message.
        format()->setCurrentIndex(3);
        // The box is emptied while format 3 is selected, then the selection is removed with -1, so
        // both checks would fail. OK and the preview link run the same checks, hence two equal
        // messages for the two clicks.
        separator()->clear();
        format()->setCurrentIndex(-1);
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        const Message noFormat{"Please select a date format", "Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{noFormat, noFormat}));

        // Emptied at format 3: the empty box refuses (once disabled by format 0, it would not).
        fake->desktop.messages.clear();
        format()->setCurrentIndex(3);
        QVERIFY(separator()->isEnabled());
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        const Message noSeparator{"Please type in a separator", "Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{noSeparator, noSeparator}));

        QVERIFY(dialog->isVisible());
        // A refusal must leave no trace: nothing ended, inserted or opened.
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());
        QVERIFY(fake->shell.opened.empty());
    }

    void okInsertsTheSnippetOfTheFormatAndEscapedSeparatorAndEnds()
    {
        format()->setCurrentIndex(4);
        typeSeparator("\"");
        click("btnOK");
        // The C++ literal stands for two characters, a backslash and a quote. Unescaped, the typed
        // quote would end the script's string early.
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("4", "\\\"")}));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    // The check is for an empty box, not for a blank one: a space is a separator like any other.
    void aSeparatorOfOneBlankIsAccepted()
    {
        format()->setCurrentIndex(1);
        typeSeparator(" ");
        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("1", " ")}));
    }

    void enterPressesOk()
    {
        // The key goes to the format list, not to the button, so this shows that Return reaches OK
        // from another control. With nothing changed, format 0 and "/" are passed.
        QTest::keyClick(format(), Qt::Key_Return);
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("0", "/")}));
        QCOMPARE(fake->end.ends, 1);
    }

    void helpOpensTheCurrentDatePageAndStaysOpen() { verifyHelpOpens("CurrentDate", 2); }
};

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class, or its meta-object would be missing at link time.
QTEST_MAIN(CurrentDateDialogTest)
#include "CurrentDateDialogTest.moc"
