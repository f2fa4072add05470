#pragma once
// The Clock dialog's control, check and settings, without the toolkit.

#include "wizards/FormModel.h"

namespace caprello {

class ClockForm : public FormModel {
public:
    // Filled by the load handler; the item's position is the clock type passed to the snippet.
    Control& cmbFormat = addDropDownList("cmbFormat", {"Standard", "24-Hour"}, 0);

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "Clock"; }
};

} // namespace caprello
