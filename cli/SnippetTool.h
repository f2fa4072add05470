#pragma once
// caprello-snippet: runs a wizard's form headless and prints the text OK would insert.

#include <iosfwd>
#include <string>
#include <vector>

namespace caprello {

// args: the arguments after the program name. Returns the exit status:
// 0 snippet written to out, 1 a check failed (its message on err), 2 wrong use.
int RunSnippetTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace caprello
