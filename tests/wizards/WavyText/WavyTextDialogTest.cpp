// The Wavy Text dialog driven offscreen.

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/Caprello.h"
#include "generators/WavyText.h"
#include "services/Preview.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"
#include "wizards/WavyText/WavyTextDialog.h"

using namespace caprello;
using namespace caprello::test;

class WavyTextDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<FakeSession> fake;
    std::unique_ptr<WavyTextDialog> dialog;

    template <class W>
    W* child(const char* name)
    {
        W* widget = dialog->findChild<W*>(name);
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
    QPlainTextEdit* text() { return child<QPlainTextEdit>("txtText"); }
    QComboBox* style() { return child<QComboBox>("cmbStyle"); }
    void click(const char* name) { QTest::mouseClick(child<QWidget>(name), Qt::LeftButton); }

    std::vector<std::string> inserted() const
    {
        std::vector<std::string> texts;
        for (const Call& call : fake->automation["FrontPage.Editor.4.0"].calls)
            texts.push_back(std::get<std::string>(call.args.at(0)));
        return texts;
    }

    static std::string Expected(const std::string& escapedText, const std::string& style)
    {
        FixedSnippetId ids("1");
        return GenerateWavyText({escapedText, style}, SnippetEnv{false, ids});
    }

private slots:
    void init()
    {
        folder = std::make_unique<TempFolder>();
        fake = std::make_unique<FakeSession>(folder->path().string());
        fake->automation.add("FrontPage.Editor.4.0");
        ConnectEditor(fake->session);
        dialog = std::make_unique<WavyTextDialog>(fake->session);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void cleanup()
    {
        dialog.reset();
        fake.reset();
        folder.reset();
    }

    void showsTheCaptionsAndDefaults()
    {
        QCOMPARE(dialog->windowTitle(), QString("Wavy Text - Caprello"));
        QCOMPARE(dialog->objectName(), QString("frmWavyText"));
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

        QCOMPARE(child<QLabel>("Label4")->text(), QString("Text"));
        QVERIFY(child<QLabel>("Label4")->alignment() & Qt::AlignRight);
        QCOMPARE(child<QLabel>("Label1")->text(), QString("Style"));
        QVERIFY(child<QLabel>("Label1")->alignment() & Qt::AlignRight);
        QCOMPARE(text()->toPlainText(), QString());
        QCOMPARE(text()->palette().color(QPalette::Base), QColor(Qt::white));

        QCOMPARE(style()->count(), 3);
        QCOMPARE(style()->itemText(0), QString("Wavy"));
        QCOMPARE(style()->itemText(1), QString("Fat Middle"));
        QCOMPARE(style()->itemText(2), QString("Skinny Middle"));
        QCOMPARE(style()->currentIndex(), 0);
        QVERIFY(!style()->isEditable());

        for (const char* name : {"lblPreview", "lblHelp"}) {
            QLabel* link = child<QLabel>(name);
            QVERIFY(link->font().underline());
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(child<QLabel>("lblPreview")->text(), QString("Preview"));
        QCOMPARE(child<QLabel>("lblHelp")->text(), QString("Help"));
        QCOMPARE(child<QPushButton>("btnOK")->text(), QString("OK"));
        QVERIFY(child<QPushButton>("btnOK")->isDefault());
        QCOMPARE(child<QPushButton>("btnCancel")->text(), QString("Cancel"));
    }

    void checksRunInOrderAndLeaveTheDialogOpen()
    {
        // Both fields failing: only the text's message.
        style()->setCurrentIndex(-1);
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        QCOMPARE(fake->desktop.messages,
                 (std::vector<Message>{{"Please insert text", "Caprello"}, {"Please insert text", "Caprello"}}));

        fake->desktop.messages.clear();
        QTest::keyClicks(text(), "Hello");
        for (const char* action : {"btnOK", "lblPreview"})
            click(action);
        QCOMPARE(fake->desktop.messages,
                 (std::vector<Message>{{"Please select a style", "Caprello"}, {"Please select a style", "Caprello"}}));

        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());
        QVERIFY(fake->shell.opened.empty());
    }

    void okInsertsTheSnippetOfTheTypedTextAndStyleAndEnds()
    {
        QTest::keyClicks(text(), "Say \"hi\"");
        style()->setCurrentIndex(2);
        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("Say \\\"hi\\\"", "2")}));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void aTextOfOneBlankIsAccepted()
    {
        QTest::keyClick(text(), Qt::Key_Space);
        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected(" ", "0")}));
    }

    void enterInTheTextBoxStartsANewLineInsteadOfPressingOk()
    {
        QTest::keyClicks(text(), "one");
        QTest::keyClick(text(), Qt::Key_Return);
        QTest::keyClicks(text(), "two");
        QCOMPARE(dialog->model().txtText.text, std::string("one\ntwo"));
        QCOMPARE(fake->end.ends, 0);
        click("btnOK");
        QCOMPARE(inserted(), (std::vector<std::string>{Expected("one\ntwo", "0")}));
    }

    void previewShowsWhatOkInsertsAndStaysOpen()
    {
        QTest::keyClicks(text(), "Fat \"one\"");
        style()->setCurrentIndex(1);
        click("lblPreview");
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{"file://" + (*folder / "capPreview.htm")}));
        const std::string page = ReadFile(*folder / "capPreview.htm");
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(inserted().empty());

        click("btnOK");
        QCOMPARE(inserted().size(), size_t(1));
        QCOMPARE(inserted()[0], Expected("Fat \\\"one\\\"", "1"));
        QCOMPARE(page, PreviewPage(inserted()[0]));
    }

    void helpOpensTheWavyTextPageAndStaysOpen()
    {
        click("lblHelp");
        click("lblHelp");
        const std::string page = "file://" + folder->path().string() + "/help/WavyText.htm";
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{page, page}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void cancelTheWindowFrameAndEscapeEndTheProgram()
    {
        QTest::keyClicks(text(), "Hello");
        click("btnCancel");
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
        QVERIFY(inserted().empty());

        for (int way = 0; way < 2; ++way) {
            FakeSession other;
            WavyTextDialog d(other.session);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            if (way == 0)
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isHidden());
            QCOMPARE(other.end.ends, 1);
            QVERIFY(other.desktop.messages.empty());
        }
    }
};

QTEST_MAIN(WavyTextDialogTest)
#include "WavyTextDialogTest.moc"
