#pragma once
#include <string>

namespace caprello {

// The Last Modified snippet: writes the page's last-modified date where it stands.
// It has no settings and no snippet id.
std::string GenerateLastModified(bool oldEditor);

} // namespace caprello
