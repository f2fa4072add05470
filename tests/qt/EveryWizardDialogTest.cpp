// What every wizard dialog of the catalogue does alike: Cancel, the window frame and Escape
// each end the program once with nothing inserted, and the page a preview shows is the page
// around the very text OK then inserts.

#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <algorithm>

#include "readers/ControlSetting.h"
#include "services/Preview.h"
#include "tests/support/DialogHarness.h"
#include "wizards/Catalog.h"
#include "wizards/Dialogs.h"
#include "wizards/WizardDialog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// A command word and settings its checks accept, as caprello-snippet takes them.
struct Wizard {
    const char* word;
    std::vector<std::pair<std::string, std::string>> controls;
    std::vector<std::pair<std::string, std::string>> rows; // Jump List entries
    bool warns = false;                                    // a preview warning comes first
};

// Settings for the wizards whose defaults OK refuses; a wizard not named here is run with the
// settings it opens with.
const Wizard kSettings[] = {
    {"COLORFADE", {{"txtText", "Fade me"}}, {}},
    {"ADVANCEDCOLORFADE", {{"txtText", "Fade me"}, {"optDark", "1"}}, {}},
    {"WAVYTEXT", {{"txtText", "Waves"}, {"cmbStyle", "Fat Middle"}}, {}},
    {"TEXTSCROLL", {{"txtText", "Say \\\"hi\\\""}, {"sldSpeed", "49"}, {"txtWidth", "20"}}, {}},
    {"STATUSTEXT", {{"txtText", "Look down here"}, {"sldSpeed", "75"}}, {}},
    {"CLOCK", {}, {}}, // the default format
    {"CURRENTDATE", {{"cmbFormat", "#3"}, {"txtSeparator", "-"}}, {}},
    {"CURRENTTIME", {{"txtSeparator", "."}}, {}},
    {"DOCUMENTINFO", {{"InfoList", "Referrer,Document Title"}, {"optPSep", "1"}}, {}},
    {"BROWSERREDIRECT", {{"txtURLN4", "example.com/ns4.htm"}}, {}},
    {"JAVASCRIPTREDIRECT", {{"txtURL", "example.com/next.htm"}}, {}},
    {"NAVIGATEBACKFORWARD",
     {{"txtImageURLBack", "back.gif"}, {"optButtonForward", "1"}, {"txtCaptionForward", "On"}},
     {}},
    {"FLOATINGWINDOW",
     {{"txtURL", "example.com/pop.htm"}, {"txtImageURL", "open.gif"}, {"txtWidth", "300"}, {"txtHeight", "200"}},
     {},
     true},
    {"JUMPLIST", {{"txtImageURL", "go.gif"}}, {{"Home", "http://example.com/"}, {"News", "news.htm"}}, true},
};

// Every wizard of the catalogue, with its settings.
const std::vector<Wizard> kWizards = [] {
    std::vector<Wizard> wizards;
    for (const CommandForm& form : CommandForms()) {
        if (!form.hasDialog)
            continue;
        const auto named = std::find_if(std::begin(kSettings), std::end(kSettings),
                                        [&](const Wizard& w) { return w.word == form.word; });
        wizards.push_back(named != std::end(kSettings) ? *named : Wizard{form.word.data(), {}, {}});
    }
    return wizards;
}();

void AddWordColumn()
{
    // Holds an index into kWizards. The column name has to match the variable named in QFETCH.
    QTest::addColumn<int>("wizard");
}

} // namespace

class EveryWizardDialogTest : public DialogHarness<WizardDialog> {
    Q_OBJECT

    void openWizard(const Wizard& wizard, const std::string& progId, OutputForm output = OutputForm::Classic)
    {
        open(progId, true, [&wizard, output](Session& session) {
            session.state.output = output;
            std::unique_ptr<QWidget> widget = MakeWizardDialog(session, wizard.word);
            auto* dialog = qobject_cast<WizardDialog*>(widget.get());
            if (!dialog)
                qFatal("%s has no wizard dialog", wizard.word);
            widget.release();
            return std::unique_ptr<WizardDialog>(dialog);
        });
        for (const auto& [name, value] : wizard.controls)
            if (std::optional<std::string> error = SetControlFromText(dialog->form(), name, value))
                qFatal("%s: %s", wizard.word, error->c_str());
        for (const auto& [name, url] : wizard.rows)
            dialog->form().addRow(name, url);
        dialog->showModel();
    }

private slots:
    // QtTest calls this after each data row, including one that failed halfway, so no dialog is
    // carried over into the next.
    void cleanup() { close(); }

    void cancelFrameAndEscapeEachEndTheProgramOnce_data()
    {
        AddWordColumn();
        QTest::addColumn<QString>("way");
        for (std::size_t i = 0; i < kWizards.size(); ++i)
            for (const char* way : {"Cancel", "window frame", "Escape"})
                QTest::addRow("%s by %s", kWizards[i].word, way) << int(i) << QString(way);
    }

    void cancelFrameAndEscapeEachEndTheProgramOnce()
    {
        QFETCH(int, wizard);
        QFETCH(QString, way);
        openWizard(kWizards[wizard], kEditor4); // settings OK would accept: nothing may slip through

        // Escape goes to the widget with the focus, as a real key press would, and to the dialog
        // itself if none has it. A control that swallowed the key would therefore be caught.
        if (way == "Cancel")
            click("btnCancel");
        else if (way == "window frame")
            dialog->close();
        else
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog.get(), Qt::Key_Escape);

