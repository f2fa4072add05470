#pragma once
#include <array>
#include <string>
#include <string_view>

#include "generators/DocumentInfo.h"

namespace caprello {

// The modern Document Info's effect name.
inline constexpr std::string_view kDocumentInfoEffect = "document-info";

// Each fact, in the order the snippet lists them: its name in data-facts, its caption, and
// its row of the dialog's list.
struct DocumentInfoFact {
    std::string_view name;
    std::string_view caption;
    std::string_view row;
};
inline constexpr std::array<DocumentInfoFact, 4> kDocumentInfoFacts = {{
    {"last-modified", "Last Modified: ", "Last Modified"},
    {"url", "URL: ", "Document URL"},
    {"referrer", "Referrer: ", "Referrer"},
    {"title", "Title: ", "Document Title"},
}};

// The root element of each list method: ordered list, unordered list, line breaks,
// paragraphs.
inline constexpr std::array<std::string_view, 4> kDocumentInfoElements = {"ol", "ul", "span", "div"};

// The modern form of Document Info: the facts' captions, each followed by an empty span that
// the script fills with the fact, as list items (ol, ul), lines of a span ended by line
// breaks or paragraphs of a div; data-facts names the facts in that order.
std::string GenerateModernDocumentInfo(const DocumentInfoSettings& settings, const SnippetEnv& env);

} // namespace caprello
