#pragma once
// The Status Text dialog's controls and check (frmStatusText).

#include <string_view>

#include "wizards/FormModel.h"

namespace caprello {

// Why the modern form writes no Status Text, and what works instead.
inline constexpr std::string_view kStatusTextModernRefusal =
    "Today's browsers no longer show a page's text in the status bar, so a Status Text would show "
    "nothing. Use Text Scroll to scroll the text through a field in the page instead: its modern form "
    "has a pause button and stands still for readers who ask for less motion.";

class StatusTextForm : public FormModel {
public:
    Control& sldSpeed = addSlider("sldSpeed", 50, 0, 100);
    Control& txtText = addTextArea("txtText");

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "StatusText"; }
};

} // namespace caprello
