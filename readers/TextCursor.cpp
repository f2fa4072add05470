#include "readers/TextCursor.h"

#include <algorithm>

#include "services/Snippet.h"

namespace caprello::reading {

namespace {

// The text with each line break written as the label writes it; nothing when the label
// does not show this text.
std::optional<std::string> WithLabelLineBreaks(std::string_view text, std::string_view label)
{
    std::string typed;
    std::size_t j = 0;
    for (char c : text) {
        if (c == '"') {
            if (!StartsWithAt(label, j, "&quot;"))
                return std::nullopt;
            j += 6;
            typed += c;
        } else if (c == '>' && StartsWithAt(label, j, "&gt;")) {
            j += 4;
            typed += c;
        } else if (c == '\n' || (c == ' ' && j < label.size() && (label[j] == '\r' || label[j] == '\n'))) {
            // A line break, which a one-line field's script writes as a space.
            const std::size_t length = StartsWithAt(label, j, "\r\n") ? 2 : 1;
            if (j >= label.size() || (label[j] != '\r' && label[j] != '\n'))
                return std::nullopt;
            typed += label.substr(j, length);
            j += length;
        } else {
            if (j >= label.size() || label[j] != c)
                return std::nullopt;
            typed += c;
            ++j;
        }
    }
    if (j != label.size())
        return std::nullopt;
    return typed;
}

} // namespace

// Undoes quote-only escaping: every \" is a ".
std::string UnescapeQuotes(std::string_view text, char quote)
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

// Undoes ScriptString; nothing when the string is not in that form.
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
    const std::optional<std::string> unescaped = UnescapeScriptText(literal);
    if (label && unescaped) {
        // Today's escaping keeps every character but the line breaks, which the label keeps.
        if (std::optional<std::string> typed = WithLabelLineBreaks(*unescaped, *label))
            add(*typed);
    }
    if (label) {
        std::string typed = *label;
        ReplaceAll("&quot;", "\"", typed);
        ReplaceAll("&gt;", ">", typed);
        add(typed);
    }
    if (unescaped)
        add(*unescaped);
    add(UnescapeQuotes(literal));
    return readings;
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

} // namespace caprello::reading
