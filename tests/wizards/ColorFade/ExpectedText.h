#pragma once
// Expected snippet text for the colour fade tests, written out line by line.

#include <string>
#include <string_view>

#include "services/Snippet.h"
#include "tests/support/ExpectedSnippet.h"

namespace caprello::test {

// Lines written one per source line; each source line ends with a CR in the result.
inline std::string CrLines(std::string_view lines)
{
    std::string text(lines);
    for (char& c : text)
        if (c == '\n')
            c = '\r';
    return text;
}

// The colour function block as both colour fades emit it.
inline std::string ExpectedColourFunctions()
{
    return CrLines(R"(function MakeHexArray()
{
this.length = 16;
for (var i = 1; i <= 10; i++) this[i] = i-1;
this[11]="A"; this[12]="B"; this[13]="C"; this[14]="D"; this[15]="E"; this[16]="F";
return this
}
hex = new MakeHexArray;
function toHex(decimalColor)
{
var sixteens = decimalColor / 16;
if (sixteens < 1) sixteens = 0;var sNum = sixteens + "";
sNum = sNum.substring(0,2);
sixteens = parseInt(sNum,10);
var leftHex = hex[sixteens+1];
var ones = decimalColor - sixteens*16;
if (ones < 1) ones = 0;
sNum = ones + "";
sNum = sNum.substring(0,2);
ones = parseInt(sNum,10);
var rightHex = hex[ones+1];
var outputHex = leftHex + "" + rightHex;
return outputHex;
}
function nextColor(i,incMethod,textLength,brightness)
{
stepping = brightness/textLength;
if (incMethod == 0) return 255;
if (incMethod == 1) return 0;
if (incMethod == 2) return (stepping*i);
if (incMethod == 3) return (255-stepping*i);
if (incMethod == 4) return (255*Math.sin(i/(textLength/3.14)));
if (incMethod == 5) return (255*Math.abs( Math.cos(i/(textLength/3.14))));
if (incMethod == 6) return (255*Math.abs( Math.sin(i/(textLength/6.28))));
if (incMethod == 7) return (255*Math.abs( Math.cos(i/(textLength/6.28))));
}
)");
}

// The script head and tail around a body, the tail followed by a CR, in the component
// wrapper with the label unless the old editor is connected.
inline std::string ExpectedSnippet(const std::string& body, const std::string& label, bool oldEditor)
{
    const std::string script = kScriptHead + body + kScriptTail + "\r";
    return oldEditor ? script : Wrapped(label, script);
}

// The whole Color Fade text for an escaped text and the six channel values "r,g,b,r,g,b".
inline std::string ExpectedColorFade(const std::string& text, const std::string& channels, const std::string& label,
                                     bool oldEditor)
{
    const std::string body = ExpectedColourFunctions() + CrLines(R"(function wussCycle(text,sR,sG,sB,eR,eG,eB)
{
text = text.substring(2,text.length-4);
steps = text.length;
rInc = (eR - sR) / steps;
gInc = (eG - sG) / steps;
bInc = (eB - sB) / steps;
for (i=1; i<=steps; i++)
{
newR = sR + (i * rInc);
newG = sG + (i * gInc);
newB = sB + (i * bInc);
newHex = toHex(newR) + toHex(newG) + toHex(newB);
document.write("<FONT COLOR='#"+newHex+"'>"+text.substring(i,i+1)+"</FONT>");
}
}
)") + "wussCycle(\"-->" + text +
                             "<!--\"," + channels + ");\r";
    return ExpectedSnippet(body, label, oldEditor);
}

} // namespace caprello::test
