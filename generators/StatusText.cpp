#include "generators/StatusText.h"

namespace caprello {

std::string GenerateStatusText(const StatusTextSettings& settings, const SnippetEnv& env)
{
    const std::string function(kStatusTextFunction);
    std::string snippet = ScriptHead();
    snippet += JoinLines({
        "function " + function + "(speed)",
        "{",
        "position++;",
        "var output = \"\";",
        "if (position == text.length) position = -(size + 2);",
        "if (position < 0)",
        "{",
        "for (i = 1; i <= Math.abs(position); i++) output = output + \" \";",
        "output = output + text.substring(0,size - i + 1);",
        "}",
        "else",
        "{",
        "output = output + text.substring(position, size+position);",
        "}",
        "window.status = output;",
        "setTimeout(\"" + function + "(\" +speed+ \")\",speed);",
        "}",
        "var text = \"" + ScriptStringFromEscaped(settings.text) + "\";",
        "var size = 100;",
        "var position = -(size + 2);",
        function + "(" + std::to_string(settings.delay) + ");",
    });
    snippet += CR;
    snippet += ScriptTail();
    snippet += CR;
    return WrapComponent(std::string(kStatusTextLabelStart) + LabelFromEscaped(settings.text) +
                             std::string(kStatusTextLabelEnd),
                         snippet, env.oldEditor);
}

} // namespace caprello
