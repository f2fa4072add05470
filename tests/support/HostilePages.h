#pragma once
// Pages that a careless reader would read in time growing faster than the page: repeated
// pieces that start a snippet and never finish it, and many snippets stored with the editor's
// own line breaks. Shared by the reader's tests and the reading-time benchmark.

#include <string>
#include <vector>

#include "readers/SnippetCommand.h"
#include "services/Snippet.h"

namespace caprello::test {

struct HostilePage {
    std::string name;
    std::string piece;         // repeated to make the page
    std::size_t foundPerPiece; // the snippets each piece holds
};

inline std::string WithLineBreaks(const std::string& snippet, const std::string& lineBreak)
{
    std::string out;
    for (char c : snippet)
        out += c == '\r' ? lineBreak : std::string(1, c);
    return out;
}

inline std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t k = 0; k < times; ++k)
        text += piece;
    return text;
}

inline std::vector<HostilePage> HostilePages()
{
    const std::string head = "<script language=\"JavaScript\">\r<!--\r// x\r";
    const std::string start = "<!--webbot bot=\"Caprello\" startspan preview=\"x\" -->";
    FixedSnippetId ids("4711");
    const std::string date = GenerateFromArguments({"LASTMODIFIED"}, ids).snippet;
    const std::string clock = GenerateFromArguments({"CLOCK", "--modern"}, ids).snippet;
    const std::string oldClock = GenerateFromArguments({"CLOCK", "--modern", "--old-editor"}, ids).snippet;
    const std::string oldShared = GenerateFromArguments({"CLOCK", "--shared-script", "--old-editor"}, ids).snippet;
    const std::string root = "<span data-caprello=\"clock\" data-caprello-id=\"4711\" data-hours=\"12\">";
    return {
        {"script heads without </script>", head, 0},
        {"start comments without their end", start, 0},
        {"Status Text scripts cut off after their mark", start + head + "function scroll(speed)\rvar text = \"", 0},
        {"old-editor Text Scroll forms cut off", "<form name=\"CaprelloForm1\">" + head + "function textScroll1(", 0},
        {"Jump List forms cut off",
         start + "<FORM NAME=\"CaprelloJumpListForm1\"" + head + "function jump(aHref,targetFrame)\r", 0},
        {"snippets stored with LF", WithLineBreaks(date, "\n") + "\n", 1},
        {"snippets stored with CR LF", WithLineBreaks(date, "\r\n") + "\r\n", 1},
        {"modern root elements without their end", root, 0},
        {"wrapped modern snippets without their end comment", start + root + "</span>", 0},
        {"modern snippets stored with LF", WithLineBreaks(clock, "\n") + "\n", 1},
        {"old-editor modern snippets stored with CR LF", WithLineBreaks(oldClock, "\r\n") + "\r\n", 1},
        {"shared-script snippets on one line", oldShared, 1},
    };
}

} // namespace caprello::test
