// The Advanced Color Fade's modern form, compared whole and byte for byte: pure markup, the
// colours of the classic script's methods per grapheme cluster, the contrast check.

#include <gtest/gtest.h>

#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "tests/support/ModernReadBack.h"
#include "wizards/AdvancedColorFade/AdvancedColorFadeForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Opening tag of the span that holds the whole text, clipped to one pixel so that it is not seen
// but can still be read aloud. The caller adds the text and the closing tag.
const std::string kHidden =
    "<span style=\"position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;"
    "overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap\">";

// Pairs colour i with byte i of the text, so it suits ASCII text with at least as many characters
// as colours. For "Hi" the first colour goes to H and the second to i.
std::string Letters(const std::string& text, const std::vector<std::string>& colours)
{
    std::string letters;
    for (std::size_t i = 0; i < colours.size(); ++i)
        letters += "<span style=\"color:" + colours[i] + "\">" + text[i] + "</span>";
    return letters;
}

// Builds the whole root element: the methods come as ready-made attributes, and the text goes in
// twice, once hidden and once as coloured letters marked aria-hidden so that it is not read out
// again. Nothing is escaped here, so the text must not contain markup characters.
std::string Root(const std::string& methods, const std::string& brightness, const std::string& background,
                 const std::string& text, const std::vector<std::string>& colours)
{
    return "<span data-caprello=\"advanced-color-fade\" data-caprello-id=\"1234567\" " + methods +
           " data-brightness=\"" + brightness + "\" data-background=\"" + background + "\">" + kHidden + text +
           "</span><span aria-hidden=\"true\">" + Letters(text, colours) + "</span></span>";
}

} // namespace

// "Hi!" counts as 4 long, so Fade In steps by 200/4 = 50 on light, giving 32, 64 and 96 in hex,
// and by 80/4 = 20 on dark, giving 14, 28 and 3C. For "abc", Sine gives 255 · sin(1 / (4/3.14)),
// about 180.2 and so B4, then just under 255, cut to FE. The brightness attribute is written even
// where no channel fades.
TEST(AdvancedColorFadeModern, EachMethodAndBackgroundAsPureMarkup)
{
    // clang-format off
    const struct { Settings settings; std::string expected; } cases[] = {
        // Fade In for blue: brightness / length per letter, the length counted one more.
        {{{"txtText", "Hi!"}, {"cmbRedMethod", "None"}, {"cmbGreenMethod", "None"}, {"cmbBlueMethod", "Fade In"}},
         Root("data-red=\"1\" data-green=\"1\" data-blue=\"2\"", "200", "#FFFFFF", "Hi!", {"#000032", "#000064", "#000096"})},
        {{{"txtText", "Hi!"}, {"cmbRedMethod", "None"}, {"cmbGreenMethod", "None"}, {"cmbBlueMethod", "Fade In"}, {"optDark", "1"}},
         Root("data-red=\"1\" data-green=\"1\" data-blue=\"2\"", "80", "#FFFFFF", "Hi!", {"#000014", "#000028", "#00003C"})},
        // Sine for red and green on a black page.
        {{{"txtText", "abc"}, {"cmbRedMethod", "Sine"}, {"cmbGreenMethod", "Sine"}, {"cmbBlueMethod", "None"}, {"clrBackground", "#000000"}},
         Root("data-red=\"4\" data-green=\"4\" data-blue=\"1\"", "200", "#000000", "abc", {"#B4B400", "#FEFE00", "#B4B400"})},
        // Double Cosine, Cosine, Double Sine.
        {{{"txtText", "abc"}, {"cmbRedMethod", "#7"}, {"cmbGreenMethod", "#5"}, {"cmbBlueMethod", "#6"}, {"clrBackground", "#000000"}},
         Root("data-red=\"7\" data-green=\"5\" data-blue=\"6\"", "200", "#000000", "abc", {"#00B4FE", "#FE0000", "#00B4FE"})},
    };
    // clang-format on
    for (const auto& c : cases)
        for (OutputForm output : {OutputForm::Modern, OutputForm::ModernShared}) {
            AdvancedColorFadeForm form;
            // The text must stay the first setting of each case, because the wrapper is built from
            // it. Both modern forms expect the same result, as there is no script to inline or
            // share.
            EXPECT_EQ(ModernSnippetOf(form, c.settings, output), Wrapped(c.settings[0].second, c.expected));
        }
    AdvancedColorFadeForm form;
    // With the fourth argument true the same markup comes without the wrapper.
    EXPECT_EQ(ModernSnippetOf(form, cases[0].settings, OutputForm::Modern, true), cases[0].expected);
}

