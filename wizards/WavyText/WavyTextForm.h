#pragma once
// The Wavy Text dialog's controls, checks and settings, without the toolkit.

#include "wizards/FormModel.h"

namespace caprello {

class WavyTextForm : public FormModel {
public:
    Control& txtText = addTextArea("txtText");
    // Filled by the load handler; the item's position is the style passed to the snippet.
    Control& cmbStyle = addDropDownList("cmbStyle", {"Wavy", "Fat Middle", "Skinny Middle"}, 0);

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "WavyText"; }
};

} // namespace caprello
