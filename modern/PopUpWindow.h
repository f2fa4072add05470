#pragma once
#include <string>
#include <string_view>

#include "generators/PopUpWindow.h"

namespace caprello {

// The modern Pop-Up Window's effect name.
inline constexpr std::string_view kPopUpWindowEffect = "pop-up-window";

// The window features as the modern form carries them (data-features), in the classic order:
// toolbar, location, directories, status, menubar, scrollbars, resizable (each 0 or 1), then
// width, height, top and left as typed.
std::string PopUpFeatures(const PopUpWindowSettings& settings);

// The modern form of the Pop-Up Window, opened by an image or a button (the page loading
// opens none in today's browsers: the form refuses it): an element holding a link to the page
// whose target is the window's name, around the image (with its text) or the caption; its
// script opens the window with the features on the reader's click, and makes a button of the
// link for the Button activation. The element's id is the one the window's name carries.
std::string GenerateModernPopUpWindow(const PopUpWindowSettings& settings, const SnippetEnv& env);

} // namespace caprello
