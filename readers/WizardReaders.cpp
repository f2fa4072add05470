#include "readers/WizardReaders.h"

#include <algorithm>
#include <iterator>

#include "generators/SpeedRule.h"
#include "readers/TextCursor.h"
#include "services/HyperlinkTypes.h"
#include "services/Snippet.h"
#include "services/Text.h"

namespace caprello::reading {

// A candidate per reading of the text control's literal, with both escapings allowed.
Candidates WithTexts(const Candidate& base, const std::string& control, std::string_view literal,
                     const std::optional<std::string>& label)
{
    Candidates list;
    for (const std::string& text : TextReadings(literal, label)) {
        Candidate c = base;
        c.controls.insert(c.controls.begin(), control + "=" + text);
        c.extra.push_back({ScriptString(text), EscapeQuotes(text)});
        list.push_back(std::move(c));
    }
    return list;
}

// A list choice by position.
std::string Choice(const std::string& control, std::string_view number)
{
    return control + "=#" + std::string(number);
}

// A URL into a hyperlink type selector: the box alone when its prefix selects the type,
// else the "(none)" type first (unless it is already the list's default) and the box.
void AddUrl(Candidate& c, const std::string& list, const std::string& box, const std::string& url, bool noneByDefault)
{
    if (!DetectUrlPrefix(url) && !noneByDefault)
        c.controls.push_back(list + "=" + std::string(kHyperlinkTypes[kNoneType]));
    c.controls.push_back(box + "=" + url);
}

// The label's text within a fixed frame such as "[Status Text: '" and "']".
std::optional<std::string> FramedLabel(const std::optional<std::string>& label, std::string_view open,
                                       std::string_view close)
{
    if (!label || label->size() < open.size() + close.size() || label->rfind(open, 0) != 0 ||
        label->compare(label->size() - close.size(), close.size(), close) != 0)
        return std::nullopt;
    return label->substr(open.size(), label->size() - open.size() - close.size());
}

// The slider control's value for the delay, and a spelling of the call when today's rule
// cannot give that delay.
void AddSpeed(Candidate& c, std::string_view delayText)
{
    const std::optional<int> delay = WholeNumber(delayText);
    if (!delay)
        return;
    const int value = SliderValueForDelay(*delay);
    c.controls.push_back("sldSpeed=" + std::to_string(value));
    const int given = SpeedDelay(value);
    if (given != *delay) {
        const std::string end = ");\r" + std::string(kScriptCommentEnd);
        c.extra.push_back({"(" + std::to_string(given) + end, "(" + std::string(delayText) + end});
    }
}

// {"WORD", "title", "mark", &ReadName} for each mark of the catalogue's rows
const Reader kReaders[] = {
#include "Readers.inc"
};

const Reader& ReaderOf(std::string_view word)
{
    return *std::find_if(std::begin(kReaders), std::end(kReaders), [&](const Reader& r) { return r.word == word; });
}

const Reader* Identify(std::string_view script)
{
    for (const Reader& reader : kReaders)
        if (script.find(reader.mark) != std::string_view::npos)
            return &reader;
    return nullptr;
}

} // namespace caprello::reading
