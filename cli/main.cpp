// caprello-snippet: prints a wizard's snippet without showing its dialog.

#include <iostream>

#include "cli/SnippetTool.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return caprello::RunSnippetTool(args, std::cout, std::cerr);
}
