#pragma once
// The Pop-Up Window dialog's controls and checks (frmFloatingWindow).

#include <optional>
#include <string>
#include <string_view>

#include "services/HyperlinkTypes.h"
#include "wizards/FormModel.h"

namespace caprello {

// Why the modern form writes no pop-up window that opens as the page loads, and what works instead.
inline constexpr std::string_view kPopUpOnLoadModernRefusal =
    "Today's browsers block a pop-up window that a page opens as it loads: they open one only when "
    "the visitor clicks. Choose Image or Button to open the window from a link or a button.";

class PopUpWindowForm : public FormModel {
public:
    PopUpWindowForm();

    // Target Web Page: the page shown in the new window.
    UrlSelector& url = addUrlSelector("cmbProtocol", "txtURL", kNoneType, true);
    Control& cmbProtocol = url.list;
    Control& txtURL = url.box;
    // Window Properties.
    Control& txtWidth = addTextBox("txtWidth");
    Control& txtHeight = addTextBox("txtHeight");
    Control& txtTop = addTextBox("txtTop");
    Control& txtLeft = addTextBox("txtLeft");
    Control& chkMenuBar = addCheckBox("chkMenuBar", false);
    Control& chkResizable = addCheckBox("chkResizable", false);
    Control& chkScrollBars = addCheckBox("chkScrollBars", false);
    Control& chkStatusBar = addCheckBox("chkStatusBar", false);
    Control& chkToolbar = addCheckBox("chkToolbar", false);
    Control& chkLocation = addCheckBox("chkLocation", false);
    Control& chkDirectoryButtons = addCheckBox("chkDirectoryButtons", false);
    // Activation: an image link, a button, or the page loading.
    Control& optImage = addOptionButton("optImage", "Frame2", true);
    Control& optButton = addOptionButton("optButton", "Frame2", false);
    Control& optOnLoad = addOptionButton("optOnLoad", "Frame2", false);
    UrlSelector& imageUrl = addUrlSelector("cmbProtocolImage", "txtImageURL", kHttpType, true);
    Control& cmbProtocolImage = imageUrl.list;
    Control& txtImageURL = imageUrl.box;
    Control& txtCaption = addTextBox("txtCaption");
    // The modern form's: the image's text, for readers who cannot see it.
    Control& txtAltText = modernOnly(addTextBox("txtAltText", "Open in a new window"), "Image alternative text");

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "PopUpWindow"; }
    // A click of an option button shows the fields of its activation and hides the others.
    void changed(Control& control) override;
    // Shown before a preview; the dialog asks only once the checks pass.
    std::optional<std::string> previewWarning() const override;

private:
    std::optional<Refusal> firstRefusal(bool modern) const;
    void showActivationFields();
};

} // namespace caprello
