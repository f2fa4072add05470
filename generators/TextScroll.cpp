#include "generators/TextScroll.h"

namespace caprello {

std::string TextOnOneLine(std::string text)
{
    // CR LF must be replaced first, or its two halves would become two spaces. A raw line break
    // left in the text would also cut the script's string short.
    ReplaceAll("\r\n", " ", text);
    ReplaceAll("\r", " ", text);
    return ReplaceAll("\n", " ", text);
}

std::string GenerateTextScroll(const TextScrollSettings& settings, const SnippetEnv& env)
{
    const std::string id = env.ids.next();
    const std::string width = std::to_string(settings.width);
    const std::string output = "output" + id;
    const std::string position = "position" + id;
    const std::string size = "size" + id;
    const std::string text = "text" + id;
    const std::string function = std::string(kTextScrollFunction) + id;

    std::string snippet = JoinLines({
        "<form name=\"" + std::string(kTextScrollForm) + id + "\">",
        std::string(kTextScrollBox) + width + ">",
        "</form>",
    });
    snippet += CR;
    snippet += ScriptHead();
    snippet += JoinLines({
        "function " + function + "(speed" + id + ")",
        "{",
        position + "++;",
        "var " + output + " = \"\";",
        "if (" + position + " == " + text + ".length) " + position + " = -(" + size + " + 2);",
        "if (" + position + " < 0)",
        "{",
        "for (i = 1; i <= Math.abs(" + position + "); i++) " + output + " = " + output + " + \" \";",
        output + " = " + output + " + " + text + ".substring(0," + size + " - i + 1);",
        "}",
        "else",
        "{",
        output + " = " + output + " + " + text + ".substring(" + position + ", " + size + "+" + position + ");",
        "}",
        "document." + std::string(kTextScrollForm) + id + ".scrolltext.value = " + output + ";",
        "setTimeout(\"" + function + "(\" +speed" + id + "+ \")\",speed" + id + ");",
        "}",
        "var " + text + " = \"" + ScriptStringFromEscaped(TextOnOneLine(settings.text)) + "\";",
        "var " + size + " = " + width + "*2;",
        "var " + position + " = -(" + size + " + 2);",
        function + "(" + std::to_string(settings.delay) + ");",
    });
    snippet += CR;
    snippet += ScriptTail();
    return WrapComponent(std::string(kTextScrollLabelStart) + LabelFromEscaped(settings.text) +
                             std::string(kTextScrollLabelEnd),
                         snippet, env.oldEditor);
}

} // namespace caprello
