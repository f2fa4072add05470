// The Color Fade generator byte for byte, and the form as caprello-snippet drives it.

#include <gtest/gtest.h>

#include "generators/ColorFade.h"
#include "generators/ColourFunctions.h"
#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "tests/wizards/ColorFade/ExpectedText.h"
#include "wizards/ColorFade/ColorFadeForm.h"

using namespace caprello;
using namespace caprello::test;

// Checking the shared function block by itself tells a change there from one in the fade function
// or its call line, as ExpectedColorFade contains the same block.
TEST(ColourFunctions, BlockIsEmittedWordForWord)
{
    EXPECT_EQ(ColourFunctionBlock(), ExpectedColourFunctions());
}

// One input with the three forms its parts take in the output; the script and the label escape the
// same text differently.
struct GeneratorCase {
    const char* what;
    // The text comes first, with its quotes already escaped as \", then red, green and blue of the
    // start colour and of the end colour as decimal strings.
    ColorFadeSettings settings;
    // The call puts this between "-->" and "<!--", which wussCycle cuts down to one leading ">".
    // "-->Hello<!--" has 12 characters, so substring(2, 8) leaves ">Hello"; six steps then write
    // the five letters and a last empty FONT.
    std::string written;  // the text as the call line's string holds it
    std::string channels; // as the call line passes them
    std::string label;
};

TEST(ColorFadeGenerator, WholeTextWithAndWithoutTheOldEditor)
{
    // A backslash directly before a quote is that quote's escape and stays single, while others
    // are doubled: a\\"b becomes a\\\"b in the script and a\&quot;b in the label. LF, CR LF and a
    // lone CR each become one \n in the script, so CR LF does not count twice.
    const GeneratorCase cases[] = {
        {"defaults", {"Hello", "255", "255", "255", "0", "0", "0"}, "Hello", "255,255,255,0,0,0", "Hello"},
        {"escaped quotes: kept in the script, &quot; in the label",
         {R"(Say \"hi\")", "255", "255", "255", "0", "0", "0"},
         R"(Say \"hi\")",
         "255,255,255,0,0,0",
         "Say &quot;hi&quot;"},
        {"spaces kept",
         {"  two  blanks ", "1", "2", "3", "4", "5", "6"},
         "  two  blanks ",
         "1,2,3,4,5,6",
         "  two  blanks "},
        {"line breaks: \\n in the script, as typed in the label",
         {"one\ntwo\r\nthree\rfour", "64", "255", "128", "0", "10", "200"},
         R"(one\ntwo\nthree\nfour)",
         "64,255,128,0,10,200",
         "one\ntwo\r\nthree\rfour"},
        {"backslashes doubled and </ broken up in the script only",
         {R"(C:\new a\\"b </script>)", "0", "0", "0", "9", "9", "9"},
         R"(C:\\new a\\\"b <\/script>)",
         "0,0,0,9,9,9",
         R"(C:\new a\&quot;b </script&gt;)"},
        {"> written &gt; in the label, nothing else escaped",
         {R"(<b>it's & ')", "0", "0", "0", "255", "255", "255"},
         R"(<b>it's & ')",
         "0,0,0,255,255,255",
         R"(<b&gt;it's & ')"},
    };
    for (const GeneratorCase& c : cases)
        for (bool oldEditor : {false, true}) {
            // The ids are made anew for each run, so both editor modes start from the same state.
            FixedSnippetId ids("1234567");
            // The label has no effect when oldEditor is true, because the bare script has no
            // wrapper to hold it.
            const std::string expected = ExpectedColorFade(c.written, c.channels, c.label, oldEditor);
            EXPECT_EQ(GenerateColorFade(c.settings, {oldEditor, ids}), expected)
                << c.what << (oldEditor ? ", old editor" : "");
        }
}