// The text has eight code points but five letters: three markup characters, a Devanagari conjunct
// of three code points and a flag of two. Splitting either of the last two would change what is
// drawn.
TEST(AdvancedColorFadeModern, HostileTextLandsEscapedOneClusterToALetter)
{
    AdvancedColorFadeForm form;
    const std::string snippet = ModernSnippetOf(form, {{"txtText", "<&\"\u0915\u094D\u0937\U0001F1EB\U0001F1F7"},
                                                       {"cmbRedMethod", "None"},
                                                       {"cmbGreenMethod", "None"},
                                                       {"cmbBlueMethod", "None"}});
    const std::string black = "<span style=\"color:#000000\">";
    // The hidden copy keeps the text in one piece. The quote stays as it is, since it stands in
    // element content and not in an attribute.
    EXPECT_NE(snippet.find(kHidden + "&lt;&amp;\"\u0915\u094D\u0937\U0001F1EB\U0001F1F7</span>"), std::string::npos);
    // All methods are None, so each letter is black and the pieces differ in their text alone. The
    // three closing tags at the end belong to the last letter, the coloured group and the root.
    EXPECT_NE(snippet.find("<span aria-hidden=\"true\">" + black + "&lt;</span>" + black + "&amp;</span>" + black +
                           "\"</span>" + black + "\u0915\u094D\u0937</span>" + black +
                           "\U0001F1EB\U0001F1F7</span></span></span>"),
              std::string::npos)
        << snippet;
}

TEST(AdvancedColorFadeModern, RefusesLettersBelowContrastNamingThem)
{
    // The dialog's defaults (Pure, Pure, Pure: white letters) on the default white page.
    AdvancedColorFadeForm form;
    const Outcome outcome = RunModernForm(form, {{"txtText", "Hello"}});
    // Has to be an ASSERT, because the lines below read the refusal, which is there just when the
    // outcome is not ok.
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message,
              "These letters have less than 4.5:1 contrast against the page's background colour #FFFFFF: 1 to 5 "
              "(\"Hello\"). Choose colours that stand out more from the background, or set the page's own "
              "background colour.");
    EXPECT_EQ(outcome.refusal->title, "Advanced Color Fade - Caprello");
    EXPECT_EQ(outcome.refusal->control, "clrBackground");
    // The same letters on a black page pass; the classic form has no such check.
    AdvancedColorFadeForm dark;
    // White on black has a contrast of 21:1, far above the 4.5:1 limit.
    EXPECT_TRUE(RunModernForm(dark, {{"txtText", "Hello"}, {"clrBackground", "#000000"}}).ok());
    AdvancedColorFadeForm classic;
    EXPECT_TRUE(RunForm(classic, {{"txtText", "Hello"}}).ok());
}

// Two spaces count as no text. The colours are left at the defaults that are refused for "Hello"
// above, so the message tells which check answered first.
TEST(AdvancedColorFadeModern, TheClassicChecksComeFirst)
{
    AdvancedColorFadeForm form;
    const Outcome outcome = RunModernForm(form, {{"txtText", "  "}});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, "Please enter some text");
}

// The cases cover what reading could lose: the dark option, methods given by number, a background
// other than the default, escaped characters, a line break, and an emoji with a skin tone that
// forms one cluster. Each must pass the form's checks, since a refused form gives no snippet to
// read.
TEST(AdvancedColorFadeModern, ReadsBackIntoTheSettingsThatMakeIt)
{
    // clang-format off
    const Settings cases[] = {
        {{"txtText", "Hi!"}, {"cmbRedMethod", "None"}, {"cmbGreenMethod", "None"}, {"cmbBlueMethod", "Fade In"}, {"optDark", "1"}},
        {{"txtText", "a&<>\"'\r\n\U0001F44D\U0001F3FD"}, {"cmbRedMethod", "#7"}, {"cmbGreenMethod", "#5"}, {"cmbBlueMethod", "#6"}, {"clrBackground", "#000000"}},
    };
    // clang-format on
    for (const Settings& settings : cases)
        for (OutputForm output : {OutputForm::Modern, OutputForm::ModernShared}) {
            AdvancedColorFadeForm form;
            // The snippet carries the id 77 here, not the 1234567 of the markup expected above.
            ExpectReadsBackTheSame<AdvancedColorFadeForm>(ModernSnippetOf(form, settings, output, false, "77"),
                                                          "advanced-color-fade", output);
        }
}
