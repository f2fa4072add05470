// Browse Web on the Pop-Up Window dialog with the real Browse Web dialog: each button fills
// its own URL field and sets that field's hyperlink type to "(none)".

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "tests/support/DialogHarness.h"
#include "wizards/PopUpWindow/PopUpWindowDialog.h"

using namespace caprello;
using namespace caprello::test;

class PopUpWindowBrowseWebTest : public DialogHarness<PopUpWindowDialog> {
    Q_OBJECT

    // Clicks the Browse Web button, chooses the row and clicks OK.
    void choose(const char* button, int row)
    {
        click(button);
        ChooseInBrowseWeb(row);
    }

private slots:
    void init() { openOnRealDesktop("Home\nindex.htm\nNews\nhttp://news/today.htm\n"); }
    void cleanup() { close(); }

    void eachButtonFillsItsOwnField_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("otherList");
        QTest::addColumn<QString>("otherBox");
        QTest::addColumn<int>("target");
        // clang-format off
        QTest::newRow("window page") << "btnBrowseWebWindow" << "cmbProtocol" << "txtURL" << "cmbProtocolImage"
                                     << "txtImageURL" << 1;
        QTest::newRow("image") << "btnBrowseWebImage" << "cmbProtocolImage" << "txtImageURL" << "cmbProtocol"
                               << "txtURL" << 2;
        // clang-format on
    }

    void eachButtonFillsItsOwnField()
    {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(QString, box);
        QFETCH(QString, otherList);
        QFETCH(QString, otherBox);
        QFETCH(int, target);
        auto* typeList = child<QComboBox>(list);
        auto* other = child<QComboBox>(otherList);
        typeList->setCurrentIndex(5); // "https://": the chosen page sets "(none)" whatever was chosen
        const QString otherType = other->currentText();

        choose(button.toLatin1().constData(), 0);
        QCOMPARE(realSession->state.g_browseTarget, std::int16_t(target));
        QCOMPARE(child<QLineEdit>(box)->text(), QString("index.htm"));
        QCOMPARE(typeList->currentText(), QString("(none)"));
        QCOMPARE(dialog->form().find(box.toStdString())->text, std::string("index.htm"));
        QCOMPARE(child<QLineEdit>(otherBox)->text(), QString(""));
        QCOMPARE(other->currentText(), otherType);

        // A page whose URL has a prefix is written unchanged.
        choose(button.toLatin1().constData(), 1);
        QCOMPARE(child<QLineEdit>(box)->text(), QString("http://news/today.htm"));
        QCOMPARE(typeList->currentText(), QString("(none)"));
    }

    void theChosenPagesReachTheSnippet()
    {
        choose("btnBrowseWebWindow", 1);
        choose("btnBrowseWebImage", 0);
        dialog->form().find("txtWidth")->text = "300";
        dialog->form().find("txtHeight")->text = "200";
        Outcome outcome = dialog->form().generate(realSession->snippetEnv());
        QVERIFY(outcome.ok());
        QVERIFY(outcome.snippet.find("window.open(\"http://news/today.htm\",") != std::string::npos);
        QVERIFY(outcome.snippet.find("<img src=\"index.htm\" border=\"0\">") != std::string::npos);
    }
};

QTEST_MAIN(PopUpWindowBrowseWebTest)
#include "PopUpWindowBrowseWebTest.moc"
