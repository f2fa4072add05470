#pragma once
#include <QWidget>

#include "wizards/WizardDialog.h"

namespace caprello {

// frmTextScroll: the speed, the text and the field width of the Text Scroll snippet.
class TextScrollDialog : public WizardDialog {
    Q_OBJECT
public:
    explicit TextScrollDialog(Session& session, QWidget* parent = nullptr);
};

} // namespace caprello
