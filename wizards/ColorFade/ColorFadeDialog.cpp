/*
 * Sets up the dialog and makes each of its two colour boxes call pickColour with the matching
 * control of the form.
 */
#include "wizards/ColorFade/ColorFadeDialog.h"

#include "ui_ColorFadeDialog.h"
#include "wizards/ClickableWidgets.h"

namespace caprello {

ColorFadeDialog::ColorFadeDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<ColorFadeForm>(), parent), ui_(std::make_unique<Ui::frmColorFade>())
{
    ui_->setupUi(this);
    bind();
    MakeColourBox(ui_->clrStartColor, [this] { pickColour(model().clrStartColor); });
    MakeColourBox(ui_->clrEndColor, [this] { pickColour(model().clrEndColor); });
}

// Defined here because unique_ptr needs the complete frmColorFade to delete it.
ColorFadeDialog::~ColorFadeDialog() = default;

} // namespace caprello
