// Browse Web from the Jump List dialogs with the real Browse Web dialog: target 10 writes
// into the add dialog's URL field, target 11 into the image URL.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "tests/support/DialogHarness.h"
#include "wizards/JumpList/JumpListDialog.h"

using namespace caprello;
using namespace caprello::test;

// Both Browse Web buttons lead to the same dialog, and the target number in the session state
// decides which URL field gets the result. Each test therefore checks the number between the click
// and the choice.
class JumpListBrowseWebTest : public DialogHarness<JumpListDialog> {
    Q_OBJECT

private slots:
    void init() { openOnRealDesktop(kTwoPageWeb); }
    void cleanup() { close(); }

    void addDialogFieldReceivesThePage()
    {
        dialog->findChild<QAbstractButton*>("btnNew")->click();
        JumpListAddDialog* add = dialog->addDialog();
        QVERIFY(add);
        add->findChild<QPushButton*>("btnBrowseWeb")->click();
        QCOMPARE(realSession->state.g_browseTarget, std::int16_t(10));
        ChooseInBrowseWeb(1);
        QCOMPARE(add->findChild<QLineEdit*>("txtURL")->text(), QString("news/today.htm"));
        QCOMPARE(add->findChild<QComboBox*>("cmbProtocol")->currentText(), QString("(none)"));
        // The image field and its type keep their initial values, so the page went to the add
        // dialog alone.
        QCOMPARE(dialog->findChild<QLineEdit*>("txtImageURL")->text(), QString(""));
        QCOMPARE(dialog->findChild<QComboBox*>("cmbProtocolImage")->currentText(), QString("http://"));

        add->findChild<QLineEdit*>("txtName")->setText("News");
        add->findChild<QPushButton*>("btnOK")->click();
        QCOMPARE(dialog->model().entries(), (std::vector<JumpListEntry>{{"News", "news/today.htm"}}));
    }

    // Runs without opening the add dialog, so the image field must be served by the main dialog
    // itself.
    void imageFieldReceivesThePage()
    {
        dialog->findChild<QPushButton*>("btnBrowseWebImage")->click();
        QCOMPARE(realSession->state.g_browseTarget, std::int16_t(11));
        ChooseInBrowseWeb(1);
        QCOMPARE(dialog->findChild<QLineEdit*>("txtImageURL")->text(), QString("news/today.htm"));
        QCOMPARE(dialog->findChild<QComboBox*>("cmbProtocolImage")->currentText(), QString("(none)"));
    }
};

QTEST_MAIN(JumpListBrowseWebTest)
#include "JumpListBrowseWebTest.moc"
