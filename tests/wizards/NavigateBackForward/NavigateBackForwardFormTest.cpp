// The Navigate Back/Forward form as caprello-snippet drives it: controls set by name, then OK.

#include <gtest/gtest.h>

#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "tests/wizards/NavigateBackForward/NavigateBackForwardRecord.h"
#include "wizards/NavigateBackForward/NavigateBackForwardForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Settings go into a fresh form, and the outcome is compared as whole text with what the real
// generator makes of a hand-built record, so a test pins how the form composes its values and not
// the generator's markup. A refusal is compared by message and must leave the snippet empty. The
// last three tests generate nothing: they call Set on a form they hold, so that settings add up
// over several calls and control states can be read in between. The order of the settings matters,
// because an option or check box changes what later entries do.
Outcome RunForm(const Settings& settings, bool oldEditor = false)
{
    NavigateBackForwardForm form;
    return test::RunForm(form, settings, oldEditor);
}

} // namespace

TEST(NavigateBackForwardForm, ImagesComposeTrimmedUrlsWithTheirHyperlinkTypes)
{
    // "http://" typed into the box switches its list to "(none)": no doubled prefix.
    Outcome outcome = RunForm({{"txtImageURLBack", "http://example.com/b.gif  "},
                               {"cmbProtocolForward", "https://"},
                               {"txtImageURLForward", " host/f.gif  "}});
    // The streamed message is evaluated only when the assertion fails, which is the one case where
    // there is a refusal to read.
    ASSERT_TRUE(outcome.ok()) << outcome.refusal->message;
    EXPECT_EQ(outcome.snippet, Generated(Record("http://example.com/b.gif", "", "https://host/f.gif", "")));

    Outcome relative = RunForm(
        {{"txtImageURLBack", "b.gif"}, {"cmbProtocolForward", "(none)"}, {"txtImageURLForward", " f.gif "}}, true);
    ASSERT_TRUE(relative.ok());
    EXPECT_EQ(relative.snippet, Generated(Record("http://b.gif", "", "f.gif", ""), true));

    // A blank before the prefix hides it from the detection, so the list keeps its prefix.
    Outcome blankFirst = RunForm({{"txtImageURLBack", " http://b.gif"}, {"chkForward", "0"}});
    ASSERT_TRUE(blankFirst.ok());
    EXPECT_EQ(blankFirst.snippet, Generated(Record("http://http://b.gif", "", "http://", "", true, false)));
}

TEST(NavigateBackForwardForm, ButtonsEscapeApostrophesAndKeepEverythingElse)
{
    Outcome outcome = RunForm({{"optButtonBack", "1"},
                               {"txtCaptionBack", " Don't \"go\" \\ "},
                               {"txtImageURLBack", "  typed but unused "},
                               {"optButtonForward", "1"},
                               {"txtCaptionForward", "it's"}});
    ASSERT_TRUE(outcome.ok()) << outcome.refusal->message;
    // In button mode the image box is hidden: it contributes nothing.
    EXPECT_EQ(outcome.snippet, Generated(Record("", " Don\\'t \"go\" \\ ", "", "it\\'s")));
}

TEST(NavigateBackForwardForm, ACaptionTypedInImageModeIsNotUsed)
{
    // The option set last decides. The caption was typed while button mode was on, but the
    // record's caption is empty once image mode is back.
    Outcome outcome = RunForm({{"optButtonBack", "1"},
                               {"txtCaptionBack", "Back"},
                               {"optImageBack", "1"},
                               {"txtImageURLBack", "b.gif"},
                               {"chkForward", "0"}});
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.snippet, Generated(Record("http://b.gif", "", "http://", "", true, false)));
}

TEST(NavigateBackForwardForm, ADisabledDirectionIsNeverRefused)
{
    Outcome outcome = RunForm({{"chkBack", "0"}, {"optButtonForward", "1"}, {"txtCaptionForward", "Next"}});
    ASSERT_TRUE(outcome.ok()) << outcome.refusal->message;
    EXPECT_EQ(outcome.snippet, Generated(Record("http://", "", "", "Next", false, true)));
    EXPECT_NE(outcome.snippet.find("<img src=http:// border=0"), std::string::npos);
    EXPECT_EQ(outcome.snippet.find("outBack(1);"), std::string::npos);
}

