// Advanced Color Fade snippets in headless Chromium and Firefox: one FONT per character, each channel
// coloured by its method.

#include <gtest/gtest.h>

#include "tests/wizards/ColorFade/FontElements.h"
#include "wizards/AdvancedColorFade/AdvancedColorFadeForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The FONT elements the Advanced Color Fade snippet writes for the controls' values.
std::vector<FontElement> FadeInBrowser(const std::vector<std::pair<std::string, std::string>>& values)
{
    AdvancedColorFadeForm form;
    return caprello::test::FadeInBrowser(form, values);
}

} // namespace

TEST(AdvancedColorFadeInBrowser, ChannelsFollowTheirMethods)
{
    // "abcd" with the framing ">" is 5 long: Fade In steps by brightness/5, Fade Out falls
    // from 255 by the same steps; Pure is FF and None 00 throughout. No empty FONT follows.
    struct Case {
        std::vector<std::pair<std::string, std::string>> values;
        std::vector<FontElement> expected;
    };
    const Case cases[] = {
        {{{"txtText", "abcd"}, {"cmbRedMethod", "Pure"}, {"cmbGreenMethod", "None"}, {"cmbBlueMethod", "Fade In"}},
         {{"FF0028", "a"}, {"FF0050", "b"}, {"FF0078", "c"}, {"FF00A0", "d"}}}, // light: steps of 40
        {{{"txtText", "abcd"},
          {"cmbRedMethod", "Fade Out"},
          {"cmbGreenMethod", "Pure"},
          {"cmbBlueMethod", "None"},
          {"optDark", "1"}},
         {{"EFFF00", "a"}, {"DFFF00", "b"}, {"CFFF00", "c"}, {"BFFF00", "d"}}}, // dark: steps of 16
    };
    for (const Case& c : cases)
        EXPECT_EQ(FadeInBrowser(c.values), c.expected);
}

TEST(AdvancedColorFadeInBrowser, SineRisesToTheMiddleOfTheTextAndFallsAgain)
{
    const std::string text = "sine wave"; // 9 characters, 10 with the framing ">"
    std::vector<FontElement> fonts = FadeInBrowser(
        {{"txtText", text}, {"cmbRedMethod", "Sine"}, {"cmbGreenMethod", "None"}, {"cmbBlueMethod", "None"}});
    ASSERT_EQ(fonts.size(), text.size());
    std::string written;
    for (const FontElement& font : fonts) {
        written += font.text;
        EXPECT_EQ(font.colour.substr(2), "0000");
    }
    EXPECT_EQ(written, text);
    // 255 · sin(5 / (10/3.14)) is 254.9999…, and toHex cuts each digit's fraction off.
    EXPECT_EQ(fonts[4].colour, "FE0000");
    for (std::size_t i = 1; i < fonts.size(); ++i) {
        if (i <= 4)
            EXPECT_GT(Channel(fonts[i].colour, 0), Channel(fonts[i - 1].colour, 0)) << i;
        else
            EXPECT_LT(Channel(fonts[i].colour, 0), Channel(fonts[i - 1].colour, 0)) << i;
    }
}
