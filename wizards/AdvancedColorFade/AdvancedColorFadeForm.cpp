/*
 * Turns the state of the form's controls into a snippet or a refusal. The field checks run first,
 * then the controls are gathered into one settings record, and that record feeds either the
 * classic generator or, after a further contrast check, the modern one.
 */
#include "wizards/AdvancedColorFade/AdvancedColorFadeForm.h"

#include "modern/AdvancedColorFade.h"
#include "modern/ModernSnippet.h"

namespace caprello {

namespace {

const char* const kTitle = "Advanced Color Fade - Caprello";

// The text without its leading and trailing blanks (other white space stays).
std::string TrimBlanks(const std::string& text)
{
    // A text of blanks alone must leave here, since substr throws when it starts at npos.
    // Otherwise "  ab " has its first letter at 2 and its last at 3, giving a length of 2.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

const std::vector<std::string>& AdvancedColorFadeForm::Methods()
{
    static const std::vector<std::string> methods = {
        "Pure", "None", "Fade In", "Fade Out", "Sine", "Cosine", "Double Sine", "Double Cosine",
    };
    return methods;
}

std::optional<Refusal> AdvancedColorFadeForm::FieldsValid() const
{
    // Trimming serves this test only; a text holding just a tab passes, as only spaces are cut.
    if (TrimBlanks(txtText.text).empty())
        return Refusal{"Please enter some text", kTitle, txtText.name};
    if (cmbRedMethod.currentText().empty())
        return Refusal{"Please fill in the red method", kTitle, cmbRedMethod.name};
    if (cmbGreenMethod.currentText().empty())
        return Refusal{"Please fill in the green method", kTitle, cmbGreenMethod.name};
    if (cmbBlueMethod.currentText().empty())
        return Refusal{"Please fill in the blue method", kTitle, cmbBlueMethod.name};
    return std::nullopt;
}

AdvancedColorFadeSettings AdvancedColorFadeForm::settings() const
{
    // Works on a copy, so the escaping never shows up in the text box.
    std::string text = txtText.text;
    ReplaceAll("\"", "\\\"", text);
    // Methods go out as list positions, so "Sine" becomes "4"; reordering Methods() would change
    // what existing choices generate.
    return {text,
            std::to_string(cmbRedMethod.current),
            std::to_string(cmbGreenMethod.current),
            std::to_string(cmbBlueMethod.current),
            optLight.checked ? "200" : "80",
            HexColour({clrBackground.colour.red, clrBackground.colour.green, clrBackground.colour.blue})};
}

Outcome AdvancedColorFadeForm::make(const SnippetEnv& env)
{
    if (std::optional<Refusal> refusal = FieldsValid())
        return {{}, refusal};
    const AdvancedColorFadeSettings s = settings();
    if (!IsModern(env))
        return {GenerateAdvancedColorFade(s, env), std::nullopt};
    const Rgb& page = clrBackground.colour;
    // Judged from the same record the generator gets, and only after the classic form has
    // returned, so contrast never refuses a classic snippet.
    if (std::optional<std::string> refusal =
            ContrastRefusal(AdvancedColorFadeLetters(s), {page.red, page.green, page.blue}))
        return Outcome::Refused(clrBackground, *refusal, kTitle);
    return {GenerateModernAdvancedColorFade(s, env), std::nullopt};
}

} // namespace caprello
