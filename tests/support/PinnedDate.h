#pragma once
// Pinning the clock of a test page, for the snippets that write the date or the time.

#include <string>

namespace caprello::test {

// A script for a test page, placed before the snippets: from then on `new Date()` without
// arguments gives the time `now`, a JavaScript expression in milliseconds evaluated at each
// call that may use RealDate (the browser's own Date) and whatever `setup` declares, which
// runs first in the same scope. Dates built from arguments are left alone.
inline std::string PinnedDateScript(const std::string& now, const std::string& setup = {})
{
    return "<script>\r\n"
           "(function () {\r\n"
           "  var RealDate = Date;\r\n" +
           setup +
           "  class PinnedDate extends RealDate {\r\n"
           "    constructor(...args) {\r\n"
           "      if (args.length === 0) super(" +
           now +
           ");\r\n"
           "      else super(...args);\r\n"
           "    }\r\n"
           "  }\r\n"
           "  Date = PinnedDate;\r\n"
           "})();\r\n"
           "</script>\r\n";
}

} // namespace caprello::test
