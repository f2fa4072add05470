// Readers of the text effects: Color Fade, Advanced Color Fade, Wavy Text, Text Scroll
// and Status Text.

#include "generators/AdvancedColorFade.h"
#include "generators/ColorFade.h"
#include "generators/FramedText.h"
#include "generators/StatusText.h"
#include "generators/TextScroll.h"
#include "generators/WavyText.h"
#include "readers/TextCursor.h"
#include "readers/WizardReaders.h"
#include "services/Text.h"

namespace caprello::reading {

namespace {

// Builds "#RRGGBB" from three consecutive decimal entries, starting at first. The caller must make
// sure that first + 2 is a valid index; ReadColorFade does so by insisting on six entries. A
// single entry that is no number, or lies outside 0 to 255, rejects the whole colour.
std::optional<std::string> HexColour(const std::vector<std::string>& channels, std::size_t first)
{
    std::string hex = "#";
    for (std::size_t k = first; k < first + 3; ++k) {
        const std::optional<int> value = WholeNumber(channels[k]);
        if (!value || *value < 0 || *value > 255)
            return std::nullopt;
        static const char digits[] = "0123456789ABCDEF";
        // The high hex digit comes first: 200 gives 200 / 16 = 12, "C", then 200 % 16 = 8, "8", so
        // "C8".
        hex += digits[*value / 16];
        hex += digits[*value % 16];
    }
    return hex;
}

} // namespace

Candidates ReadColorFade(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string literal = at.skipPast("\r" + std::string(kColorFadeCall)).upTo(kFramedTextEnd);
    const std::vector<std::string> channels = SplitAt(at.upTo(");"), ",");
    // A failed search leaves the cursor failed and makes later reads return empty text, so one
    // ok() test after the last read covers the whole chain.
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
    const std::string literal = at.skipPast("\r" + std::string(kAdvancedColorFadeCall)).upTo(kFramedTextEnd);
    const std::vector<std::string> values = SplitAt(at.upTo(");"), ",");
    // The last argument must be exactly 200 or 80, as it decides between optLight and optDark
    // below; other values cannot be expressed by the controls and give no candidate.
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
    const std::string literal = at.skipPast("\r" + std::string(kWavyTextCall)).upTo(kFramedTextEnd);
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
        // The search stays between the floor and the anchor, so a form in text already read is not
        // taken, and rfind picks the form nearest the script.
        const std::string_view before = ctx.text.substr(ctx.floor, ctx.anchor - ctx.floor);
        const std::size_t form = before.rfind("<form name=\"" + std::string(kTextScrollForm));
        if (form == std::string_view::npos)
            return {};
        // The position found is relative to the cut-out piece, so the floor is added to get back
        // to a position in the whole text.
        begin = ctx.floor + form;
    }
    Cursor at(ctx.text, begin);
    const std::string id = at.skipPast("<form name=\"" + std::string(kTextScrollForm)).upTo("\">");
    const std::string width = at.skipPast(kTextScrollBox).upTo(">");
    // The id from the form's name must recur in both variables and in the function call, which
    // ties the form and the script together.
    const std::string literal = at.skipPast("\rvar text" + id + " = \"").upTo("\";\rvar size" + id + " = ");
    const std::string delay = at.skipPast("\r" + std::string(kTextScrollFunction) + id + "(").upTo(");");
    if (!at.ok())
        return {};
    Candidate base{begin};
    base.snippetId = id;
    base.controls = {"txtWidth=" + width};
    AddSpeed(base, delay);
    Candidates list =
        WithTexts(base, "txtText", literal, FramedLabel(ctx.label, kTextScrollLabelStart, kTextScrollLabelEnd));
    // Line breaks were once written into the script's string.
    for (Candidate& c : list) {
        // WithTexts puts the text control in front of the others, so front() is "txtText=...".
        // Cutting at the first "=" keeps any further "=" that belongs to the text.
        const std::string text = c.controls.front().substr(c.controls.front().find('=') + 1);
        const std::string oneLine = ScriptString(TextOnOneLine(text));
        if (oneLine != ScriptString(text)) {
            // Each pair holds the one-line spelling first and a spelling with line breaks second:
            // ScriptString writes a break as \n, while EscapeQuotes leaves it raw.
            c.extra.push_back({oneLine, ScriptString(text)});
            c.extra.push_back({oneLine, EscapeQuotes(text)});
        }
    }
    return list;
}

Candidates ReadStatusText(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string literal = at.skipPast("\rvar text = \"").upTo("\";\rvar size = 100;");
    // Its function was once called scroll, which hid the browser's own.
    Cursor call = at;
    if (!call.skipPast("\r" + std::string(kStatusTextFunction) + "(").ok())
        call = at.skipPast("\rscroll(");
    const std::string delay = call.upTo(");");
    if (!call.ok())
        return {};
    Candidate base{ctx.anchor};
    base.extra.push_back({std::string(kStatusTextFunction), "scroll"});
    AddSpeed(base, delay);
    return WithTexts(base, "txtText", literal, FramedLabel(ctx.label, kStatusTextLabelStart, kStatusTextLabelEnd));
}

} // namespace caprello::reading
