#include "readers/SnippetReader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "generators/JumpList.h"
#include "generators/SpeedRule.h"
#include "readers/SnippetCommand.h"
#include "services/HyperlinkTypes.h"
#include "services/Snippet.h"

namespace caprello {

namespace {

constexpr std::string_view kStartSpan = "<!--webbot bot=\"Caprello\" startspan preview=\"";
constexpr std::string_view kEndSpan = "<!--webbot bot=\"Caprello\" endspan -->";
constexpr std::string_view kOldNavigate = "<!--webbot bot=\"RiruviDada\" preview=\"";
// An old-editor script: the opening lines and the start of a comment line.
constexpr std::string_view kOldScript = "<script language=\"JavaScript\">\r<!--\r//";
constexpr std::string_view kScriptEnd = "</script>";

// Two spellings of one line or piece that read into the same settings.
struct Spelling {
    std::string a, b;
};

// Earlier forms of template lines, each beside today's.
const std::vector<Spelling>& LineSpellings()
{
    static const std::vector<Spelling> spellings = [] {
        std::vector<Spelling> list;
        const std::pair<const char*, const char*> versions[] = {
            {"2.", "NS2"}, {"3.", "NS3"}, {"4.", "NS4"}, {"3.", "IE3"}, {"4.", "IE4"}, {"5.", "IE5"},
        };
        for (auto [version, row] : versions)
            list.push_back({std::string("if (navigator.appVersion.indexOf(\"") + version + "\") == 0) jumpTo(" + row + ");",
                            std::string("if (navigator.appVersion.lastIndexOf(\"") + version + "\") != -1) jumpTo(" +
                                row + ");"});
        list.push_back({"<option selected value=\"\">", "<option selected>"});
        list.push_back({"if (whichYear < 1000) whichYear = whichYear + 1900;",
                        "if (whichYear <= 99) whichYear = whichYear + 1900;"});
        list.push_back({"if (whichYear < 1000) whichYear = whichYear +1900;", "whichYear = whichYear +1900;"});
        return list;
    }();
    return spellings;
}

// The generator comment line of this copy, without its CR.
const std::string& OwnCommentLine()
{
    static const std::string line = [] {
        std::string head = ScriptHead();
        head.pop_back();
        return head.substr(head.rfind(CR) + 1);
    }();
    return line;
}

bool StartsWithAt(std::string_view text, std::size_t at, std::string_view piece)
{
    return at <= text.size() && text.substr(at, piece.size()) == piece;
}

// Compares a generated snippet with the text from `at`, allowing any generator comment
// line, the earlier line spellings and the snippet's own extra spellings. Gives the end
// of the snippet in the text.
std::optional<std::size_t> MatchAt(std::string_view generated, std::string_view text, std::size_t at,
                                   const std::vector<Spelling>& extra)
{
    const std::string& comment = OwnCommentLine();
    // The wrapper's label is the same in every form: its text is never respelled.
    std::size_t labelEnd = 0;
    if (StartsWithAt(generated, 0, kStartSpan))
        labelEnd = generated.find("\" -->");
    std::size_t i = 0, j = at;
    while (i < generated.size()) {
        const bool lineStart = i == 0 || generated[i - 1] == CR;
        if (lineStart && StartsWithAt(generated, i, comment)) {
            if (!StartsWithAt(text, j, "//") || StartsWithAt(text, j, "// -->") || StartsWithAt(text, j, "//-->"))
                return std::nullopt;
            const std::size_t lineEnd = text.find_first_of("\r\n", j);
            if (lineEnd == std::string_view::npos)
                return std::nullopt;
            i += comment.size();
            j = lineEnd;
            continue;
        }
        bool respelled = false;
        auto tryPair = [&](std::string_view mine, std::string_view theirs) {
            if (mine != theirs && StartsWithAt(generated, i, mine) && StartsWithAt(text, j, theirs)) {
                i += mine.size();
                j += theirs.size();
                respelled = true;
            }
        };
        for (const Spelling& s : i > labelEnd ? extra : std::vector<Spelling>()) {
            tryPair(s.a, s.b);
            if (!respelled)
                tryPair(s.b, s.a);
            if (respelled)
                break;
        }
        if (!respelled && lineStart) {
            for (const Spelling& s : LineSpellings()) {
                tryPair(s.a, s.b);
                if (!respelled)
                    tryPair(s.b, s.a);
                if (respelled)
                    break;
            }
        }
        if (respelled)
            continue;
        if (j >= text.size() || text[j] != generated[i])
            return std::nullopt;
        ++i;
        ++j;
    }
    return j;
}

// A reading position in the text with the searches the readers need.
class Cursor {
public:
    Cursor(std::string_view text, std::size_t pos) : text_(text), pos_(pos) {}

