#include "wizards/PopUpWindow/PopUpWindowForm.h"

#include <string_view>

#include "generators/PopUpWindow.h"
#include "modern/ModernSnippet.h"
#include "modern/PopUpWindow.h"
#include "services/Text.h"

namespace caprello {

namespace {

char Flag(const Control& checkBox)
{
    return checkBox.checked ? '1' : '0';
}

// Lets a blank top or left position through as "0", whereas a blank width or height is refused.
std::string OrZero(std::string text)
{
    return text.empty() ? "0" : text;
}

} // namespace

PopUpWindowForm::PopUpWindowForm()
{
    showActivationFields();
}

void PopUpWindowForm::changed(Control& control)
{
    if (&control == &optImage || &control == &optButton || &control == &optOnLoad)
        showActivationFields();
}

void PopUpWindowForm::showActivationFields()
{
    const bool image = optImage.checked;
    const bool button = !image && optButton.checked;
    for (Control* field : {&cmbProtocolImage, &txtImageURL, &txtAltText})
        field->visible = image;
    txtCaption.visible = button;
}

std::optional<Refusal> PopUpWindowForm::firstRefusal(bool modern) const
{
    // Whatever the other settings: no browser of today opens such a window.
    if (modern && optOnLoad.checked)
        return Refusal{std::string(kPopUpOnLoadModernRefusal), "Caprello", optOnLoad.name};
    if (TrimSpaces(txtURL.text).empty())
        return Refusal{"Please specify a URL", "Caprello", txtURL.name};
    if (optImage.checked && TrimSpaces(txtImageURL.text).empty())
        return Refusal{"Please specify an image URL.", "Caprello", txtImageURL.name};
    if (optButton.checked && TrimSpaces(txtCaption.text).empty())
        return Refusal{"Please specify a button caption.", "Caprello", txtCaption.name};
    if (TrimSpaces(txtWidth.text).empty())
        return Refusal{"Please specify a width", "Caprello", txtWidth.name};
    if (TrimSpaces(txtHeight.text).empty())
        return Refusal{"Please specify a height", "Caprello", txtHeight.name};
    if (modern && optImage.checked && TrimSpaces(txtAltText.text).empty())
        return Refusal{"Please specify the image's text, which readers who cannot see the image are given.", "Caprello",
                       txtAltText.name};
    return std::nullopt;
}

std::optional<std::string> PopUpWindowForm::previewWarning() const
{
    return "FloatingWindow";
}

Outcome PopUpWindowForm::make(const SnippetEnv& env)
{
    if (std::optional<Refusal> refusal = firstRefusal(IsModern(env)))
        return {{}, std::move(refusal)};

    PopUpWindowSettings settings;
    settings.windowName = std::string(kPopUpWindowName) + env.ids.next();
    settings.url = composeUrl(url);
    settings.toolbar = Flag(chkToolbar);
    settings.location = Flag(chkLocation);
    settings.directories = Flag(chkDirectoryButtons);
    settings.menubar = Flag(chkMenuBar);
    settings.scrollbars = Flag(chkScrollBars);
    settings.resizable = Flag(chkResizable);
    settings.status = Flag(chkStatusBar);
    if (optImage.checked) {
        settings.activation = PopUpActivation::Image;
        settings.imageUrl = composeUrl(imageUrl);
    } else if (optButton.checked) {
        settings.activation = PopUpActivation::Button;
        settings.caption = TrimSpaces(txtCaption.text);
    } else {
        settings.activation = PopUpActivation::OnLoad;
    }
    settings.width = TrimSpaces(txtWidth.text);
    settings.height = TrimSpaces(txtHeight.text);
    settings.top = OrZero(std::string(TrimSpaces(txtTop.text)));
    settings.left = OrZero(std::string(TrimSpaces(txtLeft.text)));
    if (IsModern(env)) {
        settings.altText = txtAltText.text;
        return {GenerateModernPopUpWindow(settings, env), std::nullopt};
    }
    return {GeneratePopUpWindow(settings, env), std::nullopt};
}

} // namespace caprello
