#pragma once
// What a snippet's script wrote into a loaded test page, and how a page's script can hand any
// text over through the serialised document.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <string>

namespace caprello::test {

// What encodeURIComponent makes of the text, so that any text can be compared through the
// serialised document.
inline std::string UriComponent(const std::string& text)
{
    static const std::string kept = "-_.!~*'()";
    std::string encoded;
    for (unsigned char c : text) {
        if (std::isalnum(c) || kept.find(static_cast<char>(c)) != std::string::npos) {
            encoded += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return encoded;
}

// What the script in <div id="name"> wrote, as the serialised document holds it: everything
// between its </script> and the wrapper's closing comment (or the end of the div).
inline std::string WrittenIn(const std::string& dom, const std::string& name)
{
    const std::size_t open = dom.find("<div id=\"" + name + "\">");
    if (open == std::string::npos)
        return "(no " + name + ")";
    const std::size_t close = dom.find("</div>", open);
    const std::size_t scriptEnd = dom.rfind("</script>", close);
    if (scriptEnd == std::string::npos || scriptEnd < open)
        return "(no script in " + name + ")";
    const std::size_t from = scriptEnd + std::string("</script>").size();
    const std::size_t to = std::min(close, dom.find("<!--webbot", from));
    return dom.substr(from, to - from);
}

} // namespace caprello::test
