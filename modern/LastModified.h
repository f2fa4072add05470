#pragma once
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The modern Last Modified's effect name.
inline constexpr std::string_view kLastModifiedEffect = "last-modified";

// The modern form of Last Modified: a span that its script fills with the page's last change
// (document.lastModified) in the page's language, "03/04/2030 09:05:06" in en-US.
std::string GenerateModernLastModified(const SnippetEnv& env);

} // namespace caprello
