#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The settings of a Document Info snippet, filled afresh on every OK and Preview.
struct DocumentInfoSettings {
    // How the facts are listed: 0 ordered list, 1 unordered list, 2 line breaks,
    // 3 double line breaks (paragraphs).
    std::int16_t listMethod = 0;
    // 1 to show the fact, 0 to leave it out.
    std::int16_t lastModified = 0;
    std::int16_t url = 0;
    std::int16_t referrer = 0;
    std::int16_t title = 0;
};

// The call that writes the information, up to its flags.
inline constexpr std::string_view kDocumentInfoCall = "displayInfo(";

// A script that writes the chosen facts about the page itself (last modified date, address,
// referrer, title; always in that order), each labelled, in the chosen list form. The editor
// shows it as "[Document Info]". Uses no snippet id; the text ends with a CR after "</script>".
std::string GenerateDocumentInfo(const DocumentInfoSettings& settings, const SnippetEnv& env);

} // namespace caprello
