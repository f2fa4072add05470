#include "generators/ColorFade.h"

#include "generators/ColourFunctions.h"
#include "generators/FramedText.h"

namespace caprello {

std::string GenerateColorFade(const ColorFadeSettings& s, const SnippetEnv& env)
{
    // The text travels framed by "-->" and "<!--"; the script cuts the framing down to a
    // ">" at position 0, which its loop (from 1) skips. The last pass writes an empty FONT.
    const std::string call = std::string(kColorFadeCall) + ScriptStringFromEscaped(s.text) +
                             std::string(kFramedTextEnd) + s.startRed + "," + s.startGreen + "," + s.startBlue + "," +
                             s.endRed + "," + s.endGreen + "," + s.endBlue + ");";
    std::string text = ScriptHead() + ColourFunctionBlock();
    text += JoinLines({
        "function wussCycle(text,sR,sG,sB,eR,eG,eB)",
        "{",
        "text = text.substring(2,text.length-4);",
        "steps = text.length;",
        "rInc = (eR - sR) / steps;",
        "gInc = (eG - sG) / steps;",
        "bInc = (eB - sB) / steps;",
        "for (i=1; i<=steps; i++)",
        "{",
        "newR = sR + (i * rInc);",
        "newG = sG + (i * gInc);",
        "newB = sB + (i * bInc);",
        "newHex = toHex(newR) + toHex(newG) + toHex(newB);",
        R"(document.write("<FONT COLOR='#"+newHex+"'>"+text.substring(i,i+1)+"</FONT>");)",
        "}",
        "}",
        call,
        ScriptTail(),
    });
    text += CR;
    return WrapComponent(LabelFromEscaped(s.text), text, env.oldEditor);
}

} // namespace caprello
