#pragma once
// The JavaScript Redirect dialog's controls and checks (frmDetectJScript).

#include <string>

#include "services/HyperlinkTypes.h"
#include "wizards/FormModel.h"

namespace caprello {

class JavaScriptRedirectForm : public FormModel {
public:
    // The destination; its URL is used as typed.
    UrlSelector& url = addUrlSelector("cmbProtocol", "txtURL", kHttpType, false);
    // The modern form's: the text of the link that readers without script follow (none: the
    // address itself).
    Control& txtLinkText = modernOnly(addTextBox("txtLinkText"), "Link text (without script)");

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "JavaScriptRedirect"; }
};

} // namespace caprello
