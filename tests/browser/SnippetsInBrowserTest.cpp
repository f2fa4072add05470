// Snippets loaded in headless Chromium do in a real browser what their wizard promises.

#include <gtest/gtest.h>

#include <ctime>
#include <utime.h>

#include "tests/e2e/Programs.h"
#include "tests/support/Browser.h"

using namespace caprello::test;

namespace {

// The snippet caprello-snippet prints for the arguments.
std::string Snippet(const std::vector<std::string>& args)
{
    caprello::ProcessResult run = RunProgram("caprello-snippet", args);
    EXPECT_EQ(run.exitStatus, 0);
    return run.output;
}

} // namespace

TEST(LastModifiedInBrowser, WritesThePagesLastModifiedDate)
{
    EnvironmentOverride utc("TZ", "UTC");
    TempFolder folder;
    const std::string page = folder / "page.htm";
    WriteFile(page, PageWithSnippet(Snippet({"LASTMODIFIED"})));
    std::tm modified{};
    modified.tm_year = 1999 - 1900;
    modified.tm_mon = 0;
    modified.tm_mday = 5;
    modified.tm_hour = 12;
    modified.tm_min = 34;
    modified.tm_sec = 56;
    const std::time_t when = ::timegm(&modified);
    const ::utimbuf times{when, when};
    ASSERT_EQ(::utime(page.c_str(), &times), 0);

    LoadedPage loaded = LoadInBrowser(page);
    ASSERT_TRUE(loaded.loaded) << "headless chromium must be installed";
    EXPECT_NE(loaded.dom.find("</script>01/05/1999 12:34:56"), std::string::npos) << loaded.dom;
}
