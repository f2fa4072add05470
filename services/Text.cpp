/*
 * Reads, escapes, unescapes and splits UTF-8 text held in string views. Most escapings come in
 * pairs: a writer walks the typed text once and replaces the characters its target would misread,
 * and a reader walks the result once and undoes those replacements, so the two must change
 * together. The HTML writers and their reader share one reference table and one test for an
 * ampersand, which keeps a typed reference apart from a written one. The last part decodes code
 * points, looks up their break class and runs a small state machine that decides where one visible
 * character ends. Nothing here keeps state between calls.
 */
#include "services/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace caprello {

std::string_view TrimSpaces(std::string_view text)
{
    // For "  ab " the first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 = 2. The
    // result is a view into the caller's characters, which must outlive it.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<int> WholeNumber(std::string_view text)
{
    int number = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail here. It stops at
    // the first character it cannot use, which is why ptr must also have reached the end: "12a"
    // parses as 12 but leaves the a over.
    auto [ptr, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || ptr != end)
        return std::nullopt;
    return number;
}

namespace {

constexpr std::string_view kLineSeparator = "\xE2\x80\xA8", kParagraphSeparator = "\xE2\x80\xA9";

// The position may equal the size, where substr gives an empty view; beyond it substr would throw.
// A tail shorter than the piece simply compares unequal, so callers need no length check of their
// own.
bool At(std::string_view text, std::size_t pos, std::string_view piece)
{
    return pos <= text.size() && text.substr(pos, piece.size()) == piece;
}

// The references the HTML escapings write, and the & that begins one as typed.
constexpr std::array<std::string_view, 4> kReferences = {"&quot;", "&lt;", "&#13;", "&#10;"};

// True when the & at pos, followed by any number of "amp;", makes one of the references.
bool BeginsReference(std::string_view text, std::size_t pos)
{
    // Skipping the repeated "amp;" lets text that already looks escaped be escaped once more.
    // Typed "&amp;lt;" is written as "&amp;amp;lt;", and the reader takes one level off again.
    // Without the loop it would come back as "&lt;".
    std::size_t p = pos + 1;
    while (At(text, p, "amp;"))
        p += 4;
    // The table entries start with the ampersand, which is already behind p, so the comparison
    // drops their first character.
    for (std::string_view reference : kReferences)
        if (At(text, p, reference.substr(1)))
            return true;
    return false;
}

bool Letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The number of count hex digits at pos, or nothing.
std::optional<unsigned> HexNumber(std::string_view text, std::size_t pos, std::size_t count)
{
    if (pos + count > text.size())
        return std::nullopt;
    unsigned value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const int digit = HexDigit(text[pos + k]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

} // namespace

// The lead byte carries the top bits and each following byte six more: 0x20AC becomes E2 82 AC.
// The code is not checked here, so callers must rule out surrogates and values above 0x10FFFF
// first.
void AppendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string JsStringText(std::string_view typed, char quote)
{
    std::string out;
    out.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\\' || c == quote) {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (At(typed, i, kLineSeparator)) {
            out += "\\u2028";
            // The separator is three bytes long; two are skipped here and the loop's own step
            // takes the third.
            i += 2;
        } else if (At(typed, i, kParagraphSeparator)) {
            out += "\\u2029";
            i += 2;
        } else if (c == '<' && At(typed, i + 1, "/")) {
            out += "<\\/";
            ++i;
        } else if (c == '<' && At(typed, i + 1, "!--")) {
            out += "\\x3C";
        } else if (c == '>' && i >= 2 && typed.substr(i - 2, 2) == "--") {
            out += "\\x3E";
        } else {
            out += c;
        }
    }
    return out;
}

std::string FromJsStringText(std::string_view literal)
{
    std::string typed;
    typed.reserve(literal.size());
    for (std::size_t i = 0; i < literal.size(); ++i) {
        const char c = literal[i];
        // A backslash at the very end has nothing to escape and is kept, which also guarantees
        // that literal[i + 1] exists below.
        if (c != '\\' || i + 1 == literal.size()) {
            typed += c;
            continue;
        }
        const char next = literal[i + 1];
        std::optional<unsigned> code;
        // The number is read inside the condition, so an x without two hex digits falls through to
        // the last branch and keeps its backslash. The value is a code point, not a byte: \xE9 is
        // appended as the two bytes C3 A9.
        if (next == 'x' && (code = HexNumber(literal, i + 2, 2))) {
            AppendUtf8(typed, *code);
            i += 3;
        } else if (next == 'u' && (code = HexNumber(literal, i + 2, 4)) && (*code < 0xD800 || *code > 0xDFFF)) {
            AppendUtf8(typed, *code);
            i += 5;
        } else if (next == 'r' || next == 'n') {
            typed += next == 'r' ? '\r' : '\n';
            ++i;
        } else if (next == '\\' || next == '\'' || next == '"' || next == '/') {
            typed += next;
            ++i;
        } else {
            typed += c; // a backslash the snippet's writer did not escape
        }
    }
    return typed;
}

std::string HtmlAttributeText(std::string_view typed)
{
    std::string out;
    out.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '"')
            out += "&quot;";
        else if (c == '&' && BeginsReference(typed, i))
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string HtmlUnquotedAttributeText(std::string_view typed)
{
    // Whether quotes are needed is settled before the loop, because it decides how a quote inside
    // is written: a"b stays as it is, while a "b gets &quot; and surrounding quotes. An empty
    // value gets no quotes.
    const bool quoted = typed.find_first_of(" \t\n\f\r>") != std::string_view::npos ||
                        (!typed.empty() && (typed[0] == '"' || typed[0] == '\''));
    std::string out;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '&' && BeginsReference(typed, i))
            out += "&amp;";
        else if (c == '"' && quoted)
            out += "&quot;";
        else
            out += c;
    }
    return quoted ? '"' + out + '"' : out;
}

