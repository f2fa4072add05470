/*
 * Parses an element's start tag and finds the reader for an effect. ReadStartTag fills a
 * ModernElement with positions and decoded attributes, on which the lookups of effect and id rest.
 * The element holds only a view of the text, and content cuts its result from that view, so the
 * text must outlive both.
 */
#include "readers/ModernReading.h"

#include "services/Text.h"

namespace caprello::reading {

namespace {

constexpr ModernReader kModernReaders[] = {
#include "ModernReaders.inc"
};

bool NameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

std::optional<std::string> ModernElement::attribute(std::string_view name) const
{
    // The first attribute of a name wins if it is repeated.
    for (const auto& [key, value] : attributes)
        if (key == name)
            return value;
    return std::nullopt;
}

std::string ModernElement::effect() const
{
    return attribute("data-caprello").value_or("");
}

std::string ModernElement::id() const
{
    return attribute("data-caprello-id").value_or("");
}

std::optional<std::string_view> ModernElement::content() const
{
    const std::string end = "</" + tag + ">";
    const std::size_t at = text.find(end, contentBegin);
    if (at == std::string_view::npos)
        return std::nullopt;
    return text.substr(contentBegin, at - contentBegin);
}

std::optional<ModernElement> ReadStartTag(std::string_view text, std::size_t at)
{
    if (at >= text.size() || text[at] != '<')
        return std::nullopt;
    ModernElement element;
    element.text = text;
    element.begin = at;
    std::size_t i = at + 1;
    while (i < text.size() && NameCharacter(text[i]))
        element.tag += text[i++];
    if (element.tag.empty())
        return std::nullopt;
    while (i < text.size()) {
        if (text[i] == '>') {
            element.contentBegin = i + 1;
            return element;
        }
        // Exactly one blank must stand before each attribute, so a second blank, a line break or a
        // blank before the > gives none.
        if (text[i] != ' ')
            return std::nullopt;
        ++i;
        std::string name;
        while (i < text.size() && NameCharacter(text[i]))
            name += text[i++];
        if (name.empty() || text.substr(i, 2) != "=\"")
            return std::nullopt;
        i += 2;
        const std::size_t close = text.find('"', i);
        if (close == std::string_view::npos)
            return std::nullopt;
        // The value is cut at the next double quote before its references are decoded, so a quote
        // written as a reference does not end it.
        element.attributes.emplace_back(std::move(name), FromMarkupText(text.substr(i, close - i)));
        i = close + 1;
    }
    // The text ended before the tag's closing >.
    return std::nullopt;
}

const ModernReader* ModernReaderOf(std::string_view effect)
{
    for (const ModernReader& reader : kModernReaders)
        if (reader.effect == effect)
            return &reader;
    // The result points into the constant table, so callers must not free it.
    return nullptr;
}

} // namespace caprello::reading
