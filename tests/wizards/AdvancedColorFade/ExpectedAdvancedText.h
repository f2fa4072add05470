#pragma once
// The whole Advanced Color Fade text, written out line by line.

#include "tests/wizards/ColorFade/ExpectedText.h"

namespace caprello::test {

// For an escaped text and the call's numbers "red,green,blue,brightness".
inline std::string ExpectedAdvancedColorFade(const std::string& text, const std::string& numbers,
                                             const std::string& label, bool oldEditor)
{
    const std::string body = ExpectedColourFunctions() +
                             CrLines(R"(function colorCycle(text,redMethod,greenMethod,blueMethod,brightness)
{
text = text.substring(2,text.length-4);
for (i = 1; i < text.length; i++)
{
decimalRed = nextColor(i,redMethod,text.length,brightness);
hexRed = toHex(decimalRed);
decimalGreen = nextColor(i,greenMethod,text.length,brightness);
hexGreen = toHex(decimalGreen);
decimalBlue = nextColor(i,blueMethod,text.length,brightness);
hexBlue = toHex(decimalBlue);
document.write("<FONT COLOR='#"+hexRed+hexGreen+hexBlue+"'>"+text.substring(i,i+1)+"</FONT>");
}
}
)") + "colorCycle(\"-->" + text +
                             "<!--\"," + numbers + ");\r";
    return ExpectedSnippet(body, label, oldEditor);
}

} // namespace caprello::test
