#include "generators/NavigateBackForward.h"

#include "services/Text.h"

namespace caprello {

namespace {

// A caption as the script writes it: an attribute value inside a string in single quotes.
std::string CaptionInScript(const std::string& escapedCaption)
{
    return JsStringText(HtmlAttributeText(FromQuoteEscaped(escapedCaption, '\'')), '\'');
}

// An image URL as the script writes it: an attribute value without quotes (quoted only when
// it needs them) inside a string in single quotes.
std::string ImageUrlInScript(const std::string& url)
{
    return JsStringText(HtmlUnquotedAttributeText(url), '\'');
}

// The functions outBack and outFront, each of their 25 lines followed by a CR.
std::string HistoryFunctions(const NavigateBackForwardSettings& settings)
{
    std::string block = JoinLines({
        "function outBack(method)",
        "{",
        "if (method == 0)",
        "{",
        "document.write('<form>');",
        GeneratorComment(),
        "document.write('<input type=\"button\" " + NavigateCaptionStart("-1") + CaptionInScript(settings.backCaption) +
            std::string(kNavigateCaptionEnd),
        "document.write('</form>');",
        "}",
        "if (method == 1)",
        "{",
        "document.write('" + NavigateImageStart("-1") + ImageUrlInScript(settings.backImageUrl) +
            std::string(kNavigateImageEnd),
        "}",
        "}",
        "function outFront(method)",
        "{",
        "if (method == 0)",
        "{",
        "document.write('<form>');",
        "document.write('<input type=\"button\" " + NavigateCaptionStart("1") +
            CaptionInScript(settings.forwardCaption) + std::string(kNavigateCaptionEnd),
        "document.write('</form>');",
        "}",
        "if (method == 1)",
        "{document.write('" + NavigateImageStart("1") + ImageUrlInScript(settings.forwardImageUrl) +
            std::string(kNavigateImageEnd) + "}",
        "}",
    });
    block += CR;
    return block;
}

// One direction's script: the function block and the call of the direction's function.
std::string DirectionScript(const std::string& functions, const std::string& call)
{
    return std::string(kScriptOpen) + functions + call + CR + ScriptTail();
}

std::string OldEditorComment(const std::string& preview)
{
    return std::string(kOldNavigateStart) + preview + "\" -->";
}

} // namespace

std::string NavigateCaptionStart(std::string_view step)
{
    return "onClick=\"history.go(" + std::string(step) + ");\" value=\"";
}

std::string NavigateImageStart(std::string_view step)
{
    return "<a href=\"javascript:history.go(" + std::string(step) + ");\"><img src=";
}

std::string GenerateNavigateBackForward(NavigateBackForwardSettings& settings, const SnippetEnv& env)
{
    settings.backMethod = settings.backCaption.empty() ? "1" : "0";
    settings.forwardMethod = settings.forwardCaption.empty() ? "1" : "0";
    const std::string functions = HistoryFunctions(settings);
    const std::string backCall = "outBack(" + settings.backMethod + ");";
    const std::string forwardCall = "outFront(" + settings.forwardMethod + ");";

    if (env.oldEditor) {
        const std::string back = OldEditorComment("Back") + CR + DirectionScript(functions, backCall);
        const std::string forward = OldEditorComment("Forward") + CR + DirectionScript(functions, forwardCall);
        if (settings.backEnabled && settings.forwardEnabled)
            // The second script calls the functions the first one defined.
            return back + CR +
                   JoinLines({OldEditorComment("Forward"), "<script language=\"JavaScript\">", "<!--", forwardCall,
                              "//-->", "</script>"});
        if (settings.backEnabled)
            return back;
        if (settings.forwardEnabled)
            return forward;
        return {};
    }

    const std::string back = WrapComponent(kNavigateBackLabel, DirectionScript(functions, backCall), false);
    const std::string forward = WrapComponent(kNavigateForwardLabel, DirectionScript(functions, forwardCall), false);
    if (settings.backEnabled && settings.forwardEnabled)
        return "<p>" + back + "</p>" + CR + "<p>" + forward + "</p>";
    if (settings.backEnabled)
        return back;
    if (settings.forwardEnabled)
        return forward;
    return {};
}

} // namespace caprello
