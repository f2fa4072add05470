// The behaviour every wizard dialog shares, on a sample dialog with one control of each kind.
// Cancel, the frame, Escape and the preview page on the real dialogs: EveryWizardDialogTest.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include "tests/support/DialogHarness.h"
#include "ui_SampleDialog.h"
#include "wizards/WizardDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Checks the behaviour wizard dialogs inherit from WizardDialog, on a form with one or more
// controls of each kind and a dialog laid out in a .ui file. The tests act on the widgets and then
// look at the form model, or at the fakes that record messages, warnings, opened pages, inserted
// text and the end of the program. A change travels from widget to model, through the form's
// changed handler, and back to the widgets as visibility. OK and Preview both depend on make,
// which refuses while the text is empty.
class SampleForm : public FormModel {
public:
    // Each initializer adds a control and keeps a reference to it while later ones are still being
    // added, so FormModel must not move controls it already holds. The names match the widgets of
    // the .ui file.
    Control& txtText = addTextBox("txtText");
    Control& txtLines = addTextBox("txtLines", "one");
    Control& cmbTarget = addEditableCombo("cmbTarget", {"_top", "_blank"}, "_top");
    Control& cmbProtocol = addDropDownList("cmbProtocol", {"http://", "(none)"}, 0);
    Control& chkMenuBar = addCheckBox("chkMenuBar", false);
    // Both option buttons name the group "frame", so choosing one clears the other in the model.
    Control& optShow = addOptionButton("optShow", "frame", true);
    Control& optHide = addOptionButton("optHide", "frame", false);
    Control& sldSpeed = addSlider("sldSpeed", 50, 0, 100);
    Control& clrStartColor = addColourBox("clrStartColor", {255, 0, 0});
    Control& InfoList = addCheckList("InfoList", {"Title", "URL"});

    Outcome make(const SnippetEnv& env) override
    {
        // The check comes before ids.next(), so a refused attempt uses up no id.
        if (txtText.text.empty())
            return Outcome::Refused("Please enter some text");
        // The body is the text, a carriage return and the next id: Hello with the fake's id gives
        // Hello, CR, 1234567.
        return {WrapComponent("[Sample]", txtText.text + "\r" + env.ids.next(), env.oldEditor), std::nullopt};
    }
    std::string helpTopic() const override { return "Sample"; }
    // Ignores which control changed and works the visibility out afresh from optShow, so running
    // it again does no harm.
    void changed(Control&) override { txtText.visible = optShow.checked; }
    std::optional<std::string> previewWarning() const override
    {
        // Ticking chkMenuBar is the way a test asks for a preview warning; unticked, there is
        // none.
        return chkMenuBar.checked ? std::optional<std::string>("JumpList") : std::nullopt;
    }
};

class SampleDialog : public WizardDialog {
public:
    explicit SampleDialog(Session& session) : WizardDialog(session, std::make_unique<SampleForm>())
    {
        // setupUi creates and names the widgets, so it has to run before bind() can tie them to
        // the form.
        ui.setupUi(this);
        bind();
    }
    // The cast holds because the constructor hands WizardDialog a SampleForm and nothing else.
    SampleForm& model() { return static_cast<SampleForm&>(form()); }
    Ui::frmSample ui;
};

} // namespace

