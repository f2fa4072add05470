#pragma once
#include <QWidget>

#include "wizards/WizardDialog.h"

namespace caprello {

// frmDetectBrowser: a destination for each of six browsers, each with its Browse Web button.
class BrowserRedirectDialog : public WizardDialog {
    Q_OBJECT
public:
    explicit BrowserRedirectDialog(Session& session, QWidget* parent = nullptr);
};

} // namespace caprello
