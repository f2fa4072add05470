// The Color Fade dialog driven offscreen: its check, OK, Preview, Help and the colour
// picker that serves both colour boxes. Cancel, the frame, Escape and the preview page:
// EveryWizardDialogTest.

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <deque>

#include "tests/support/DialogHarness.h"
#include "tests/wizards/ColorFade/ExpectedText.h"
#include "wizards/ColorFade/ColorFadeDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// A picker that answers from a list (nothing: Cancel) and records the colour it was opened with.
struct ScriptedPicker {
    // Consumed from the front, one answer for each opening of the picker. A test must queue at
    // least one answer per click on a colour box, because front() on an empty deque is undefined.
    std::deque<std::optional<Rgb>> answers;
    std::vector<Rgb> openedWith;
};

// The lambda answers at once, so a click on a box opens no modal window. It holds `picker` by
// reference, so the script has to outlive the last click on a box.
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
    // Has to be set up before the click that opens the dialog: that click returns only once the
    // modal dialog closes, so the answer must come from a timer that ticks in the dialog's own
    // event loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, colour] {
        // With no modal widget open, or one of another type, the cast gives null and the next tick
        // tries again.
        auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!picker || !picker->isVisible())
            return;
        // Stopped before answering, so that a later tick cannot answer a second dialog.
        // deleteLater() is needed because the timer is still emitting the signal that runs this
        // lambda.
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

// Qt Test runs init() before and cleanup() after each slot. The slots compare messages, insertions
// and the end count with absolute values, so they rely on starting from a newly opened dialog;
// each one calls show() itself if it needs the window.
class ColorFadeDialogTest : public DialogHarness<ColorFadeDialog> {
    Q_OBJECT

    QPlainTextEdit* text() { return child<QPlainTextEdit>("txtText"); }
    QWidget* startBox() { return child<QWidget>("clrStartColor"); }
    QWidget* endBox() { return child<QWidget>("clrEndColor"); }
    void clickPreview() { click("lblPreview"); }

private slots:
    // Loaded unshown: the help commands load this dialog only as a help page's owner.
    void init() { open(kEditor4, false); }
    void cleanup() { close(); }

    // Goes through the application's top-level widgets, not just the dialog, so a stray message
    // box fails too and is named by its object name.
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
        verifyFrame("frmColorFade", "Color Fade (Basic) - Caprello");
        QCOMPARE(child<QLabel>("Label4")->text(), QString("Text"));
        // alignment() also carries vertical flags, so only the right-hand bit is tested.
        QVERIFY(child<QLabel>("Label4")->alignment() & Qt::AlignRight);
        QCOMPARE(child<QLabel>("Label1")->text(), QString("Start Color"));
        QCOMPARE(child<QLabel>("Label2")->text(), QString("End Color"));
        QVERIFY(text()->toPlainText().isEmpty());
        QCOMPARE(text()->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(BoxColour(startBox()), QColor(255, 255, 255));
        QCOMPARE(BoxColour(endBox()), QColor(0, 0, 0));
        verifyLinksAndButtons();
    }

    // OK and Preview must refuse alike: two clicks give two equal messages, with nothing inserted,
    // opened or ended. A single blank then passes, which shows that the check is for an empty
    // text, not a blank one.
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
        // Still the two earlier refusals: the accepted click added no message.
        QCOMPARE(fake->desktop.messages.size(), size_t(2));
        QCOMPARE(insertedText(), ExpectedColorFade(" ", "255,255,255,0,0,0", " ", false));
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void okInsertsTheTextInTheChosenColours()
    {
        // Answers are used in click order, so the start box gets 64,255,128 and the end box 1,2,3.
        // The typed quotes reach the script as \" and the label as &quot;.
        ScriptedPicker picker{{Rgb{64, 255, 128}, Rgb{1, 2, 3}}, {}};
        UseScriptedPicker(*dialog, picker);
        dialog->show();
        QTest::keyClicks(text(), "Say \"hi\"");
        QTest::mouseClick(startBox(), Qt::LeftButton);
        QTest::mouseClick(endBox(), Qt::LeftButton);

        clickOK();
        QCOMPARE(insertedText(), ExpectedColorFade("Say \\\"hi\\\"", "64,255,128,1,2,3", "Say &quot;hi&quot;", false));
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void cancelingThePickerKeepsTheBoxColour()
    {
        // Red goes to the start box, the end box is cancelled, blue goes to the end box, and the
        // start box is cancelled. Each box is thus cancelled once, the end box at its default and
        // the start box after a choice.
        ScriptedPicker picker{{Rgb{255, 0, 0}, std::nullopt, Rgb{0, 0, 255}, std::nullopt}, {}};
        UseScriptedPicker(*dialog, picker);
        dialog->show();

        QTest::mouseClick(startBox(), Qt::LeftButton); // red chosen for the start box
        QTest::mouseClick(endBox(), Qt::LeftButton);   // cancelled: the end box stays black
        // The colour lives both in the form model, which the snippet is made from, and in the
        // box's palette, so the two are checked separately.
        QCOMPARE(dialog->model().clrStartColor.colour, (Rgb{255, 0, 0}));
        QCOMPARE(dialog->model().clrEndColor.colour, (Rgb{0, 0, 0}));
        QCOMPARE(BoxColour(endBox()), QColor(0, 0, 0));

        QTest::mouseClick(endBox(), Qt::LeftButton);   // blue chosen for the end box
        QTest::mouseClick(startBox(), Qt::LeftButton); // cancelled: the start box stays red
        QCOMPARE(dialog->model().clrStartColor.colour, (Rgb{255, 0, 0}));
        QCOMPARE(BoxColour(startBox()), QColor(255, 0, 0));

        // The picker opens at the clicked box's colour.
        QCOMPARE(picker.openedWith, (std::vector<Rgb>{{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {255, 0, 0}}));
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
        QCOMPARE(insertedText(), ExpectedColorFade("x", "255,255,255,0,0,0", "x", false));
    }

    // No script is installed here, so the dialog's built-in picker opens a real QColorDialog. Each
    // answer is scheduled just before the click it belongs to.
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
        // Accepting or rejecting the nested colour dialog must close only that dialog and not end
        // the wizard.
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }

    void helpOpensTheColorFadePageAndStaysOpen()
    {
        dialog->show();
        verifyHelpOpens("ColorFade");
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class, for the slots to be found and linked.
QTEST_MAIN(ColorFadeDialogTest)
#include "ColorFadeDialogTest.moc"
