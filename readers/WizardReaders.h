#pragma once
// One reader per wizard: from the place a snippet's mark stands, the arguments that should
// make it. Each reading is checked afterwards by generating the snippet again.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "readers/Respelling.h"

namespace caprello::reading {

// One reading of a snippet: where it begins and the arguments that should make it.
struct Candidate {
    explicit Candidate(std::size_t at) : begin(at) {}
    std::size_t begin;
    std::optional<std::string> snippetId;
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> controls; // NAME=VALUE
    std::vector<Spelling> extra;
};

struct Context {
    std::string_view text;
    std::size_t anchor;               // where the snippet's first mark stands
    std::size_t floor;                // where the text not yet read begins
    bool wrapped;                     // in the component wrapper
    std::optional<std::string> label; // the wrapper's preview label
};

using Candidates = std::vector<Candidate>;

// A candidate per reading of the text control's literal, with both escapings allowed.
Candidates WithTexts(const Candidate& base, const std::string& control, std::string_view literal,
                     const std::optional<std::string>& label);

// A list choice by position.
std::string Choice(const std::string& control, std::string_view number);

// A URL into a hyperlink type selector: the box alone when its prefix selects the type,
// else the "(none)" type first (unless it is already the list's default) and the box.
void AddUrl(Candidate& c, const std::string& list, const std::string& box, const std::string& url,
            bool noneByDefault = false);

// The label's text within a fixed frame such as "[Status Text: '" and "']".
std::optional<std::string> FramedLabel(const std::optional<std::string>& label, std::string_view open,
                                       std::string_view close);

// The slider control's value for the delay, and a spelling of the call when today's rule
// cannot give that delay.
void AddSpeed(Candidate& c, std::string_view delayText);

// The reader of each row of the catalogue that makes a snippet,
// Candidates Read<Name>(const Context& ctx), written in one of the readers/*Readers.cpp.
#include "ReaderDeclarations.inc"

// Which wizard wrote a script, by a line only its snippet has.
struct Reader {
    std::string_view word;
    std::string_view name; // the wizard's name, for messages
    std::string_view mark;
    Candidates (*read)(const Context&);
};

const Reader& ReaderOf(std::string_view word);

// The reader of the wizard that wrote this script, or none.
const Reader* Identify(std::string_view script);

} // namespace caprello::reading
