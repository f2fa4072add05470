// The Current Date snippet, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "generators/CurrentDate.h"
#include "tests/support/ExpectedSnippet.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Lines 4 to 45: the functions between the script head and the call line, each line
// followed by a CR.
const std::string kFunctions =
    "function MakeArray(arrayLength)\r"
    "{\r"
    "this.length = arrayLength;\r"
    "for (var i = 1; i <= arrayLength; i++) this[i] = i-1;\r"
    "return this\r"
    "}\r"
    "function writeDate(m,sep)\r"
    "{\r"
    "dateNow = new Date();\r"
    "theDay = new MakeArray(7);\r"
    "theDay[0] = \"Sunday\"; theDay[1] = \"Monday\"; theDay[2] = \"Tuesday\"; theDay[3] = \"Wednesday\";\r"
    "theDay[4] = \"Thursday\"; theDay[5] = \"Friday\"; theDay[6] = \"Saturday\";\r"
    "theMonth = new MakeArray(12);\r"
    "theMonth[0] = \"January\"; theMonth[1] = \"February\"; theMonth[2] = \"March\";\r"
    "theMonth[3] = \"April\"; theMonth[4] = \"May\"; theMonth[5] = \"June\";\r"
    "theMonth[6] = \"July\"; theMonth[7] = \"August\"; theMonth[8] = \"September\";\r"
    "theMonth[9] = \"October\"; theMonth[10] = \"November\"; theMonth[11] = \"December\";\r"
    "whichDay = theDay[dateNow.getDay()];\r"
    "whichMonth = theMonth[dateNow.getMonth()];\r"
    "whichDate = dateNow.getDate();\r"
    "whichYear = dateNow.getYear();\r"
    "if (navigator.appName == (\"Netscape\"))\r"
    "{\r"
    "if (whichYear < 1000) whichYear = whichYear + 1900;\r"
    "}\r"
    "if (navigator.appName == (\"Microsoft Internet Explorer\"))\r"
    "{\r"
    "if (whichYear < 1000) whichYear = whichYear +1900;\r"
    "}\r"
    "whichYear = \"\" + whichYear;\r"
    "if (m==0) document.writeln(whichDay + \", \" + whichMonth + \" \" + whichDate + \", \" + whichYear);\r"
    "if (m==1) document.writeln((dateNow.getMonth()+1) + sep + whichDate + sep + whichYear.substring(2,4));\r"
    "if (m==2) document.writeln(whichDate + sep + (dateNow.getMonth()+1) + sep + whichYear.substring(2,4));\r"
    "if (m==3) document.writeln((dateNow.getMonth()+1) + sep + whichDate + sep + whichYear);\r"
    "if (m==4) document.writeln(whichDate + sep + (dateNow.getMonth()+1) + sep + whichYear);\r"
    "if (m==5) document.writeln(whichDate + sep + whichMonth + sep + whichYear);\r"
    "if (m==6) document.writeln(whichDay);\r"
    "if (m==7) document.writeln(whichMonth);\r"
    "if (m==8) document.writeln(dateNow.getMonth()+1);\r"
    "if (m==9) document.writeln(whichDate);\r"
    "if (m==10) document.writeln(whichYear);\r"
    "}\r";

// The expected script without the label around it: the fixed functions followed by the one line
// that varies from case to case.
std::string Bare(const std::string& callLine)
{
    return ScriptWithCall(kFunctions, callLine);
}

std::string Wrapped(const std::string& callLine)
{
    // The qualifier picks the support function of the same name, which puts the labelled wrapping
    // around the bare script.
    return test::Wrapped("[Current Date]", Bare(callLine));
}

// Both settings are strings that end up as arguments in the call line: "4" and "-" give
// writeDate(4,"-"). The separator has to arrive with a quote already escaped.
std::string Generate(const std::string& format, const std::string& escapedSeparator, bool oldEditor)
{
    NoIds ids;
    return GenerateCurrentDate({format, escapedSeparator}, SnippetEnv{oldEditor, ids});
}

} // namespace

TEST(CurrentDateGenerator, DefaultSettingsWrappedWithTheFixedLabel)
{
    EXPECT_EQ(Generate("0", "/", false), Wrapped("writeDate(0,\"/\");"));
}

TEST(CurrentDateGenerator, OldEditorGetsTheBareScriptEndingWithACr)
{
    // The old editor gets the same script as the default case above, without the label. The second
    // check names the two closing lines, each ending in a CR.
    const std::string text = Generate("0", "/", true);
    EXPECT_EQ(text, Bare("writeDate(0,\"/\");"));
    EXPECT_TRUE(IsBareScript(text, "// -->\r</script>\r"));
}

// The choice of format is made in the page, where writeDate compares m with 0 to 10. Comparing the
// whole text for each number shows that the functions themselves do not change with it.
TEST(CurrentDateGenerator, EveryFormatReachesOnlyTheCallLine)
{
    for (int format = 0; format <= 10; ++format) {
        const std::string number = std::to_string(format);
        const std::string call = "writeDate(" + number + ",\"/\");";
        EXPECT_EQ(Generate(number, "/", false), Wrapped(call)) << format;
        EXPECT_EQ(Generate(number, "/", true), Bare(call)) << format;
    }
}

// A lone backslash is doubled so that the script's string holds one backslash; left single, it
// would escape the closing quote. The backslash of an escaped quote must stay single: doubled, it
// would become a literal backslash and the quote after it would end the string.
TEST(CurrentDateGenerator, TheSeparatorGoesIntoTheStringAsGiven)
{
    struct Case {
        std::string format, escapedSeparator, callLine;
    };
    // clang-format off
    const Case cases[] = {
        {"4", "-", "writeDate(4,\"-\");"},
        {"1", " ", "writeDate(1,\" \");"},
        {"3", "\\\"", "writeDate(3,\"\\\"\");"},   // a quote arrives escaped
        {"2", "\\", "writeDate(2,\"\\\\\");"},     // a backslash is escaped
        {"5", "'", "writeDate(5,\"'\");"},
        {"0", "<", "writeDate(0,\"<\");"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case runs for both kinds of editor, as the call line must be the same with and
        // without the label.
        EXPECT_EQ(Generate(c.format, c.escapedSeparator, false), Wrapped(c.callLine)) << c.callLine;
        EXPECT_EQ(Generate(c.format, c.escapedSeparator, true), Bare(c.callLine)) << c.callLine;
    }
}

TEST(CurrentDateGenerator, HasFortyEightLinesWithTheYearRepairsAtTwentySevenAndThirtyOne)
{
    // Three head lines, the 42 lines of the functions, the call line and two closing lines make
    // 48. The size is asserted before the lines are read, since an index past the end would be
    // undefined behaviour.
    const auto [lines, rest] = SplitAtCr(Generate("0", "/", true));
    EXPECT_EQ(rest, ""); // the last line ends with a CR too
    ASSERT_EQ(lines.size(), 48u);
    EXPECT_EQ(lines[26], "if (whichYear < 1000) whichYear = whichYear + 1900;");
    EXPECT_EQ(lines[30], "if (whichYear < 1000) whichYear = whichYear +1900;");
    EXPECT_EQ(lines[7], "return this");
    EXPECT_EQ(lines[45], "writeDate(0,\"/\");");
}
