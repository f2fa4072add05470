// Wavy Text snippets in headless Chromium and Firefox: one sized FONT element per character.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "readers/ControlSetting.h"
#include "tests/support/Browser.h"
#include "tests/support/FormRun.h"
#include "wizards/WavyText/WavyTextForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

struct Written {
    std::string size, character;
};

// The FONT elements that the snippet's script wrote into the page, in order.
std::vector<Written> WrittenFonts(const std::string& dom)
{
    std::vector<Written> fonts;
    const std::size_t scriptEnd = dom.rfind("</script>");
    if (scriptEnd == std::string::npos)
        return fonts;
    const std::string after = dom.substr(scriptEnd, dom.find("</div>", scriptEnd) - scriptEnd);
    static const std::regex font(R"re(<font size="([^"]*)">([^<]*)</font>)re");
    for (auto it = std::sregex_iterator(after.begin(), after.end(), font); it != std::sregex_iterator(); ++it)
        fonts.push_back({(*it)[1], (*it)[2]});
    return fonts;
}

// The size of character i (from 1) of a text of length textLength in each style.
double ExpectedSize(int style, int i, int textLength)
{
    switch (style) {
    case 0:
        while (i > 12)
            i -= 12;
        return i <= 7 ? i : 14 - i;
    case 1: return 7 * std::sin(i / (textLength / 3.14));
    default: return 7 * std::abs(std::cos(i / (textLength / 3.14)));
    }
}

std::string SnippetFor(const std::string& text, const std::string& style)
{
    WavyTextForm form;
    return SnippetOf(form, {{"txtText", text}, {"cmbStyle", style}});
}

} // namespace

TEST(WavyTextInBrowser, WritesEachCharacterInTheStylesSize)
{
    struct Case {
        std::string style;
        int number;
        std::string text;
    };
    const Case cases[] = {
        // Long enough for the wave to come round twice; quotes and blanks are written too.
        {"Wavy", 0, "Say \"hi\" to the waves, 2 times!"},
        {"Fat Middle", 1, "Fat in the middle"},
        {"Skinny Middle", 2, "Skinny in the middle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        TempFolder folder;
        const std::string page = folder / "page.htm";
        WriteFile(page, PageWithSnippet(SnippetFor(c.text, c.style)));
        LoadedPage loaded = LoadInBrowser(page);
        ASSERT_TRUE(loaded.loaded) << loaded.failure;

        // The loop runs once more than the text is long and ends with an empty element.
        const std::vector<Written> fonts = WrittenFonts(loaded.dom);
        const int steps = static_cast<int>(c.text.size()) + 1;
        ASSERT_EQ(fonts.size(), static_cast<std::size_t>(steps)) << loaded.dom;
        std::string characters;
        for (int i = 1; i <= steps; ++i) {
            const Written& font = fonts[i - 1];
            characters += font.character;
            EXPECT_NEAR(std::stod(font.size), ExpectedSize(c.number, i, steps), 1e-9)
                << "character " << i << " of " << c.text;
        }
        EXPECT_EQ(characters, c.text);
        EXPECT_EQ(fonts.back().character, "");
    }
}
