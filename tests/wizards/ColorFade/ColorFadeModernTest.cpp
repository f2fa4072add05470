// The Color Fade's modern form, compared whole and byte for byte: pure markup, the colours of
// the classic script per grapheme cluster, the contrast check against the page's background.

#include <gtest/gtest.h>

#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "tests/support/ModernReadBack.h"
#include "wizards/ColorFade/ColorFadeForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

const std::string kHidden =
    "<span style=\"position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;"
    "overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap\">";

std::string Letter(const std::string& colour, const std::string& letter)
{
    return "<span style=\"color:" + colour + "\">" + letter + "</span>";
}

std::string Root(const std::string& start, const std::string& end, const std::string& background,
                 const std::string& copy, const std::string& letters)
{
    return "<span data-caprello=\"color-fade\" data-caprello-id=\"1234567\" data-start=\"" + start + "\" data-end=\"" +
           end + "\" data-background=\"" + background + "\">" + kHidden + copy + "</span><span aria-hidden=\"true\">" +
           letters + "</span></span>";
}

const Settings kNavyToMaroon = {{"txtText", "Go!"}, {"clrStartColor", "#000080"}, {"clrEndColor", "#800000"}};

const std::string kGo = Root("#000080", "#800000", "#FFFFFF", "Go!",
                             Letter("#200060", "G") + Letter("#400040", "o") + Letter("#600020", "!"));

} // namespace

TEST(ColorFadeModern, PureMarkupInEveryOutputForm)
{
    // No script: the inline and the shared-script forms are the same markup.
    for (OutputForm output : {OutputForm::Modern, OutputForm::ModernShared}) {
        ColorFadeForm form;
        EXPECT_EQ(ModernSnippetOf(form, kNavyToMaroon, output), Wrapped("Go!", kGo));
    }
    ColorFadeForm form;
    EXPECT_EQ(ModernSnippetOf(form, kNavyToMaroon, OutputForm::Modern, true), kGo);
}

TEST(ColorFadeModern, HostileTextLandsEscapedOneClusterToALetter)
{
    // Markup characters, quotes, a line break (CR LF is one letter; a CR stays a CR, as a
    // reference to it is an error in an HTML page), an emoji with its skin tone and a letter
    // with a combining accent: nine letters, so the colours step in tenths.
    ColorFadeForm form;
    const std::string snippet = ModernSnippetOf(form, {{"txtText", "a&<>\"'\r\n\U0001F44D\U0001F3FDe\u0301"},
                                                       {"clrStartColor", "#000000"},
                                                       {"clrEndColor", "#000080"}});
    const std::string letters = Letter("#00000C", "a") + Letter("#000019", "&amp;") + Letter("#000026", "&lt;") +
                                Letter("#000033", "&gt;") + Letter("#000040", "\"") + Letter("#00004C", "'") +
                                Letter("#000059", "&#10;") + Letter("#000066", "\U0001F44D\U0001F3FD") +
                                Letter("#000073", "e\u0301");
    EXPECT_EQ(snippet, Wrapped("a&<&gt;&quot;'\n\U0001F44D\U0001F3FDe\u0301",
                               Root("#000000", "#000080", "#FFFFFF",
                                    "a&amp;&lt;&gt;\"'&#10;\U0001F44D\U0001F3FDe\u0301", letters)));
}

TEST(ColorFadeModern, ColoursStepByClustersOfEveryScript)
{
    // Each text is three letters to a reader, so each gets steps 1 to 3 of 4, as "Go!" does.
    // clang-format off
    const char* const texts[] = {
        "\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F1EB\U0001F1F7\u2764\uFE0F", // family, flag, heart
        "\u0915\u094D\u0937\u0915\u093F\u092F",                                       // Devanagari: kssa, ki, ya
        "\u0633\u0644\u0627",                                                         // Arabic: sin, lam, alif
    };
    // clang-format on
    for (const char* text : texts) {
        ColorFadeForm form;
        const std::string snippet =
            ModernSnippetOf(form, {{"txtText", text}, {"clrStartColor", "#000080"}, {"clrEndColor", "#800000"}});
        const std::size_t letters = snippet.find("<span aria-hidden=\"true\">");
        ASSERT_NE(letters, std::string::npos);
        const std::string tail = snippet.substr(letters);
        EXPECT_NE(tail.find("color:#200060"), std::string::npos) << text;
        EXPECT_NE(tail.find("color:#600020\">"), std::string::npos) << text;
        EXPECT_EQ(tail.find("color:#800000"), std::string::npos) << text;
    }
}

