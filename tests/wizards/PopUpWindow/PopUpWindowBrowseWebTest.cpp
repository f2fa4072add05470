// Browse Web on the Pop-Up Window dialog with the real Browse Web dialog: each button fills
// its own URL field and sets that field's hyperlink type to "(none)".

#include <QComboBox>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPushButton>
#include <QtTest>

#include "app/QtDesktop.h"
#include "tests/support/Fakes.h"
#include "wizards/PopUpWindow/PopUpWindowDialog.h"

using namespace caprello;
using namespace caprello::test;

class PopUpWindowBrowseWebTest : public QObject {
    Q_OBJECT

    int argc = 0;
    std::unique_ptr<QtDesktop> desktop;
    std::unique_ptr<FakeSession> fake;
    std::unique_ptr<Session> session;
    std::unique_ptr<PopUpWindowDialog> dialog;

    QWidget* browseWeb()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "frmBrowseWeb")
                return window;
        return nullptr;
    }

    template <class Widget>
    Widget* child(const char* name)
    {
        auto* widget = dialog->findChild<Widget*>(name);
        if (!widget)
            qFatal("no %s in the dialog", name);
        return widget;
    }

    // Clicks the Browse Web button, chooses the row and clicks OK.
    void choose(const char* button, int row)
    {
        child<QPushButton>(button)->click();
        QWidget* browse = browseWeb();
        QVERIFY(browse && browse->isVisible());
        auto* rows = browse->findChild<QAbstractItemView*>("lstWebElements");
        rows->setCurrentIndex(rows->model()->index(row, 0));
        browse->findChild<QPushButton*>("btnOK")->click();
        QVERIFY(browse->isHidden());
    }

private slots:
    void init()
    {
        desktop = std::make_unique<QtDesktop>(argc, nullptr);
        fake = std::make_unique<FakeSession>();
        fake->automation.add("FrontPage.Explorer").reply = "Home\nindex.htm\nNews\nhttp://news/today.htm\n";
        session = std::make_unique<Session>(Session{fake->automation, fake->registry, fake->shell, *desktop,
                                                    fake->hostLink, fake->end, fake->ids, "/opt/caprello", {}});
        dialog = std::make_unique<PopUpWindowDialog>(*session);
        dialog->show();
    }

    void cleanup()
    {
        dialog.reset();
        session.reset();
        desktop.reset();   // the Browse Web dialog goes with the desktop that loaded it
        fake.reset();
    }

    void eachButtonFillsItsOwnField_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("otherList");
        QTest::addColumn<QString>("otherBox");
        QTest::addColumn<int>("target");
        QTest::newRow("window page") << "btnBrowseWebWindow" << "cmbProtocol" << "txtURL" << "cmbProtocolImage"
                                     << "txtImageURL" << 1;
        QTest::newRow("image") << "btnBrowseWebImage" << "cmbProtocolImage" << "txtImageURL" << "cmbProtocol"
                               << "txtURL" << 2;
    }

    void eachButtonFillsItsOwnField()
    {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(QString, box);
        QFETCH(QString, otherList);
        QFETCH(QString, otherBox);
        QFETCH(int, target);
        auto* typeList = child<QComboBox>(list.toLatin1().constData());
        auto* other = child<QComboBox>(otherList.toLatin1().constData());
        typeList->setCurrentIndex(5);   // "https://": the chosen page sets "(none)" whatever was chosen
        const QString otherType = other->currentText();

        choose(button.toLatin1().constData(), 0);
        QCOMPARE(session->state.g_browseTarget, std::int16_t(target));
        QCOMPARE(child<QLineEdit>(box.toLatin1().constData())->text(), QString("index.htm"));
        QCOMPARE(typeList->currentText(), QString("(none)"));
        QCOMPARE(dialog->form().find(box.toStdString())->text, std::string("index.htm"));
        QCOMPARE(child<QLineEdit>(otherBox.toLatin1().constData())->text(), QString(""));
        QCOMPARE(other->currentText(), otherType);

        // A page whose URL has a prefix is written unchanged.
        choose(button.toLatin1().constData(), 1);
        QCOMPARE(child<QLineEdit>(box.toLatin1().constData())->text(), QString("http://news/today.htm"));
        QCOMPARE(typeList->currentText(), QString("(none)"));
    }

    void theChosenPagesReachTheSnippet()
    {
        choose("btnBrowseWebWindow", 1);
        choose("btnBrowseWebImage", 0);
        dialog->form().find("txtWidth")->text = "300";
        dialog->form().find("txtHeight")->text = "200";
        Outcome outcome = dialog->form().generate(session->snippetEnv());
        QVERIFY(outcome.ok());
        QVERIFY(outcome.snippet.find("window.open(\"http://news/today.htm\",") != std::string::npos);
        QVERIFY(outcome.snippet.find("<img src=\"index.htm\" border=\"0\">") != std::string::npos);
    }
};

QTEST_MAIN(PopUpWindowBrowseWebTest)
#include "PopUpWindowBrowseWebTest.moc"
