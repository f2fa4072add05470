#pragma once
// The Color Fade wizard's form: a text and two colour boxes.

#include "generators/ColorFade.h"
#include "wizards/FormModel.h"

namespace caprello {

class ColorFadeForm : public FormModel {
public:
    Control& txtText = addTextArea("txtText");
    Control& clrStartColor = addColourBox("clrStartColor", {255, 255, 255});
    Control& clrEndColor = addColourBox("clrEndColor", {0, 0, 0});

    // OK and Preview: the text must not be empty (spaces are text); then the record is
    // filled from the text, quote-escaped, and the two box colours.
    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "ColorFade"; }

private:
    ColorFadeSettings settings() const;
};

} // namespace caprello