// The harness supplies dialog and fake; opening and closing around each test keeps recorded calls
// and typed text from reaching the next one.
class WizardDialogTest : public DialogHarness<SampleDialog> {
    Q_OBJECT

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void widgetsShowTheFormsDefaults()
    {
        QCOMPARE(dialog->ui.txtLines->toPlainText(), QString("one"));
        QCOMPARE(dialog->ui.cmbTarget->currentText(), QString("_top"));
        QCOMPARE(dialog->ui.cmbProtocol->count(), 2);
        QCOMPARE(dialog->ui.cmbProtocol->currentText(), QString("http://"));
        QVERIFY(dialog->ui.optShow->isChecked());
        QVERIFY(!dialog->ui.optHide->isChecked());
        QCOMPARE(dialog->ui.sldSpeed->value(), 50);
        QCOMPARE(dialog->ui.sldSpeed->maximum(), 100);
        QCOMPARE(dialog->ui.clrStartColor->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(dialog->ui.InfoList->count(), 2);
        QCOMPARE(dialog->ui.InfoList->item(1)->checkState(), Qt::Unchecked);
        QVERIFY(dialog->ui.btnOK->isDefault());
        QVERIFY(dialog->ui.lblPreview->font().underline());
        QCOMPARE(dialog->ui.lblHelp->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(dialog->windowFlags() & Qt::Tool);
    }

    void authorsChangesReachTheModelAndItsHandlers()
    {
        SampleForm& m = dialog->model();
        QTest::keyClicks(dialog->ui.txtText, "Hi \"you\"");
        // Quotes reach the model as typed, with no escaping on the way.
        QCOMPARE(m.txtText.text, std::string("Hi \"you\""));
        dialog->ui.txtLines->setPlainText("a\nb");
        QCOMPARE(m.txtLines.text, std::string("a\nb"));
        dialog->ui.cmbTarget->setEditText("main");
        QCOMPARE(m.cmbTarget.text, std::string("main"));
        dialog->ui.cmbProtocol->setCurrentIndex(1);
        QCOMPARE(m.cmbProtocol.currentText(), std::string("(none)"));
        dialog->ui.chkMenuBar->click();
        QVERIFY(m.chkMenuBar.checked);
        dialog->ui.sldSpeed->setValue(7);
        QCOMPARE(m.sldSpeed.value, 7);
        dialog->ui.InfoList->item(1)->setCheckState(Qt::Checked);
        // One flag per row in list order: Title stays false and URL, row 1, becomes true.
        QCOMPARE(m.InfoList.rowChecked, (std::vector<bool>{false, true}));

        // One click tests the whole round: the model clears optShow, changed() then hides txtText,
        // and both results show in the widgets.
        dialog->ui.optHide->click();
        QVERIFY(m.optHide.checked);
        QVERIFY(!m.optShow.checked);
        QVERIFY(!dialog->ui.optShow->isChecked());
        QVERIFY(dialog->ui.txtText->isHidden());
        dialog->ui.optShow->click();
        QVERIFY(dialog->ui.txtText->isVisible());
    }

    void okRefusedShowsTheMessageAndStaysOpen()
    {
        // txtText starts empty, so make refuses at once. The message must be the only effect:
        // nothing inserted, dialog open, program still running.
        QTest::mouseClick(dialog->ui.btnOK, Qt::LeftButton);
        QCOMPARE(fake->desktop.messages, (std::vector<Message>{{"Please enter some text", "Caprello"}}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        QVERIFY(fake->automation["FrontPage.Editor.4.0"].calls.empty());
    }

    void okInsertsHidesAndEnds()
    {
        QTest::keyClicks(dialog->ui.txtText, "Hello");
        QTest::mouseClick(dialog->ui.btnOK, Qt::LeftButton);
        auto& calls = fake->automation["FrontPage.Editor.4.0"].calls;
        QCOMPARE(calls.size(), size_t(1));
        // The preview label goes into the opening webbot comment, and the body stands between the
        // two comments with its carriage return kept.
        QCOMPARE(std::get<std::string>(calls[0].args[0]),
                 std::string("<!--webbot bot=\"Caprello\" startspan preview=\"[Sample]\" -->Hello\r1234567"
                             "<!--webbot bot=\"Caprello\" endspan -->"));
        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
    }

    void previewRefusedAndPreviewWarning()
    {
        // The warning is switched on while the text is still empty, which shows that the refusal
        // comes first.
        dialog->ui.chkMenuBar->click();
        Click(dialog->ui.lblPreview);
        QCOMPARE(fake->desktop.messages.size(), size_t(1));
        QVERIFY(fake->desktop.warnings.empty()); // refused settings get no warning
        QVERIFY(fake->shell.opened.empty());

        QTest::keyClicks(dialog->ui.txtText, "x");
        Click(dialog->ui.lblPreview);
        // With text present the same click warns once and still opens the page, so the warning
        // does not stop the preview.
        QCOMPARE(fake->desktop.warnings.size(), size_t(1));
        QCOMPARE(fake->shell.opened.size(), size_t(1));
    }

    void helpOpensTheTopicAndStaysOpen()
    {
        Click(dialog->ui.lblHelp);
        // The address is built from the topic that helpTopic() returns, here Sample.
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{helpUrl("Sample")}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
    }
};

QTEST_MAIN(WizardDialogTest)
#include "WizardDialogTest.moc"
