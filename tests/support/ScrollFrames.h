#pragma once
// The frames of a scrolling text as a test page records them: a script placed after the
// snippet polls where the text scrolls and writes each new value, in brackets, into the
// element "frames", which the serialised document shows.

#include <cstddef>
#include <string>

namespace caprello::test {

// The recording script: it polls `value` (a JavaScript expression) every 5 ms of page time
// until it has seen `count` different values one after the other.
inline std::string FrameRecorder(const std::string& value, int count)
{
    return "<pre id=\"frames\"></pre>\r\n"
           "<script>\r\n"
           "var seen = [], last = null;\r\n"
           "function record() {\r\n"
           "  var value = " +
           value +
           ";\r\n"
           "  if (value !== last) {\r\n"
           "    last = value;\r\n"
           "    seen.push('[' + value + ']');\r\n"
           "    document.getElementById('frames').textContent = seen.join('');\r\n"
           "  }\r\n"
           "  if (seen.length < " +
           std::to_string(count) +
           ") setTimeout(record, 5);\r\n"
           "}\r\n"
           "record();\r\n"
           "</script>\r\n";
}

// The frames the recorder wrote into the document; empty when it is not there.
inline std::string RecordedFrames(const std::string& dom)
{
    const std::string open = "<pre id=\"frames\">";
    const std::size_t start = dom.find(open);
    if (start == std::string::npos)
        return {};
    const std::size_t end = dom.find("</pre>", start);
    return dom.substr(start + open.size(), end - start - open.size());
}

// One recorded frame: the text after so many spaces, in brackets.
inline std::string Frame(int spaces, const std::string& text)
{
    return "[" + std::string(spaces, ' ') + text + "]";
}

} // namespace caprello::test
