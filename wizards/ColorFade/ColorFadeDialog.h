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

    // The colour picker (CommonDialog): opened over `owner` at the box's colour, it gives
    // the colour chosen, or nothing when cancelled. The default opens QColorDialog.
    using ColourPicker = std::function<std::optional<Rgb>(QWidget* owner, Rgb current)>;
    void setColourPicker(ColourPicker picker) { picker_ = std::move(picker); }

    // Click of a colour box (or Enter or Space on it): the picker opens at the box's colour;
    // the box takes the colour chosen, and keeps its own after Cancel.
    void pickColour(Control& box);

private:
    std::unique_ptr<Ui::frmColorFade> ui_;
    ColourPicker picker_;
};

} // namespace caprello