    std::size_t pos() const { return pos_; }
    bool ok() const { return ok_; }

    // Moves past the next occurrence of piece.
    Cursor& skipPast(std::string_view piece)
    {
        if (ok_) {
            const std::size_t at = text_.find(piece, pos_);
            if (at == std::string_view::npos)
                ok_ = false;
            else
                pos_ = at + piece.size();
        }
        return *this;
    }
    // Moves past piece when it stands right here.
    bool accept(std::string_view piece)
    {
        if (!ok_ || !StartsWithAt(text_, pos_, piece))
            return false;
        pos_ += piece.size();
        return true;
    }
    // The text up to the next occurrence of piece; moves past piece.
    std::string upTo(std::string_view piece)
    {
        if (!ok_)
            return {};
        const std::size_t at = text_.find(piece, pos_);
        if (at == std::string_view::npos) {
            ok_ = false;
            return {};
        }
        std::string found(text_.substr(pos_, at - pos_));
        pos_ = at + piece.size();
        return found;
    }

private:
    std::string_view text_;
    std::size_t pos_;
    bool ok_ = true;
};

// One reading of a snippet: where it begins and the arguments that should make it.
struct Candidate {
    explicit Candidate(std::size_t at) : begin(at) {}
    std::size_t begin;
    std::optional<std::string> snippetId;
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> controls;   // NAME=VALUE
    std::vector<Spelling> extra;
};

struct Context {
    std::string_view text;
    std::size_t anchor;                  // where the snippet's first mark stands
    bool wrapped;                        // in the component wrapper
    std::optional<std::string> label;    // the wrapper's preview label
};

using Candidates = std::vector<Candidate>;

// Undoes quote-only escaping: every \" is a ".
std::string UnescapeQuotes(std::string_view text, char quote = '"')
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == quote)
            continue;
        plain += text[i];
    }
    return plain;
}

std::string EscapeQuotes(std::string text)
{
    ReplaceAll("\"", "\\\"", text);
    return text;
}

// Undoes EscapeScriptText; nothing when the string is not in that form.
std::optional<std::string> UnescapeScriptText(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\r' || c == '\n')
            return std::nullopt;
        if (c == '<' && StartsWithAt(text, i + 1, "/"))
            return std::nullopt;
        if (c != '\\') {
            plain += c;
            continue;
        }
        if (i + 1 >= text.size())
            return std::nullopt;
        const char next = text[++i];
        if (next == '\\' || next == '"')
            plain += next;
        else if (next == 'n')
            plain += '\n';
        else if (next == '/' && !plain.empty() && plain.back() == '<')
            plain += '/';
        else
            return std::nullopt;
    }
    return plain;
}

// The texts a script string may hold, most likely first: the label's (which keeps the
// typed line breaks), today's escaping undone, then quote-only escaping undone.
std::vector<std::string> TextReadings(std::string_view literal, const std::optional<std::string>& label)
{
    std::vector<std::string> readings;
    auto add = [&](std::string text) {
        if (std::find(readings.begin(), readings.end(), text) == readings.end())
            readings.push_back(std::move(text));
    };
    if (label) {
        std::string typed = *label;
        ReplaceAll("&quot;", "\"", typed);
        add(typed);
    }
    if (std::optional<std::string> text = UnescapeScriptText(literal))
        add(*text);
    add(UnescapeQuotes(literal));
    return readings;
}

// A candidate per reading of the text control's literal, with both escapings allowed.
Candidates WithTexts(const Candidate& base, const std::string& control, std::string_view literal,
                     const std::optional<std::string>& label)
{
    Candidates list;
    for (const std::string& text : TextReadings(literal, label)) {
        Candidate c = base;
        c.controls.insert(c.controls.begin(), control + "=" + text);
        c.extra.push_back({EscapeScriptText(text), EscapeQuotes(text)});
        list.push_back(std::move(c));
    }
    return list;
}

std::optional<int> Number(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<std::string> SplitAt(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + separator.size();
    }
}

// A list choice by position.
std::string Choice(const std::string& control, std::string_view number)
{
    return control + "=#" + std::string(number);
}

