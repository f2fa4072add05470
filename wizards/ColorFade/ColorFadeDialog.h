#pragma once
// The Color Fade dialog, frmColorFade.

#include <functional>
#include <memory>
#include <optional>

#include "wizards/ColorFade/ColorFadeForm.h"
#include "wizards/WizardDialog.h"

namespace Ui {
class frmColorFade;
}

namespace caprello {

class ColorFadeDialog : public WizardDialog {
    Q_OBJECT
public:
    // Loads the dialog with its own form; shows nothing.
    explicit ColorFadeDialog(Session& session, QWidget* parent = nullptr);
    ~ColorFadeDialog() override;

    ColorFadeForm& model() { return static_cast<ColorFadeForm&>(form()); }

    // The colour picker (CommonDialog): opened over `owner` with the picker's own colour,
    // it gives the colour chosen, or nothing when cancelled. The default opens QColorDialog.
    using ColourPicker = std::function<std::optional<Rgb>(QWidget* owner, Rgb pickerColour)>;
    void setColourPicker(ColourPicker picker) { picker_ = std::move(picker); }

    // Click of a colour box: the picker opens, and when it closes the box takes the picker's
    // colour: the one just chosen or, after Cancel, the one last chosen during this run
    // (black before any choice). The box's own colour is not handed to the picker.
    void pickColour(Control& box);

private:
    std::unique_ptr<Ui::frmColorFade> ui_;
    ColourPicker picker_;
    Rgb pickerColour_{0, 0, 0};
};

} // namespace caprello
