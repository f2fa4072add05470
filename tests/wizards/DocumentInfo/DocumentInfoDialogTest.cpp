// The Document Info dialog driven offscreen.
// Cancel, the frame, Escape and the preview page: EveryWizardDialogTest.

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "generators/DocumentInfo.h"
#include "tests/support/DialogHarness.h"
#include "wizards/DocumentInfo/DocumentInfoDialog.h"

using namespace caprello;
using namespace caprello::test;

// Ticks rows and picks a list type in the dialog, then compares what OK inserted with the
// generator's output for the matching settings. The settings are positional: the list method comes
// first, followed by a 0 or 1 for each of the four rows in list order. Each test slot works on a
// dialog opened by init and closed by cleanup. A refusal must add one message per action and leave
// the dialog visible, with nothing inserted or opened and the wizard not ended.
class DocumentInfoDialogTest : public DialogHarness<DocumentInfoDialog> {
    Q_OBJECT

    QListWidget* list() { return child<QListWidget>("InfoList"); }
    // Sets the item's state directly, without simulating a mouse click on the row.
    void check(int row, bool on = true) { list()->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
    // Goes through click() so that the buttons' exclusivity takes effect as it would for a user.
    void choose(const char* option) { child<QRadioButton>(option)->click(); }

    static std::string Expected(const DocumentInfoSettings& settings)
    {
        FixedSnippetId ids("1");
        return GenerateDocumentInfo(settings, SnippetEnv{false, ids});
    }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void showsTheCaptionsAndDefaults()
    {
        verifyFrame("frmDocumentInfo", "Document Info - Caprello");

        QCOMPARE(child<QLabel>("Label1")->text(), QString("Information Items:"));
        const QStringList rows = {"Last Modified", "Document URL", "Referrer", "Document Title"};
        // The cast gives both sides the same type, which QCOMPARE requires; count() returns an
        // int.
        QCOMPARE(list()->count(), int(rows.size()));
        for (int row = 0; row < list()->count(); ++row) {
            QCOMPARE(list()->item(row)->text(), rows[row]);
            QVERIFY(list()->item(row)->flags() & Qt::ItemIsUserCheckable);
            QCOMPARE(list()->item(row)->checkState(), Qt::Unchecked);
        }

        QGroupBox* frame = child<QGroupBox>("Frame1");
        QCOMPARE(frame->title(), QString("List Type"));
        struct Option {
            const char* name;
            const char* caption;
            bool checked;
        };
        for (const Option& option :
             {Option{"optOrderedList", "Ordered List", true}, Option{"optUnorderedList", "Unordered List", false},
              Option{"optBRSep", "Line Break", false}, Option{"optPSep", "Double Line Break", false}}) {
            QRadioButton* button = child<QRadioButton>(option.name);
            QCOMPARE(button->text(), QString(option.caption));
            QCOMPARE(button->isChecked(), option.checked);
            // Radio buttons exclude each other among siblings, so one moved out of the frame could
            // stay selected beside another. The cast is there because parentWidget() returns a
            // QWidget pointer and QCOMPARE needs equal types.
            QCOMPARE(button->parentWidget(), static_cast<QWidget*>(frame));
        }

        verifyLinksAndButtons();
    }

    void noRowCheckedRefusesUnderItsOwnTitleAndLeavesTheDialogOpen()
    {
        choose("optPSep");
        check(2);
        // Proves that the check looks at the rows' present state and not at whether one was ever
        // ticked.
        check(2, false); // checked, then cleared again
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        // The message title says "Document Information", while the window's own title says
        // "Document Info"; the two must not be unified.
        const Message refusal{"Please select one or more information items", "Document Information - Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{refusal, refusal}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());
        QVERIFY(fake->shell.opened.empty());
    }

    void theListTypesAreExclusive()
    {
        // Starts away from the default, Ordered List, and returns to it last, so each click is a
        // real change of selection.
        for (const char* option : {"optPSep", "optUnorderedList", "optBRSep", "optOrderedList"}) {
            choose(option);
            int selected = 0;
            for (const char* name : {"optOrderedList", "optUnorderedList", "optBRSep", "optPSep"})
                selected += child<QRadioButton>(name)->isChecked() ? 1 : 0;
            // The sum catches two selected buttons as well as none.
            QCOMPARE(selected, 1);
            QVERIFY(child<QRadioButton>(option)->isChecked());
        }
    }

    void okInsertsTheCheckedFactsInTheChosenListTypeAndEnds()
    {
        check(3);
        check(2);
        choose("optUnorderedList");
        click("btnOK");
        // Method 1 is the unordered list, and the trailing 1, 1 are Referrer and Document Title,
        // rows 2 and 3. They were ticked in reverse, which must make no difference.
        QCOMPARE(inserted(), (std::vector<std::string>{Expected(DocumentInfoSettings{1, 0, 0, 1, 1})}));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void okInsertsEveryFactSeparatedByDoubleLineBreaks()
    {
        for (int row = 0; row < 4; ++row)
            check(row);
        choose("optPSep");
        click("btnOK");
        // QCOMPARE returns from the slot on failure, so the index on the next line is not reached
        // with an empty list.
        QCOMPARE(inserted().size(), size_t(1));
        QCOMPARE(inserted()[0], Expected(DocumentInfoSettings{3, 1, 1, 1, 1}));
    }

    void helpOpensTheDocumentInfoPageAndStaysOpen() { verifyHelpOpens("DocumentInfo", 2); }
};

QTEST_MAIN(DocumentInfoDialogTest)
#include "DocumentInfoDialogTest.moc"
