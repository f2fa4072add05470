// The Text Scroll dialog on the offscreen platform: its look, its checks, OK, Preview,
// Help and the ways to end it.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include "app/Caprello.h"
#include "generators/TextScroll.h"
#include "services/Preview.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"
#include "wizards/TextScroll/TextScrollDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

template <class Widget>
Widget* Child(QWidget* dialog, const char* name)
{
    auto* widget = dialog->findChild<Widget*>(name);
    if (!widget)
        qFatal("no %s in the dialog", name);
    return widget;
}

// What the generator gives for these settings with the fake session's snippet id.
std::string Generated(const TextScrollSettings& settings, bool oldEditor)
{
    FixedSnippetId ids("1234567");
    return GenerateTextScroll(settings, {oldEditor, ids});
}

} // namespace

class TextScrollDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<FakeSession> fake;
    std::unique_ptr<TextScrollDialog> dialog;

    void open(const std::string& editor)
    {
        folder = std::make_unique<TempFolder>();
        fake = std::make_unique<FakeSession>(folder->path().string());
        fake->automation.add(editor);
        ConnectEditor(fake->session);
        dialog = std::make_unique<TextScrollDialog>(fake->session);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    QPlainTextEdit* text() { return Child<QPlainTextEdit>(dialog.get(), "txtText"); }
    QLineEdit* width() { return Child<QLineEdit>(dialog.get(), "txtWidth"); }
    QSlider* speed() { return Child<QSlider>(dialog.get(), "sldSpeed"); }
    void clickOK() { QTest::mouseClick(Child<QPushButton>(dialog.get(), "btnOK"), Qt::LeftButton); }
    void clickPreview() { QTest::mouseClick(Child<QLabel>(dialog.get(), "lblPreview"), Qt::LeftButton); }
    std::vector<Call>& insertions(const std::string& editor) { return fake->automation[editor].calls; }

private slots:
    void init() { open("FrontPage.Editor.4.0"); }

    void cleanup()
    {
        dialog.reset();
        fake.reset();
        folder.reset();
    }

    void looksAsLaidOut()
    {
        QCOMPARE(dialog->windowTitle(), QString("Text Scroll - Caprello"));
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

        const std::pair<const char*, const char*> captions[] = {
            {"Label2", "Scroll Speed:"}, {"Label6", "Slow"},          {"Label5", "Fast"},
            {"Label1", "Scroll Text:"},  {"Label3", "Text Box Width:"}, {"Label4", "(characters)"},
            {"lblPreview", "Preview"},   {"lblHelp", "Help"},
        };
        for (auto [name, caption] : captions)
            QCOMPARE(Child<QLabel>(dialog.get(), name)->text(), QString(caption));
        QVERIFY(Child<QLabel>(dialog.get(), "Label3")->alignment() & Qt::AlignHCenter);
        for (const char* link : {"lblPreview", "lblHelp"}) {
            QLabel* label = Child<QLabel>(dialog.get(), link);
            QVERIFY(label->font().underline());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        }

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
        QCOMPARE(width()->text(), QString("15"));
        QCOMPARE(Child<QPushButton>(dialog.get(), "btnOK")->text(), QString("OK"));
        QVERIFY(Child<QPushButton>(dialog.get(), "btnOK")->isDefault());
        QCOMPARE(Child<QPushButton>(dialog.get(), "btnCancel")->text(), QString("Cancel"));
    }

    void checksRefuseInOrder_data()
    {
        QTest::addColumn<QString>("typedText");
        QTest::addColumn<QString>("typedWidth");
        QTest::addColumn<QString>("message");
        QTest::newRow("no text") << "" << "15" << "Please enter some text";
        QTest::newRow("spaces only") << "   " << "15" << "Please enter some text";
        QTest::newRow("both empty") << "" << "" << "Please enter some text";
        QTest::newRow("no width") << "Hi" << "" << "Please enter a character width";
        QTest::newRow("spaces for width") << "Hi" << "   " << "Please enter a character width";
        QTest::newRow("width no number") << "Hi" << "12px" << "Please enter a character width from -32768 to 32767";
        QTest::newRow("width too big") << "Hi" << "32768" << "Please enter a character width from -32768 to 32767";
    }

    void checksRefuseInOrder()
    {
        QFETCH(QString, typedText);
        QFETCH(QString, typedWidth);
        QFETCH(QString, message);
        text()->setPlainText(typedText);
        width()->setText(typedWidth);

        clickOK();
        clickPreview();
        const Message refusal{message.toStdString(), "Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{refusal, refusal}));
        QVERIFY(insertions("FrontPage.Editor.4.0").empty());
        QVERIFY(fake->shell.opened.empty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void okInsertsTheSnippetAndEnds()
    {
        QTest::keyClicks(text(), " say \"hi\" ");
        speed()->setValue(51);
        width()->setText(" 7.5 ");
        clickOK();

        auto& calls = insertions("FrontPage.Editor.4.0");
        QCOMPARE(calls.size(), size_t(1));
        QCOMPARE(calls[0].method, std::string("vtiInsertHTML"));
        QCOMPARE(std::get<std::string>(calls[0].args[0]), Generated({" say \\\"hi\\\" ", 49, 8}, false));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void enterInTheTextBreaksTheLine()
    {
        QTest::keyClicks(text(), "one");
        QTest::keyClick(text(), Qt::Key_Return);
        QTest::keyClicks(text(), "two");
        QVERIFY(insertions("FrontPage.Editor.4.0").empty());   // Enter did not press OK
        clickOK();
        QCOMPARE(std::get<std::string>(insertions("FrontPage.Editor.4.0")[0].args[0]),
                 Generated({"one\ntwo", 50, 15}, false));
    }

    void previewShowsWhatOkInserts_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("oldEditor");
        QTest::newRow("editor 4.0") << "FrontPage.Editor.4.0" << false;
        QTest::newRow("old editor") << "FrontPage.Editor.2.0" << true;
    }

    void previewShowsWhatOkInserts()
    {
        QFETCH(QString, editor);
        QFETCH(bool, oldEditor);
        cleanup();
        open(editor.toStdString());

        QTest::keyClicks(text(), "Hello");
        speed()->setValue(49);
        clickPreview();
        const std::string snippet = Generated({"Hello", 51, 15}, oldEditor);
        const std::string previewPage = *folder / "capPreview.htm";
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{"file://" + previewPage}));
        QCOMPARE(ReadFile(previewPage), PreviewPage(snippet));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);

        clickOK();
        const std::string inserted = std::get<std::string>(insertions(editor.toStdString())[0].args[0]);
        QCOMPARE(inserted, oldEditor ? "<font>" + snippet + "</font>" : snippet);
        QCOMPARE(fake->end.ends, 1);
    }

    void helpOpensTheTopicAndStaysOpen()
    {
        QTest::mouseClick(Child<QLabel>(dialog.get(), "lblHelp"), Qt::LeftButton);
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{"file://" + folder->path().string() + "/help/TextScroll.htm"}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void cancelFrameAndEscapeEndTheProgram_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("window frame") << 1;
        QTest::newRow("Escape") << 2;
    }

    void cancelFrameAndEscapeEndTheProgram()
    {
        QFETCH(int, way);
        QTest::keyClicks(text(), "Hello");
        if (way == 0)
            QTest::mouseClick(Child<QPushButton>(dialog.get(), "btnCancel"), Qt::LeftButton);
        else if (way == 1)
            dialog->close();
        else
            QTest::keyClick(text(), Qt::Key_Escape);   // from the focused text box
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
        QVERIFY(insertions("FrontPage.Editor.4.0").empty());
        QVERIFY(fake->desktop.messages.empty());
    }
};

QTEST_MAIN(TextScrollDialogTest)
#include "TextScrollDialogTest.moc"
