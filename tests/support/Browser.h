#pragma once
// Loads a page in headless Chromium and returns the document as its scripts left it.

#include <filesystem>
#include <string>

#include "platform/Process.h"
#include "tests/support/TestSupport.h"

namespace caprello::test {

struct BrowserOptions {
    // Milliseconds of page time to let pass (timers run) before the document is read.
    int virtualTimeMs = 0;
};

struct LoadedPage {
    bool loaded = false;
    std::string dom;   // the serialised document after its scripts ran
};

inline LoadedPage LoadInBrowser(const std::string& pageFile, BrowserOptions options = {})
{
    TempFolder profile;
    std::vector<std::string> argv = {
        "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--user-data-dir=" + profile.path().string(),
    };
    if (options.virtualTimeMs > 0)
        argv.push_back("--virtual-time-budget=" + std::to_string(options.virtualTimeMs));
    argv.push_back("--dump-dom");
    argv.push_back("file://" + std::filesystem::absolute(pageFile).string());
    ProcessResult result = RunAndCapture(argv, "");
    return {result.started && result.exitStatus == 0, result.output};
}

// A minimal page holding a snippet in its body.
inline std::string PageWithSnippet(const std::string& snippet)
{
    return "<html><head><title>snippet</title></head><body>\r\n<div id=\"snippet\">" + snippet +
           "</div>\r\n</body></html>\r\n";
}

} // namespace caprello::test