// A URL into a hyperlink type selector: the box alone when its prefix selects the type,
// else the "(none)" type first (unless it is already the list's default) and the box.
void AddUrl(Candidate& c, const std::string& list, const std::string& box, const std::string& url,
            bool noneByDefault = false)
{
    if (!DetectUrlPrefix(url) && !noneByDefault)
        c.controls.push_back(list + "=" + std::string(kHyperlinkTypes[kNoneType]));
    c.controls.push_back(box + "=" + url);
}

// The label's text within a fixed frame such as "[Status Text: '" and "']".
std::optional<std::string> FramedLabel(const std::optional<std::string>& label, std::string_view open,
                                       std::string_view close)
{
    if (!label || label->size() < open.size() + close.size() || label->rfind(open, 0) != 0 ||
        label->compare(label->size() - close.size(), close.size(), close) != 0)
        return std::nullopt;
    return label->substr(open.size(), label->size() - open.size() - close.size());
}

// The slider control's value for the delay, and a spelling of the call when today's rule
// cannot give that delay.
void AddSpeed(Candidate& c, std::string_view delayText)
{
    const std::optional<int> delay = Number(delayText);
    if (!delay)
        return;
    const int value = SliderValueForDelay(*delay);
    c.controls.push_back("sldSpeed=" + std::to_string(value));
    const int given = SpeedDelay(value);
    if (given != *delay)
        c.extra.push_back({"(" + std::to_string(given) + ");\r// -->", "(" + std::string(delayText) + ");\r// -->"});
}

// --- One reader per wizard --------------------------------------------------------------

Candidates ReadLastModified(const Context& ctx)
{
    return {Candidate{ctx.anchor}};
}

std::optional<std::string> HexColour(const std::vector<std::string>& channels, std::size_t first)
{
    std::string hex = "#";
    for (std::size_t k = first; k < first + 3; ++k) {
        const std::optional<int> value = Number(channels[k]);
        if (!value || *value < 0 || *value > 255)
            return std::nullopt;
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[*value / 16];
        hex += digits[*value % 16];
    }
    return hex;
}

Candidates ReadColorFade(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string literal = at.skipPast("\rwussCycle(\"-->").upTo("<!--\",");
    const std::vector<std::string> channels = SplitAt(at.upTo(");"), ",");
    if (!at.ok() || channels.size() != 6)
        return {};
    const std::optional<std::string> start = HexColour(channels, 0), end = HexColour(channels, 3);
    if (!start || !end)
        return {};
    Candidate base{ctx.anchor};
    base.controls = {"clrStartColor=" + *start, "clrEndColor=" + *end};
    return WithTexts(base, "txtText", literal, ctx.label);
}

Candidates ReadAdvancedColorFade(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string literal = at.skipPast("\rcolorCycle(\"-->").upTo("<!--\",");
    const std::vector<std::string> values = SplitAt(at.upTo(");"), ",");
    if (!at.ok() || values.size() != 4 || (values[3] != "200" && values[3] != "80"))
        return {};
    Candidate base{ctx.anchor};
    base.controls = {Choice("cmbRedMethod", values[0]), Choice("cmbGreenMethod", values[1]),
                     Choice("cmbBlueMethod", values[2]), values[3] == "200" ? "optLight=1" : "optDark=1"};
    return WithTexts(base, "txtText", literal, ctx.label);
}

Candidates ReadWavyText(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string literal = at.skipPast("\rgoText(\"-->").upTo("<!--\",");
    const std::string style = at.upTo(");");
    if (!at.ok())
        return {};
    Candidate base{ctx.anchor};
    base.controls = {Choice("cmbStyle", style)};
    return WithTexts(base, "txtText", literal, ctx.label);
}

Candidates ReadTextScroll(const Context& ctx)
{
    // With the old editor the form stands before the script.
    std::size_t begin = ctx.anchor;
    if (!ctx.wrapped) {
        const std::size_t form = ctx.text.rfind("<form name=\"CaprelloForm", ctx.anchor);
        if (form == std::string_view::npos)
            return {};
        begin = form;
    }
    Cursor at(ctx.text, begin);
    const std::string id = at.skipPast("<form name=\"CaprelloForm").upTo("\">");
    const std::string width = at.skipPast("<input type=\"text\" name=\"scrolltext\" size=").upTo(">");
    const std::string literal = at.skipPast("\rvar text" + id + " = \"").upTo("\";\rvar size" + id + " = ");
    const std::string delay = at.skipPast("\rtextScroll" + id + "(").upTo(");");
    if (!at.ok())
        return {};
    Candidate base{begin};
    base.snippetId = id;
    base.controls = {"txtWidth=" + width};
    AddSpeed(base, delay);
    return WithTexts(base, "txtText", literal, FramedLabel(ctx.label, "[Text Scroll: '", "']"));
}

