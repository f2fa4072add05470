#pragma once
#include <QWidget>

#include "wizards/WizardDialog.h"

namespace caprello {

// frmDetectJScript: the one destination of the JavaScript Redirect snippet.
class JavaScriptRedirectDialog : public WizardDialog {
    Q_OBJECT
public:
    explicit JavaScriptRedirectDialog(Session& session, QWidget* parent = nullptr);
};

} // namespace caprello
