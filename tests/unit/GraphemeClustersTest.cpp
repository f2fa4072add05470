// The split of a text into extended grapheme clusters, over the table of hard cases that the
// browser check also runs through Intl.Segmenter.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "services/Text.h"

using namespace caprello;

namespace {

// Encodes one code point by its range: below 0x80 one byte, below 0x800 two, below 0x10000 three,
// otherwise four, with six bits in each continuation byte. U+0301 gives 0xC0 | 0x0C and 0x80 |
// 0x01, the bytes CC 81.
std::string Utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

struct Case {
    std::string name;
    std::vector<std::string> clusters;
};

std::vector<Case> Cases()
{
    std::ifstream in(std::string(CAPRELLO_SOURCE_DIR) + "/tests/unit/GraphemeCases.txt");
    if (!in)
        throw std::runtime_error("cannot read tests/unit/GraphemeCases.txt");
    std::vector<Case> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // The name stands before the first tab, the hexadecimal code points after it, with |
        // between clusters: "65 301 | 62" gives two clusters, an e with its accent and a b.
        const std::size_t tab = line.find('\t');
        // The list starts with one empty cluster, so back() is valid for the first code point.
        Case c{line.substr(0, tab), {""}};
        std::istringstream words(line.substr(tab + 1));
        std::string word;
        while (words >> word) {
            if (word == "|")
                c.clusters.emplace_back();
            else
                c.clusters.back() += Utf8(static_cast<char32_t>(std::stoul(word, nullptr, 16)));
        }
        cases.push_back(c);
    }
    return cases;
}

} // namespace

TEST(GraphemeClusters, SplitsEachHardCaseAsTheBrowsersDo)
{
    const std::vector<Case> cases = Cases();
    // Keeps the test from passing on a file that yields hardly any cases.
    ASSERT_GE(cases.size(), 20u);
    for (const Case& c : cases) {
        // The input is joined from the expected clusters, so the two can't disagree about the
        // text.
        std::string text;
        for (const std::string& cluster : c.clusters)
            text += cluster;
        EXPECT_EQ(GraphemeClusters(text), c.clusters) << c.name;
    }
}

TEST(GraphemeClusters, EmptyTextHasNone)
{
    EXPECT_TRUE(GraphemeClusters("").empty());
}

TEST(GraphemeClusters, ABrokenByteStandsAloneAndKeepsTheText)
{
    // A stray continuation byte, a lead byte cut short and an encoded surrogate.
    const std::vector<std::string> expected = {"a", "\x80", "\xC3", "b", "\xED", "\xA0", "\x80", "e\xCC\x81"};
    // The literal is cut after \xC3 and \x80 because a hex escape takes in every hex digit that
    // follows, and b and e are such digits.
    EXPECT_EQ(GraphemeClusters("a\x80\xC3"
                               "b\xED\xA0\x80"
                               "e\xCC\x81"),
              expected);
}
