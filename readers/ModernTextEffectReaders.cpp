// The modern form's readers of the text effects: the settings stand in the root's data-*
// attributes, the text in the screen readers' copy (the fades, the Wavy Text) or in the
// field's name (the Text Scroll).

#include "generators/SpeedRule.h"
#include "modern/TextLetters.h"
#include "modern/TextScroll.h"
#include "readers/ModernReading.h"
#include "services/Text.h"

namespace caprello::reading {

namespace {

bool IsHexColour(const std::optional<std::string>& value)
{
    if (!value || value->size() != 7 || (*value)[0] != '#')
        return false;
    return value->find_first_not_of("0123456789ABCDEF", 1) == std::string::npos;
}

bool IsNumberFrom(const std::optional<std::string>& value, int least, int most)
{
    const std::optional<int> number = value ? WholeNumber(*value) : std::nullopt;
    return number && *number >= least && *number <= most && std::to_string(*number) == *value;
}

// The text of the screen readers' copy, the root's first child; none without it.
std::optional<std::string> HiddenCopy(const ModernElement& root)
{
    if (root.text.substr(root.contentBegin, HiddenCopyStart().size()) != HiddenCopyStart())
        return std::nullopt;
    const std::optional<ModernElement> copy = ReadStartTag(root.text, root.contentBegin);
    const std::optional<std::string_view> content = copy ? copy->content() : std::nullopt;
    if (!content)
        return std::nullopt;
    return FromMarkupText(*content);
}

// A candidate with the text and the controls, when the text was found.
Candidates Read(const ModernElement& root, const std::optional<std::string>& text, std::vector<std::string> controls)
{
    if (!text)
        return {};
    Candidate c{root.begin};
    c.snippetId = root.id();
    c.controls = {"txtText=" + *text};
    c.controls.insert(c.controls.end(), controls.begin(), controls.end());
    return {c};
}

} // namespace

Candidates ReadModernColorFade(const ModernElement& root)
{
    const auto start = root.attribute("data-start"), end = root.attribute("data-end"),
               background = root.attribute("data-background");
    if (!IsHexColour(start) || !IsHexColour(end) || !IsHexColour(background))
        return {};
    return Read(root, HiddenCopy(root),
                {"clrStartColor=" + *start, "clrEndColor=" + *end, "clrBackground=" + *background});
}

Candidates ReadModernAdvancedColorFade(const ModernElement& root)
{
    const auto red = root.attribute("data-red"), green = root.attribute("data-green"),
               blue = root.attribute("data-blue"), brightness = root.attribute("data-brightness"),
               background = root.attribute("data-background");
    if (!IsNumberFrom(red, 0, 7) || !IsNumberFrom(green, 0, 7) || !IsNumberFrom(blue, 0, 7) ||
        (brightness != "200" && brightness != "80") || !IsHexColour(background))
        return {};
    return Read(root, HiddenCopy(root),
                {Choice("cmbRedMethod", *red), Choice("cmbGreenMethod", *green), Choice("cmbBlueMethod", *blue),
                 *brightness == "200" ? "optLight=1" : "optDark=1", "clrBackground=" + *background});
}

Candidates ReadModernWavyText(const ModernElement& root)
{
    const auto style = root.attribute("data-style");
    if (!IsNumberFrom(style, 0, 2))
        return {};
    return Read(root, HiddenCopy(root), {Choice("cmbStyle", *style)});
}

Candidates ReadModernTextScroll(const ModernElement& root)
{
    const auto delay = root.attribute("data-delay"), width = root.attribute("data-width");
    if (!IsNumberFrom(delay, 1, 99) || !IsNumberFrom(width, 1, 32767))
        return {};
    // The field, a void element: its start tag up to " />", read as one that ends in ">".
    const std::string_view rest = root.text.substr(root.contentBegin);
    const std::size_t close = rest.find(" />");
    if (!rest.starts_with(kTextScrollField) || close == std::string_view::npos)
        return {};
    const std::string tag = std::string(rest.substr(0, close)) + ">";
    const std::optional<ModernElement> field = ReadStartTag(tag, 0);
    const std::optional<std::string> text = field ? field->attribute("aria-label") : std::nullopt;
    std::vector<std::string> controls = {"sldSpeed=" + std::to_string(SliderValueForDelay(*WholeNumber(*delay))),
                                         "txtWidth=" + *width};
    if (const auto pause = root.attribute("data-pause"))
        controls.push_back("txtPauseLabel=" + *pause);
    if (const auto play = root.attribute("data-play"))
        controls.push_back("txtPlayLabel=" + *play);
    return Read(root, text, std::move(controls));
}

} // namespace caprello::reading
