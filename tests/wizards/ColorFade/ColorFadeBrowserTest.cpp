// Color Fade snippets in headless Chromium and Firefox: one coloured FONT per character, the colours
// stepping from the start colour towards the end colour.

#include <gtest/gtest.h>

#include "tests/wizards/ColorFade/FontElements.h"
#include "wizards/ColorFade/ColorFadeForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The FONT elements the Color Fade snippet writes for the controls' values.
std::vector<FontElement> FadeInBrowser(const std::vector<std::pair<std::string, std::string>>& values)
{
    ColorFadeForm form;
    return caprello::test::FadeInBrowser(form, values);
}

} // namespace

TEST(ColorFadeInBrowser, StepsEvenlyFromTheStartColourAndEndsWithAnEmptyFontInTheEndColour)
{
    // Five steps of 50 for "abcd" and the framing ">": red rises, green falls, blue stays.
    std::vector<FontElement> fonts =
        FadeInBrowser({{"txtText", "abcd"}, {"clrStartColor", "#00FA64"}, {"clrEndColor", "#FA0064"}});
    EXPECT_EQ(fonts, (std::vector<FontElement>{
                         {"32C864", "a"}, {"649664", "b"}, {"966464", "c"}, {"C83264", "d"}, {"FA0064", ""}}));
}

TEST(ColorFadeInBrowser, DefaultColoursFadeFromWhiteToBlackOneCharacterEach)
{
    const std::string text = "The quick brown fox \"jumps\"";
    std::vector<FontElement> fonts = FadeInBrowser({{"txtText", text}});
    ASSERT_EQ(fonts.size(), text.size() + 1) << "one FONT per character and a last, empty one";
    std::string written;
    for (const FontElement& font : fonts)
        written += font.text;
    EXPECT_EQ(written, text);
    EXPECT_EQ(fonts.back(), (FontElement{"000000", ""}));
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_GE(Channel(fonts.front().colour, channel), 240) << "the first character is near white";
        for (std::size_t i = 1; i < fonts.size(); ++i)
            EXPECT_LE(Channel(fonts[i].colour, channel), Channel(fonts[i - 1].colour, channel))
                << "channel " << channel << " at character " << i;
    }
    for (const FontElement& font : fonts)
        EXPECT_TRUE(Channel(font.colour, 0) == Channel(font.colour, 1) &&
                    Channel(font.colour, 1) == Channel(font.colour, 2))
            << "every step is a grey: " << font.colour;
}
