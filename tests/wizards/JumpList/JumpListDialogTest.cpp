// The Jump List dialog and its add dialog on the offscreen platform: the list editing,
// the add dialog's hand-over, the submit types, the checks, OK, Preview and Help. Cancel,
// the frame, Escape and the preview page: EveryWizardDialogTest.

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "generators/JumpList.h"
#include "tests/support/DialogHarness.h"
#include "wizards/JumpList/JumpListDialog.h"

using namespace caprello;
using namespace caprello::test;

// Drives the real dialog and its add dialog through clicks and key presses, and checks the outcome
// in the widgets, the model and the harness. The harness supplies the dialog and the fake
// surroundings, which record messages, warnings, opened pages, editor calls and the number of
// times the program was told to end. The private helpers find widgets by object name, so renaming
// one in the dialog breaks the tests that use it. Entries normally travel from the add dialog into
// the list, and from there into the generated snippet when OK is clicked.
class JumpListDialogTest : public DialogHarness<JumpListDialog> {
    Q_OBJECT

    QTreeWidget* list() { return Child<QTreeWidget>(dialog.get(), "lstMain"); }
    // Looking up the common base class lets this serve tool buttons, radio buttons and push
    // buttons alike.
    void click(const QString& name) { Child<QAbstractButton>(dialog.get(), name)->click(); }
    void clickPreview() { QTest::mouseClick(Child<QLabel>(dialog.get(), "lblPreview"), Qt::LeftButton); }

    // A dialog that did not open ends the whole run through qFatal, because the callers use the
    // returned pointer at once.
    JumpListAddDialog* openAdd()
    {
        click("btnNew");
        JumpListAddDialog* add = dialog->addDialog();
        if (!add || !add->isVisible())
            qFatal("the add dialog did not open");
        return add;
    }

    // Adds an entry through the add dialog as the author would.
    void addEntry(const QString& name, const QString& url)
    {
        JumpListAddDialog* add = openAdd();
        QTest::keyClicks(Child<QLineEdit>(add, "txtURL"), url);
        QTest::keyClicks(Child<QLineEdit>(add, "txtName"), name);
        Child<QPushButton>(add, "btnOK")->click();
    }

    // Each row becomes one string, "name=URL", so that a single comparison covers the order and
    // both columns.
    QStringList rows()
    {
        QStringList shown;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            shown << list()->topLevelItem(i)->text(0) + "=" + list()->topLevelItem(i)->text(1);
        return shown;
    }

    // The result is -1 when no row is selected, matching the value that select takes for the same
    // state.
    int selectedRow()
    {
        const auto selected = list()->selectedItems();
        return selected.isEmpty() ? -1 : list()->indexOfTopLevelItem(selected.front());
    }

    void addABC()
    {
        for (const char* name : {"A", "B", "C"})
            addEntry(name, QString(name).toLower() + ".htm");
    }

    void select(int row)
    {
        // The old selection is cleared first, so a negative row leaves nothing selected. Other
        // values must be rows that exist, as the item is used without a check.
        list()->clearSelection();
        if (row >= 0)
            list()->topLevelItem(row)->setSelected(true);
    }

    std::string generated(const JumpListSettings& settings)
    {
        // The id must be the one the dialog gets from the harness, or the expected text and the
        // inserted one would differ.
        FixedSnippetId ids("1234567");
        return GenerateJumpList(settings, {false, ids});
    }

private slots:
    // Qt Test calls init and cleanup around each test function, and around each data row too, so a
    // test starts with a newly opened dialog and an empty list.
    void init() { open(); }
    void cleanup() { close(); }

