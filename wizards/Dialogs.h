#pragma once
// The wizard dialogs by command word.

#include <memory>
#include <string_view>

#include <QWidget>

#include "services/Session.h"

namespace caprello {

// The dialog of a command word, loaded and not yet shown; null for a word without one.
std::unique_ptr<QWidget> MakeWizardDialog(Session& session, std::string_view word);

} // namespace caprello
