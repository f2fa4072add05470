// The Current Time snippet, compared whole and byte for byte.

#include <gtest/gtest.h>

#include <algorithm>

#include "generators/CurrentTime.h"
#include "tests/support/ExpectedSnippet.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Checks the text that GenerateCurrentTime returns, with no form and no browser involved. The
// tests pass a format and a separator to Generate and compare the result with a text built from
// this fixed JavaScript function plus one call line. Bare puts the function and the call into a
// script, and Wrapped adds the labelled comments around that. The function's line ends are CR
// alone, and one line has a blank before its CR, so retyping or reformatting this constant breaks
// the comparisons.
const std::string kFunction =
    "function writeTime(m,sep)\r"
    "{\r"
    "dateNow = new Date();\r"
    "whichSecond = dateNow.getSeconds() + \"\";\r"
    "whichMinute = dateNow.getMinutes() + \"\";\r"
    "whichHour = dateNow.getHours() + \"\";\r"
    "if (whichHour < 10)\r"
    "{\r"
    "milHour = \"\" + \"0\" + whichHour;\r"
    "}\r"
    "else milHour = whichHour + \"\";\r"
    "if (whichHour >= 12) \r"
    "{\r"
    "AMorPM = \"PM\";\r"
    "whichHour = whichHour - 12;\r"
    "}\r"
    "else AMorPM = \"AM\";\r"
    "if (whichHour < 1) whichHour = 12;\r"
    "if (whichSecond < 10) whichSecond = \"\" + \"0\" + whichSecond;\r"
    "if (whichMinute < 10) whichMinute = \"\" + \"0\" + whichMinute;\r"
    "if (m==0) document.writeln(whichHour + sep + whichMinute + sep + whichSecond + \" \" + AMorPM);\r"
    "if (m==1) document.writeln(dateNow.getHours() + sep + whichMinute + sep + whichSecond);\r"
    "if (m==2) document.writeln(milHour + whichMinute + \" hours\");\r"
    "}\r";

// The snippet without the wrapper: everything but the call line is fixed.
std::string Bare(const std::string& callLine)
{
    return ScriptWithCall(kFunction, callLine);
}

std::string Wrapped(const std::string& callLine)
{
    // The qualifier is needed: inside this namespace the one-argument Wrapped hides the
    // two-argument helper of the same name.
    return test::Wrapped("[Current Time]", Bare(callLine));
}

std::string Generate(const std::string& format, const std::string& escapedSeparator, bool oldEditor)
{
    NoIds ids;
    // Both values are strings, so swapping them would still compile; the format comes first, then
    // the separator.
    return GenerateCurrentTime({format, escapedSeparator}, SnippetEnv{oldEditor, ids});
}

} // namespace

TEST(CurrentTimeGenerator, StandardWithAColonWrappedWithTheCurrentTimeLabel)
{
    const std::string text = Generate("0", ":", false);
    EXPECT_EQ(text, Wrapped("writeTime(0,\":\");"));
    // The end comment follows the CR after "</script>" directly.
    EXPECT_EQ(text.substr(text.size() - 47), "</script>\r<!--webbot bot=\"Caprello\" endspan -->");
}

TEST(CurrentTimeGenerator, OldEditorGetsTheBareScriptEndingWithACr)
{
    const std::string text = Generate("0", ":", true);
    EXPECT_EQ(text, Bare("writeTime(0,\":\");"));
    EXPECT_TRUE(IsBareScript(text, "</script>\r"));
    // The function above accounts for 24 of the 30 CRs; the other six come from the script around
    // it and the call line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 30);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(CurrentTimeGenerator, FormatAndSeparatorReachTheCallLineAsPassed)
{
    struct Case {
        std::string format, escapedSeparator, callLine;
    };
    // The separator goes between double quotes in the call. The pair backslash and quote arrives
    // unchanged, while a single backslash comes out as two; left single, it would escape the
    // closing quote.
    const Case cases[] = {
        {"1", ".", "writeTime(1,\".\");"},
        {"0", "\\\"", "writeTime(0,\"\\\"\");"}, // an escaped quote stays inside the literal
        {"1", " ", "writeTime(1,\" \");"},
        {"0", "'", "writeTime(0,\"'\");"},
        {"1", "\\", "writeTime(1,\"\\\\\");"}, // a backslash is escaped
    };
    // The call line must be the same for both editors; the wrapper is the sole difference.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callLine);
        EXPECT_EQ(Generate(c.format, c.escapedSeparator, false), Wrapped(c.callLine));
        EXPECT_EQ(Generate(c.format, c.escapedSeparator, true), Bare(c.callLine));
    }
}