Candidates ReadStatusText(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string literal = at.skipPast("\rvar text = \"").upTo("\";\rvar size = 100;");
    const std::string delay = at.skipPast("\rscroll(").upTo(");");
    if (!at.ok())
        return {};
    Candidate base{ctx.anchor};
    AddSpeed(base, delay);
    return WithTexts(base, "txtText", literal, FramedLabel(ctx.label, "[Status Text: '", "']"));
}

Candidates ReadClock(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string id = at.skipPast("function updateClock").upTo("(clockType)");
    const std::string type = at.skipPast("\rupdateClock" + id + "(").upTo(");");
    if (!at.ok())
        return {};
    Candidate c{ctx.anchor};
    c.snippetId = id;
    c.controls = {Choice("cmbFormat", type)};
    return {c};
}

// Current Date and Current Time: a format number and a one-character separator.
Candidates ReadFormatAndSeparator(const Context& ctx, std::string_view call)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string format = at.skipPast(call).upTo(",\"");
    const std::string separator = at.upTo("\");");
    if (!at.ok())
        return {};
    Candidate c{ctx.anchor};
    c.controls = {Choice("cmbFormat", format), "txtSeparator=" + UnescapeQuotes(separator)};
    return {c};
}

Candidates ReadCurrentDate(const Context& ctx)
{
    return ReadFormatAndSeparator(ctx, "\rwriteDate(");
}

Candidates ReadCurrentTime(const Context& ctx)
{
    return ReadFormatAndSeparator(ctx, "\rwriteTime(");
}

Candidates ReadDocumentInfo(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::vector<std::string> flags = SplitAt(at.skipPast("\rdisplayInfo(").upTo(");"), ",");
    if (!at.ok() || flags.size() != 5)
        return {};
    static const char* const rows[] = {"Last Modified", "Document URL", "Referrer", "Document Title"};
    std::string checked;
    for (std::size_t k = 0; k < 4; ++k) {
        if (flags[k] == "1")
            checked += (checked.empty() ? "" : ",") + std::string(rows[k]);
        else if (flags[k] != "0")
            return {};
    }
    static const char* const methods[] = {"optOrderedList", "optUnorderedList", "optBRSep", "optPSep"};
    const std::optional<int> method = Number(flags[4]);
    if (!method || *method < 0 || *method > 3)
        return {};
    Candidate c{ctx.anchor};
    c.controls = {"InfoList=" + checked, std::string(methods[*method]) + "=1"};
    return {c};
}

Candidates ReadBrowserRedirect(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::vector<std::string> urls = SplitAt(at.skipPast("\rbrowserJump(\"").upTo("\");"), "\",\"");
    if (!at.ok() || urls.size() != 6)
        return {};
    static const char* const rows[] = {"N2", "N3", "N4", "I3", "I4", "I5"};
    Candidate c{ctx.anchor};
    for (std::size_t k = 0; k < 6; ++k)
        if (urls[k] != "**")
            AddUrl(c, std::string("cmbProtocol") + rows[k], std::string("txtURL") + rows[k], urls[k]);
    return {c};
}

Candidates ReadJavaScriptRedirect(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string url = at.skipPast("\rwindow.location = \"").upTo("\"\r// -->");
    if (!at.ok())
        return {};
    Candidate c{ctx.anchor};
    AddUrl(c, "cmbProtocol", "txtURL", url);
    return {c};
}

