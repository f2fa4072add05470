// The Clock snippet, compared whole and byte for byte.

#include <gtest/gtest.h>

#include <algorithm>

#include "generators/Clock.h"
#include "tests/support/ExpectedSnippet.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The snippet without the wrapper; it ends with "</script>" and no CR.
std::string Bare(const std::string& id, const std::string& type)
{
    // In the standard format hour 12 becomes 24, so that 24 - 12 shows 12 PM and the following
    // "less than 12" test is skipped; 13 shows 1 PM and 0 becomes 12 AM. The id stands in five
    // places: the function's name, the field access, the timer's call, the form's name and the
    // first call. They must agree, or the clock would not find its field or restart its timer. The
    // first writeln has no CR after it.
    return kScriptHead + "function updateClock" + id +
           "(clockType)\r"
           "{\r"
           "theDate = new Date();\r"
           "theHour = theDate.getHours();\r"
           "theMin = theDate.getMinutes();\r"
           "theSec = theDate.getSeconds();\r"
           "if (theMin <10) theMin = \"\" + \"0\" + theMin;\r"
           "if (theSec <10) theSec = \"\" + \"0\" + theSec;\r"
           "if (clockType == 0)\r"
           "{\r"
           "if (theHour >= 12)\r"
           "{\r"
           "if (theHour == 12) theHour = 24;\r"
           "theTime = \"\" + (theHour - 12) + \":\" + theMin + \":\" + theSec + \" PM\";\r"
           "}\r"
           "if (theHour < 12)\r"
           "{\r"
           "if (theHour < 1) theHour = 12;\r"
           "theTime = \"\" + theHour + \":\" + theMin + \":\" + theSec + \" AM\";\r"
           "}\r"
           "}\r"
           "if (clockType == 1)\r"
           "{\r"
           "theTime = \"\" + theHour + \":\" + theMin + \":\" + theSec;\r"
           "}\r"
           "document.theClock" +
           id +
           ".clockText.value = theTime;\r"
           "clockUpdate = setTimeout(\"updateClock" +
           id +
           "(\" + clockType + \")\",1000);\r"
           "}\r"
           "document.writeln(\"<FORM NAME='theClock" +
           id +
           "'>\");"
           "document.writeln(\"<INPUT TYPE='TEXT' NAME='clockText' SIZE='10' VALUE='wait...'>\");\r"
           "document.writeln(\"</FORM>\");\r"
           "updateClock" +
           id + "(" + type + ");\r" + kScriptTail;
}

// Hands out "11", "22", "33", ... and counts the draws.
class CountingIds : public SnippetIdSource {
public:
    int draws = 0;
    std::string next() override
    {
        // Counting comes before the id is built, so the first one is "11" and not "00".
        ++draws;
        // Two copies of one digit, which holds for up to nine draws.
        return std::string(2, static_cast<char>('0' + draws));
    }
};

// Takes the id as an argument so that a test can choose it and look for the same one in the
// expected text.
std::string Generate(const std::string& type, const std::string& id, bool oldEditor)
{
    FixedSnippetId ids(id);
    return GenerateClock({type}, SnippetEnv{oldEditor, ids});
}

} // namespace

TEST(ClockGenerator, StandardClockWrappedWithTheClockLabel)
{
    EXPECT_EQ(Generate("0", "1234567", false), Wrapped("[Clock]", Bare("1234567", "0")));
}

TEST(ClockGenerator, OldEditorGetsTheBareScriptEndingWithoutACr)
{
    const std::string text = Generate("0", "1234567", true);
    EXPECT_EQ(text, Bare("1234567", "0"));
    EXPECT_TRUE(IsBareScript(text, "\r</script>"));
    // The function, the form lines and the call give 31 of these, and the script's head and tail
    // the other 4. Neither the type nor the id adds one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 35);
    // Lines are separated by CR alone, so a CR LF pair anywhere would fail here.
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(ClockGenerator, TypeAndIdReachEveryPlaceTheyStand)
{
    struct Case {
        std::string type, id;
    };
    // The ids have one, seven and four digits, so text built for one fixed length would not match.
    const Case cases[] = {
        {"0", "1"},
        {"1", "1234567"},
        {"1", "9070"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.id);
        EXPECT_EQ(Generate(c.type, c.id, false), Wrapped("[Clock]", Bare(c.id, c.type)));
        EXPECT_EQ(Generate(c.type, c.id, true), Bare(c.id, c.type));
    }
}

TEST(ClockGenerator, DrawsOneIdPerSnippet)
{
    // Both snippets share this source, so the second must carry "22" although it differs in type
    // and editor kind.
    CountingIds ids;
    EXPECT_EQ(GenerateClock({"0"}, SnippetEnv{false, ids}), Wrapped("[Clock]", Bare("11", "0")));
    EXPECT_EQ(GenerateClock({"1"}, SnippetEnv{true, ids}), Bare("22", "1"));
    // The id is written in several places but drawn once per snippet; a draw for each place would
    // raise the count and give names that do not match.
    EXPECT_EQ(ids.draws, 2);
}
