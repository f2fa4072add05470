// The Color Fade dialog driven offscreen: its check, OK, Preview, Help, Cancel and the
// colour picker that serves both colour boxes.

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <deque>

#include "app/Caprello.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"
#include "tests/wizards/ColorFade/ExpectedText.h"
#include "wizards/ColorFade/ColorFadeDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

const char* const kEditor = "FrontPage.Editor.4.0";

// A picker that answers from a list (nothing: Cancel) and records the colour it was opened with.
struct ScriptedPicker {
    std::deque<std::optional<Rgb>> answers;
    std::vector<Rgb> openedWith;
};

void UseScriptedPicker(ColorFadeDialog& dialog, ScriptedPicker& picker)
{
    dialog.setColourPicker([&picker](QWidget*, Rgb pickerColour) {
        picker.openedWith.push_back(pickerColour);
        std::optional<Rgb> answer = picker.answers.front();
        picker.answers.pop_front();
        return answer;
    });
}

QColor BoxColour(QWidget* box)
{
    return box->palette().color(QPalette::Window);
}

// Once Qt's colour dialog is open, sets the colour (if any) and accepts, or cancels.
void AnswerColourDialog(std::optional<QColor> colour)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, colour] {
        auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!picker || !picker->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        if (colour) {
            picker->setCurrentColor(*colour);
            picker->accept();
        } else {
            picker->reject();
        }
    });
    poll->start(10);
}

} // namespace

class ColorFadeDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<FakeSession> fake;
    std::unique_ptr<ColorFadeDialog> dialog;

    template <class W>
    W* child(const char* name)
    {
        W* widget = dialog->findChild<W*>(name);
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    QPlainTextEdit* text() { return child<QPlainTextEdit>("txtText"); }
    QWidget* startBox() { return child<QWidget>("clrStartColor"); }
    QWidget* endBox() { return child<QWidget>("clrEndColor"); }
    void clickOK() { QTest::mouseClick(child<QPushButton>("btnOK"), Qt::LeftButton); }
    void clickPreview() { QTest::mouseClick(child<QLabel>("lblPreview"), Qt::LeftButton); }
    std::vector<Call>& editorCalls() { return fake->automation[kEditor].calls; }
    std::string inserted() { return std::get<std::string>(editorCalls().at(0).args.at(0)); }

private slots:
    void init()
    {
        folder = std::make_unique<TempFolder>();
        fake = std::make_unique<FakeSession>(folder->path().string());
        fake->automation.add(kEditor);
        ConnectEditor(fake->session);
        dialog = std::make_unique<ColorFadeDialog>(fake->session);
    }

    void cleanup()
    {
        dialog.reset();
        fake.reset();
        folder.reset();
    }

    void loadingShowsNothing()
    {
        // The help commands load this dialog only as the owner of a help page.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(fake->shell.opened.empty());
        QCOMPARE(fake->end.ends, 0);
    }

    void captionsDefaultsAndBorder()
    {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->objectName(), QString("frmColorFade"));
        QCOMPARE(dialog->windowTitle(), QString("Color Fade (Basic) - Caprello"));
        QVERIFY(dialog->windowFlags() & Qt::Tool);
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(child<QLabel>("Label4")->text(), QString("Text"));
        QVERIFY(child<QLabel>("Label4")->alignment() & Qt::AlignRight);
        QCOMPARE(child<QLabel>("Label1")->text(), QString("Start Color"));
        QCOMPARE(child<QLabel>("Label2")->text(), QString("End Color"));
        QVERIFY(text()->toPlainText().isEmpty());
        QCOMPARE(text()->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(BoxColour(startBox()), QColor(255, 255, 255));
        QCOMPARE(BoxColour(endBox()), QColor(0, 0, 0));
        for (const char* link : {"lblPreview", "lblHelp"}) {
            QLabel* label = child<QLabel>(link);
            QVERIFY(label->font().underline());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(child<QLabel>("lblPreview")->text(), QString("Preview"));
        QCOMPARE(child<QLabel>("lblHelp")->text(), QString("Help"));
        QCOMPARE(child<QPushButton>("btnOK")->text(), QString("OK"));
        QVERIFY(child<QPushButton>("btnOK")->isDefault());
        QCOMPARE(child<QPushButton>("btnCancel")->text(), QString("Cancel"));
    }

    void emptyTextIsRefusedByOkAndPreview()
    {
        dialog->show();
        clickOK();
        clickPreview();
        const Message refusal{"Please fill in text", "Color Fade - Caprello"};
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{refusal, refusal}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(editorCalls().empty());
        QVERIFY(fake->shell.opened.empty());

        QTest::keyClicks(text(), " ");
        clickOK();
        QCOMPARE(fake->desktop.messages.size(), size_t(2));
        QCOMPARE(inserted(), ExpectedColorFade(" ", "255,255,255,0,0,0", " ", false));
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void previewShowsWhatOkInserts()
    {
        ScriptedPicker picker{{Rgb{64, 255, 128}, Rgb{1, 2, 3}}, {}};
        UseScriptedPicker(*dialog, picker);
        dialog->show();
        QTest::keyClicks(text(), "Say \"hi\"");
        QTest::mouseClick(startBox(), Qt::LeftButton);
        QTest::mouseClick(endBox(), Qt::LeftButton);

        clickPreview();
        const std::string page = folder->path().string() + "/capPreview.htm";
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{"file://" + page}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);

        clickOK();
        const std::string expected =
            ExpectedColorFade("Say \\\"hi\\\"", "64,255,128,1,2,3", "Say &quot;hi&quot;", false);
        QCOMPARE(inserted(), expected);
        QVERIFY(ReadFile(page).find("\r\n" + expected + "\r\n") != std::string::npos);
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void cancelingThePickerKeepsTheBoxColour()
    {
        ScriptedPicker picker{{Rgb{255, 0, 0}, std::nullopt, Rgb{0, 0, 255}, std::nullopt}, {}};
        UseScriptedPicker(*dialog, picker);
        dialog->show();

        QTest::mouseClick(startBox(), Qt::LeftButton);   // red chosen for the start box
        QTest::mouseClick(endBox(), Qt::LeftButton);     // cancelled: the end box stays black
        QCOMPARE(dialog->model().clrStartColor.colour, (Rgb{255, 0, 0}));
        QCOMPARE(dialog->model().clrEndColor.colour, (Rgb{0, 0, 0}));
        QCOMPARE(BoxColour(endBox()), QColor(0, 0, 0));

        QTest::mouseClick(endBox(), Qt::LeftButton);     // blue chosen for the end box
        QTest::mouseClick(startBox(), Qt::LeftButton);   // cancelled: the start box stays red
        QCOMPARE(dialog->model().clrStartColor.colour, (Rgb{255, 0, 0}));
        QCOMPARE(BoxColour(startBox()), QColor(255, 0, 0));

        // The picker opens at the clicked box's colour.
        QCOMPARE(picker.openedWith,
                 (std::vector<Rgb>{{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {255, 0, 0}}));
    }

    void cancelingBeforeAnyChoiceKeepsTheDefaults()
    {
        ScriptedPicker picker{{std::nullopt}, {}};
        UseScriptedPicker(*dialog, picker);
        dialog->show();
        QTest::mouseClick(startBox(), Qt::LeftButton);
        QCOMPARE(dialog->model().clrStartColor.colour, (Rgb{255, 255, 255}));
        QCOMPARE(BoxColour(startBox()), QColor(255, 255, 255));
        QTest::keyClicks(text(), "x");
        clickOK();
        QCOMPARE(inserted(), ExpectedColorFade("x", "255,255,255,0,0,0", "x", false));
    }

    void qtColourDialogChoosesAndCancels()
    {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        AnswerColourDialog(QColor(64, 255, 128));
        QTest::mouseClick(endBox(), Qt::LeftButton);
        QCOMPARE(dialog->model().clrEndColor.colour, (Rgb{64, 255, 128}));
        AnswerColourDialog(std::nullopt);
        QTest::mouseClick(startBox(), Qt::LeftButton);
        QCOMPARE(dialog->model().clrStartColor.colour, (Rgb{255, 255, 255}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void helpOpensTheColorFadePageAndStaysOpen()
    {
        dialog->show();
        QTest::mouseClick(child<QLabel>("lblHelp"), Qt::LeftButton);
        QCOMPARE(fake->shell.opened,
                 (std::vector<std::string>{"file://" + folder->path().string() + "/help/ColorFade.htm"}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void cancelFrameAndEscapeEndTheProgramWithoutInserting()
    {
        for (int way = 0; way < 3; ++way) {
            FakeSession other;
            other.automation.add(kEditor);
            ConnectEditor(other.session);
            ColorFadeDialog d(other.session);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTest::keyClicks(d.findChild<QPlainTextEdit*>("txtText"), "text");
            if (way == 0)
                QTest::mouseClick(d.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
            else if (way == 1)
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isHidden());
            QCOMPARE(other.end.ends, 1);
            QVERIFY(other.automation[kEditor].calls.empty());
        }
    }
};

QTEST_MAIN(ColorFadeDialogTest)
#include "ColorFadeDialogTest.moc"