Candidates ReadNavigateBackForward(const Context& ctx)
{
    struct Direction {
        const char* name;
        std::string_view go;   // the history step
    };
    Candidate base{ctx.anchor};
    for (const Direction& d : {Direction{"Back", "-1"}, Direction{"Forward", "1"}}) {
        Cursor at(ctx.text, ctx.anchor);
        const std::string caption =
            at.skipPast("onClick=\"history.go(" + std::string(d.go) + ");\" value=\"").upTo("\">');");
        const std::string image =
            at.skipPast("<a href=\"javascript:history.go(" + std::string(d.go) + ");\"><img src=")
                .upTo(" border=0 vspace=0 hspace=0></a>');");
        if (!at.ok())
            return {};
        const std::string name = d.name;
        if (caption.empty()) {
            if (!image.empty())
                AddUrl(base, "cmbProtocol" + name, "txtImageURL" + name, image);
        } else {
            base.controls.push_back("optButton" + name + "=1");
            if (!image.empty())
                base.controls.push_back("txtImageURL" + name + "=" + image);
            base.controls.push_back("txtCaption" + name + "=" + UnescapeQuotes(caption, '\''));
        }
    }
    Candidate both = base, backOnly = base, forwardOnly = base;
    backOnly.controls.push_back("chkForward=0");
    forwardOnly.controls.push_back("chkBack=0");
    if (ctx.wrapped) {
        if (ctx.anchor >= 3 && ctx.text.substr(ctx.anchor - 3, 3) == "<p>") {
            both.begin = ctx.anchor - 3;
            return {both};
        }
        if (ctx.label == "[Navigate Back]")
            return {backOnly};
        if (ctx.label == "[Navigate Forward]")
            return {forwardOnly};
        return {};
    }
    if (StartsWithAt(ctx.text, ctx.anchor, std::string(kOldNavigate) + "Back\""))
        return {both, backOnly};
    return {forwardOnly};
}

Candidates ReadPopUpWindow(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string id = at.skipPast("\rfunction open_wCaprelloWindow").upTo("()\r{\r");
    const std::string url = at.skipPast(" = window.open(\"").upTo("\",\"CaprelloWindow" + id + "\",\"");
    Candidate c{ctx.anchor};
    c.snippetId = id;
    AddUrl(c, "cmbProtocol", "txtURL", url, true);
    static const std::pair<const char*, const char*> flags[] = {
        {"toolbar=", "chkToolbar"},   {",location=", "chkLocation"},     {",directories=", "chkDirectoryButtons"},
        {",status=", "chkStatusBar"}, {",menubar=", "chkMenuBar"},       {",scrollbars=", "chkScrollBars"},
        {",resizable=", "chkResizable"},
    };
    for (auto [feature, control] : flags) {
        if (!at.accept(feature))
            return {};
        if (at.accept("1"))
            c.controls.push_back(std::string(control) + "=1");
        else if (!at.accept("0"))
            return {};
    }
    if (!at.accept(",width="))
        return {};
    c.controls.push_back("txtWidth=" + at.upTo(",height="));
    c.controls.push_back("txtHeight=" + at.upTo(",top="));
    c.controls.push_back("txtTop=" + at.upTo(",left="));
    c.controls.push_back("txtLeft=" + at.upTo("\");\r}\r// -->\r"));
    if (!at.ok())
        return {};
    // What follows the script: an image link, a button, or the call when the page loads.
    if (!at.accept("</script>")) {
        c.controls.push_back("optOnLoad=1");
        return {c};
    }
    if (ctx.wrapped)
        at.accept(kEndSpan);
    if (at.accept("<a href=\"javascript:open_wCaprelloWindow" + id + "()\"><img src=\"")) {
        AddUrl(c, "cmbProtocolImage", "txtImageURL", at.upTo("\" border=\"0\"></a>"));
    } else {
        at.accept("<form>");
        if (!at.accept("<input type=\"button\" value=\""))
            return {};
        c.controls.push_back("optButton=1");
        c.controls.push_back("txtCaption=" + at.upTo("\" onClick=\"open_wCaprelloWindow"));
        // With the old editor the button's form encloses the script.
        if (!ctx.wrapped && ctx.anchor >= 6 && ctx.text.substr(ctx.anchor - 6, 6) == "<form>")
            c.begin = ctx.anchor - 6;
    }
    if (!at.ok())
        return {};
    return {c};
}

// The target frame as typed, from the script that names the window.
std::optional<std::string> TargetFrame(std::string_view expression)
{
    if (expression == "window")
        return "";
    for (std::string_view special : {"_blank", "_parent", "_top", "_self"})
        if (TargetExpression(special) == expression)
            return std::string(special);
    constexpr std::string_view open = "parent.frames['", close = "']";
    if (expression.size() > open.size() + close.size() && expression.substr(0, open.size()) == open &&
        expression.substr(expression.size() - close.size()) == close)
        return std::string(expression.substr(open.size(), expression.size() - open.size() - close.size()));
    return std::nullopt;
}

