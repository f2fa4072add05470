#pragma once
// The Browser Redirect dialog's controls and checks (frmDetectBrowser).

#include <string>
#include <string_view>

#include "services/HyperlinkTypes.h"
#include "wizards/FormModel.h"

namespace caprello {

// Why the modern form writes no Browser Redirect, and what works instead.
inline constexpr std::string_view kBrowserRedirectModernRefusal =
    "Browser Redirect has no form for today's pages: no browser of today is one of the six it tells "
    "apart (they all give their version as 5.0), so it would send no visitor anywhere. Use JavaScript "
    "Redirect to send every visitor on, or a redirect on the web server, which also reaches visitors "
    "whose browser runs no script.";

class BrowserRedirectForm : public FormModel {
public:
    // One hyperlink type selector per browser row, top to bottom; URLs are used as typed.
    UrlSelector& netscape2 = addUrlSelector("cmbProtocolN2", "txtURLN2", kHttpType, false);
    UrlSelector& netscape3 = addUrlSelector("cmbProtocolN3", "txtURLN3", kHttpType, false);
    UrlSelector& netscape4 = addUrlSelector("cmbProtocolN4", "txtURLN4", kHttpType, false);
    UrlSelector& explorer3 = addUrlSelector("cmbProtocolI3", "txtURLI3", kHttpType, false);
    UrlSelector& explorer4 = addUrlSelector("cmbProtocolI4", "txtURLI4", kHttpType, false);
    UrlSelector& explorer5 = addUrlSelector("cmbProtocolI5", "txtURLI5", kHttpType, false);

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "BrowserRedirect"; }
};

// The destination of one row: "**" (stay on the page) when its box is empty or holds only
// blanks, otherwise the URL its list and box compose.
std::string RowDestination(const UrlSelector& row);

} // namespace caprello
