#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "services/Snippet.h"

namespace caprello {

// The Jump List snippet's settings, as the author typed them; each is escaped for its place:
// names and the header as HTML text (HtmlText), URLs and the caption as attribute values
// (HtmlAttributeText), the target expression as script in an attribute value.
struct JumpListSettings {
    std::vector<std::string> names;          // the entries' names, in list order
    std::vector<std::string> urls;           // the entries' URLs, the same order
    std::string imageUrl;                    // Image submit type only; empty otherwise
    std::string caption;                     // Button submit type only; empty otherwise
    bool headerFlag = false;                 // the header entry is emitted
    std::string headerText;                  // the header entry's text when headerFlag is set
    std::string targetExpression = "window"; // the script naming the window or frame
};

// The script naming the window or frame that the chosen page opens in, from the target
// frame as typed (surrounding spaces dropped, case kept): "window" when empty, "'_blank'",
// "parent", "top", "self" for the four special names, else "parent.frames['name']" with the
// name as a JavaScript string (JsStringText).
std::string TargetExpression(std::string_view targetFrame);

// The name of the list's form, before its snippet id.
inline constexpr std::string_view kJumpListFormName = "CaprelloJumpListForm";

// The jump function in a script (wrapped in the component unless the old editor is
// connected), followed directly by the form with the drop-down list: a button when the
// caption is set, else an image link when the image URL is set, else a list that jumps on
// change. The header entry has an empty value, so choosing it goes nowhere. One snippet
// id per call, for the form name. No CR after the end.
std::string GenerateJumpList(const JumpListSettings& settings, const SnippetEnv& env);

} // namespace caprello