// What a hidden or disabled field holds (set by a shared link or a page read back) does not
// reach the snippet: it is the snippet of the same form with that field left as it was.
TEST(NavigateBackForwardForm, AFieldTheFormDoesNotShowContributesNothing)
{
    const std::string payload = "')};}document.title='INJECTED '+document.title;function q(){{document.write('";
    struct Case {
        const char* what;
        Settings hidden;
        Settings shown;
    };
    const Case cases[] = {
        {"the image URL in button mode",
         {{"optButtonBack", "1"}, {"txtCaptionBack", "Back"}, {"txtImageURLBack", payload}, {"chkForward", "0"}},
         {{"optButtonBack", "1"}, {"txtCaptionBack", "Back"}, {"chkForward", "0"}}},
        {"the image URL typed before button mode",
         {{"txtImageURLForward", payload}, {"optButtonForward", "1"}, {"txtCaptionForward", "Next"}, {"chkBack", "0"}},
         {{"optButtonForward", "1"}, {"txtCaptionForward", "Next"}, {"chkBack", "0"}}},
        {"a disabled direction's image URL",
         {{"txtImageURLBack", payload}, {"chkBack", "0"}, {"txtImageURLForward", "f.gif"}},
         {{"chkBack", "0"}, {"txtImageURLForward", "f.gif"}}},
        {"a disabled direction's caption",
         {{"optButtonForward", "1"}, {"txtCaptionForward", payload}, {"chkForward", "0"}, {"txtImageURLBack", "b.gif"}},
         {{"chkForward", "0"}, {"txtImageURLBack", "b.gif"}}},
    };
    for (const Case& c : cases) {
        Outcome hidden = RunForm(c.hidden);
        Outcome shown = RunForm(c.shown);
        ASSERT_TRUE(hidden.ok() && shown.ok()) << c.what;
        EXPECT_EQ(hidden.snippet, shown.snippet) << c.what;
        EXPECT_EQ(hidden.snippet.find("INJECTED"), std::string::npos) << c.what;
    }
}

TEST(NavigateBackForwardForm, AHiddenFieldKeepsItsTextForWhenItShowsAgain)
{
    NavigateBackForwardForm form;
    Outcome button = test::RunForm(
        form, {{"chkForward", "0"}, {"txtImageURLBack", "b.gif"}, {"optButtonBack", "1"}, {"txtCaptionBack", "B"}});
    ASSERT_TRUE(button.ok());
    EXPECT_EQ(form.back.box.text, "b.gif");
    Outcome image = test::RunForm(form, {{"optImageBack", "1"}});
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.snippet, Generated(Record("http://b.gif", "", "http://", "", true, false)));
}