TEST(ColorFadeGenerator, OldEditorTextStartsWithTheScriptHeadAndEndsWithCrAfterTheTail)
{
    FixedSnippetId ids("1");
    const std::string text = GenerateColorFade({"x", "0", "0", "0", "0", "0", "0"}, {true, ids});
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test. The literals here do not depend on the constants behind the expected text.
    EXPECT_EQ(text.rfind("<script language=\"JavaScript\">\r", 0), 0u);
    EXPECT_TRUE(text.ends_with("// -->\r</script>\r"));
    EXPECT_EQ(text.find("webbot"), std::string::npos);
}

namespace {

// The snippet or refusal for controls set as caprello-snippet sets them.
Outcome RunForm(const Settings& values, bool oldEditor = false)
{
    // Every call gets a new form, so unset colours are at their defaults. The qualified name below
    // picks the shared helper that takes the form as an argument.
    ColorFadeForm form;
    return test::RunForm(form, values, oldEditor);
}

} // namespace

TEST(ColorFadeForm, SettingsFromTheControls)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> values;
        std::string text, channels, label;
    };
    // Unlike the generator's cases, the text here is as typed, with plain quotes, so it must be
    // escaped on its way to the script. #40FF80 splits into 64,255,128; colours not set give
    // 255,255,255 to 0,0,0. A single blank counts as text, and the order in which controls are set
    // does not matter.
    const Case cases[] = {
        {{{"txtText", "Hello"}}, "Hello", "255,255,255,0,0,0", "Hello"},
        {{{"txtText", " "}}, " ", "255,255,255,0,0,0", " "},
        // The split gives red, green and blue in that order.
        {{{"txtText", "x"}, {"clrStartColor", "#40FF80"}, {"clrEndColor", "#010203"}}, "x", "64,255,128,1,2,3", "x"},
        {{{"clrEndColor", "#FFFFFF"}, {"clrStartColor", "#000000"}, {"txtText", "x"}}, "x", "0,0,0,255,255,255", "x"},
        {{{"txtText", R"(Say "hi" \o/)"}}, R"(Say \"hi\" \\o/)", "255,255,255,0,0,0", R"(Say &quot;hi&quot; \o/)"},
        {{{"txtText", "two\nlines"}}, R"(two\nlines)", "255,255,255,0,0,0", "two\nlines"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(c.values);
        ASSERT_TRUE(outcome.ok()) << c.text;
        EXPECT_EQ(outcome.snippet, ExpectedColorFade(c.text, c.channels, c.label, false));
    }
    // The expected label is empty because the old editor's text never uses it.
    Outcome old = RunForm({{"txtText", "Hello"}}, true);
    EXPECT_EQ(old.snippet, ExpectedColorFade("Hello", "255,255,255,0,0,0", "", true));
}

TEST(ColorFadeForm, EmptyTextIsRefusedUnderTheWizardsTitle)
{
    // The first colour equals the default and the second differs from it, so changing a colour
    // does not make up for the missing text.
    for (const char* colour : {"#FFFFFF", "#123456"}) {
        Outcome outcome = RunForm({{"clrStartColor", colour}});
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(*outcome.refusal, (Refusal{"Please fill in text", "Color Fade - Caprello"}));
        EXPECT_TRUE(outcome.snippet.empty());
    }
}

TEST(ColorFadeForm, ControlsInFormOrderWithTheirDefaults)
{
    ColorFadeForm form;
    // The names are compared as a sequence, so moving a control fails the test just as adding or
    // removing one does.
    std::vector<std::string> names;
    for (const Control& control : form.controls())
        names.push_back(control.name);
    // The page's background is the modern form's alone (its contrast check).
    EXPECT_EQ(names, (std::vector<std::string>{"txtText", "clrStartColor", "clrEndColor", "clrBackground"}));
    // These defaults are what the cases above rely on when they expect 255,255,255,0,0,0 without
    // setting a colour.
    EXPECT_EQ(form.clrStartColor.colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(form.clrEndColor.colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(form.clrBackground.colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(form.helpTopic(), "ColorFade");
}
