#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <limits>
#include <set>
#include <vector>

#include "generators/LastModified.h"
#include "services/Snippet.h"

using namespace caprello;

struct ReplaceCase {
    std::string find, replacement, text, expected;
};

TEST(ReplaceAll, ReplacesLeftToRightAndResumesAfterTheReplacement)
{
    const ReplaceCase cases[] = {
        {"\"", "\\\"", "\"word\"", "\\\"word\\\""},
        {"\"", "\\\"", "", ""},
        {"\\\"", "&quot;", "a\\\"b", "a&quot;b"},
        {"\\\"", "&quot;", "a\"b", "a\"b"},
        {"'", "\\'", "it's", "it\\'s"},
        {"ab", "", "aabb", ""}, // a match that forms after a removal is removed too
        {"ab", "", "xaabbx", "xx"},
        {"a", "aa", "aXa", "aaXaa"}, // a replacement holding find is not scanned again
        {"x", "y", "no match", "no match"},
        {"\"", "\\\"", "\\\"", "\\\\\""}, // a backslash typed before a quote stays
    };
    for (const ReplaceCase& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ReplaceAll(c.find, c.replacement, text), c.expected) << c.text;
        EXPECT_EQ(text, c.expected) << "the caller's text is replaced too";
    }
}

// A text of nothing but characters to escape (a typed text, or one read back from a page)
// takes time in proportion to its length: ten times the text, about ten times as long.
TEST(ReplaceAll, TakesTimeInProportionToTheText)
{
    double previous = 0;
    for (std::size_t length : {10000u, 100000u, 1000000u}) {
        double best = 0;
        for (int run = 0; run < 3; ++run) {
            std::string text(length, '"');
            const std::clock_t before = std::clock();
            ReplaceAll("\"", "\\\"", text);
            ReplaceAll("\\\"", "", text);
            const double seconds = double(std::clock() - before) / CLOCKS_PER_SEC;
            ASSERT_TRUE(text.empty());
            if (run == 0 || seconds < best)
                best = seconds;
        }
        if (previous > 0) {
            ASSERT_LT(best / previous, 30)
                << previous << " s for " << length / 10 << ", " << best << " s for " << length;
        }
        previous = std::max(best, 1e-4);
    }
}

TEST(ScriptString, WritesTypedTextSoTheScriptShowsItAsTyped)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"C:\\new\\temp", "C:\\\\new\\\\temp"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\\\"b", "a\\\\\\\"b"},                                // backslash first, then the quote
        {"one\r\ntwo\rthree\nfour", "one\\ntwo\\nthree\\nfour"}, // CR LF is one line break
        {"\n\r\r\n", "\\n\\n\\n"},                               // LF then CR: two breaks
        {"x</script>y", "x<\\/script>y"},
        {"<\\/", "<\\\\/"}, // typed <\/ keeps its backslash
        {"</</", "<\\/<\\/"},
        {"it's <b> & \xC3\xA9", "it's <b> & \xC3\xA9"}, // nothing else changes
    };
    for (const auto& [typed, written] : cases)
        EXPECT_EQ(ScriptString(typed), written) << typed;
}

TEST(ScriptString, FromQuoteEscapedTextGivesTheSameAsFromTheTypedText)
{
    for (std::string typed : {"", "say \"hi\"", "a\\\"b", "\\\\\"\"", "end\\", "\"</script>\r\n"}) {
        std::string escaped = typed;
        ReplaceAll("\"", "\\\"", escaped);
        EXPECT_EQ(ScriptStringFromEscaped(escaped), ScriptString(typed)) << typed;
    }
}

TEST(NewSnippetId, HasOneToSevenDigitsAndNoLeadingZero)
{
    std::int64_t tick = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string id = NewSnippetId([&] { return tick++; });
        ASSERT_TRUE(IsSnippetId(id)) << id;
    }
}

TEST(NewSnippetId, RepeatsWithinOneTickOfTheClock)
{
    auto sameTick = [] { return std::int64_t{424242}; };
    EXPECT_EQ(NewSnippetId(sameTick), NewSnippetId(sameTick));
}

