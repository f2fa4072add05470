/*
 * Checks that a time format is selected and passes its list position, as text, to the generator
 * for the kind of page.
 */
#include "wizards/Clock/ClockForm.h"

#include "generators/Clock.h"
#include "modern/Clock.h"
#include "modern/ModernSnippet.h"

namespace caprello {

Outcome ClockForm::make(const SnippetEnv& env)
{
    if (cmbFormat.currentText().empty())
        return Outcome::Refused(cmbFormat, "Please select a time format");

    ClockSettings settings;
    // Standard gives "0", 24-Hour gives "1".
    settings.clockType = std::to_string(cmbFormat.current);
    return {IsModern(env) ? GenerateModernClock(settings, env) : GenerateClock(settings, env), std::nullopt};
}

} // namespace caprello
