#include "services/Text.h"

#include <array>
#include <charconv>
#include <utility>

namespace caprello {

std::string_view TrimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<int> WholeNumber(std::string_view text)
{
    int number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || ptr != end)
        return std::nullopt;
    return number;
}

namespace {

constexpr std::string_view kLineSeparator = "\xE2\x80\xA8", kParagraphSeparator = "\xE2\x80\xA9";

bool At(std::string_view text, std::size_t pos, std::string_view piece)
{
    return pos <= text.size() && text.substr(pos, piece.size()) == piece;
}

// The references the HTML escapings write, and the & that begins one as typed.
constexpr std::array<std::string_view, 4> kReferences = {"&quot;", "&lt;", "&#13;", "&#10;"};

// True when the & at pos, followed by any number of "amp;", makes one of the references.
bool BeginsReference(std::string_view text, std::size_t pos)
{
    std::size_t p = pos + 1;
    while (At(text, p, "amp;"))
        p += 4;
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

void AppendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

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
        if (c != '\\' || i + 1 == literal.size()) {
            typed += c;
            continue;
        }
        const char next = literal[i + 1];
        std::optional<unsigned> code;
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
        if (html.size() < 2 || html.front() != '"' || html.back() != '"')
            return FromHtmlText(html, false);
        html = html.substr(1, html.size() - 2);
    }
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
    for (char c : typed)
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        default: out += c;
        }
    return out;
}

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
