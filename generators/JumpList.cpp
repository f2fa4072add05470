#include "generators/JumpList.h"

#include "services/Text.h"

namespace caprello {

namespace {

// The header line when there is one, then one line per entry, each followed by a CR.
std::string OptionLines(const JumpListSettings& settings)
{
    std::string lines;
    if (settings.headerFlag)
        lines += std::string(kJumpListHeaderStart) + HtmlText(settings.headerText, "</option>") + "</option>" + CR;
    for (std::size_t i = 0; i < settings.names.size(); ++i)
        lines += std::string(kJumpListOptionStart) + HtmlAttributeText(settings.urls[i]) + "\">" +
                 HtmlText(settings.names[i], "\r") + CR;
    return lines;
}

} // namespace

std::string TargetExpression(std::string_view targetFrame)
{
    const std::string_view frame = TrimSpaces(targetFrame);
    if (frame.empty())
        return "window";
    if (frame == "_blank")
        return "'_blank'";
    if (frame == "_parent")
        return "parent";
    if (frame == "_top")
        return "top";
    if (frame == "_self")
        return "self";
    return std::string(kJumpListFrameStart) + JsStringText(frame, '\'') + std::string(kJumpListFrameEnd);
}

std::string JumpListLinkStart(std::string_view form)
{
    const std::string f(form);
    return "<a href = \"javascript:jump(document." + f + ".jumpTo.options[document." + f +
           ".jumpTo.selectedIndex].value,";
}

std::string GenerateJumpList(const JumpListSettings& settings, const SnippetEnv& env)
{
    const std::string form = std::string(kJumpListFormName) + env.ids.next();
    // The expression is script in an attribute value; in the link, in a javascript: URL too.
    const std::string target = HtmlAttributeText(settings.targetExpression);
    const std::string linkTarget = HtmlAttributeText(JavaScriptUrlText(settings.targetExpression));

    // clang-format off
    const std::string script = ScriptHead() + JoinLines({
        "function jump(aHref,targetFrame)",
        "{",
        "if (aHref != \"\")",
        "{",
        "if (targetFrame == \"_blank\")",
        "{",
        "window.open(aHref);",
        "} else {",
        "targetFrame.location = aHref;",
        "}",
        "}",
        "}",
    }) + CR + ScriptTail();
    // clang-format on

    const std::string select(kJumpListSelect), selectEnd(kJumpListSelectEnd), call(kJumpListCall);
    std::string formPart;
    if (!settings.caption.empty()) {
        formPart = "<FORM NAME=\"" + form + "\">" + CR + select + CR + OptionLines(settings) + selectEnd + CR +
                   std::string(kJumpListButtonStart) + call + target + std::string(kJumpListCaptionStart) +
                   HtmlAttributeText(settings.caption) + "\">" + CR + "</FORM>";
    } else if (!settings.imageUrl.empty()) {
        formPart = "<FORM NAME=\"" + form + "\">" + CR + select + CR + OptionLines(settings) + selectEnd + CR +
                   JumpListLinkStart(form) + linkTarget + ")\">" + CR + "<img src=\"" +
                   HtmlAttributeText(settings.imageUrl) + std::string(kJumpListImageEnd) + CR + "</FORM>";
    } else {
        formPart = "<FORM NAME=\"" + form + "\"><SELECT onChange=\"" + call + target +
                   std::string(kJumpListOnChangeEnd) + CR + OptionLines(settings) + selectEnd + "</FORM>";
    }

    return WrapComponent("[Jump List Code (will not appear in browser)]", script, env.oldEditor) + formPart;
}

} // namespace caprello
