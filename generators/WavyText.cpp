#include "generators/WavyText.h"

#include "generators/FramedText.h"

namespace caprello {

std::string GenerateWavyText(const WavyTextSettings& settings, const SnippetEnv& env)
{
    const std::string call = std::string(kWavyTextCall) + ScriptStringFromEscaped(settings.text) +
                             std::string(kFramedTextEnd) + settings.style + ");";
    std::string text = ScriptHead();
    text += JoinLines({
        "function getNextSize(i,method,textLength)",
        "{",
        "if (method == 0)",
        "{",
        "while (i > 12) i = i - 12;",
        "if (i <=7) return i;",
        "if (i == 8) return 6;",
        "if (i == 9) return 5;",
        "if (i == 10) return 4;",
        "if (i == 11) return 3;",
        "if (i == 12) return 2;",
        "}",
        "if (method == 1)",
        "{",
        "return (7*Math.sin(i/(textLength/3.14)));",
        "}",
        "if (method == 2)",
        "{",
        "return (7*Math.abs(Math.cos(i/(textLength/3.14))));",
        "}",
        "}",
        "function goText(text,method)",
        "{",
        "text = text.substring(2,text.length-4);",
        "steps = text.length;",
        "for (i=1; i<=steps; i++)",
        "{",
        "nextSize = getNextSize(i,method,steps);",
        "document.write(\"<FONT SIZE='\"+nextSize+\"'>\"+text.substring(i,i+1)+\"</FONT>\");",
        "}",
        "}",
        call,
    });
    text += CR;
    text += ScriptTail();
    text += CR;
    return WrapComponent(LabelFromEscaped(settings.text), text, env.oldEditor);
}

} // namespace caprello
