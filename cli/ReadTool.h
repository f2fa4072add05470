#pragma once
// caprello-snippet --read and --refresh: snippets in pages back to command lines, and pages
// brought up to today's generator.

#include <iosfwd>
#include <string>
#include <vector>

#include "services/Snippet.h"

namespace caprello {

// --read [FILE...]: one command line per snippet found (standard input when no file).
// Returns 0, 1 when a snippet was skipped, 2 when a file cannot be read.
int RunReadTool(const std::vector<std::string>& files, std::istream& in, std::ostream& out, std::ostream& err);

// --refresh [--check] [--modern | --shared-script] PATH...: rewrites the snippets of the
// pages, each in its form, or with --modern or --shared-script the classic ones in that
// modern form (ids they lack drawn from ids); with --check only tells. Returns 0, 1 when a
// snippet was skipped or kept classic or (--check) a page would change, 2 on wrong use or a
// file that cannot be read or written.
int RunRefreshTool(const std::vector<std::string>& args, SnippetIdSource& ids, std::ostream& out, std::ostream& err);

} // namespace caprello
