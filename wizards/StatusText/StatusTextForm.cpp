#include "wizards/StatusText/StatusTextForm.h"

#include "generators/SpeedRule.h"
#include "generators/StatusText.h"

namespace caprello {

Outcome StatusTextForm::make(const SnippetEnv& env)
{
    if (txtText.text.find_first_not_of(' ') == std::string::npos)
        return Outcome::Refused(txtText, "Please enter Status Text");

    StatusTextSettings settings;
    settings.delay = SpeedDelay(sldSpeed.value);
    settings.text = txtText.text;
    ReplaceAll("\"", "\\\"", settings.text);
    return {GenerateStatusText(settings, env), std::nullopt};
}

} // namespace caprello