std::string HtmlText(std::string_view typed, std::string_view following)
{
    std::string out;
    out.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        // At the end of the value the next character comes from the text that will follow it. If
        // there is none, a blank stands in, so a final < is left unescaped.
        const char next = i + 1 < typed.size() ? typed[i + 1] : (following.empty() ? ' ' : following[0]);
        if (c == '<' && (Letter(next) || next == '/' || next == '!' || next == '?'))
            out += "&lt;";
        else if (c == '\r')
            out += "&#13;";
        else if (c == '\n')
            out += "&#10;";
        else if (c == '&' && BeginsReference(typed, i))
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string FromHtmlText(std::string_view html, bool unquoted)
{
    if (unquoted) {
        // The writer puts a value that begins with a quote into quotes, so an unquoted one never
        // starts with one. Quotes at both ends therefore mark its wrapping; the size check keeps a
        // lone quote from counting as both ends.
        if (html.size() < 2 || html.front() != '"' || html.back() != '"')
            return FromHtmlText(html, false);
        html = html.substr(1, html.size() - 2);
    }
    // Entry k is the character for kReferences[k], so both tables must keep the same order and
    // length.
    static constexpr std::array<char, 4> kTyped = {'"', '<', '\r', '\n'};
    std::string typed;
    typed.reserve(html.size());
    for (std::size_t i = 0; i < html.size(); ++i) {
        bool replaced = false;
        if (html[i] == '&') {
            for (std::size_t k = 0; k < kReferences.size() && !replaced; ++k) {
                if (At(html, i, kReferences[k])) {
                    typed += kTyped[k];
                    i += kReferences[k].size() - 1;
                    replaced = true;
                }
            }
            // An &amp; is undone only where the writer would have made it, in front of a
            // reference. Elsewhere, as in "a&amp;b", it was typed that way and is kept.
            if (!replaced && At(html, i, "&amp;") && BeginsReference(html, i)) {
                typed += '&';
                i += 4;
                replaced = true;
            }
        }
        if (!replaced)
            typed += html[i];
    }
    return typed;
}

std::string JavaScriptUrlText(std::string_view script)
{
    std::string out;
    for (char c : script)
        if (c == '%')
            out += "%25";
        else
            out += c;
    return out;
}

std::string FromJavaScriptUrlText(std::string_view url)
{
    std::string script;
    for (std::size_t i = 0; i < url.size(); ++i) {
        // The percent sign is copied first and the 25 after it skipped, so "%2525" gives "%25" and
        // other sequences such as "%20" pass unchanged.
        script += url[i];
        if (At(url, i, "%25"))
            i += 2;
    }
    return script;
}

std::string FromQuoteEscaped(std::string_view escaped, char quote)
{
    std::string typed;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // Dropping the backslash is enough, as the next turn copies the quote. A backslash before
        // any other character stays.
        if (escaped[i] == '\\' && i + 1 < escaped.size() && escaped[i + 1] == quote)
            continue;
        typed += escaped[i];
    }
    return typed;
}

