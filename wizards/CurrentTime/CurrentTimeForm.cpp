/*
 * Checks the format, then the separator, and hands the format's list position and the
 * quote-escaped separator to the generator for the kind of page.
 */
#include "wizards/CurrentTime/CurrentTimeForm.h"

#include "generators/CurrentTime.h"
#include "modern/CurrentTime.h"
#include "modern/ModernSnippet.h"

namespace caprello {

Outcome CurrentTimeForm::make(const SnippetEnv& env)
{
    if (cmbFormat.currentText().empty())
        return Outcome::Refused(cmbFormat, "Please select a time format");
    // A blank is a separator; only an empty box is refused.
    if (txtSeparator.text.empty())
        return Outcome::Refused(txtSeparator, "Please select a time separator");

    CurrentTimeSettings settings;
    // Standard gives "0" and 24-Hour "1"; reordering the list would change the numbers the
    // generators receive.
    settings.format = std::to_string(cmbFormat.current);
    settings.separator = txtSeparator.text;
    ReplaceAll("\"", "\\\"", settings.separator);
    return {IsModern(env) ? GenerateModernCurrentTime(settings, env) : GenerateCurrentTime(settings, env),
            std::nullopt};
}

} // namespace caprello