TEST(NewSnippetId, WaitsForTheClockWhenTheDrawIsTooSmall)
{
    // Find ticks whose draw is 0.1 or less: those are skipped until the clock moves on.
    int skippedTicks = 0;
    for (std::int64_t start = 0; start < 2000 && skippedTicks == 0; ++start) {
        std::vector<std::int64_t> read;
        std::int64_t tick = start;
        NewSnippetId([&] {
            read.push_back(tick);
            return tick++;
        });
        skippedTicks = static_cast<int>(read.size()) - 1;
    }
    EXPECT_GT(skippedTicks, 0) << "some tick in 2000 draws 0.1 or less";
}

TEST(GeneralFormat7, WritesTheBytesOfToChars)
{
    // Where the draws fall (and whether they show 0.1 or less), rounding to 7 digits at
    // both ends and in the middle, and the forms the general format switches between.
    std::vector<float> values = {0.0f,
                                 0.1f,
                                 0.10000001f,
                                 0.1000001f,
                                 0.09999999f,
                                 0.5f,
                                 0.25f,
                                 0.99999994f,
                                 0.12345675f,
                                 0.12345685f,
                                 0.3333333f,
                                 1.0f / 16777216.0f,
                                 1e-5f,
                                 0.0001f,
                                 1234567.0f,
                                 12345678.0f,
                                 1e10f,
                                 3.4028235e38f,
                                 std::numeric_limits<float>::denorm_min(),
                                 -0.5f};
    // Every 24-bit step of [0, 1) that a draw makes, in strides through the whole range.
    for (std::uint32_t step = 0; step < (1u << 24); step += 997)
        values.push_back(static_cast<float>(step) * (1.0f / 16777216.0f));
    for (float value : values) {
        char digits[32];
        char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 7).ptr;
        ASSERT_EQ(GeneralFormat7(value), std::string(digits, end)) << value;
    }
}

TEST(IsSnippetId, AcceptsOnlyTheIdForm)
{
    for (const char* good : {"1", "9", "1000000", "7055475"})
        EXPECT_TRUE(IsSnippetId(good)) << good;
    for (const char* bad : {"", "0", "0123", "12345678", "12a", "-1", " 12"})
        EXPECT_FALSE(IsSnippetId(bad)) << bad;
}

TEST(Envelope, ScriptHeadAndTail)
{
    EXPECT_EQ(ScriptHead(),
              "<script language=\"JavaScript\">\r<!--\r"
              "// This JavaScript was generated by Caprello from Orvanta. For more information visit " +
                  std::string(kMakerSite) + ".\r");
    EXPECT_EQ(ScriptTail(), "// -->\r</script>");
}

TEST(Envelope, WrapperJoinsDirectlyAndIsLeftOutForTheOldEditor)
{
    EXPECT_EQ(WrapComponent("[X]", "a\rb\r", false),
              "<!--webbot bot=\"Caprello\" startspan preview=\"[X]\" -->a\rb\r<!--webbot bot=\"Caprello\" endspan -->");
    EXPECT_EQ(WrapComponent("[X]", "a\rb\r", true), "a\rb\r");
    // > in the label is written so that no typed "-->" ends the comment early.
    EXPECT_EQ(WrapComponent("[a-->b <i>]", "s", false),
              "<!--webbot bot=\"Caprello\" startspan preview=\"[a--&gt;b <i&gt;]\" -->s<!--webbot bot=\"Caprello\" "
              "endspan -->");
    EXPECT_EQ(LabelFromEscaped("say \\\"hi\\\""), "say &quot;hi&quot;");
}

TEST(LastModified, WholeTextWithTheWrapper)
{
    const std::string expected =
        "<!--webbot bot=\"Caprello\" startspan preview=\"[Last Modified]\" -->"
        "<script language=\"JavaScript\">\r"
        "<!--\r"
        "// This JavaScript was generated by Caprello from Orvanta. For more information visit "
        "https://www.orvanta.example/caprello.\r"
        "document.write(document.lastModified);\r"
        "// -->\r"
        "</script>"
        "<!--webbot bot=\"Caprello\" endspan -->";
    EXPECT_EQ(GenerateLastModified(false), expected);
}

TEST(LastModified, WholeTextForTheOldEditor)
{
    const std::string expected =
        "<script language=\"JavaScript\">\r"
        "<!--\r"
        "// This JavaScript was generated by Caprello from Orvanta. For more information visit "
        "https://www.orvanta.example/caprello.\r"
        "document.write(document.lastModified);\r"
        "// -->\r"
        "</script>";
    EXPECT_EQ(GenerateLastModified(true), expected);
}
