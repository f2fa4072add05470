#include "generators/JumpList.h"

#include "services/Text.h"

namespace caprello {

namespace {

// The header line when there is one, then one line per entry, each followed by a CR.
std::string OptionLines(const JumpListSettings& settings)
{
    std::string lines;
    if (settings.headerFlag)
        lines += "<option selected value=\"\">" + HtmlText(settings.headerText, "</option>") + "</option>" + CR;
    for (std::size_t i = 0; i < settings.names.size(); ++i)
        lines +=
            "<OPTION VALUE=\"" + HtmlAttributeText(settings.urls[i]) + "\">" + HtmlText(settings.names[i], "\r") + CR;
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
    return "parent.frames['" + JsStringText(frame, '\'') + "']";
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

    std::string formPart;
    if (!settings.caption.empty()) {
        formPart = "<FORM NAME=\"" + form + "\">" + CR + "<SELECT NAME=\"jumpTo\">" + CR + OptionLines(settings) +
                   "</SELECT>" + CR +
                   "<INPUT TYPE=\"button\" onClick=\"jump(this.form.jumpTo.options[this.form.jumpTo.selectedIndex]"
                   ".value," +
                   target + ")\" VALUE=\"" + HtmlAttributeText(settings.caption) + "\">" + CR + "</FORM>";
    } else if (!settings.imageUrl.empty()) {
        formPart = "<FORM NAME=\"" + form + "\">" + CR + "<SELECT NAME=\"jumpTo\">" + CR + OptionLines(settings) +
                   "</SELECT>" + CR + "<a href = \"javascript:jump(document." + form + ".jumpTo.options[document." +
                   form + ".jumpTo.selectedIndex].value," + linkTarget + ")\">" + CR + "<img src=\"" +
                   HtmlAttributeText(settings.imageUrl) + "\" border=\"0\"></a>" + CR + "</FORM>";
    } else {
        formPart = "<FORM NAME=\"" + form +
                   "\"><SELECT onChange=\"jump(this.form.jumpTo.options[this.form.jumpTo.selectedIndex].value," +
                   target + ")\"  NAME=\"jumpTo\">" + CR + OptionLines(settings) + "</SELECT></FORM>";
    }

    return WrapComponent("[Jump List Code (will not appear in browser)]", script, env.oldEditor) + formPart;
}

} // namespace caprello