    void looksAsLaidOut()
    {
        QCOMPARE(dialog->objectName(), QString("frmJumpList"));
        QCOMPARE(dialog->windowTitle(), QString("Jump List - Caprello"));
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QCOMPARE(list()->columnCount(), 2);
        QCOMPARE(list()->headerItem()->text(0), QString("Name"));
        QCOMPARE(list()->headerItem()->text(1), QString("URL"));
        QCOMPARE(list()->topLevelItemCount(), 0);
        for (auto [name, tip] :
             {std::pair{"btnNew", "New"}, {"btnDelete", "Delete"}, {"btnUp", "Up"}, {"btnDown", "Down"}}) {
            auto* button = Child<QToolButton>(dialog.get(), name);
            QCOMPARE(button->toolTip(), QString(tip));
            QVERIFY(!button->icon().isNull());
        }
        // The box starts with an empty text although it has four entries, so no target frame is
        // chosen until the author picks or types one.
        auto* target = Child<QComboBox>(dialog.get(), "cmbTargetFrame");
        QVERIFY(target->isEditable());
        QCOMPARE(target->currentText(), QString(""));
        QCOMPARE(target->count(), 4);
        QCOMPARE(target->itemText(0), QString("_self"));
        QCOMPARE(target->itemText(3), QString("_blank"));
        QCOMPARE(Child<QComboBox>(dialog.get(), "cmbProtocolImage")->currentText(), QString("http://"));
        QCOMPARE(Child<QPushButton>(dialog.get(), "btnBrowseWebImage")->text(), QString("B&rowse Web..."));
        QVERIFY(Child<QRadioButton>(dialog.get(), "optImage")->isChecked());
        // The button named optOnClick is shown as "On Change"; the tests use the object name.
        QCOMPARE(Child<QRadioButton>(dialog.get(), "optOnClick")->text(), QString("On Change"));
        QVERIFY(Child<QPushButton>(dialog.get(), "btnOK")->isDefault());
    }