Candidates ReadJumpList(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string id = at.skipPast("<FORM NAME=\"CaprelloJumpListForm").upTo("\"");
    Candidate c{ctx.anchor};
    c.snippetId = id;
    std::string target;
    const std::string listCall = "jump(this.form.jumpTo.options[this.form.jumpTo.selectedIndex].value,";
    const bool onChange = at.accept("><SELECT onChange=\"" + listCall);
    if (onChange) {
        target = at.upTo(")\"  NAME=\"jumpTo\">\r");
        if (at.accept("<option selected value=\"\">") || at.accept("<option selected>")) {
            c.controls.push_back("optOnClick=1");
            c.controls.push_back("txtListHeader=" + at.upTo("</option>\r"));
        } else {
            return {};
        }
    } else if (!at.accept(">\r<SELECT NAME=\"jumpTo\">\r")) {
        return {};
    }
    while (at.ok() && at.accept("<OPTION VALUE=\"")) {
        std::string url = at.upTo("\">");
        std::string name = at.upTo("\r");
        c.rows.emplace_back(std::move(name), std::move(url));
    }
    if (!at.accept("</SELECT>"))
        return {};
    if (!onChange) {
        if (at.accept("\r<INPUT TYPE=\"button\" onClick=\"" + listCall)) {
            target = at.upTo(")\" VALUE=\"");
            c.controls.push_back("optButton=1");
            c.controls.push_back("txtCaption=" + at.upTo("\">\r</FORM>"));
        } else {
            const std::string form = "document.CaprelloJumpListForm" + id;
            at.skipPast("\r<a href = \"javascript:jump(" + form + ".jumpTo.options[" + form +
                        ".jumpTo.selectedIndex].value,");
            target = at.upTo(")\">\r<img src=\"");
            AddUrl(c, "cmbProtocolImage", "txtImageURL", at.upTo("\" border=\"0\"></a>\r</FORM>"));
        }
    }
    const std::optional<std::string> frame = TargetFrame(target);
    if (!at.ok() || !frame)
        return {};
    if (!frame->empty())
        c.controls.insert(c.controls.begin(), "cmbTargetFrame=" + *frame);
    return {c};
}

// Which wizard wrote a script, by a line only its snippet has.
struct Reader {
    std::string_view word;
    std::string_view name;   // the wizard's name, for messages
    std::string_view mark;
    Candidates (*read)(const Context&);
};

const Reader kReaders[] = {
    {"COLORFADE", "Color Fade", "\rfunction wussCycle(", &ReadColorFade},
    {"ADVANCEDCOLORFADE", "Advanced Color Fade", "\rfunction colorCycle(", &ReadAdvancedColorFade},
    {"WAVYTEXT", "Wavy Text", "\rfunction getNextSize(", &ReadWavyText},
    {"TEXTSCROLL", "Text Scroll", "\rfunction textScroll", &ReadTextScroll},
    {"STATUSTEXT", "Status Text", "\rfunction scroll(speed)", &ReadStatusText},
    {"CLOCK", "Clock", "\rfunction updateClock", &ReadClock},
    {"CURRENTDATE", "Current Date", "\rfunction writeDate(", &ReadCurrentDate},
    {"CURRENTTIME", "Current Time", "\rfunction writeTime(", &ReadCurrentTime},
    {"DOCUMENTINFO", "Document Info", "\rfunction displayInfo(", &ReadDocumentInfo},
    {"BROWSERREDIRECT", "Browser Redirect", "\rfunction browserJump(", &ReadBrowserRedirect},
    {"JAVASCRIPTREDIRECT", "JavaScript Redirect", "\rwindow.location = \"", &ReadJavaScriptRedirect},
    {"NAVIGATEBACKFORWARD", "Navigate Back/Forward", "\rfunction outBack(", &ReadNavigateBackForward},
    {"FLOATINGWINDOW", "Pop-Up Window", "\rfunction open_wCaprelloWindow", &ReadPopUpWindow},
    {"JUMPLIST", "Jump List", "\rfunction jump(aHref,targetFrame)", &ReadJumpList},
    {"LASTMODIFIED", "Last Modified", "\rdocument.write(document.lastModified);\r", &ReadLastModified},
};

const Reader& ReaderOf(std::string_view word)
{
    return *std::find_if(std::begin(kReaders), std::end(kReaders), [&](const Reader& r) { return r.word == word; });
}

const Reader* Identify(std::string_view script)
{
    for (const Reader& reader : kReaders)
        if (script.find(reader.mark) != std::string_view::npos)
            return &reader;
    return nullptr;
}

std::vector<std::string> Arguments(std::string_view word, const Candidate& c, bool oldEditor)
{
    std::vector<std::string> args{std::string(word)};
    if (c.snippetId) {
        args.push_back("--snippet-id");
        args.push_back(*c.snippetId);
    }
    if (oldEditor)
        args.push_back("--old-editor");
    for (const auto& [name, url] : c.rows) {
        args.push_back("--row");
        args.push_back(name);
        args.push_back(url);
    }
    args.insert(args.end(), c.controls.begin(), c.controls.end());
    return args;
}

