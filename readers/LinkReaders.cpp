// Readers of links, windows and redirects: Browser Redirect, JavaScript Redirect,
// Navigate Back/Forward, Pop-Up Window and Jump List.

#include "generators/BrowserRedirect.h"
#include "generators/JavaScriptRedirect.h"
#include "generators/JumpList.h"
#include "generators/NavigateBackForward.h"
#include "generators/PopUpWindow.h"
#include "readers/SnippetMarks.h"
#include "readers/TextCursor.h"
#include "readers/WizardReaders.h"
#include "services/Text.h"

namespace caprello::reading {

// Reads six string arguments in the fixed order of rows, so argument k belongs to the fields
// ending in rows[k].
Candidates ReadBrowserRedirect(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    at.skipPast("\r" + std::string(kBrowserRedirectCall));
    std::vector<std::string> urls;
    // The loop can end early with fewer than six entries when the cursor fails. The test for the
    // closing bracket below must then refuse the snippet, since the later loop indexes all six.
    for (std::size_t k = 0; k < 6 && at.ok(); ++k) {
        if (k > 0 && !at.accept(","))
            return {};
        urls.push_back(FromJsStringText(at.jsLiteral('"')));
    }
    if (!at.accept(");"))
        return {};
    static const char* const rows[] = {"N2", "N3", "N4", "I3", "I4", "I5"};
    Candidate c{ctx.anchor};
    // An argument equal to kNoDestination stands for a browser without a redirect, and its fields
    // are left out.
    for (std::size_t k = 0; k < 6; ++k)
        if (urls[k] != kNoDestination)
            AddUrl(c, std::string("cmbProtocol") + rows[k], std::string("txtURL") + rows[k], urls[k]);
    return {c};
}

Candidates ReadJavaScriptRedirect(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    // The URL ends at a quote followed by a carriage return and the comment end, not at the first
    // quote, so a quote within the text does not cut it short.
    const std::string url = FromJsStringText(
        at.skipPast("\r" + std::string(kJavaScriptRedirectStart)).upTo("\"\r" + std::string(kScriptCommentEnd)));
    if (!at.ok())
        return {};
    Candidate c{ctx.anchor};
    AddUrl(c, "cmbProtocol", "txtURL", url);
    return {c};
}

// Collects the settings of both directions first, since the script must hold the strings of both
// whichever links are shown. Which links these are is then judged from what stands around the
// anchor, and two candidates are returned where that leaves it open.
Candidates ReadNavigateBackForward(const Context& ctx)
{
    struct Direction {
        const char* name;
        std::string_view go; // the history step
    };
    Candidate base{ctx.anchor};
    for (const Direction& d : {Direction{"Back", "-1"}, Direction{"Forward", "1"}}) {
        // A new cursor for each direction starts again at the anchor, so the order of the two in
        // the script does not matter.
        Cursor at(ctx.text, ctx.anchor);
        // Attribute values written into strings in single quotes; the image's without quotes
        // unless it needs them.
        const std::string caption =
            FromHtmlText(FromJsStringText(at.skipPast(NavigateCaptionStart(d.go)).upTo(kNavigateCaptionEnd)));
        const std::string image =
            FromHtmlText(FromJsStringText(at.skipPast(NavigateImageStart(d.go)).upTo(kNavigateImageEnd)), true);
        if (!at.ok())
            return {};
        const std::string name = d.name;
        // An empty caption means an image link, and with no image either the direction adds
        // nothing. With a caption it is a button, and its image address is passed on whole instead
        // of through AddUrl.
        if (caption.empty()) {
            if (!image.empty())
                AddUrl(base, "cmbProtocol" + name, "txtImageURL" + name, image);
        } else {
            base.controls.push_back("optButton" + name + "=1");
            if (!image.empty())
                base.controls.push_back("txtImageURL" + name + "=" + image);
            base.controls.push_back("txtCaption" + name + "=" + caption);
        }
    }
    // Copied after the loop, so each variant carries the settings of both directions; the single
    // ones also untick the other link.
    Candidate both = base, backOnly = base, forwardOnly = base;
    backOnly.controls.push_back("chkForward=0");
    forwardOnly.controls.push_back("chkBack=0");
    if (ctx.wrapped) {
        // A paragraph tag right before the anchor means both links, and it belongs to the snippet,
        // so the start moves back over its three characters. Testing the anchor first keeps the
        // subtraction from going below zero.
        if (ctx.anchor >= 3 && ctx.text.substr(ctx.anchor - 3, 3) == "<p>") {
            both.begin = ctx.anchor - 3;
            return {both};
        }
        if (ctx.label == kNavigateBackLabel)
            return {backOnly};
        if (ctx.label == kNavigateForwardLabel)
            return {forwardOnly};
        return {};
    }
    // Text that starts with the Back link fits both links as well as Back alone, so both readings
    // are offered, the fuller one first.
    if (StartsWithAt(ctx.text, ctx.anchor, std::string(kOldNavigate) + "Back\""))
        return {both, backOnly};
    return {forwardOnly};
}

// Reads the function name with its id, the arguments of window.open, and then what follows the
// function. The id must come back in the window's name and, for an image link, in the call.
Candidates ReadPopUpWindow(const Context& ctx)
{
    const std::string opener = std::string(kPopUpOpener) + std::string(kPopUpWindowName);
    Cursor at(ctx.text, ctx.anchor);
    const std::string id = at.skipPast("\rfunction " + opener).upTo("()\r{\r");
    const std::string url = FromJsStringText(at.skipPast(" = window.open(").jsLiteral('"'));
    if (!at.accept(",\"" + std::string(kPopUpWindowName) + id + "\","))
        return {};
    const std::string features = FromJsStringText(at.jsLiteral('"'));
    if (!at.accept(");\r}\r" + std::string(kScriptCommentEnd) + CR))
        return {};
    Candidate c{ctx.anchor};
    c.snippetId = id;
    AddUrl(c, "cmbProtocol", "txtURL", url, true);
    static const std::pair<const char*, const char*> flags[] = {
        {"toolbar=", "chkToolbar"},      {",location=", "chkLocation"}, {",directories=", "chkDirectoryButtons"},
        {",status=", "chkStatusBar"},    {",menubar=", "chkMenuBar"},   {",scrollbars=", "chkScrollBars"},
        {",resizable=", "chkResizable"},
    };
    // Walks the feature string from left to right in the order of flags, where all entries but the
    // first bring the comma before them. "toolbar=1,location=0" ticks chkToolbar and adds nothing
    // for chkLocation.
    Cursor f(features, 0);
    for (auto [feature, control] : flags) {
        if (!f.accept(feature))
            return {};
        if (f.accept("1"))
            c.controls.push_back(std::string(control) + "=1");
        else if (!f.accept("0"))
            return {};
    }
    if (!f.accept(",width="))
        return {};
    c.controls.push_back("txtWidth=" + f.upTo(",height="));
    c.controls.push_back("txtHeight=" + f.upTo(",top="));
    c.controls.push_back("txtTop=" + f.upTo(",left="));
    // The last value has no end mark and takes the rest of the string. substr throws for a start
    // past the end, hence the min; a failed cursor is refused just below.
    c.controls.push_back("txtLeft=" + std::string(features.substr(std::min(f.pos(), features.size()))));
    if (!f.ok())
        return {};
    // What follows the script: an image link, a button, or the call when the page loads.
    if (!at.accept(kScriptEnd)) {
        // The script goes on after the function, which is read as the call on loading; that call
        // itself is not examined.
        c.controls.push_back("optOnLoad=1");
        return {c};
    }
    if (ctx.wrapped)
        at.accept(kEndSpan);
    if (at.accept(std::string(kPopUpLinkStart) + opener + id + "()\"><img src=\"")) {
        AddUrl(c, "cmbProtocolImage", "txtImageURL", FromHtmlText(at.upTo(kPopUpImageEnd)));
    } else {
        // The result is ignored because the form tag may stand before the script instead, the case
        // that moves c.begin below.
        at.accept("<form>");
        if (!at.accept(kPopUpButtonStart))
            return {};
        c.controls.push_back("optButton=1");
        c.controls.push_back("txtCaption=" + FromHtmlText(at.upTo("\" onClick=\"" + opener)));
        // With the old editor the button's form encloses the script.
        if (!ctx.wrapped && ctx.anchor >= 6 && ctx.text.substr(ctx.anchor - 6, 6) == "<form>")
            c.begin = ctx.anchor - 6;
    }
    if (!at.ok())
        return {};
    return {c};
}

namespace {

// The target frame as typed, from the script that names the window (as an attribute value
// holds it; in a javascript: URL where link is true).
std::optional<std::string> TargetFrame(std::string_view written, bool link = false)
{
    // The layers come off from the outside in: the attribute's HTML text first, then the URL text
    // for a link.
    std::string script = FromHtmlText(written);
    if (link)
        script = FromJavaScriptUrlText(script);
    const std::string_view expression = script;
    // An empty string means that no frame was chosen; nullopt means that the script was not
    // recognised, and ReadJumpList then refuses the snippet.
    if (expression == "window")
        return "";
    for (std::string_view special : {"_blank", "_parent", "_top", "_self"})
        if (TargetExpression(special) == expression)
            return std::string(special);
    constexpr std::string_view open = kJumpListFrameStart, close = kJumpListFrameEnd;
    // The length must exceed start and end together, so the two cannot overlap and the name has at
    // least one character.
    if (expression.size() > open.size() + close.size() && expression.substr(0, open.size()) == open &&
        expression.substr(expression.size() - close.size()) == close)
        return FromJsStringText(expression.substr(open.size(), expression.size() - open.size() - close.size()));
    return std::nullopt;
}

} // namespace

// Handles three kinds: a list that jumps on a choice, one with a button and one with an image
// link. The kind decides where the script naming the target window stands, so that text is only
// gathered on the way and decoded at the end by TargetFrame.
Candidates ReadJumpList(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string id = at.skipPast("<FORM NAME=\"" + std::string(kJumpListFormName)).upTo("\"");
    Candidate c{ctx.anchor};
    c.snippetId = id;
    std::string target;
    bool link = false;
    const std::string listCall(kJumpListCall);
    const bool onChange = at.accept("><SELECT onChange=\"" + listCall);
    if (onChange) {
        target = at.upTo(std::string(kJumpListOnChangeEnd) + CR);
        c.controls.push_back("optOnClick=1");
    } else if (!at.accept(">\r" + std::string(kJumpListSelect) + CR)) {
        return {};
    }
    // The header line: with a list that jumps on a choice unless turned off, with a button or
    // image only when turned on.
    std::optional<std::string> header;
    if (at.accept(kJumpListHeaderStart) || at.accept("<option selected>"))
        header = FromHtmlText(at.upTo("</option>\r"));
    // Each option holds the URL in its value and the name up to the end of the line; the row
    // stores the name first. A list without options is accepted.
    while (at.ok() && at.accept(kJumpListOptionStart)) {
        std::string url = FromHtmlText(at.upTo("\">"));
        std::string name = FromHtmlText(at.upTo("\r"));
        c.rows.emplace_back(std::move(name), std::move(url));
    }
    if (!at.accept(kJumpListSelectEnd))
        return {};
    if (!onChange) {
        if (at.accept("\r" + std::string(kJumpListButtonStart) + listCall)) {
            target = at.upTo(kJumpListCaptionStart);
            c.controls.push_back("optButton=1");
            c.controls.push_back("txtCaption=" + FromHtmlText(at.upTo("\">\r</FORM>")));
        } else {
            at.skipPast("\r" + JumpListLinkStart(std::string(kJumpListFormName) + id));
            target = at.upTo(")\">\r<img src=\"");
            // Here the script stands in a javascript: URL, so TargetFrame has one more layer to
            // undo.
            link = true;
            AddUrl(c, "cmbProtocolImage", "txtImageURL",
                   FromHtmlText(at.upTo(std::string(kJumpListImageEnd) + CR + "</FORM>")));
        }
    }
    // After the choice of the list's kind, which sets whether it has a header.
    if (header && !onChange)
        c.controls.push_back("chkListHeader=1");
    if (!header && onChange)
        c.controls.push_back("chkListHeader=0");
    // A list that jumps on a choice needs header text even when the header is off; none shows.
    if (header || onChange)
        c.controls.push_back("txtListHeader=" + header.value_or("-"));
    // Decoded once for all three kinds; a script that TargetFrame does not recognise refuses the
    // whole snippet.
    const std::optional<std::string> frame = TargetFrame(target, link);
    if (!at.ok() || !frame)
        return {};
    // Placed ahead of the settings collected so far, although it is known last.
    if (!frame->empty())
        c.controls.insert(c.controls.begin(), "cmbTargetFrame=" + *frame);
    return {c};
}

} // namespace caprello::reading
