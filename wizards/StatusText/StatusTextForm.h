#pragma once
// The Status Text dialog's controls and check (frmStatusText).

#include "wizards/FormModel.h"

namespace caprello {

class StatusTextForm : public FormModel {
public:
    Control& sldSpeed = addSlider("sldSpeed", 50, 0, 100);
    Control& txtText = addTextArea("txtText");

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "StatusText"; }
};

} // namespace caprello
