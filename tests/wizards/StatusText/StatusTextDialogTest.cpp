// The Status Text dialog on the offscreen platform: its look, its check, OK and Help.
// Cancel, the frame and Escape: EveryWizardDialogTest, for all dialogs.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include "generators/StatusText.h"
#include "tests/support/DialogHarness.h"
#include "wizards/StatusText/StatusTextDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

std::string Generated(const StatusTextSettings& settings, bool oldEditor)
{
    FixedSnippetId ids("1234567");
    return GenerateStatusText(settings, {oldEditor, ids});
}

} // namespace

class StatusTextDialogTest : public DialogHarness<StatusTextDialog> {
    Q_OBJECT

    QPlainTextEdit* text() { return Child<QPlainTextEdit>(dialog.get(), "txtText"); }
    QSlider* speed() { return Child<QSlider>(dialog.get(), "sldSpeed"); }
    void clickOK() { QTest::mouseClick(Child<QPushButton>(dialog.get(), "btnOK"), Qt::LeftButton); }
    std::vector<Call>& insertions(const std::string& editor) { return fake->automation[editor].calls; }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void looksAsLaidOut()
    {
        QCOMPARE(dialog->windowTitle(), QString("Status Text - Caprello"));
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

        const std::pair<const char*, const char*> captions[] = {
            {"Label2", "Scroll Speed:"}, {"Label6", "Slow"},  {"Label5", "Fast"},
            {"Label1", "Status Text:"},  {"lblHelp", "Help"},
        };
        for (auto [name, caption] : captions)
            QCOMPARE(Child<QLabel>(dialog.get(), name)->text(), QString(caption));
        QVERIFY(!dialog->findChild<QWidget*>("lblPreview")); // no preview for a status bar
        QLabel* help = Child<QLabel>(dialog.get(), "lblHelp");
        QVERIFY(help->font().underline());
        QCOMPARE(help->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(help->cursor().shape(), Qt::PointingHandCursor);

        QCOMPARE(speed()->orientation(), Qt::Horizontal);
        QCOMPARE(speed()->minimum(), 0);
        QCOMPARE(speed()->maximum(), 100);
        QCOMPARE(speed()->value(), 50);
        QCOMPARE(speed()->singleStep(), 1);
        QCOMPARE(speed()->pageStep(), 5);
        QCOMPARE(speed()->tickPosition(), QSlider::NoTicks);
        QLabel* slow = Child<QLabel>(dialog.get(), "Label6");
        QLabel* fast = Child<QLabel>(dialog.get(), "Label5");
        QVERIFY(slow->x() < fast->x());
        QVERIFY(slow->y() > speed()->y());

        QVERIFY(text()->toPlainText().isEmpty());
        QCOMPARE(Child<QPushButton>(dialog.get(), "btnOK")->text(), QString("OK"));
        QVERIFY(Child<QPushButton>(dialog.get(), "btnOK")->isDefault());
        QCOMPARE(Child<QPushButton>(dialog.get(), "btnCancel")->text(), QString("Cancel"));
    }

    void emptyTextIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing") << "";
        QTest::newRow("spaces only") << "    ";
    }

    void emptyTextIsRefused()
    {
        QFETCH(QString, typed);
        QTest::keyClicks(text(), typed);
        clickOK();
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{"Please enter Status Text", "Caprello"}}));
        QVERIFY(insertions("FrontPage.Editor.4.0").empty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void okInsertsTheSnippetAndEnds_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("oldEditor");
        QTest::newRow("editor 4.0") << "FrontPage.Editor.4.0" << false;
        QTest::newRow("old editor") << "FrontPage.Editor.2.0" << true;
    }

    void okInsertsTheSnippetAndEnds()
    {
        QFETCH(QString, editor);
        QFETCH(bool, oldEditor);
        cleanup();
        open(editor.toStdString());

        QTest::keyClicks(text(), "  say \"hi\"");
        QTest::keyClick(text(), Qt::Key_Return); // a line break, not OK
        QTest::keyClicks(text(), "bye  ");
        speed()->setValue(49);
        QVERIFY(insertions(editor.toStdString()).empty());
        clickOK();

        const std::string snippet = Generated({"  say \\\"hi\\\"\nbye  ", 51}, oldEditor);
        auto& calls = insertions(editor.toStdString());
        QCOMPARE(calls.size(), size_t(1));
        QCOMPARE(calls[0].method, std::string("vtiInsertHTML"));
        QCOMPARE(std::get<std::string>(calls[0].args[0]), oldEditor ? "<font>" + snippet + "</font>" : snippet);
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void helpOpensTheTopicAndStaysOpen()
    {
        QTest::mouseClick(Child<QLabel>(dialog.get(), "lblHelp"), Qt::LeftButton);
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{helpUrl("StatusText")}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }
};

QTEST_MAIN(StatusTextDialogTest)
#include "StatusTextDialogTest.moc"
