#pragma once
// The Text Scroll dialog's controls and checks (frmTextScroll).

#include <cstdint>
#include <optional>
#include <string_view>

#include "generators/TextScroll.h"
#include "wizards/FormModel.h"

namespace caprello {

// The modern form's refusal of a field narrower than one character, which shows no text.
inline constexpr std::string_view kNoWidthRefusal =
    "A field narrower than 1 character shows no text: please enter a character width of at least 1";

class TextScrollForm : public FormModel {
public:
    Control& sldSpeed = addSlider("sldSpeed", 50, 0, 100);
    Control& txtText = addTextArea("txtText");
    Control& txtWidth = addTextBox("txtWidth", "15");
    // The modern form's: its button's texts, in the page's language.
    Control& txtPauseLabel =
        modernOnly(addTextBox("txtPauseLabel", std::string(kTextScrollPause)), "Pause button text");
    Control& txtPlayLabel = modernOnly(addTextBox("txtPlayLabel", std::string(kTextScrollPlay)), "Play button text");

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "TextScroll"; }
};

// The field width as typed: surrounding spaces are dropped, then a decimal number with an
// optional sign and fraction ("15", "-3", "+7.5", ".5", "8.") is rounded to the nearest
// integer, an exact half to the even neighbour. Nothing when the text is no such number
// or the rounded width lies outside -32768 to 32767.
std::optional<std::int16_t> CharacterWidth(std::string_view typed);

} // namespace caprello
