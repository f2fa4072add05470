#pragma once
#include <QWidget>

#include "wizards/WizardDialog.h"

namespace caprello {

// frmStatusText: the speed and the text of the Status Text snippet.
class StatusTextDialog : public WizardDialog {
    Q_OBJECT
public:
    explicit StatusTextDialog(Session& session, QWidget* parent = nullptr);
};

} // namespace caprello
