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
    // The modern form's: the target frame as typed, surrounding spaces dropped (none: this
    // window), the list's name for readers who cannot see it and the image's text.
    std::string targetFrame;
    std::string label;
    std::string altText;
};

// The script naming the window or frame that the chosen page opens in, from the target
// frame as typed (surrounding spaces dropped, case kept): "window" when empty, "'_blank'",
// "parent", "top", "self" for the four special names, else "parent.frames['name']" with the
// name as a JavaScript string (JsStringText).
std::string TargetExpression(std::string_view targetFrame);

// A named frame's expression around the frame's name.
inline constexpr std::string_view kJumpListFrameStart = "parent.frames['";
inline constexpr std::string_view kJumpListFrameEnd = "']";

// The name of the list's form, before its snippet id.
inline constexpr std::string_view kJumpListFormName = "CaprelloJumpListForm";
// The list's own lines: its start, the header entry up to its text and an entry up to its
// URL, and its end.
inline constexpr std::string_view kJumpListSelect = "<SELECT NAME=\"jumpTo\">";
inline constexpr std::string_view kJumpListHeaderStart = "<option selected value=\"\">";
inline constexpr std::string_view kJumpListOptionStart = "<OPTION VALUE=\"";
inline constexpr std::string_view kJumpListSelectEnd = "</SELECT>";
// The call of a button or a list that jumps on change, up to the target expression.
inline constexpr std::string_view kJumpListCall =
    "jump(this.form.jumpTo.options[this.form.jumpTo.selectedIndex].value,";
// The button up to its call, and what stands between the target and the caption.
inline constexpr std::string_view kJumpListButtonStart = "<INPUT TYPE=\"button\" onClick=\"";
inline constexpr std::string_view kJumpListCaptionStart = ")\" VALUE=\"";
// What follows the target of a list that jumps on change.
inline constexpr std::string_view kJumpListOnChangeEnd = ")\"  NAME=\"jumpTo\">";
// What follows the image's URL.
inline constexpr std::string_view kJumpListImageEnd = "\" border=\"0\"></a>";
// The image link up to the target expression, for the form of that name.
std::string JumpListLinkStart(std::string_view form);

// The jump function in a script (wrapped in the component unless the old editor is
// connected), followed directly by the form with the drop-down list: a button when the
// caption is set, else an image link when the image URL is set, else a list that jumps on
// change. The header entry has an empty value, so choosing it goes nowhere. One snippet
// id per call, for the form name. No CR after the end.
std::string GenerateJumpList(const JumpListSettings& settings, const SnippetEnv& env);

} // namespace caprello
