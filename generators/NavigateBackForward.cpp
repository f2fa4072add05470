#include "generators/NavigateBackForward.h"

#include "services/Text.h"

namespace caprello {

namespace {

// The third line of the script head: the generator comment, without its CR.
std::string GeneratorComment()
{
    std::string head = ScriptHead();
    head.pop_back();
    return head.substr(head.rfind(CR) + 1);
}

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
        "document.write('<input type=\"button\" onClick=\"history.go(-1);\" value=\"" +
            CaptionInScript(settings.backCaption) + "\">');",
        "document.write('</form>');",
        "}",
        "if (method == 1)",
        "{",
        "document.write('<a href=\"javascript:history.go(-1);\"><img src=" + ImageUrlInScript(settings.backImageUrl) +
            " border=0 vspace=0 hspace=0></a>');",
        "}",
        "}",
        "function outFront(method)",
        "{",
        "if (method == 0)",
        "{",
        "document.write('<form>');",
        "document.write('<input type=\"button\" onClick=\"history.go(1);\" value=\"" +
            CaptionInScript(settings.forwardCaption) + "\">');",
        "document.write('</form>');",
        "}",
        "if (method == 1)",
        "{document.write('<a href=\"javascript:history.go(1);\"><img src=" +
            ImageUrlInScript(settings.forwardImageUrl) + " border=0 vspace=0 hspace=0></a>');}",
        "}",
    });
    block += CR;
    return block;
}

// One direction's script: the function block and the call of the direction's function.
std::string DirectionScript(const std::string& functions, const std::string& call)
{
    return JoinLines({"<script language=\"JavaScript\">", "<!--"}) + CR + functions + call + CR + ScriptTail();
}

std::string OldEditorComment(const std::string& preview)
{
    return "<!--webbot bot=\"RiruviDada\" preview=\"" + preview + "\" -->";
}

} // namespace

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

    const std::string back = WrapComponent("[Navigate Back]", DirectionScript(functions, backCall), false);
    const std::string forward = WrapComponent("[Navigate Forward]", DirectionScript(functions, forwardCall), false);
    if (settings.backEnabled && settings.forwardEnabled)
        return "<p>" + back + "</p>" + CR + "<p>" + forward + "</p>";
    if (settings.backEnabled)
        return back;
    if (settings.forwardEnabled)
        return forward;
    return {};
}

} // namespace caprello