namespace {

std::string Markup(std::string_view typed, bool attribute)
{
    std::string out;
    out.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i)
        switch (const char c = typed[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        case '\r':
            // The CR of a CR LF pair steps onto the LF, so the pair gives one reference instead of
            // two.
            if (i + 1 < typed.size() && typed[i + 1] == '\n')
                ++i;
            [[fallthrough]];
        case '\n': out += "&#10;"; break;
        default: out += c;
        }
    return out;
}

} // namespace

std::string MarkupText(std::string_view typed)
{
    return Markup(typed, false);
}

std::string MarkupAttributeText(std::string_view typed)
{
    return Markup(typed, true);
}

std::string FromMarkupText(std::string_view markup)
{
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string typed;
    typed.reserve(markup.size());
    // The loop has no step of its own: each path moves i past what it consumed. Decoded output is
    // never read again, so "&amp;lt;" gives "&lt;" and not "<".
    for (std::size_t i = 0; i < markup.size();) {
        if (markup[i] != '&') {
            typed += markup[i++];
            continue;
        }
        bool done = false;
        for (const auto& [name, c] : kNamed)
            if (markup.substr(i, name.size()) == name) {
                typed += c;
                i += name.size();
                done = true;
                break;
            }
        if (!done && markup.substr(i, 2) == "&#") {
            const bool hex = i + 2 < markup.size() && (markup[i + 2] == 'x' || markup[i + 2] == 'X');
            std::size_t j = i + (hex ? 3 : 2);
            unsigned long code = 0;
            const std::size_t first = j;
            // Eight digits at most keep the value within 32 bits even in hexadecimal. A longer
            // number stops before its semicolon, fails the test below and is kept as text.
            for (; j < markup.size() && j - first < 8; ++j) {
                const char c = markup[j];
                int digit = -1;
                if (c >= '0' && c <= '9')
                    digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    digit = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    digit = c - 'A' + 10;
                if (digit < 0)
                    break;
                code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
            }
            // For "&#x41;" the digits give 65 and j rests on the semicolon, so A is appended. A
            // reference without digits or semicolon, or one for zero, a surrogate or a value
            // beyond Unicode, is left as written.
            if (j > first && j < markup.size() && markup[j] == ';' && code > 0 && code <= 0x10FFFF &&
                (code < 0xD800 || code > 0xDFFF)) {
                AppendUtf8(typed, code);
                i = j + 1;
                done = true;
            }
        }
        if (!done)
            typed += markup[i++];
    }
    return typed;
}

} // namespace caprello

namespace caprello {

namespace {

// The classes of code points that the rules of extended grapheme clusters look at.
enum class GB : unsigned char {
    Other,
    CR,
    LF,
    Control,
    Extend,         // Extend, and not part of an Indic conjunct
    ExtendConjunct, // Extend that may stand inside an Indic conjunct
    Linker,         // an Indic virama that joins two consonants (Extend too)
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    Pictographic, // Extended_Pictographic
    Consonant,    // a consonant that an Indic conjunct joins
};

// Both ends belong to the range. The lookup needs the table sorted by first and free of overlaps.
struct BreakRange {
    char32_t first;
    char32_t last;
    GB kind;
};

constexpr BreakRange kBreakRanges[] = {
#include "GraphemeBreaks.inc"
};

GB BreakClass(char32_t c)
{
    // Hangul syllables are computed rather than looked up. They come in blocks of 28, of which the
    // first has no final consonant: 0xAC00 is LV, 0xAC01 to 0xAC1B are LVT.
    if (c >= 0xAC00 && c <= 0xD7A3)
        return (c - 0xAC00) % 28 == 0 ? GB::LV : GB::LVT;
    const auto* end = std::end(kBreakRanges);
    // upper_bound finds the first range that starts after c, so the one before it is the only
    // candidate. c may still lie in the gap behind that range, hence the check against last.
    const auto* at = std::upper_bound(std::begin(kBreakRanges), end, c,
                                      [](char32_t value, const BreakRange& range) { return value < range.first; });
    if (at == std::begin(kBreakRanges))
        return GB::Other;
    --at;
    return c <= at->last ? at->kind : GB::Other;
}

// The code point that begins at `at` and the number of its bytes; a byte that begins no
// valid sequence is one code point of one byte (with a class of its own: Other).
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // C0, C1 and F5 upwards are left out because they could start only overlong forms or values
    // above 0x10FFFF.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 1)
        return {lead, 1};
    if (length == 0 || at + length > text.size())
        return {0xFFFD, 1};
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. E2 82 AC runs through 0x2 and 0x82 to 0x20AC.
    char32_t c = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        // A broken sequence uses up one byte, so the caller tries again at the next, which may
        // begin a valid character.
        if ((byte(at + i) & 0xC0) != 0x80)
            return {0xFFFD, 1};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // The smallest code that needs each length, indexed by length; anything below it is an
    // overlong form.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0xFFFD, 1};
    return {c, length};
}

// The conjunct rule needs the extending characters split into several kinds, but for joining to
// what stands before they count as one.
bool IsExtend(GB kind)
{
    return kind == GB::Extend || kind == GB::ExtendConjunct || kind == GB::Linker || kind == GB::ZWJ;
}

} // namespace