    // The header column tells whether chkListHeader is ticked. That box is not in the shown fields
    // of a single row, so it stays hidden while its tick follows the option.
    void optionButtonsShowTheirFields_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("header");
        const QStringList all = {"Label8", "txtImageURL", "btnBrowseWebImage", "Label11",       "cmbProtocolImage",
                                 "Label7", "txtCaption",  "lblListHeader",     "txtListHeader", "chkListHeader"};
        QTest::newRow("image") << "optImage"
                               << QStringList{"Label8", "txtImageURL", "btnBrowseWebImage", "Label11",
                                              "cmbProtocolImage"}
                               << false;
        QTest::newRow("button") << "optButton" << QStringList{"Label7", "txtCaption"} << false;
        QTest::newRow("on change") << "optOnClick" << QStringList{"lblListHeader", "txtListHeader"} << true;
    }

    void optionButtonsShowTheirFields()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, shown);
        QFETCH(bool, header);
        // Each option is reached from each of the three, itself included, so with the three data
        // rows nine changes are checked. A field left visible by the option before would be found
        // here.
        for (const char* first : {"optOnClick", "optButton", "optImage"}) {
            click(first);
            click(option);
            for (const char* name : {"Label8", "txtImageURL", "btnBrowseWebImage", "Label11", "cmbProtocolImage",
                                     "Label7", "txtCaption", "lblListHeader", "txtListHeader", "chkListHeader"})
                QVERIFY2(Child<QWidget>(dialog.get(), name)->isVisible() == shown.contains(name), name);
            // The hidden box must be ticked for "On Change" and cleared again after a move to
            // another type.
            QCOMPARE(Child<QCheckBox>(dialog.get(), "chkListHeader")->isChecked(), header);
        }
    }

    // The selection has to move along with the entry, or a second click would move a different
    // one. B goes from row 1 to row 0 with Up and back to row 1 with Down.
    void upDownAndDeleteMoveTheSelectedEntry()
    {
        addABC();
        QCOMPARE(rows(), (QStringList{"A=http://a.htm", "B=http://b.htm", "C=http://c.htm"}));
        select(1);
        click("btnUp");
        QCOMPARE(rows(), (QStringList{"B=http://b.htm", "A=http://a.htm", "C=http://c.htm"}));
        QCOMPARE(selectedRow(), 0);
        click("btnUp"); // at the top: nothing
        QCOMPARE(rows(), (QStringList{"B=http://b.htm", "A=http://a.htm", "C=http://c.htm"}));
        QCOMPARE(selectedRow(), 0);
        click("btnDown");
        QCOMPARE(rows(), (QStringList{"A=http://a.htm", "B=http://b.htm", "C=http://c.htm"}));
        QCOMPARE(selectedRow(), 1);
        select(2);
        click("btnDown"); // at the bottom: nothing
        QCOMPARE(rows(), (QStringList{"A=http://a.htm", "B=http://b.htm", "C=http://c.htm"}));
        // With nothing selected, the three buttons must leave the rows alone.
        select(-1);
        click("btnUp");
        click("btnDown");
        click("btnDelete");
        QCOMPARE(rows(), (QStringList{"A=http://a.htm", "B=http://b.htm", "C=http://c.htm"}));
        select(0);
        click("btnDelete");
        QCOMPARE(rows(), (QStringList{"B=http://b.htm", "C=http://c.htm"}));
        // The entries are held in the model as well as in the tree, so a deletion must reach both.
        QCOMPARE(dialog->model().entries().size(), size_t(2));
        // Clicks that can do nothing are ignored without a message to the author.
        QVERIFY(fake->desktop.messages.empty());
    }

    void aLongNameKeepsItsUrlInSight()
    {
        // The name is 305 characters long. The no-break spaces are not at its ends, so the name
        // stays whole when the dialog trims it.
        const QString name = "Home" + QString(300, QChar(0x00A0)) + "x";
        addEntry(name, "away.htm");
        dialog->show();
        QTreeWidgetItem* item = list()->topLevelItem(0);
        QVERIFY(item);
        QCOMPARE(item->text(1), QString("http://away.htm"));
        // The column may cut a long name short, so the full text has to be available as a tooltip.
        QCOMPARE(item->toolTip(0), name);
        QCOMPARE(item->toolTip(1), QString("http://away.htm"));
        // The URL's column starts within the list's width, whatever the name.
        QVERIFY(list()->header()->sectionViewportPosition(1) < list()->viewport()->width());
    }

    // The list has neither rows nor a selection here, a state in which the buttons could reach for
    // an item that does not exist.
    void emptyListIgnoresTheButtons()
    {
        for (const char* name : {"btnDelete", "btnUp", "btnDown"})
            click(name);
        QCOMPARE(list()->topLevelItemCount(), 0);
        QVERIFY(fake->desktop.messages.empty());
    }

    void addDialogChecksTrimsAndHandsOver()
    {
        JumpListAddDialog* add = openAdd();
        QCOMPARE(add->objectName(), QString("frmJumpListAdd"));
        QCOMPARE(add->windowTitle(), QString("Jump List Add - Caprello"));
        // The window has no close button; the author leaves it through OK, Cancel or Escape.
        QVERIFY(!(add->windowFlags() & Qt::WindowCloseButtonHint));
        auto* url = Child<QLineEdit>(add, "txtURL");
        auto* name = Child<QLineEdit>(add, "txtName");
        auto* type = Child<QComboBox>(add, "cmbProtocol");
        auto* ok = Child<QPushButton>(add, "btnOK");
        QCOMPARE(type->currentText(), QString("http://"));

        // Three clicks give three refusals: both fields blank, then a name of two blanks, then a
        // real name with a URL of three blanks. Blanks alone count as empty, and the name is
        // checked before the URL.
        ok->click(); // both blank: the name comes first
        QTest::keyClicks(name, "  ");
        ok->click();
        // The keys are added to the two blanks already typed, so the field holds "  Home " and the
        // entry must come out as "Home".
        QTest::keyClicks(name, "Home ");
        QTest::keyClicks(url, "   ");
        ok->click();
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{"Please enter a name", "Caprello"},
                                                               {"Please enter a name", "Caprello"},
                                                               {"Please enter a URL", "Caprello"}}));
        QVERIFY(add->isVisible());
        QCOMPARE(list()->topLevelItemCount(), 0);

        // The three blanks from the refused attempt are still in the field and have to go before
        // the new address is typed.
        url->clear();
        QTest::keyClicks(url, "file://c:/b.htm ");
        QCOMPARE(type->currentText(), QString("(none)"));
        ok->click();
        QVERIFY(add->isHidden());
        QCOMPARE(rows(), (QStringList{"Home=file://c:/b.htm"}));
        // The trimmed name and the composed URL are also handed over in these two fields of the
        // main dialog.
        QCOMPARE(dialog->varName, std::string("Home"));
        QCOMPARE(dialog->varURL, std::string("file://c:/b.htm"));
        QVERIFY(dialog->isVisible());
        // OK in the add dialog closes that dialog alone; the main one stays open and the program
        // goes on.
        QCOMPARE(fake->end.ends, 0);

        // Next time: empty fields, the type last used.
        QCOMPARE(openAdd(), add);
        QCOMPARE(url->text(), QString(""));
        QCOMPARE(name->text(), QString(""));
        QCOMPARE(type->currentText(), QString("(none)"));
        // The protocol is still "(none)", so "b.htm" enters the list without a prefix.
        QTest::keyClicks(url, "b.htm");
        QTest::keyClicks(name, "B");
        ok->click();
        QCOMPARE(rows(), (QStringList{"Home=file://c:/b.htm", "B=b.htm"}));
    }

    // Cancel and Escape hide the add dialog but keep what was typed, unlike OK, after which the
    // fields are empty the next time. Escape must not reach the main dialog, and neither way adds
    // an entry.
    void addDialogCancelAndEscapeKeepTheFields()
    {
        JumpListAddDialog* add = openAdd();
        QTest::keyClicks(Child<QLineEdit>(add, "txtURL"), "x.htm");
        QTest::keyClicks(Child<QLineEdit>(add, "txtName"), "X");
        Child<QPushButton>(add, "btnCancel")->click();
        QVERIFY(add->isHidden());
        openAdd();
        QCOMPARE(Child<QLineEdit>(add, "txtURL")->text(), QString("x.htm"));
        QCOMPARE(Child<QLineEdit>(add, "txtName")->text(), QString("X"));
        QTest::keyClick(Child<QLineEdit>(add, "txtName"), Qt::Key_Escape);
        QVERIFY(add->isHidden());
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QCOMPARE(list()->topLevelItemCount(), 0);
        QCOMPARE(Child<QLineEdit>(add, "txtURL")->text(), QString("x.htm"));
    }

    // The first row has two faults, an empty list and an empty caption, and the message about the
    // list must win. The other rows have one entry and a field of blanks, which counts as not
    // filled in.
    void checksRefuseInOrder_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("empty list") << 0 << "optButton" << "" << "Please add some items to the list";
        QTest::newRow("image URL") << 1 << "optImage" << "   " << "Please fill in the image URL";
        QTest::newRow("caption") << 1 << "optButton" << " " << "Please fill in the button caption";
        QTest::newRow("header") << 1 << "optOnClick" << "  " << "Please fill in the List Header";
        // clang-format on
    }

    void checksRefuseInOrder()
    {
        QFETCH(int, entries);
        QFETCH(QString, option);
        QFETCH(QString, field);
        QFETCH(QString, message);
        for (int i = 0; i < entries; ++i)
            addEntry("A", "a.htm");
        click(option);
        // Just one of the three fields belongs to the chosen option, and keys are sent to the
        // visible one alone.
        for (const char* name : {"txtImageURL", "txtCaption", "txtListHeader"})
            if (auto* edit = Child<QLineEdit>(dialog.get(), name); edit->isVisible())
                QTest::keyClicks(edit, field);
        clickOK();
        clickPreview();
        // OK and Preview run the same checks, so one refusal is expected from each click, with the
        // same text.
        const Message refusal{message.toStdString(), "Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{refusal, refusal}));
        QVERIFY(fake->desktop.warnings.empty());
        // A refused click must leave no trace: nothing sent to the editor, no page opened and the
        // dialog still there.
        QVERIFY(editorCalls().empty());
        QVERIFY(fake->shell.opened.empty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void tooManyEntriesAreRefused()
    {
        // This makes one entry more than the limit of 32767. The rows go straight into the model
        // without passing through the add dialog.
        for (int i = 0; i < 32768; ++i)
            dialog->model().addRow("n", "u.htm");
        // The image type is the starting choice, so its URL is filled in to leave the number of
        // entries as the one fault.
        QTest::keyClicks(Child<QLineEdit>(dialog.get(), "txtImageURL"), "p.gif");
        clickPreview();
        clickOK();
        const Message refusal{"The jump list holds too many entries (at most 32767).", "Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{refusal, refusal}));
        QVERIFY(fake->desktop.warnings.empty());
        QVERIFY(editorCalls().empty());
        QCOMPARE(fake->end.ends, 0);
    }

    // The count is for two previews, so the image type warns on both clicks and not just on the
    // first.
    void previewWarnsOnlyForTheImageType_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("warnings");
        QTest::newRow("image") << "optImage"
                               << "txtImageURL" << 2;
        QTest::newRow("button") << "optButton"
                                << "txtCaption" << 0;
        QTest::newRow("on change") << "optOnClick"
                                   << "txtListHeader" << 0;
    }

    void previewWarnsOnlyForTheImageType()
    {
        QFETCH(QString, option);
        QFETCH(QString, field);
        QFETCH(int, warnings);
        addEntry("A", "a.htm");
        click(option);
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid for the lookup.
        QTest::keyClicks(Child<QLineEdit>(dialog.get(), field.toLatin1().constData()), "x");
        clickPreview();
        clickPreview();
        QCOMPARE(int(fake->desktop.warnings.size()), warnings);
        // Both previews open a page whatever the type, so the warning does not hold the preview
        // back.
        QCOMPARE(fake->shell.opened.size(), size_t(2));
        if (warnings)
            QVERIFY(fake->desktop.warnings[0].find("Images with local file paths") == 0);
    }

    void okInsertsTheEntriesBehindTheButtonInTheTargetFrame()
    {
        addEntry("A", "a.htm");
        addEntry("B", "b.htm");
        click("optButton");
        QTest::keyClicks(Child<QLineEdit>(dialog.get(), "txtCaption"), " Go ");
        QTest::keyClicks(Child<QComboBox>(dialog.get(), "cmbTargetFrame")->lineEdit(), "main");
        // The expected snippet comes from the generator itself, so this test checks which settings
        // the dialog passes on and not the snippet's wording. Fields not set here must be left at
        // their defaults by the dialog too.
        JumpListSettings expected;
        expected.names = {"A", "B"};
        expected.urls = {"http://a.htm", "http://b.htm"};
        // The caption was typed as " Go " and must arrive without its blanks.
        expected.caption = "Go";
        // A frame name typed by hand, here "main", becomes a script expression with the name in
        // single quotes.
        expected.targetExpression = "parent.frames['main']";
        clickOK();
        QCOMPARE(inserted(), (std::vector<std::string>{generated(expected)}));
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    // An add dialog left open must not block the main one's OK: the snippet goes to the editor
    // once and the program ends once.
    void okWithTheAddDialogOpenEnds()
    {
        addEntry("A", "a.htm");
        QTest::keyClicks(Child<QLineEdit>(dialog.get(), "txtImageURL"), "p.gif");
        openAdd();
        clickOK();
        QCOMPARE(editorCalls().size(), size_t(1));
        QCOMPARE(fake->end.ends, 1);
    }

    void helpOpensTheTopicAndStaysOpen() { verifyHelpOpens("JumpList"); }
};

// The class declares Q_OBJECT in a .cpp file, so the code that moc generates for it has to be
// included here, after the class.
QTEST_MAIN(JumpListDialogTest)
#include "JumpListDialogTest.moc"
