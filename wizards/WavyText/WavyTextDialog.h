/*
 * Declares the Wavy Text dialog, which owns its generated widgets' Ui object and gives typed
 * access to its form.
 */
#pragma once
// The Wavy Text dialog, frmWavyText.

#include <memory>

#include "wizards/WavyText/WavyTextForm.h"
#include "wizards/WizardDialog.h"

namespace Ui {
class frmWavyText;
}

namespace caprello {

class WavyTextDialog : public WizardDialog {
    Q_OBJECT
public:
    explicit WavyTextDialog(Session& session, QWidget* parent = nullptr);
    ~WavyTextDialog() override;

    // The cast holds because the constructor always supplies a WavyTextForm.
    WavyTextForm& model() { return static_cast<WavyTextForm&>(form()); }

private:
    std::unique_ptr<Ui::frmWavyText> ui_;
};

} // namespace caprello
