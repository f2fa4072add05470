/*
 * Shows the Color Fade form and lets a colour box change its colour through a replaceable picker.
 * Activating a box calls pickColour, which asks the picker, stores the answer in the model and
 * then refreshes the dialog. The model holds the colours, so the widgets follow it.
 */
#include "wizards/ColorFade/ColorFadeDialog.h"

#include <QColorDialog>

#include "ui_ColorFadeDialog.h"
#include "wizards/ClickableWidgets.h"

namespace caprello {

namespace {

// Opens Qt's colour dialog modally over the owner: the chosen colour, or nothing after Cancel.
std::optional<Rgb> PickWithColourDialog(QWidget* owner, Rgb initial)
{
    QColorDialog picker(QColor(initial.red, initial.green, initial.blue), owner);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = picker.selectedColor();
    return Rgb{chosen.red(), chosen.green(), chosen.blue()};
}

} // namespace

ColorFadeDialog::ColorFadeDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<ColorFadeForm>(), parent),
      ui_(std::make_unique<Ui::frmColorFade>()),
      picker_(&PickWithColourDialog)
{
    ui_->setupUi(this);
    bind();
    MakeColourBox(ui_->clrStartColor, [this] { pickColour(model().clrStartColor); });
    MakeColourBox(ui_->clrEndColor, [this] { pickColour(model().clrEndColor); });
}

ColorFadeDialog::~ColorFadeDialog() = default;

void ColorFadeDialog::pickColour(Control& box)
{
    std::optional<Rgb> chosen = picker_(this, box.colour);
    // Cancel leaves before the model is touched, so the box keeps its colour.
    if (!chosen)
        return;
    box.colour = *chosen;
    // The colour was written straight into the model, so the dialog has to be told to show it.
    showModel();
}

} // namespace caprello