// The next place where a snippet may begin, at or after pos.
struct Anchor {
    std::size_t pos = std::string_view::npos;
    enum class Kind { Wrapped, OldNavigate, OldScript } kind = Kind::Wrapped;
};

// Finds the anchors in one pass each, keeping the next occurrence of every kind.
class AnchorScanner {
public:
    explicit AnchorScanner(std::string_view text) : text_(text) {}

    Anchor next(std::size_t pos)
    {
        Anchor best;
        static constexpr std::pair<std::string_view, Anchor::Kind> kinds[] = {
            {kStartSpan, Anchor::Kind::Wrapped},
            {kOldNavigate, Anchor::Kind::OldNavigate},
            {kOldScript, Anchor::Kind::OldScript},
        };
        for (std::size_t k = 0; k < 3; ++k) {
            if (cached_[k] < pos || !valid_[k]) {
                const void* hit = memmem(text_.data() + pos, text_.size() - pos, kinds[k].first.data(),
                                         kinds[k].first.size());
                cached_[k] = hit ? static_cast<const char*>(hit) - text_.data() : std::string_view::npos;
                valid_[k] = true;
            }
            if (cached_[k] < best.pos)
                best = {cached_[k], kinds[k].second};
        }
        return best;
    }

private:
    std::string_view text_;
    std::size_t cached_[3] = {0, 0, 0};
    bool valid_[3] = {false, false, false};
};

} // namespace

std::string EscapeScriptText(std::string_view text)
{
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '"')
            escaped += "\\\"";
        else if (c == '\r') {
            escaped += "\\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n')
            escaped += "\\n";
        else if (c == '/' && i > 0 && text[i - 1] == '<')
            escaped += "\\/";
        else
            escaped += c;
    }
    return escaped;
}

int SliderValueForDelay(int delay)
{
    int best = 0;
    for (int value = 0; value <= 100; ++value) {
        const int distance = std::abs(SpeedDelay(value) - delay);
        if (distance == 0)
            return value;
        if (distance < std::abs(SpeedDelay(best) - delay))
            best = value;
    }
    return best;
}

namespace {

ReadResult ReadCrSnippets(std::string_view text)
{
    ReadResult result;
    AnchorScanner scanner(text);
    std::size_t pos = 0;
    std::size_t lineCountedTo = 0, line = 1;
    auto lineOf = [&](std::size_t at) {
        if (at > lineCountedTo) {
            line += std::count(text.begin() + lineCountedTo, text.begin() + at, '\n');
            lineCountedTo = at;
        }
        return line;
    };

    for (;;) {
        const Anchor anchor = scanner.next(pos);
        if (anchor.pos == std::string_view::npos)
            break;
        const bool wrapped = anchor.kind == Anchor::Kind::Wrapped;

        Context ctx{text, anchor.pos, wrapped, std::nullopt};
        std::size_t skipEnd;
        if (wrapped) {
            Cursor label(text, anchor.pos + kStartSpan.size());
            ctx.label = label.upTo("\" -->");
            if (!label.ok())
                ctx.label.reset();
            // Without its end comment, the wrapped script still belongs to it.
            std::size_t close = text.find(kEndSpan, anchor.pos);
            if (close != std::string_view::npos)
                skipEnd = close + kEndSpan.size();
            else if ((close = text.find(kScriptEnd, anchor.pos)) != std::string_view::npos)
                skipEnd = close + kScriptEnd.size();
            else
                skipEnd = anchor.pos + kStartSpan.size();
        } else {
            const std::size_t close = text.find(kScriptEnd, anchor.pos);
            skipEnd = close == std::string_view::npos ? text.size() : close + kScriptEnd.size();
        }
        // The mark of the wizard stands before any text the author typed, and after the label.
        const std::size_t scriptStart =
            ctx.label ? anchor.pos + kStartSpan.size() + ctx.label->size() : anchor.pos;
        const std::size_t scriptEnd = std::min(text.find(kScriptEnd, scriptStart), text.size());
        const Reader* reader = anchor.kind == Anchor::Kind::OldNavigate
                                   ? &ReaderOf("NAVIGATEBACKFORWARD")
                                   : Identify(text.substr(scriptStart, scriptEnd - scriptStart));
        if (!reader) {
            if (wrapped)
                result.skipped.push_back({anchor.pos, skipEnd, lineOf(anchor.pos), "no wizard makes this snippet"});
            pos = wrapped ? skipEnd : anchor.pos + 1;
            continue;
        }

        // A reading that gives the snippet as it stands wins over one that needs respelling.
        bool read = false;
        const Candidates candidates = reader->read(ctx);
        for (bool respell : {false, true}) {
            for (const Candidate& candidate : candidates) {
                if (read || candidate.begin < pos || (candidate.snippetId && !IsSnippetId(*candidate.snippetId)))
                    continue;
                if (respell && candidate.extra.empty())
                    continue;
                std::vector<std::string> args = Arguments(reader->word, candidate, !wrapped);
                Outcome outcome = GenerateFromArguments(args);
                if (!outcome.ok())
                    continue;
                const std::optional<std::size_t> end =
                    MatchAt(outcome.snippet, text, candidate.begin, respell ? candidate.extra : std::vector<Spelling>());
                if (!end)
                    continue;
                result.found.push_back({std::string(reader->word), std::move(args), candidate.begin, *end,
                                        lineOf(candidate.begin), std::move(outcome.snippet)});
                pos = *end;
                read = true;
            }
        }
        if (!read) {
            result.skipped.push_back({anchor.pos, skipEnd, lineOf(anchor.pos),
                                      "a " + std::string(reader->name) + " snippet that fits none of its forms"});
            pos = std::max(skipEnd, anchor.pos + 1);
        }
    }
    return result;
}


// The text with every line break (CR LF, LF) written as one CR, and the places in the
// result where a CR LF stood, to map positions back.
struct CrView {
    std::string text;
    std::vector<std::size_t> joined;   // positions (in text) of CRs that were CR LF