        QVERIFY(dialog->isHidden());
        QCOMPARE(fake->end.ends, 1);
        QVERIFY(inserted().empty());
        QVERIFY(fake->desktop.messages.empty());
        QVERIFY(fake->shell.opened.empty());
        dialog->close(); // a later close of the hidden dialog ends nothing more
        QCOMPARE(fake->end.ends, 1);
    }

    void previewShowsThePageAroundWhatOkInserts_data()
    {
        AddWordColumn();
        QTest::addColumn<bool>("oldEditor");
        for (std::size_t i = 0; i < kWizards.size(); ++i)
            for (bool old : {false, true})
                QTest::addRow("%s%s", kWizards[i].word, old ? " for the old editor" : "") << int(i) << old;
    }

    void previewShowsThePageAroundWhatOkInserts()
    {
        QFETCH(int, wizard);
        QFETCH(bool, oldEditor);
        openWizard(kWizards[wizard], oldEditor ? kOldEditor : kEditor4);
        // The label's presence decides which dialogs have a preview, so the table needs no flag
        // for it.
        if (!dialog->findChild<QLabel*>("lblPreview")) {
            click("btnOK"); // no preview: OK alone must still insert and end
            QCOMPARE(inserted().size(), std::size_t(1));
            QCOMPARE(fake->end.ends, 1);
            return;
        }

        click("lblPreview");
        QCOMPARE(fake->desktop.warnings.size(), std::size_t(kWizards[wizard].warns ? 1 : 0));
        QCOMPARE(fake->shell.opened, (std::vector<std::string>{fileUrl("capPreview.htm")}));
        // Read before OK is pressed, so the comparison uses what the preview itself wrote.
        const std::string page = ReadFile(previewFile());
        QVERIFY(dialog->isVisible());
        QCOMPARE(fake->end.ends, 0);
        // Previewing must neither insert nor end anything; OK does both afterwards.
        QVERIFY(inserted().empty());

        click("btnOK");
        QCOMPARE(inserted().size(), std::size_t(1));
        std::string snippet = inserted()[0];
        if (oldEditor) { // the old editor gets the bare snippet in a font element
            const std::string open = "<font>", close = "</font>";
            // Without this check a text shorter than the two tags would make the subtraction below
            // wrap around and substr throw.
            QVERIFY(snippet.size() >= open.size() + close.size());
            QCOMPARE(snippet.substr(0, open.size()), open);
            QCOMPARE(snippet.substr(snippet.size() - close.size()), close);
            // For "<font>x</font>", 14 characters long, this takes 14 - 6 - 7 = 1 character from
            // position 6, leaving "x".
            snippet = snippet.substr(open.size(), snippet.size() - open.size() - close.size());
        }
        // The expected page is rebuilt from the inserted snippet, so one differing character
        // between preview and insertion fails.
        QCOMPARE(page, PreviewPage(snippet));
        QVERIFY(fake->desktop.messages.empty());
        QCOMPARE(fake->end.ends, 1);
    }

    void theModernFormsOwnControlsShowWithItOnly_data()
    {
        AddWordColumn();
        for (std::size_t i = 0; i < kWizards.size(); ++i)
            QTest::addRow("%s", kWizards[i].word) << int(i);
    }

    // A control only the modern form uses has no widget in the .ui dialog: a wizard writing
    // that form shows it, labelled with the model's caption and reached by Tab before OK;
    // what is typed or picked there goes into the model, and into what OK inserts.
    void theModernFormsOwnControlsShowWithItOnly()
    {
        QFETCH(int, wizard);
        std::vector<std::string> modern;
        openWizard(kWizards[wizard], kEditor4);
        for (const Control& control : dialog->form().controls())
            if (control.modernOnly) {
                modern.push_back(control.name);
                QVERIFY2(!dialog->findChild<QWidget*>(QString::fromStdString(control.name)), control.name.c_str());
            }
        QVERIFY(!dialog->findChild<QWidget*>("grpModern"));
        if (modern.empty())
            return;

        openWizard(kWizards[wizard], kEditor4, OutputForm::Modern);
        dialog->setColourPicker([](QWidget*, Rgb) { return Rgb{0x10, 0x20, 0x30}; });
        auto* ok = Child<QWidget>(dialog.get(), "btnOK");
        for (const std::string& name : modern) {
            Control& control = *dialog->form().find(name);
            auto* widget = Child<QWidget>(dialog.get(), QString::fromStdString(name));
            // A field the form does not show (an image's text with a button chosen) hides with its label.
            QCOMPARE(widget->isVisible(), control.visible);
            QCOMPARE(widget->accessibleName(), QString::fromStdString(control.caption));
            const auto labels = dialog->findChildren<QLabel*>();
            QVERIFY2(std::any_of(labels.begin(), labels.end(),
                                 [&](QLabel* l) {
                                     return l->buddy() == widget && l->isVisible() == control.visible &&
                                            l->text() == QString::fromStdString(control.caption + ":");
                                 }),
                     name.c_str());
            if (!control.visible)
                continue;
            // Tab from the widget reaches OK before it comes round to the widget again.
            QWidget* next = widget->nextInFocusChain();
            while (next != ok && next != widget)
                next = next->nextInFocusChain();
            QVERIFY2(next == ok, name.c_str());
            if (control.kind == Control::Kind::ColourBox) {
                Click(widget);
                QCOMPARE(control.colour, (Rgb{0x10, 0x20, 0x30}));
                QCOMPARE(widget->accessibleDescription(), QString("#102030"));
            } else {
                auto* edit = qobject_cast<QLineEdit*>(widget);
                QVERIFY(edit);
                QCOMPARE(edit->text(), QString::fromStdString(control.text));
                edit->clear();
                QTest::keyClicks(edit, "Seen by all");
                QCOMPARE(control.text, std::string("Seen by all"));
            }
        }
    }
};

QTEST_MAIN(EveryWizardDialogTest)
#include "EveryWizardDialogTest.moc"
