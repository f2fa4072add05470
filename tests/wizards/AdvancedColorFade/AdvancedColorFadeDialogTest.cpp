// The Advanced Color Fade dialog driven offscreen: its lists, its checks in order, OK,
// Preview and Help. Cancel, the frame, Escape and the preview page: EveryWizardDialogTest.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "tests/support/DialogHarness.h"
#include "tests/wizards/AdvancedColorFade/ExpectedAdvancedText.h"
#include "wizards/AdvancedColorFade/AdvancedColorFadeDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {
// Title of the message boxes; the window's own caption words it differently, as "Color Fade
// (Advanced) - Caprello".
const char* const kTitle = "Advanced Color Fade - Caprello";
} // namespace

// The harness is a class template, which moc cannot process, so the slots that Qt Test looks for
// are declared here and forward to it. Each test gets a newly opened dialog.
class AdvancedColorFadeDialogTest : public DialogHarness<AdvancedColorFadeDialog> {
    Q_OBJECT

    QPlainTextEdit* text() { return child<QPlainTextEdit>("txtText"); }
    QComboBox* list(const char* name) { return child<QComboBox>(name); }
    void clickPreview() { click("lblPreview"); }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    // Fixes what the user sees before touching anything. The order of the methods matters beyond
    // looks, because a method's position in the list is the number that ends up in the inserted
    // script.
    void captionsDefaultsAndBorder()
    {
        verifyFrame("frmAdvancedColorFade", "Color Fade (Advanced) - Caprello");
        QCOMPARE(dialog->palette().color(QPalette::Window), QColor(192, 192, 192));
        const std::pair<const char*, const char*> labels[] = {
            {"Label4", "Text"},        {"Label3", "Red Method"},       {"Label1", "Green Method"},
            {"Label2", "Blue Method"}, {"Label5", "Background Color"}, {"lblPreview", "Preview"},
            {"lblHelp", "Help"},
        };
        for (const auto& [name, caption] : labels)
            QCOMPARE(child<QLabel>(name)->text(), QString(caption));
        QVERIFY(child<QLabel>("Label4")->alignment() & Qt::AlignRight);
        QVERIFY(child<QLabel>("Label5")->alignment() & Qt::AlignRight);
        QCOMPARE(text()->palette().color(QPalette::Base), QColor(Qt::white));
        const QStringList methods = {"Pure", "None",   "Fade In",     "Fade Out",
                                     "Sine", "Cosine", "Double Sine", "Double Cosine"};
        for (const char* name : {"cmbRedMethod", "cmbGreenMethod", "cmbBlueMethod"}) {
            QComboBox* combo = list(name);
            // A fixed list, so the user can pick one of the eight methods but not type another.
            QVERIFY(!combo->isEditable());
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            QCOMPARE(items, methods);
            // Position 0 is Pure, so an untouched dialog already has a method for each channel.
            QCOMPARE(combo->currentIndex(), 0);
        }
        QCOMPARE(child<QRadioButton>("optLight")->text(), QString("Light"));
        QVERIFY(child<QRadioButton>("optLight")->isChecked());
        QCOMPARE(child<QRadioButton>("optDark")->text(), QString("Dark"));
        QVERIFY(!child<QRadioButton>("optDark")->isChecked());
        for (const char* link : {"lblPreview", "lblHelp"}) {
            QVERIFY(child<QLabel>(link)->font().underline());
            QCOMPARE(child<QLabel>(link)->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QCOMPARE(child<QLabel>(link)->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(child<QPushButton>("btnOK")->text(), QString("OK"));
        // The default button is the one that Enter presses in a dialog.
        QVERIFY(child<QPushButton>("btnOK")->isDefault());
        QCOMPARE(child<QPushButton>("btnCancel")->text(), QString("Cancel"));
    }

    // Starts with all four checks failing and repairs one per step, so the message moves from the
    // text to red, green and blue. This shows both the order of the checks and that only the first
    // failure is reported.
    void checksInOrderRefuseOkAndPreview()
    {
        // Each step leaves the earlier checks failing or passing as set before it.
        QTest::keyClicks(text(), "  ");
        // Index -1 leaves a list with nothing selected, a state the user does not start from.
        for (const char* name : {"cmbRedMethod", "cmbGreenMethod", "cmbBlueMethod"})
            list(name)->setCurrentIndex(-1);
        const std::vector<std::pair<std::function<void()>, const char*>> steps = {
            {[] {}, "Please enter some text"},
            {[this] { QTest::keyClicks(text(), "x"); }, "Please fill in the red method"},
            {[this] { list("cmbRedMethod")->setCurrentIndex(1); }, "Please fill in the green method"},
            {[this] { list("cmbGreenMethod")->setCurrentIndex(2); }, "Please fill in the blue method"},
        };
        for (const auto& [step, message] : steps) {
            step();
            // Drops the messages of the previous step, so that exactly two are expected: one from
            // OK and one from Preview.
            fake->desktop.messages.clear();
            clickOK();
            clickPreview();
            QCOMPARE(fake->desktop.messages, (std::vector<Message>{{message, kTitle}, {message, kTitle}}));
            QVERIFY(dialog->isVisible());
            // A refusal has no side effects: nothing is inserted, no preview page is opened and
            // the program goes on.
            QVERIFY(editorCalls().empty());
            QVERIFY(fake->shell.opened.empty());
            QCOMPARE(fake->end.ends, 0);
        }
        // The last repair lets OK through. The two spaces typed first are still there, giving "
        // x", and the positions 1, 2 and 7 with the light background's 200 give "1,2,7,200".
        list("cmbBlueMethod")->setCurrentIndex(7);
        clickOK();
        QCOMPARE(insertedText(), ExpectedAdvancedColorFade("  x", "1,2,7,200", "  x", false));
        QCOMPARE(fake->end.ends, 1);
    }

    // Follows typed text into its two places: in the script a quote becomes \" and in the label
    // &quot;, while the outer spaces survive in both. Dark turns the last number from 200 into 80.
    void okInsertsTheChosenMethodsOnTheDarkBackground()
    {
        QTest::keyClicks(text(), " Say \"hi\" ");
        list("cmbRedMethod")->setCurrentIndex(1);
        list("cmbGreenMethod")->setCurrentIndex(2);
        list("cmbBlueMethod")->setCurrentIndex(7);
        child<QRadioButton>("optDark")->click();
        // The two radio buttons exclude each other, so choosing Dark has to clear Light.
        QVERIFY(!child<QRadioButton>("optLight")->isChecked());

        clickOK();
        QCOMPARE(insertedText(),
                 ExpectedAdvancedColorFade(" Say \\\"hi\\\" ", "1,2,7,80", " Say &quot;hi&quot; ", false));
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    // The name given here selects the help page; the harness does the clicking and checking.
    void helpOpensTheAdvancedColorFadePageAndStaysOpen() { verifyHelpOpens("AdvancedColorFade"); }
};

QTEST_MAIN(AdvancedColorFadeDialogTest)
#include "AdvancedColorFadeDialogTest.moc"
