// Browse Web from the Jump List dialogs with the real Browse Web dialog: target 10 writes
// into the add dialog's URL field, target 11 into the image URL.

#include <QComboBox>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPushButton>
#include <QtTest>

#include "app/QtDesktop.h"
#include "tests/support/Fakes.h"
#include "wizards/JumpList/JumpListDialog.h"

using namespace caprello;
using namespace caprello::test;

class JumpListBrowseWebTest : public QObject {
    Q_OBJECT

    int argc = 0;
    std::unique_ptr<QtDesktop> desktop;
    std::unique_ptr<FakeSession> fake;
    std::unique_ptr<Session> session;
    std::unique_ptr<JumpListDialog> dialog;

    QWidget* browseWeb()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "frmBrowseWeb")
                return window;
        return nullptr;
    }

    void chooseNews()
    {
        QWidget* browse = browseWeb();
        QVERIFY(browse && browse->isVisible());
        auto* rows = browse->findChild<QAbstractItemView*>("lstWebElements");
        rows->setCurrentIndex(rows->model()->index(1, 0));
        browse->findChild<QPushButton*>("btnOK")->click();
        QVERIFY(browse->isHidden());
    }

private slots:
    void init()
    {
        desktop = std::make_unique<QtDesktop>(argc, nullptr);
        fake = std::make_unique<FakeSession>();
        fake->automation.add("FrontPage.Explorer").reply = "Home\nindex.htm\nNews\nnews/today.htm\n";
        session = std::make_unique<Session>(Session{fake->automation, fake->registry, fake->shell, *desktop,
                                                    fake->hostLink, fake->end, fake->ids, "/opt/caprello", {}});
        dialog = std::make_unique<JumpListDialog>(*session);
        dialog->show();
    }

    void cleanup()
    {
        dialog.reset();
        session.reset();
        desktop.reset();
        fake.reset();
    }

    void addDialogFieldReceivesThePage()
    {
        dialog->findChild<QAbstractButton*>("btnNew")->click();
        JumpListAddDialog* add = dialog->addDialog();
        QVERIFY(add);
        add->findChild<QPushButton*>("btnBrowseWeb")->click();
        QCOMPARE(session->state.g_browseTarget, std::int16_t(10));
        chooseNews();
        QCOMPARE(add->findChild<QLineEdit*>("txtURL")->text(), QString("news/today.htm"));
        QCOMPARE(add->findChild<QComboBox*>("cmbProtocol")->currentText(), QString("(none)"));
        QCOMPARE(dialog->findChild<QLineEdit*>("txtImageURL")->text(), QString(""));
        QCOMPARE(dialog->findChild<QComboBox*>("cmbProtocolImage")->currentText(), QString("http://"));

        add->findChild<QLineEdit*>("txtName")->setText("News");
        add->findChild<QPushButton*>("btnOK")->click();
        QCOMPARE(dialog->model().entries(), (std::vector<JumpListEntry>{{"News", "news/today.htm"}}));
    }

    void imageFieldReceivesThePage()
    {
        dialog->findChild<QPushButton*>("btnBrowseWebImage")->click();
        QCOMPARE(session->state.g_browseTarget, std::int16_t(11));
        chooseNews();
        QCOMPARE(dialog->findChild<QLineEdit*>("txtImageURL")->text(), QString("news/today.htm"));
        QCOMPARE(dialog->findChild<QComboBox*>("cmbProtocolImage")->currentText(), QString("(none)"));
    }
};

QTEST_MAIN(JumpListBrowseWebTest)
#include "JumpListBrowseWebTest.moc"