TEST(NavigateBackForwardForm, ChecksTheEnabledDirectionsBackFirst)
{
    struct Case {
        Settings settings;
        const char* message;
    };
    // Blanks count as empty, and only the field of the chosen mode is checked: an image URL does
    // not satisfy button mode. The first row lacks both URLs and gets the Back message, which
    // proves the order; the rows with an unticked box show that direction being passed over.
    const Case cases[] = {
        {{}, "Please insert an Back image URL"},
        {{{"txtImageURLBack", "   "}}, "Please insert an Back image URL"},
        {{{"txtImageURLBack", "b.gif"}}, "Please insert an Forward image URL"},
        {{{"txtImageURLBack", "b.gif"}, {"txtImageURLForward", "    "}}, "Please insert an Forward image URL"},
        {{{"optButtonBack", "1"}, {"txtImageURLBack", "b.gif"}}, "Please insert a Back button caption"},
        {{{"optButtonBack", "1"}, {"txtCaptionBack", "   "}}, "Please insert a Back button caption"},
        {{{"txtImageURLBack", "b.gif"}, {"optButtonForward", "1"}, {"txtImageURLForward", "f.gif"}},
         "Please insert a Forward button caption"},
        {{{"chkBack", "0"}, {"optButtonForward", "1"}, {"txtCaptionForward", " "}},
         "Please insert a Forward button caption"},
        {{{"chkForward", "0"}, {"optButtonBack", "1"}}, "Please insert a Back button caption"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(c.settings);
        // This must be an ASSERT, since the next line dereferences the refusal.
        ASSERT_FALSE(outcome.ok()) << c.message;
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        EXPECT_EQ(*outcome.refusal, (Refusal{c.message, "Caprello"}));
        EXPECT_TRUE(outcome.snippet.empty());
    }
}

TEST(NavigateBackForwardForm, OneDirectionAlwaysStaysTicked)
{
    NavigateBackForwardForm form;
    Set(form, {{"chkBack", "0"}});
    EXPECT_FALSE(form.chkBack.checked);
    Set(form, {{"chkForward", "0"}}); // the only ticked box
    EXPECT_TRUE(form.chkForward.checked);
    EXPECT_FALSE(form.chkBack.checked);

    // The opposite order, in a single Set call: Forward goes first, so it is Back that refuses to
    // be cleared.
    NavigateBackForwardForm other;
    Set(other, {{"chkForward", "0"}, {"chkBack", "0"}});
    EXPECT_TRUE(other.chkBack.checked);
    EXPECT_FALSE(other.chkForward.checked);
}

TEST(NavigateBackForwardForm, UntickingDisablesItsFrameAndTickingEnablesIt)
{
    NavigateBackForwardForm form;
    // The arrays point at the form's own controls, so the same arrays show the new state after
    // each later Set.
    const Control* back[] = {&form.optImageBack, &form.optButtonBack, &form.back.list, &form.back.box,
                             &form.txtCaptionBack};
    const Control* forward[] = {&form.optImageForward, &form.optButtonForward, &form.forward.list, &form.forward.box,
                                &form.txtCaptionForward};
    Set(form, {{"chkBack", "0"}});
    for (const Control* control : back)
        EXPECT_FALSE(control->enabled) << control->name;
    for (const Control* control : forward)
        EXPECT_TRUE(control->enabled) << control->name;

    Set(form, {{"chkForward", "0"}}); // refused: stays ticked and enabled
    for (const Control* control : forward)
        EXPECT_TRUE(control->enabled) << control->name;

    Set(form, {{"chkBack", "1"}});
    for (const Control* control : back)
        EXPECT_TRUE(control->enabled) << control->name;
    // The check boxes never change which fields show, nor the option chosen.
    EXPECT_TRUE(form.optImageBack.checked);
    EXPECT_TRUE(form.back.box.visible);
    EXPECT_FALSE(form.txtCaptionBack.visible);
}

TEST(NavigateBackForwardForm, OptionButtonsSwapTheFieldsAndKeepTheirTexts)
{
    NavigateBackForwardForm form;
    EXPECT_TRUE(form.back.list.visible && form.back.box.visible && !form.txtCaptionBack.visible);
    EXPECT_TRUE(form.forward.list.visible && form.forward.box.visible && !form.txtCaptionForward.visible);

    // The caption is set after the option, while the image text goes in before it, so each text is
    // entered while its own field shows.
    Set(form, {{"txtImageURLForward", "f.gif"}, {"optButtonForward", "1"}, {"txtCaptionForward", "Next"}});
    EXPECT_FALSE(form.forward.list.visible);
    EXPECT_FALSE(form.forward.box.visible);
    EXPECT_TRUE(form.txtCaptionForward.visible);
    EXPECT_TRUE(form.back.box.visible); // the other frame is untouched

    Set(form, {{"optImageForward", "1"}});
    EXPECT_TRUE(form.forward.list.visible && form.forward.box.visible && !form.txtCaptionForward.visible);
    EXPECT_EQ(form.forward.box.text, "f.gif");
    EXPECT_EQ(form.txtCaptionForward.text, "Next");
}