std::vector<std::string> GraphemeClusters(std::string_view utf8)
{
    std::vector<std::string> clusters;
    GB previous = GB::Control;
    std::size_t begin = 0;
    int regionalIndicators = 0; // in a row, just before
    bool pictographic = false;  // Extended_Pictographic Extend* just before (ZWJ included last)
    bool pictographicZwj = false;
    int conjunct = 0; // 0: none; 1: a consonant, then extends; 2: and a linker among them
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [c, length] = DecodeUtf8(utf8, at);
        const GB kind = BreakClass(c);
        bool join;
        // The rules are tried in order and the first match decides. The breaks around controls
        // must precede the joins below, or an accent after a line feed would attach to it.
        if (at == 0)
            join = false;
        else if (previous == GB::CR && kind == GB::LF)
            join = true;
        else if (previous == GB::CR || previous == GB::LF || previous == GB::Control || kind == GB::CR ||
                 kind == GB::LF || kind == GB::Control)
            join = false;
        else if (previous == GB::L && (kind == GB::L || kind == GB::V || kind == GB::LV || kind == GB::LVT))
            join = true;
        else if ((previous == GB::LV || previous == GB::V) && (kind == GB::V || kind == GB::T))
            join = true;
        else if ((previous == GB::LVT || previous == GB::T) && kind == GB::T)
            join = true;
        else if (IsExtend(kind) || kind == GB::SpacingMark || previous == GB::Prepend)
            join = true;
        else if (conjunct == 2 && kind == GB::Consonant)
            join = true;
        else if (pictographicZwj && kind == GB::Pictographic)
            join = true;
        else
            join = previous == GB::RegionalIndicator && kind == GB::RegionalIndicator && regionalIndicators % 2 == 1;

        // The first code point never joins, but at zero there is no finished cluster to store yet.
        if (!join && at > 0) {
            clusters.emplace_back(utf8.substr(begin, at - begin));
            begin = at;
        }

        regionalIndicators = kind == GB::RegionalIndicator ? regionalIndicators + 1 : 0;
        // This must read pictographic before the next line overwrites it. A joiner then clears
        // pictographic, so a second joiner in a row no longer links two emoji.
        pictographicZwj = pictographic && kind == GB::ZWJ;
        pictographic = kind == GB::Pictographic || (pictographic && IsExtend(kind) && kind != GB::ZWJ);
        // Extends and joiners leave the conjunct state as it is, so a linker still counts when
        // they follow it. Every other kind resets it to 0.
        if (kind == GB::Consonant)
            conjunct = 1;
        else if (conjunct > 0 && kind == GB::Linker)
            conjunct = 2;
        else if (conjunct > 0 && (kind == GB::ExtendConjunct || kind == GB::ZWJ))
            ;
        else
            conjunct = 0;
        previous = kind;
        at += length;
    }
    // The loop stores a cluster when the next one begins, so the last is added here. Empty input
    // gives an empty list.
    if (begin < utf8.size())
        clusters.emplace_back(utf8.substr(begin));
    return clusters;
}

} // namespace caprello
