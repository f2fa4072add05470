#include "wizards/CurrentTime/CurrentTimeForm.h"

#include "generators/CurrentTime.h"

namespace caprello {

namespace {

// The length in bytes of the UTF-8 character that starts the text (0 for an empty text).
std::size_t FirstCharacterLength(const std::string& text)
{
    if (text.empty())
        return 0;
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

} // namespace

void CurrentTimeForm::changed(Control& control)
{
    if (&control == &txtSeparator)
        txtSeparator.text.resize(FirstCharacterLength(txtSeparator.text));
}

Outcome CurrentTimeForm::generate(const SnippetEnv& env)
{
    if (cmbFormat.currentText().empty())
        return Outcome::Refused("Please select a time format");
    // A blank is a separator; only an empty box is refused.
    if (txtSeparator.text.empty())
        return Outcome::Refused("Please select a time separator");

    CurrentTimeSettings settings;
    settings.format = std::to_string(cmbFormat.current);
    settings.separator = txtSeparator.text;
    ReplaceAll("\"", "\\\"", settings.separator);
    return {GenerateCurrentTime(settings, env), std::nullopt};
}

} // namespace caprello
