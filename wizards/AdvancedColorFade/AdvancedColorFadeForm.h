#pragma once
// The Advanced Color Fade wizard's form: a text, a method for each colour channel and the
// background, which sets the brightness of the fade methods.

#include <optional>

#include "generators/AdvancedColorFade.h"
#include "wizards/FormModel.h"

namespace caprello {

class AdvancedColorFadeForm : public FormModel {
public:
    // The methods in list order; an item's position is the method number of `nextColor`.
    static const std::vector<std::string>& Methods();

    Control& txtText = addTextArea("txtText");
    Control& cmbRedMethod = addDropDownList("cmbRedMethod", Methods(), 0);
    Control& cmbGreenMethod = addDropDownList("cmbGreenMethod", Methods(), 0);
    Control& cmbBlueMethod = addDropDownList("cmbBlueMethod", Methods(), 0);
    Control& optLight = addOptionButton("optLight", "background", true);
    Control& optDark = addOptionButton("optDark", "background", false);
    // The page's background, only for the modern form: every letter must stand out from it.
    Control& clrBackground = modernOnly(addColourBox("clrBackground", {255, 255, 255}), "Page background");

    // The checks in order; the first that fails, or nothing when the dialog may be used.
    std::optional<Refusal> FieldsValid() const;

    // OK and Preview: FieldsValid, then the record from the untrimmed, quote-escaped text,
    // the three selected method numbers and the brightness. The modern form also refuses
    // letters with less than 4.5:1 contrast against the background.
    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "AdvancedColorFade"; }

private:
    AdvancedColorFadeSettings settings() const;
};

} // namespace caprello
