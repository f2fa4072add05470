// The Document Info snippet, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "generators/DocumentInfo.h"
#include "tests/support/ExpectedSnippet.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Lines 4 to 23: the functions between the script head and the call line, each line
// followed by a CR.
const std::string kFunctions =
    "function addInfo(stuff,listMethod)\r"
    "{\r"
    "if (listMethod == 0) return \"<LI>\" + stuff;\r"
    "if (listMethod == 1) return \"<LI>\" + stuff;\r"
    "if (listMethod == 2) return stuff + \"<BR>\";\r"
    "if (listMethod == 3) return \"<P>\" + stuff + \"</P>\";\r"
    "}\r"
    "function displayInfo(docLastModified,docURL,docRef,docTitle,listMethod)\r"
    "{\r"
    "outString = \" \";\r"
    "if (listMethod == 0) outString = \"<OL>\";\r"
    "if (listMethod == 1) outString = \"<UL>\";\r"
    "if (docLastModified == 1) outString = outString + addInfo(\"Last Modified: \" + "
    "document.lastModified,listMethod);\r"
    "if (docURL == 1) outString = outString + addInfo(\"URL: \" + document.URL,listMethod);\r"
    "if (docRef == 1) outString = outString + addInfo(\"Referrer: \" + document.referrer,listMethod);\r"
    "if (docTitle == 1) outString = outString + addInfo(\"Title: \" + document.title,listMethod);\r"
    "if (listMethod == 0) outString = outString + \"</OL>\";\r"
    "if (listMethod == 1) outString = outString + \"</UL>\";\r"
    "document.writeln(outString);\r"
    "}\r";

// Joins the fixed functions and one call line into the script expected for the old editor, so two
// expectations can differ in nothing but the call.
std::string Bare(const std::string& callLine)
{
    return ScriptWithCall(kFunctions, callLine);
}

// The test:: qualifier is required. Inside this function the plain name finds this one-parameter
// version first and hides the two-parameter helper.
std::string Wrapped(const std::string& callLine)
{
    return test::Wrapped("[Document Info]", Bare(callLine));
}

// With oldEditor false the result is compared with Wrapped, with true it is compared with Bare.
std::string Generate(const DocumentInfoSettings& settings, bool oldEditor)
{
    NoIds ids;
    return GenerateDocumentInfo(settings, SnippetEnv{oldEditor, ids});
}

} // namespace

// The settings start with the list method but the script call ends with it, so {0, 1, 0, 0, 0}
// becomes displayInfo(1,0,0,0,0).
TEST(DocumentInfoGenerator, OneFactWrappedWithTheFixedLabel)
{
    EXPECT_EQ(Generate(DocumentInfoSettings{0, 1, 0, 0, 0}, false), Wrapped("displayInfo(1,0,0,0,0);"));
}

TEST(DocumentInfoGenerator, OldEditorGetsTheBareScriptEndingWithACr)
{
    const std::string text = Generate(DocumentInfoSettings{0, 1, 0, 0, 0}, true);
    EXPECT_EQ(text, Bare("displayInfo(1,0,0,0,0);"));
    // Spells out the ending as a literal, so it does not depend on how ScriptWithCall closes the
    // script.
    EXPECT_TRUE(IsBareScript(text, "</script>\r"));
}

TEST(DocumentInfoGenerator, TheFlagsAndTheListMethodReachOnlyTheCallLine)
{
    struct Case {
        DocumentInfoSettings settings;
        std::string callLine;
    };
    // Every expectation reuses kFunctions unchanged, so a setting that altered the function text
    // would fail here. For example, {2, 0, 1, 0, 1} gives displayInfo(0,1,0,1,2): the leading 2
    // moves to the end.
    const Case cases[] = {
        // The record as it starts, before any flag is set.
        {DocumentInfoSettings{}, "displayInfo(0,0,0,0,0);"},
        // Each fact alone, in the order last modified, URL, referrer, title.
        {DocumentInfoSettings{0, 0, 1, 0, 0}, "displayInfo(0,1,0,0,0);"},
        {DocumentInfoSettings{0, 0, 0, 1, 0}, "displayInfo(0,0,1,0,0);"},
        {DocumentInfoSettings{0, 0, 0, 0, 1}, "displayInfo(0,0,0,1,0);"},
        // Each list method, last in the call.
        {DocumentInfoSettings{1, 1, 0, 1, 0}, "displayInfo(1,0,1,0,1);"},
        {DocumentInfoSettings{2, 0, 1, 0, 1}, "displayInfo(0,1,0,1,2);"},
        {DocumentInfoSettings{3, 1, 1, 1, 1}, "displayInfo(1,1,1,1,3);"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Generate(c.settings, false), Wrapped(c.callLine)) << c.callLine;
        EXPECT_EQ(Generate(c.settings, true), Bare(c.callLine)) << c.callLine;
    }
}

TEST(DocumentInfoGenerator, HasTwentySixLinesEachEndingWithACr)
{
    // rest is what follows the last CR; when it is empty, the closing tag is terminated too.
    const auto [lines, rest] = SplitAtCr(Generate(DocumentInfoSettings{3, 1, 1, 1, 1}, true));
    EXPECT_EQ(rest, "");
    // Asserted, because the indexes below reach 25 and would run past a shorter list. Three head
    // lines, twenty function lines, the call and two closing lines make 26.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[12], "outString = \" \";");
    EXPECT_EQ(lines[23], "displayInfo(1,1,1,1,3);");
    EXPECT_EQ(lines[25], "</script>");
}
