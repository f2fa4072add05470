#pragma once
// The settings record the Navigate Back/Forward form fills, and the snippet the generator
// makes of it with the fake session's snippet id: what the form and dialog tests expect.

#include <string>
#include <utility>

#include "generators/NavigateBackForward.h"
#include "services/Snippet.h"

namespace caprello::test {

inline NavigateBackForwardSettings Record(std::string backImage, std::string backCaption, std::string forwardImage,
                                          std::string forwardCaption, bool back = true, bool forward = true)
{
    NavigateBackForwardSettings settings;
    settings.backImageUrl = std::move(backImage);
    settings.backCaption = std::move(backCaption);
    settings.forwardImageUrl = std::move(forwardImage);
    settings.forwardCaption = std::move(forwardCaption);
    settings.backEnabled = back;
    settings.forwardEnabled = forward;
    return settings;
}

inline std::string Generated(NavigateBackForwardSettings settings, bool oldEditor = false)
{
    FixedSnippetId ids("1234567");
    return GenerateNavigateBackForward(settings, {oldEditor, ids});
}

} // namespace caprello::test