    std::size_t original(std::size_t at) const
    {
        return at + (std::lower_bound(joined.begin(), joined.end(), at) - joined.begin());
    }
};

CrView LinesAsCr(std::string_view text)
{
    CrView view;
    view.text.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            view.joined.push_back(view.text.size());
            view.text += '\r';
            ++i;
        } else {
            view.text += text[i] == '\n' ? '\r' : text[i];
        }
    }
    return view;
}

bool Overlaps(std::size_t begin, std::size_t end, const std::vector<FoundSnippet>& found)
{
    for (const FoundSnippet& f : found)
        if (begin < f.end && f.begin < end)
            return true;
    return false;
}

} // namespace

ReadResult ReadSnippets(std::string_view text)
{
    ReadResult result = ReadCrSnippets(text);
    // Snippets that reached the page through an editor that stores its own line breaks.
    if (text.find("<script language=\"JavaScript\">\n") == std::string_view::npos &&
        text.find("<script language=\"JavaScript\">\r\n") == std::string_view::npos)
        return result;
    const CrView view = LinesAsCr(text);
    ReadResult other = ReadCrSnippets(view.text);
    for (FoundSnippet& found : other.found) {
        found.begin = view.original(found.begin);
        found.end = view.original(found.end);
        found.line = 1 + std::count(text.begin(), text.begin() + found.begin, '\n');
        if (Overlaps(found.begin, found.end, result.found))
            continue;
        const std::size_t lineBreak = text.find_first_of("\r\n", text.find("<script", found.begin));
        const std::string_view style = text.compare(lineBreak, 2, "\r\n") == 0 ? "\r\n" : "\n";
        std::string current;
        for (char c : found.current)
            current += c == CR ? std::string(style) : std::string(1, c);
        found.current = std::move(current);
        result.found.push_back(std::move(found));
    }
    std::vector<SkippedSnippet> skipped;
    for (std::vector<SkippedSnippet>* list : {&result.skipped, &other.skipped}) {
        for (SkippedSnippet& entry : *list) {
            if (list == &other.skipped) {
                entry.begin = view.original(entry.begin);
                entry.end = view.original(entry.end);
                entry.line = 1 + std::count(text.begin(), text.begin() + entry.begin, '\n');
            }
            const bool known = std::any_of(skipped.begin(), skipped.end(),
                                           [&](const SkippedSnippet& s) { return s.begin == entry.begin; });
            if (!known && !Overlaps(entry.begin, entry.end, result.found))
                skipped.push_back(entry);
        }
    }
    auto byBegin = [](const auto& a, const auto& b) { return a.begin < b.begin; };
    std::sort(result.found.begin(), result.found.end(), byBegin);
    std::sort(skipped.begin(), skipped.end(), byBegin);
    result.skipped = std::move(skipped);
    return result;
}

} // namespace caprello
