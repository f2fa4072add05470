#include "wizards/NavigateBackForward/NavigateBackForwardForm.h"

#include <string_view>

#include "generators/NavigateBackForward.h"
#include "modern/ModernSnippet.h"
#include "modern/NavigateBackForward.h"

namespace caprello {

namespace {

// True for an empty text too; only the space character counts as blank, so a tab counts as
// content.
bool BlankOrEmpty(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace

NavigateBackForwardForm::NavigateBackForwardForm()
{
    showChosenFields(backFrame());
    showChosenFields(forwardFrame());
}

void NavigateBackForwardForm::showChosenFields(Frame frame)
{
    const bool image = frame.image.checked;
    frame.url.list.visible = image;
    frame.url.box.visible = image;
    frame.altText.visible = image;
    frame.caption.visible = !image;
}

void NavigateBackForwardForm::enableFrame(Frame frame, bool enabled)
{
    for (Control* control :
         {&frame.image, &frame.button, &frame.url.list, &frame.url.box, &frame.caption, &frame.altText})
        control->enabled = enabled;
}

// With Forward already unticked, unticking Back ticks Back again, and its frame stays enabled. The
// tick must be restored before enableFrame reads it.
void NavigateBackForwardForm::enableClicked(Frame clicked, Frame other)
{
    if (!clicked.enable.checked && !other.enable.checked)
        clicked.enable.checked = true; // one direction always stays ticked
    enableFrame(clicked, clicked.enable.checked);
}

void NavigateBackForwardForm::changed(Control& control)
{
    if (&control == &optImageBack || &control == &optButtonBack)
        showChosenFields(backFrame());
    else if (&control == &optImageForward || &control == &optButtonForward)
        showChosenFields(forwardFrame());
    else if (&control == &chkBack)
        enableClicked(backFrame(), forwardFrame());
    else if (&control == &chkForward)
        enableClicked(forwardFrame(), backFrame());
}

Outcome NavigateBackForwardForm::make(const SnippetEnv& env)
{
    struct Check {
        Frame frame;
        const char* imageMessage;
        const char* captionMessage;
        const char* altTextMessage;
    };
    const Check checks[] = {
        {backFrame(), "Please insert an Back image URL", "Please insert a Back button caption",
         "Please enter the Back image's text, which readers who cannot see the image are given"},
        {forwardFrame(), "Please insert an Forward image URL", "Please insert a Forward button caption",
         "Please enter the Forward image's text, which readers who cannot see the image are given"},
    };
    for (const Check& check : checks) {
        if (!check.frame.enable.checked)
            continue;
        if (check.frame.image.checked) {
            if (BlankOrEmpty(check.frame.url.box.text))
                return Outcome::Refused(check.frame.url.box, check.imageMessage);
            if (IsModern(env) && BlankOrEmpty(check.frame.altText.text))
                return Outcome::Refused(check.frame.altText, check.altTextMessage);
        } else if (BlankOrEmpty(check.frame.caption.text)) {
            return Outcome::Refused(check.frame.caption, check.captionMessage);
        }
    }

    // The image's URL is composed only in image mode; the caption is taken only in button mode.
    auto imageUrl = [](Frame frame) { return frame.image.checked ? composeUrl(frame.url) : frame.url.box.text; };
    auto caption = [](Frame frame) {
        std::string text = frame.image.checked ? std::string() : frame.caption.text;
        ReplaceAll("'", "\\'", text);
        return text;
    };
    NavigateBackForwardSettings settings;
    settings.backImageUrl = imageUrl(backFrame());
    settings.backCaption = caption(backFrame());
    settings.forwardImageUrl = imageUrl(forwardFrame());
    settings.forwardCaption = caption(forwardFrame());
    settings.backEnabled = chkBack.checked;
    settings.forwardEnabled = chkForward.checked;
    if (IsModern(env)) {
        settings.backAltText = txtAltTextBack.text;
        settings.forwardAltText = txtAltTextForward.text;
        return {GenerateModernNavigateBackForward(settings, env), std::nullopt};
    }
    return {GenerateNavigateBackForward(settings, env), std::nullopt};
}

} // namespace caprello