TEST(ColorFadeModern, RefusesLettersBelowContrastNamingThem)
{
    const std::string tail =
        ". Choose colours that stand out more from the background, or set the page's own "
        "background colour.";
    // clang-format off
    const struct { Settings settings; std::string message; } cases[] = {
        // The dialog's defaults, white to black on a white page: the first letters are pale.
        {{{"txtText", "Hello world"}},
         "These letters have less than 4.5:1 contrast against the page's background colour #FFFFFF: "
         "1 to 5 (\"Hello\")" + tail},
        // The same on a black page: the last letters are dark; the blank between never fails.
        {{{"txtText", "Hello world"}, {"clrBackground", "#000000"}},
         "These letters have less than 4.5:1 contrast against the page's background colour #000000: "
         "7 to 11 (\"world\")" + tail},
        {{{"txtText", "ab cd"}, {"clrStartColor", "#FFFF00"}, {"clrEndColor", "#FFFF00"}},
         "These letters have less than 4.5:1 contrast against the page's background colour #FFFFFF: "
         "1 to 2 (\"ab\"), 4 to 5 (\"cd\")" + tail},
        // One letter of an emoji and its modifier, named whole.
        {{{"txtText", "\U0001F44D\U0001F3FD"}, {"clrStartColor", "#FFFFFF"}, {"clrEndColor", "#FFFFFF"}},
         "These letters have less than 4.5:1 contrast against the page's background colour #FFFFFF: "
         "1 (\"\U0001F44D\U0001F3FD\")" + tail},
    };
    // clang-format on
    for (const auto& c : cases) {
        ColorFadeForm form;
        const Outcome outcome = RunModernForm(form, c.settings);
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.refusal->message, c.message);
        EXPECT_EQ(outcome.refusal->title, "Color Fade - Caprello");
        EXPECT_EQ(outcome.refusal->control, "clrBackground");
        // The classic form keeps writing what it always wrote.
        ColorFadeForm classic;
        EXPECT_TRUE(RunForm(classic, c.settings).ok());
    }
}

TEST(ColorFadeModern, PassesWhereEveryLetterStandsOut)
{
    // Light letters on a dark page; blanks and line breaks show no colour and are not checked.
    ColorFadeForm form;
    const Outcome outcome = RunModernForm(form, {{"txtText", "A \r\nB"},
                                                 {"clrStartColor", "#FFFFFF"},
                                                 {"clrEndColor", "#FFFF00"},
                                                 {"clrBackground", "#000000"}});
    EXPECT_TRUE(outcome.ok()) << outcome.refusal->message;
}

TEST(ColorFadeModern, RefusesAnEmptyTextAsTheClassicDoes)
{
    ColorFadeForm form;
    const Outcome outcome = RunModernForm(form, {});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, "Please fill in text");
}

TEST(ColorFadeModern, ReadsBackIntoTheSettingsThatMakeIt)
{
    // clang-format off
    const Settings cases[] = {
        kNavyToMaroon,
        {{"txtText", "a&<>\"'\r\n\U0001F44D\U0001F3FD &amp; &#65;"}, {"clrStartColor", "#000000"}, {"clrEndColor", "#000080"}},
        {{"txtText", "light on dark"}, {"clrStartColor", "#FFFFFF"}, {"clrEndColor", "#FFFF00"}, {"clrBackground", "#000000"}},
    };
    // clang-format on
    for (const Settings& settings : cases)
        for (OutputForm output : {OutputForm::Modern, OutputForm::ModernShared}) {
            ColorFadeForm form;
            ExpectReadsBackTheSame<ColorFadeForm>(ModernSnippetOf(form, settings, output, false, "42"), "color-fade",
                                                  output);
        }
}
