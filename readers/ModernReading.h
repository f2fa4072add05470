#pragma once
// Reading back snippets of the modern form: their root element, which names the effect
// (data-caprello) and carries its id and settings, and one reader per effect that gives the
// controls which make the snippet again. Each reading is checked by generating it again.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "readers/WizardReaders.h"

namespace caprello::reading {

// The start tag of a modern snippet's root element, as it stands in the text.
struct ModernElement {
    std::string_view text;                                       // the whole text being read
    std::size_t begin = 0;                                       // where the start tag's < stands
    std::size_t contentBegin = 0;                                // just after the start tag's >
    std::string tag;                                             // its name, as written
    std::vector<std::pair<std::string, std::string>> attributes; // in order, values decoded

    // The attribute's value, its references undone; none when the element has none of it.
    std::optional<std::string> attribute(std::string_view name) const;
    // The element's effect (data-caprello) and id (data-caprello-id), empty when missing.
    std::string effect() const;
    std::string id() const;
    // The text from contentBegin up to the first `</tag>` after it (as written, references
    // kept); none without such an end tag.
    std::optional<std::string_view> content() const;
};

// The start tag that stands at `at` (its <) with its attributes, each value in double quotes
// as the modern form writes them; none for anything else.
std::optional<ModernElement> ReadStartTag(std::string_view text, std::size_t at);

// The reader of each effect of the catalogue:
// Candidates ReadModern<Name>(const ModernElement& root), in one of readers/Modern*Readers.cpp.
// It gives the controls (and rows) that make the snippet again and its id; where the snippet
// begins, and whether its script is inline, the reading as a whole finds out.
#include "ModernReaderDeclarations.inc"

struct ModernReader {
    std::string_view word;
    std::string_view name; // the wizard's name, for messages
    std::string_view effect;
    Candidates (*read)(const ModernElement&);
};

// The reader of the effect, or none.
const ModernReader* ModernReaderOf(std::string_view effect);

} // namespace caprello::reading
