#include "generators/AdvancedColorFade.h"

#include "generators/ColourFunctions.h"
#include "generators/FramedText.h"

namespace caprello {

std::string GenerateAdvancedColorFade(const AdvancedColorFadeSettings& s, const SnippetEnv& env)
{
    // As in the Color Fade, a ">" stays at position 0 of the text, so the length the
    // methods see is one more than the author's text; the loop stops before the end.
    const std::string call = std::string(kAdvancedColorFadeCall) + ScriptStringFromEscaped(s.text) +
                             std::string(kFramedTextEnd) + s.redMethod + "," + s.greenMethod + "," + s.blueMethod +
                             "," + s.brightness + ");";
    std::string text = ScriptHead() + ColourFunctionBlock();
    text += JoinLines({
        "function colorCycle(text,redMethod,greenMethod,blueMethod,brightness)",
        "{",
        "text = text.substring(2,text.length-4);",
        "for (i = 1; i < text.length; i++)",
        "{",
        "decimalRed = nextColor(i,redMethod,text.length,brightness);",
        "hexRed = toHex(decimalRed);",
        "decimalGreen = nextColor(i,greenMethod,text.length,brightness);",
        "hexGreen = toHex(decimalGreen);",
        "decimalBlue = nextColor(i,blueMethod,text.length,brightness);",
        "hexBlue = toHex(decimalBlue);",
        R"(document.write("<FONT COLOR='#"+hexRed+hexGreen+hexBlue+"'>"+text.substring(i,i+1)+"</FONT>");)",
        "}",
        "}",
        call,
        ScriptTail(),
    });
    text += CR;
    return WrapComponent(LabelFromEscaped(s.text), text, env.oldEditor);
}

} // namespace caprello
