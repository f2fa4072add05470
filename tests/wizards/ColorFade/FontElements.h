#pragma once
// The FONT elements a colour fade wrote into a page, read from the page's DOM.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "readers/ControlSetting.h"
#include "tests/support/Browser.h"

namespace caprello::test {

struct FontElement {
    std::string colour; // six hexadecimal digits, as written
    std::string text;
    bool operator==(const FontElement&) const = default;
};

// Every <font color="#RRGGBB">…</font> of the serialised DOM, in document order.
inline std::vector<FontElement> FontElements(const std::string& dom)
{
    static const std::regex font(R"re(<font color="#([0-9A-Fa-f]{6})">([^<]*)</font>)re");
    std::vector<FontElement> found;
    for (std::sregex_iterator it(dom.begin(), dom.end(), font), end; it != end; ++it)
        found.push_back({(*it)[1].str(), (*it)[2].str()});
    return found;
}

// The FONT elements the snippet of `form`, with the controls set from text as
// caprello-snippet sets them, writes in the browser of this run.
inline std::vector<FontElement> FadeInBrowser(FormModel& form,
                                              const std::vector<std::pair<std::string, std::string>>& values)
{
    for (const auto& [name, value] : values)
        EXPECT_FALSE(SetControlFromText(form, name, value)) << name;
    FixedSnippetId ids("1234567");
    Outcome outcome = form.generate({false, ids});
    EXPECT_TRUE(outcome.ok());
    TempFolder folder;
    const std::string page = folder / "page.htm";
    WriteFile(page, PageWithSnippet(outcome.snippet));
    LoadedPage loaded = LoadInBrowser(page);
    EXPECT_TRUE(loaded.loaded) << loaded.failure;
    return FontElements(loaded.dom);
}

// One channel (0 red, 1 green, 2 blue) of a colour written as six hexadecimal digits.
inline int Channel(const std::string& colour, int channel)
{
    return std::stoi(colour.substr(2 * channel, 2), nullptr, 16);
}

} // namespace caprello::test
