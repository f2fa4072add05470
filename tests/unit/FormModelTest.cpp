/*
 * Drives a small form through SetControlFromText, which picks a control by name and sets it from
 * text, and compares the control's state afterwards. An accepted value gives nullopt and runs the
 * form's changed handler; a refused one gives an error and runs no handler, which the form's own
 * record of handled names shows. The last test builds the form of every catalogue row and compares
 * its help topic with the row's.
 */
#include <gtest/gtest.h>

#include "readers/ControlSetting.h"
#include "wizards/Catalog.h"
#include "wizards/FormModel.h"

using namespace caprello;

namespace {

// One control of every kind; the option buttons show and hide the text box.
class SampleForm : public FormModel {
public:
    Control& txtText = addTextArea("txtText", "start");
    Control& txtLine = addTextBox("txtLine");
    Control& cmbTarget = addEditableCombo("cmbTarget", {"_top", "_blank"}, "_top");
    Control& cmbProtocol = addDropDownList("cmbProtocol", {"http://", "(none)", "ftp://"}, 0);
    Control& chkMenuBar = addCheckBox("chkMenuBar", false);
    Control& optShow = addOptionButton("optShow", "frame", true);
    Control& optHide = addOptionButton("optHide", "frame", false);
    Control& optOther = addOptionButton("optOther", "other", true);
    Control& sldSpeed = addSlider("sldSpeed", 50, 0, 100);
    Control& clrStartColor = addColourBox("clrStartColor", {});
    Control& InfoList = addCheckList("InfoList", {"Title", "URL", "Last Modified"});

    std::vector<std::string> handled;

    Outcome make(const SnippetEnv&) override { return {}; }
    std::string helpTopic() const override { return "Sample"; }
    // Records every handled control, then derives the text box's visibility from optShow, so the
    // option group must be up to date before this runs.
    void changed(Control& control) override
    {
        handled.push_back(control.name);
        txtText.visible = optShow.checked;
    }
};

} // namespace

TEST(SetControlFromText, SetsEachKindAndRunsItsHandler)
{
    SampleForm form;
    EXPECT_EQ(SetControlFromText(form, "txtText", "a=b \"c\"\r\n"), std::nullopt);
    EXPECT_EQ(form.txtText.text, "a=b \"c\"\r\n");
    EXPECT_EQ(SetControlFromText(form, "txtText", ""), std::nullopt);
    EXPECT_EQ(form.txtText.text, "");
    EXPECT_EQ(SetControlFromText(form, "cmbTarget", "main frame"), std::nullopt);
    EXPECT_EQ(form.cmbTarget.text, "main frame");
    // A drop-down list takes the text of a row, "#" with a row number, or an empty text for no
    // selection, which leaves current at -1.
    EXPECT_EQ(SetControlFromText(form, "cmbProtocol", "(none)"), std::nullopt);
    EXPECT_EQ(form.cmbProtocol.current, 1);
    EXPECT_EQ(SetControlFromText(form, "cmbProtocol", "#2"), std::nullopt);
    EXPECT_EQ(form.cmbProtocol.currentText(), "ftp://");
    EXPECT_EQ(SetControlFromText(form, "cmbProtocol", ""), std::nullopt);
    EXPECT_EQ(form.cmbProtocol.current, -1);
    EXPECT_EQ(SetControlFromText(form, "chkMenuBar", "1"), std::nullopt);
    EXPECT_TRUE(form.chkMenuBar.checked);
    EXPECT_EQ(SetControlFromText(form, "sldSpeed", "100"), std::nullopt);
    EXPECT_EQ(form.sldSpeed.value, 100);
    EXPECT_EQ(SetControlFromText(form, "clrStartColor", "#FF8001"), std::nullopt);
    // Two hex digits for each part: FF is 255, 80 is 128 and 01 is 1.
    EXPECT_EQ(form.clrStartColor.colour, (Rgb{255, 128, 1}));
    // The names may come in any order; rowChecked follows the list's rows, so "URL,Title" ticks
    // rows 0 and 1.
    EXPECT_EQ(SetControlFromText(form, "InfoList", "URL,Title"), std::nullopt);
    EXPECT_EQ(form.InfoList.rowChecked, (std::vector<bool>{true, true, false}));
    // Ten settings were made above, and each ran the handler once, the empty values included.
    EXPECT_EQ(form.handled.size(), 10u);
}

TEST(SetControlFromText, OptionButtonExcludesOnlyItsOwnGroupAndRunsTheClickHandler)
{
    SampleForm form;
    EXPECT_EQ(SetControlFromText(form, "optHide", "1"), std::nullopt);
    EXPECT_TRUE(form.optHide.checked);
    EXPECT_FALSE(form.optShow.checked);
    EXPECT_TRUE(form.optOther.checked);
    // The handler saw optShow already unchecked, so the group was updated before changed ran.
    EXPECT_FALSE(form.txtText.visible);
}

TEST(SetControlFromText, RefusesWhatTheControlCannotTake)
{
    const std::pair<const char*, const char*> wrong[] = {
        {"txtMissing", "x"},
        {"chkMenuBar", "yes"},
        {"chkMenuBar", ""},
        {"optShow", "0"},
        {"cmbProtocol", "gopher://"},
        {"cmbProtocol", "#3"},
        {"cmbProtocol", "#-1"},
        {"sldSpeed", "101"},
        {"sldSpeed", "-1"},
        {"sldSpeed", "5.5"},
        {"sldSpeed", ""},
        {"clrStartColor", "FF0000"},
        {"clrStartColor", "#FF00"},
        {"clrStartColor", "#GG0000"},
        {"InfoList", "Referrer"},
        {"txtLine", "two\nlines"},
        {"txtLine", "a\r"},
        {"cmbTarget", "_top\r\n"},
    };
    for (const auto& [name, value] : wrong) {
        // A fresh form for each pair, so handled starts empty and no case can influence the next.
        SampleForm form;
        EXPECT_NE(SetControlFromText(form, name, value), std::nullopt) << name << "=" << value;
        EXPECT_TRUE(form.handled.empty()) << "no handler runs for a refused value";
    }
}

TEST(SetControlFromText, CheckListEmptyValueClearsEveryRow)
{
    SampleForm form;
    // Ticks a row first, so that the empty value has something to clear.
    EXPECT_EQ(SetControlFromText(form, "InfoList", "Title"), std::nullopt);
    EXPECT_EQ(SetControlFromText(form, "InfoList", ""), std::nullopt);
    EXPECT_EQ(form.InfoList.rowChecked, (std::vector<bool>{false, false, false}));
}

// Each command's form opens the help page its catalogue row names.
TEST(Catalogue, EachFormHasTheHelpTopicOfItsRow)
{
    // With an empty catalogue the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(CommandForms().empty());
    for (const CommandForm& entry : CommandForms())
        EXPECT_EQ(entry.makeForm({2030, 3, 4})->helpTopic(), entry.helpTopic) << entry.word;
}
