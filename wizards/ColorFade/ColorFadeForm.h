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
    // The page's background, only for the modern form: every letter must stand out from it.
    Control& clrBackground = modernOnly(addColourBox("clrBackground", {255, 255, 255}), "Page background");

    // OK and Preview: the text must not be empty (spaces are text); then the record is
    // filled from the text, quote-escaped, and the two box colours. The modern form also
    // refuses letters with less than 4.5:1 contrast against the background.
    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "ColorFade"; }

private:
    ColorFadeSettings settings() const;
};

} // namespace caprello
