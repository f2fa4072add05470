#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// What opens the pop-up window.
enum class PopUpActivation : std::uint8_t {
    Image = 0,  // a click on an image link
    Button = 1, // a click on a form button
    OnLoad = 2, // the page loading
};

// The window's name before its snippet id (the form draws the id).
inline constexpr std::string_view kPopUpWindowName = "CaprelloWindow";
// The name of the function that opens the window, before the window's name.
inline constexpr std::string_view kPopUpOpener = "open_w";
// The image link up to the opener's name, and what follows the image's URL; the button up
// to its caption.
inline constexpr std::string_view kPopUpLinkStart = "<a href=\"javascript:";
inline constexpr std::string_view kPopUpImageEnd = "\" border=\"0\"></a>";
inline constexpr std::string_view kPopUpButtonStart = "<input type=\"button\" value=\"";

// The Pop-Up Window snippet's settings, as typed. The URL and the sizes are written into the
// script as JavaScript strings (JsStringText), the image URL and the caption as attribute
// values (HtmlAttributeText).
struct PopUpWindowSettings {
    std::string windowName; // "CaprelloWindow" followed by a snippet id
    std::string url;        // the page shown in the new window
    char toolbar = '0';     // each window feature is "1" (on) or "0" (off)
    char location = '0';
    char directories = '0';
    char menubar = '0';
    char scrollbars = '0';
    char resizable = '0';
    char status = '0';
    std::string imageUrl; // Image activation only
    std::string caption;  // Button activation only
    std::string width;
    std::string height;
    std::string top = "0";
    std::string left = "0";
    PopUpActivation activation = PopUpActivation::Image;
    std::string altText; // the modern form's text of the image, for readers who cannot see it
};

// A script whose function opens the window, and the image link or button that calls it, or
// the call itself when the page loads. For an image or a button only the script is enclosed
// in the component wrapper (none with the old editor; there the button's form encloses the
// script too). The text ends with a CR for an image, for On Load with the old editor only.
// Draws no snippet id: the window name carries one.
std::string GeneratePopUpWindow(const PopUpWindowSettings& settings, const SnippetEnv& env);

} // namespace caprello
