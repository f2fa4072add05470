#pragma once
// The Current Time dialog's controls, checks and settings, without the toolkit.

#include "wizards/FormModel.h"

namespace caprello {

class CurrentTimeForm : public FormModel {
public:
    // Filled by the load handler; the item's position is the format passed to the snippet.
    Control& cmbFormat = addDropDownList("cmbFormat", {"Standard", "24-Hour"}, 0);
    // Holds at most one character, as the box takes no more.
    Control& txtSeparator = addTextBox("txtSeparator", ":", 1);

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "CurrentTime"; }
};

} // namespace caprello
