/*
 * Builds the Wavy Text dialog around its form model; setupUi must run before bind(), which needs
 * the widgets to exist.
 */
#include "wizards/WavyText/WavyTextDialog.h"

#include "ui_WavyTextDialog.h"

namespace caprello {

WavyTextDialog::WavyTextDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<WavyTextForm>(), parent), ui_(std::make_unique<Ui::frmWavyText>())
{
    ui_->setupUi(this);
    bind();
}

WavyTextDialog::~WavyTextDialog() = default;

} // namespace caprello
