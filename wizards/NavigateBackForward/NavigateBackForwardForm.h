#pragma once
// The Navigate Back/Forward dialog's controls and checks (frmGoBackForward).

#include "services/HyperlinkTypes.h"
#include "wizards/FormModel.h"

namespace caprello {

class NavigateBackForwardForm : public FormModel {
public:
    NavigateBackForwardForm();

    // The frame "Navigate Back".
    Control& chkBack = addCheckBox("chkBack", true);
    Control& optImageBack = addOptionButton("optImageBack", "frameBack", true);
    Control& optButtonBack = addOptionButton("optButtonBack", "frameBack", false);
    UrlSelector& back = addUrlSelector("cmbProtocolBack", "txtImageURLBack", kHttpType, true);
    Control& txtCaptionBack = addTextBox("txtCaptionBack");
    // The modern form's: the back image's text, for readers who cannot see it.
    Control& txtAltTextBack = modernOnly(addTextBox("txtAltTextBack", "Back"), "Image alternative text (back)");

    // The frame "Navigate Forward".
    Control& chkForward = addCheckBox("chkForward", true);
    Control& optImageForward = addOptionButton("optImageForward", "frameForward", true);
    Control& optButtonForward = addOptionButton("optButtonForward", "frameForward", false);
    UrlSelector& forward = addUrlSelector("cmbProtocolForward", "txtImageURLForward", kHttpType, true);
    Control& txtCaptionForward = addTextBox("txtCaptionForward");
    Control& txtAltTextForward =
        modernOnly(addTextBox("txtAltTextForward", "Forward"), "Image alternative text (forward)");

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "NavigateBackForward"; }
    // The option buttons swap the image URL and caption fields of their frame; the check
    // boxes enable or disable their frame and always keep one direction ticked.
    void changed(Control& control) override;

private:
    struct Frame {
        Control& enable;
        Control& image;
        Control& button;
        UrlSelector& url;
        Control& caption;
        Control& altText;
    };
    Frame backFrame() { return {chkBack, optImageBack, optButtonBack, back, txtCaptionBack, txtAltTextBack}; }
    Frame forwardFrame()
    {
        return {chkForward, optImageForward, optButtonForward, forward, txtCaptionForward, txtAltTextForward};
    }

    static void showChosenFields(Frame frame);
    static void enableFrame(Frame frame, bool enabled);
    void enableClicked(Frame clicked, Frame other);
};

} // namespace caprello
