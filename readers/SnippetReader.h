#pragma once
// Finds the snippets the wizards wrote into a page and reads each back into the
// caprello-snippet command line that makes it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace caprello {

// A snippet that was read: the command line that makes it (word first) and where it stands.
struct FoundSnippet {
    std::string word;
    std::vector<std::string> args;  // caprello-snippet arguments, the word first (--modern or
                                    // --shared-script among them for the modern form)
    std::size_t begin = 0, end = 0; // byte range in the text
    std::size_t line = 0;           // the line of begin, from 1
    std::string current;            // the snippet as today's generator writes it
};

// A snippet that fits none of its wizard's forms (edited by hand): left alone.
struct SkippedSnippet {
    std::size_t begin = 0, end = 0;
    std::size_t line = 0;
    std::string reason;
};

struct ReadResult {
    std::vector<FoundSnippet> found;
    std::vector<SkippedSnippet> skipped;
};

// Every snippet of the text in order: component-wrapped ones, and those written for the
// oldest editor (with or without the font element around them), in the classic form and in
// the modern one (a root element that names its effect, its script inline or not). Older
// forms of the templates and any generator comment line are read into the same settings;
// each found snippet is checked by generating it again from the settings read.
ReadResult ReadSnippets(std::string_view text);

} // namespace caprello
