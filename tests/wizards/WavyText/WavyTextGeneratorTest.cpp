// The Wavy Text snippet, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "generators/WavyText.h"
#include "tests/support/ExpectedSnippet.h"

using namespace caprello;
using namespace caprello::test;

namespace {

const std::string kFunctions =
    "function getNextSize(i,method,textLength)\r"
    "{\r"
    "if (method == 0)\r"
    "{\r"
    "while (i > 12) i = i - 12;\r"
    "if (i <=7) return i;\r"
    "if (i == 8) return 6;\r"
    "if (i == 9) return 5;\r"
    "if (i == 10) return 4;\r"
    "if (i == 11) return 3;\r"
    "if (i == 12) return 2;\r"
    "}\r"
    "if (method == 1)\r"
    "{\r"
    "return (7*Math.sin(i/(textLength/3.14)));\r"
    "}\r"
    "if (method == 2)\r"
    "{\r"
    "return (7*Math.abs(Math.cos(i/(textLength/3.14))));\r"
    "}\r"
    "}\r"
    "function goText(text,method)\r"
    "{\r"
    "text = text.substring(2,text.length-4);\r"
    "steps = text.length;\r"
    "for (i=1; i<=steps; i++)\r"
    "{\r"
    "nextSize = getNextSize(i,method,steps);\r"
    "document.write(\"<FONT SIZE='\"+nextSize+\"'>\"+text.substring(i,i+1)+\"</FONT>\");\r"
    "}\r"
    "}\r";

// The snippet without the wrapper: everything but the call line is fixed.
std::string Bare(const std::string& callLine)
{
    return ScriptWithCall(kFunctions, callLine);
}

std::string Generate(const std::string& escapedText, const std::string& style, bool oldEditor)
{
    NoIds ids;
    return GenerateWavyText({escapedText, style}, SnippetEnv{oldEditor, ids});
}

} // namespace

TEST(WavyTextGenerator, DefaultStyleWrappedWithTheTextAsLabel)
{
    EXPECT_EQ(Generate("Hello", "0", false), Wrapped("Hello", Bare("goText(\"-->Hello<!--\",0);")));
}

TEST(WavyTextGenerator, OldEditorGetsTheBareScriptEndingWithACr)
{
    const std::string text = Generate("Hello", "0", true);
    EXPECT_EQ(text, Bare("goText(\"-->Hello<!--\",0);"));
    EXPECT_TRUE(IsBareScript(text, "</script>\r"));
}

TEST(WavyTextGenerator, TextAndStyleReachTheCallLineAndTheLabel)
{
    struct Case {
        std::string escapedText, style, label, callLine;
    };
    const Case cases[] = {
        {"Hello", "1", "Hello", "goText(\"-->Hello<!--\",1);"},
        {"Hello", "2", "Hello", "goText(\"-->Hello<!--\",2);"},
        // Quotes arrive escaped; the label shows them as &quot;.
        {"say \\\"hi\\\"", "0", "say &quot;hi&quot;", "goText(\"-->say \\\"hi\\\"<!--\",0);"},
        // Blanks are kept, leading and trailing ones too, and a text of one blank is a text.
        {"  two  blanks ", "0", "  two  blanks ", "goText(\"-->  two  blanks <!--\",0);"},
        {" ", "2", " ", "goText(\"--> <!--\",2);"},
        // Line breaks become \n and backslashes are doubled in the script; </ cannot end the
        // script element there. The label keeps them as typed.
        {"one\r\ntwo\nthree", "1", "one\r\ntwo\nthree", R"(goText("-->one\ntwo\nthree<!--",1);)"},
        {"it's <b>a\\b</b> & more", "0", "it's <b&gt;a\\b</b&gt; & more",
         R"(goText("-->it's <b>a\\b<\/b> & more<!--",0);)"},
        {"a\\\\\"b", "0", "a\\&quot;b", R"(goText("-->a\\\"b<!--",0);)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Generate(c.escapedText, c.style, false), Wrapped(c.label, Bare(c.callLine))) << c.escapedText;
        EXPECT_EQ(Generate(c.escapedText, c.style, true), Bare(c.callLine)) << c.escapedText;
    }
}
