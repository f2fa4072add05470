#pragma once
// One CONTROL=VALUE setting of a caprello-snippet command line, applied to a form.

#include <optional>
#include <string>

#include "wizards/FormModel.h"

namespace caprello {

// Sets one control from text as caprello-snippet takes it, then runs its handlers.
// Returns an error message when the control does not exist or cannot take the value.
std::optional<std::string> SetControlFromText(FormModel& form, const std::string& name, const std::string& value);

} // namespace caprello
