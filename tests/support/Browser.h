#pragma once
// Loads a page in a headless browser and returns the document as its scripts left it.
// The browser suite runs every test twice, once in Chromium and once in Firefox ESR: CTest
// names the browser in CAPRELLO_TEST_BROWSER ("chromium" or "firefox"). A browser that
// cannot be started makes the load fail with the reason, never a skipped test.

#include <string>
#include <utility>

#include "platform/Process.h"
#include "tests/support/TestSupport.h"

namespace caprello::test {

enum class Browser { Chromium, Firefox };

// The browser this run of the suite uses; Chromium when none is named.
Browser TestBrowser();

struct BrowserOptions {
    BrowserOptions(int virtualTimeMs = 0, std::string userAgent = {})
        : virtualTimeMs(virtualTimeMs), userAgent(std::move(userAgent))
    {
    }
    // Milliseconds of page time to let pass (timers run) before the document is read.
    // Chromium runs them as virtual time, Firefox in real time.
    int virtualTimeMs;
    // When set, the browser reports this user agent to the page, and the version string
    // (navigator.appVersion) the browser derives from it: the agent without "Mozilla/".
    std::string userAgent;
};

struct LoadedPage {
    bool loaded = false;
    std::string dom;     // the serialised document after its scripts ran
    std::string failure; // why the page could not be loaded
};

// A script for the head of a test page: every script error of the page is appended, in
// brackets, to the attribute data-script-errors of the document element, where the
// serialised document shows it.
std::string ScriptErrorRecorder();

// The script errors the page raised, as ScriptErrorRecorder wrote them.
std::string ScriptErrors(const LoadedPage& page);

// Loads the page file in the browser of this run.
LoadedPage LoadInBrowser(const std::string& pageFile, BrowserOptions options = {});

// A minimal page holding a snippet in its body; script errors show in the document.
std::string PageWithSnippet(const std::string& snippet);

} // namespace caprello::test
