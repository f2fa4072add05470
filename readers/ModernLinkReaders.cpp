// The modern form's readers of the navigation snippets.

#include "generators/PopUpWindow.h"
#include "modern/JumpList.h"
#include "readers/ModernReading.h"
#include "readers/TextCursor.h"
#include "services/Text.h"

namespace caprello::reading {

Candidates ReadModernJavaScriptRedirect(const ModernElement& root)
{
    const std::optional<std::string> url = root.attribute("href");
    const std::optional<std::string_view> content = root.content();
    // The content ends at the first </a>, so a link that is never closed gives no candidate.
    if (root.tag != "a" || !url || !content)
        return {};
    Candidate c{root.begin};
    c.snippetId = root.id();
    AddUrl(c, "cmbProtocol", "txtURL", *url);
    // A link that shows its own address has no text of its own.
    const std::string text = FromMarkupText(*content);
    // Both sides are already decoded, so an address with a character reference still equals its
    // own text. When they differ, the text becomes a control, even if it is empty.
    if (text != *url)
        c.controls.push_back("txtLinkText=" + text);
    return {c};
}

// Reads the two directions independently from their own data-back- and data-forward- attributes. A
// caption makes a button and wins over an image; an image counts only together with its alt text;
// anything else switches the direction off.
Candidates ReadModernNavigateBackForward(const ModernElement& root)
{
    if (root.tag != "span")
        return {};
    Candidate c{root.begin};
    c.snippetId = root.id();
    bool any = false;
    for (const std::string name : {"Back", "Forward"}) {
        const std::string prefix = name == "Back" ? "data-back-" : "data-forward-";
        const std::optional<std::string> caption = root.attribute(prefix + "caption");
        const std::optional<std::string> image = root.attribute(prefix + "image");
        const std::optional<std::string> alt = root.attribute(prefix + "alt");
        if (caption) {
            c.controls.push_back("optButton" + name + "=1");
            c.controls.push_back("txtCaption" + name + "=" + *caption);
        } else if (image && alt) {
            AddUrl(c, "cmbProtocol" + name, "txtImageURL" + name, *image);
            c.controls.push_back("txtAltText" + name + "=" + *alt);
        } else {
            // A direction that is off.
            c.controls.push_back(name == "Back" ? "chkBack=0" : "chkForward=0");
            continue;
        }
        any = true;
    }
    // With both directions off there is nothing to make again, so the controls gathered so far are
    // dropped.
    if (!any)
        return {};
    return {c};
}

namespace {

// The window's check boxes, its size and its position from the features as the modern
// Pop-Up Window carries them; false for features of another shape.
bool AddPopUpFeatures(Candidate& c, std::string_view features)
{
    static const std::pair<const char*, const char*> flags[] = {
        {"toolbar=", "chkToolbar"},      {",location=", "chkLocation"}, {",directories=", "chkDirectoryButtons"},
        {",status=", "chkStatusBar"},    {",menubar=", "chkMenuBar"},   {",scrollbars=", "chkScrollBars"},
        {",resizable=", "chkResizable"},
    };
    // The cursor moves through the features strictly in the order of the table, and each key but
    // the first carries its leading comma. For "toolbar=1,location=0" it takes the key, then the
    // digit, then ",location=" and its digit.
    Cursor f(features, 0);
    for (auto [feature, control] : flags) {
        if (!f.accept(feature))
            return false;
        // Only a 1 adds a control. A 0 is accepted but adds nothing, and any other value refuses
        // the features.
        if (f.accept("1"))
            c.controls.push_back(std::string(control) + "=1");
        else if (!f.accept("0"))
            return false;
    }
    if (!f.accept(",width="))
        return false;
    // Each value runs up to the key that follows it, so ",width=300,height=200,top=" gives 300 and
    // then 200. The values are taken as text, without a check that they are numbers.
    c.controls.push_back("txtWidth=" + f.upTo(",height="));
    c.controls.push_back("txtHeight=" + f.upTo(",top="));
    c.controls.push_back("txtTop=" + f.upTo(",left="));
    // The left position is last and has no key after it, so it takes all that remains. The min
    // keeps substr from throwing should the cursor stand past the end.
    c.controls.push_back("txtLeft=" + std::string(features.substr(std::min(f.pos(), features.size()))));
    return f.ok();
}

} // namespace

Candidates ReadModernPopUpWindow(const ModernElement& root)
{
    const std::optional<std::string> activation = root.attribute("data-activation");
    const std::optional<std::string> features = root.attribute("data-features");
    if (root.tag != "span" || !features || (activation != "image" && activation != "button"))
        return {};
    const std::optional<ModernElement> link = ReadStartTag(root.text, root.contentBegin);
    // The link must start right after the root's start tag, and its target must be the window name
    // followed by this snippet's own id. A link with another snippet's id is therefore not read.
    if (!link || link->tag != "a" || link->attribute("target") != std::string(kPopUpWindowName) + root.id())
        return {};
    const std::optional<std::string> url = link->attribute("href");
    if (!url)
        return {};
    Candidate c{root.begin};
    c.snippetId = root.id();
    AddUrl(c, "cmbProtocol", "txtURL", *url, true);
    // This may already have added controls when it fails, which does no harm because the candidate
    // is then dropped whole.
    if (!AddPopUpFeatures(c, *features))
        return {};
    Cursor at(root.text, link->contentBegin);
    // From here the markup is read as written, from just after the link's start tag, so the
    // image's address and alt text and the button's caption must be decoded by hand. Attributes
    // come from ReadStartTag already decoded.
    if (*activation == "image") {
        at.accept("<img src=\"");
        const std::string image = FromMarkupText(at.upTo("\" alt=\""));
        const std::string alt = FromMarkupText(at.upTo("\" />"));
        if (!at.accept("</a></span>"))
            return {};
        AddUrl(c, "cmbProtocolImage", "txtImageURL", image);
        c.controls.push_back("txtAltText=" + alt);
    } else {
        const std::string caption = FromMarkupText(at.upTo("</a></span>"));
        if (!at.ok())
            return {};
        c.controls.push_back("optButton=1");
        c.controls.push_back("txtCaption=" + caption);
    }
    return {c};
}

Candidates ReadModernJumpList(const ModernElement& root)
{
    const std::optional<std::string> label = root.attribute("data-label");
    const std::optional<std::string> go = root.attribute("data-go");
    const std::optional<std::string> header = root.attribute("data-header");
    if (root.tag != "span" || !label || !go)
        return {};
    Candidate c{root.begin};
    c.snippetId = root.id();
    // Kept for the header controls at the end, which depend on whether the list goes on a choice.
    const bool onChange = *go == "change";
    if (*go == "button") {
        const std::optional<std::string> caption = root.attribute("data-caption");
        if (!caption)
            return {};
        c.controls.push_back("optButton=1");
        c.controls.push_back("txtCaption=" + *caption);
    } else if (*go == "image") {
        const std::optional<std::string> image = root.attribute("data-image");
        const std::optional<std::string> alt = root.attribute("data-alt");
        if (!image || !alt)
            return {};
        AddUrl(c, "cmbProtocolImage", "txtImageURL", *image);
        c.controls.push_back("txtAltText=" + *alt);
    } else if (onChange) {
        c.controls.push_back("optOnClick=1");
    } else {
        return {};
    }
    c.controls.push_back("txtListLabel=" + *label);

    // The links, in list order, all with the same target.
    std::optional<std::string> target;
    // Stands at the start of a link on each pass. A pass either moves it past one link and its
    // separator, ends at </span>, or refuses the snippet, so the list has at least one link.
    std::size_t at = root.contentBegin;
    for (;;) {
        const std::optional<ModernElement> link = ReadStartTag(root.text, at);
        const std::optional<std::string_view> name = link ? link->content() : std::nullopt;
        if (!link || link->tag != "a" || !name || !link->attribute("href"))
            return {};
        const std::string linkTarget = link->attribute("target").value_or("");
        // A link without a target counts as having an empty one, so a mix of links with and
        // without a target is refused as well.
        if (target && *target != linkTarget)
            return {};
        target = linkTarget;
        c.rows.emplace_back(FromMarkupText(*name), *link->attribute("href"));
        // Uses the length of the name as written, not decoded: with the content at 30 and a name
        // written in 5 characters, the next position is 30 + 5 + 4 = 39.
        at = link->contentBegin + name->size() + std::string_view("</a>").size();
        // The separator's line break as the page stores it: CR, CR LF or LF.
        const std::string_view bar = kJumpListLinkSeparator.substr(0, kJumpListLinkSeparator.find(CR));
        if (StartsWithAt(root.text, at, bar) &&
            (StartsWithAt(root.text, at + bar.size(), "\r") || StartsWithAt(root.text, at + bar.size(), "\n")))
            at += bar.size() + (StartsWithAt(root.text, at + bar.size(), "\r\n") ? 2 : 1);
        else if (StartsWithAt(root.text, at, "</span>"))
            break;
        else
            return {};
    }
    // The loop ends normally only after a link has set the target, so it has a value here. The
    // control goes in front of those already gathered.
    if (!target->empty())
        c.controls.insert(c.controls.begin(), "cmbTargetFrame=" + *target);

    // As the classic list: after the choice of the list's kind, which sets whether it has a
    // header; a list that goes on a choice needs header text even when the header is off.
    if (header && !onChange)
        c.controls.push_back("chkListHeader=1");
    if (!header && onChange)
        c.controls.push_back("chkListHeader=0");
    // A button list with the header "Go" gives chkListHeader=1 and txtListHeader=Go. A list that
    // goes on a choice and has no header gives chkListHeader=0 and txtListHeader=-.
    if (header || onChange)
        c.controls.push_back("txtListHeader=" + header.value_or("-"));
    return {c};
}

} // namespace caprello::reading
