#include "wizards/StatusText/StatusTextForm.h"

#include "generators/SpeedRule.h"
#include "generators/StatusText.h"
#include "modern/ModernSnippet.h"

namespace caprello {

Outcome StatusTextForm::make(const SnippetEnv& env)
{
    // The whole word: whatever its settings, no browser of today shows it.
    if (IsModern(env))
        return Outcome::Refused(txtText, std::string(kStatusTextModernRefusal));
    if (txtText.text.find_first_not_of(' ') == std::string::npos)
        return Outcome::Refused(txtText, "Please enter Status Text");

    StatusTextSettings settings;
    settings.delay = SpeedDelay(sldSpeed.value);
    settings.text = txtText.text;
    ReplaceAll("\"", "\\\"", settings.text);
    return {GenerateStatusText(settings, env), std::nullopt};
}

} // namespace caprello
