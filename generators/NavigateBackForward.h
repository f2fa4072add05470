#pragma once
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The Navigate Back/Forward snippet's settings.
struct NavigateBackForwardSettings {
    std::string backImageUrl;    // the back image's URL, as typed; quoted only where it needs it
    std::string backCaption;     // the back button's caption, every ' escaped as \'; empty for the image
    std::string forwardImageUrl; // as backImageUrl, for the forward control
    std::string forwardCaption;  // as backCaption, for the forward control
    std::string backMethod;      // set by the generator: "1" writes the image, "0" the button
    std::string forwardMethod;   // set by the generator, as backMethod
    bool backEnabled = true;     // the back control is written
    bool forwardEnabled = true;  // the forward control is written
    std::string backAltText;     // the modern form's text of the back image, for readers who cannot see it
    std::string forwardAltText;  // as backAltText, of the forward image
};

// The comment before each script when the old editor is connected, up to its preview text
// ("Back" or "Forward").
inline constexpr std::string_view kOldNavigateStart = "<!--webbot bot=\"RiruviDada\" preview=\"";
// What follows a button's caption in its script line, and an image's URL in its link line.
inline constexpr std::string_view kNavigateCaptionEnd = "\">');";
inline constexpr std::string_view kNavigateImageEnd = " border=0 vspace=0 hspace=0></a>');";
// The preview labels of the two components.
inline constexpr std::string_view kNavigateBackLabel = "[Navigate Back]";
inline constexpr std::string_view kNavigateForwardLabel = "[Navigate Forward]";
// The pieces before a button's caption and an image's URL, for the step "-1" or "1".
std::string NavigateCaptionStart(std::string_view step);
std::string NavigateImageStart(std::string_view step);

// History controls that go one step back or forward: an image link or a form button each.
// Fills the two method fields (image when the caption is empty), draws no snippet id, and
// wraps each enabled control in its own component unless the old editor is connected.
// No CR after the end; empty when neither direction is enabled.
std::string GenerateNavigateBackForward(NavigateBackForwardSettings& settings, const SnippetEnv& env);

} // namespace caprello
