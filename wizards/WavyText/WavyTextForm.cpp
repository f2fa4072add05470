/*
 * Refuses an empty text or a missing style, then passes the text, its double quotes escaped, to
 * the modern or the classic generator, whichever the environment calls for.
 */
#include "wizards/WavyText/WavyTextForm.h"

#include "generators/WavyText.h"
#include "modern/ModernSnippet.h"
#include "modern/WavyText.h"

namespace caprello {

Outcome WavyTextForm::make(const SnippetEnv& env)
{
    // A text of blanks only is accepted.
    if (txtText.text.empty())
        return Outcome::Refused(txtText, "Please insert text");
    if (cmbStyle.currentText().empty())
        return Outcome::Refused(cmbStyle, "Please select a style");

    WavyTextSettings settings;
    settings.text = txtText.text;
    ReplaceAll("\"", "\\\"", settings.text);
    // Fat Middle, second in the list, goes out as "1".
    settings.style = std::to_string(cmbStyle.current);
    return {IsModern(env) ? GenerateModernWavyText(settings, env) : GenerateWavyText(settings, env), std::nullopt};
}

} // namespace caprello
