// The Wavy Text's modern form, compared whole and byte for byte: pure markup, each grapheme
// cluster in the font size the classic script gives it, the text once for screen readers.

#include <gtest/gtest.h>

#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "tests/support/ModernReadBack.h"
#include "wizards/WavyText/WavyTextForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

const std::string kHidden =
    "<span style=\"position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;"
    "overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap\">";

std::string Sized(const std::vector<std::pair<std::string, std::string>>& letters)
{
    std::string markup;
    for (const auto& [size, letter] : letters)
        markup += "<span style=\"font-size:" + size + "\">" + letter + "</span>";
    return markup;
}

std::string Root(const std::string& style, const std::string& copy, const std::string& letters)
{
    return "<span data-caprello=\"wavy-text\" data-caprello-id=\"1234567\" data-style=\"" + style + "\">" + kHidden +
           copy + "</span><span aria-hidden=\"true\">" + letters + "</span></span>";
}

} // namespace

TEST(WavyTextModern, EachStyleAsPureMarkup)
{
    // clang-format off
    const struct { const char* style; const char* number; std::string letters; } cases[] = {
        // Wavy: sizes 1 to 7, then down to 2, a wave of twelve letters.
        {"Wavy", "0", Sized({{"x-small", "a"}, {"small", "b"}, {"medium", "c"}})},
        // Fat Middle: 7 sin(i / (4 / 3.14)), its leading digits: 4, 6, 4.
        {"Fat Middle", "1", Sized({{"large", "a"}, {"xx-large", "b"}, {"large", "c"}})},
        // Skinny Middle: 7 |cos(i / (4 / 3.14))|: 4, then 0.0055 read as 0 and kept at 1, then 4.
        {"Skinny Middle", "2", Sized({{"large", "a"}, {"x-small", "b"}, {"large", "c"}})},
    };
    // clang-format on
    for (const auto& c : cases)
        for (OutputForm output : {OutputForm::Modern, OutputForm::ModernShared}) {
            WavyTextForm form;
            EXPECT_EQ(ModernSnippetOf(form, {{"txtText", "abc"}, {"cmbStyle", c.style}}, output),
                      Wrapped("abc", Root(c.number, "abc", c.letters)))
                << c.style;
        }
    WavyTextForm form;
    EXPECT_EQ(ModernSnippetOf(form, {{"txtText", "abc"}}, OutputForm::Modern, true),
              Root("0", "abc", cases[0].letters));
}

TEST(WavyTextModern, TheWaveRepeatsEveryTwelveLetters)
{
    WavyTextForm form;
    const std::string snippet = ModernSnippetOf(form, {{"txtText", "abcdefghijklmn"}});
    const std::string wave = Sized({{"x-small", "a"},
                                    {"small", "b"},
                                    {"medium", "c"},
                                    {"large", "d"},
                                    {"x-large", "e"},
                                    {"xx-large", "f"},
                                    {"xxx-large", "g"},
                                    {"xx-large", "h"},
                                    {"x-large", "i"},
                                    {"large", "j"},
                                    {"medium", "k"},
                                    {"small", "l"},
                                    {"x-small", "m"},
                                    {"small", "n"}});
    EXPECT_EQ(snippet, Wrapped("abcdefghijklmn", Root("0", "abcdefghijklmn", wave)));
}

TEST(WavyTextModern, ClustersStayWholeAndTextLandsEscaped)
{
    // An emoji with its skin tone, a letter with a combining accent, Arabic letters with a
    // harakah, a Devanagari conjunct, a flag, markup characters and a line break: each letter
    // of the reader one span, so the wave counts them as the reader does.
    WavyTextForm form;
    const std::string text =
        "\U0001F44D\U0001F3FDe\u0301\u0633\u0644\u064E\u0915\u094D\u0937\U0001F1EB\U0001F1F7<&\r\n";
    const std::string snippet = ModernSnippetOf(form, {{"txtText", text}});
    const std::string letters = Sized({{"x-small", "\U0001F44D\U0001F3FD"},
                                       {"small", "e\u0301"},
                                       {"medium", "\u0633"},
                                       {"large", "\u0644\u064E"},
                                       {"x-large", "\u0915\u094D\u0937"},
                                       {"xx-large", "\U0001F1EB\U0001F1F7"},
                                       {"xxx-large", "&lt;"},
                                       {"xx-large", "&amp;"},
                                       {"x-large", "&#10;"}});
    const std::string copy =
        "\U0001F44D\U0001F3FDe\u0301\u0633\u0644\u064E\u0915\u094D\u0937\U0001F1EB\U0001F1F7&lt;&amp;&#10;";
    EXPECT_EQ(snippet,
              Wrapped("\U0001F44D\U0001F3FDe\u0301\u0633\u0644\u064E\u0915\u094D\u0937\U0001F1EB\U0001F1F7<&\n",
                      Root("0", copy, letters)));
}

TEST(WavyTextModern, ATinySizeReadsAsItsFirstDigit)
{
    // In a text the classic counts 5915 long, letter 2959 of Skinny Middle gets 3.23e-7, which
    // the FONT element reads as 3: medium among its x-small neighbours.
    WavyTextForm form;
    const std::string snippet = ModernSnippetOf(form, {{"txtText", std::string(5914, 'x')}, {"cmbStyle", "#2"}});
    const std::string letter = "<span style=\"font-size:";
    std::vector<std::string> sizes;
    for (std::size_t at = snippet.find(letter); at != std::string::npos; at = snippet.find(letter, at + 1))
        sizes.push_back(snippet.substr(at + letter.size(), snippet.find('"', at + letter.size()) - at - letter.size()));
    ASSERT_EQ(sizes.size(), 5914u);
    EXPECT_EQ(sizes[2957], "x-small");
    EXPECT_EQ(sizes[2958], "medium");
    EXPECT_EQ(sizes[2959], "x-small");
}

TEST(WavyTextModern, RefusesAsTheClassicDoes)
{
    WavyTextForm empty;
    Outcome outcome = RunModernForm(empty, {});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, "Please insert text");
    WavyTextForm noStyle;
    outcome = RunModernForm(noStyle, {{"txtText", "a"}, {"cmbStyle", ""}});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, "Please select a style");
}

TEST(WavyTextModern, ReadsBackIntoTheSettingsThatMakeIt)
{
    // clang-format off
    const Settings cases[] = {
        {{"txtText", "abc"}},
        {{"txtText", " a&<>\"'\r\n\U0001F44D\U0001F3FD &amp; &#65; "}, {"cmbStyle", "Skinny Middle"}},
        {{"txtText", "\u0915\u094D\u0937"}, {"cmbStyle", "Fat Middle"}},
    };
    // clang-format on
    for (const Settings& settings : cases)
        for (OutputForm output : {OutputForm::Modern, OutputForm::ModernShared}) {
            WavyTextForm form;
            ExpectReadsBackTheSame<WavyTextForm>(ModernSnippetOf(form, settings, output, false, "9"), "wavy-text",
                                                 output);
        }
}
