// The Browser Redirect snippet in headless Chromium and Firefox, told which browser it is: a matching
// row with a destination sends the page on, a row without one ("**") keeps it.

#include <gtest/gtest.h>

#include "readers/ControlSetting.h"
#include "tests/support/Browser.h"
#include "wizards/BrowserRedirect/BrowserRedirectForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Makes the browser report another name and version to the scripts that follow.
std::string PretendToBe(const std::string& appName, const std::string& appVersion)
{
    return "<script>"
           "Object.defineProperty(navigator, 'appName', {get: function() { return '" +
           appName +
           "'; }});"
           "Object.defineProperty(navigator, 'appVersion', {get: function() { return '" +
           appVersion +
           "'; }});"
           "</script>";
}

std::string Destination(const std::string& name)
{
    return "<html><head><title>" + name +
           "</title></head><body>\r\n"
           "<p id=\"arrival\"></p>\r\n"
           "<script>document.getElementById('arrival').textContent = 'arrived at " +
           name +
           "';</script>\r\n"
           "</body></html>\r\n";
}

struct Case {
    const char* appName;
    const char* appVersion;
    std::vector<std::pair<std::string, std::string>> rows; // URL boxes set, with "(none)" lists
    const char* arrival;                                   // the page that ends up loaded: a destination or "start"
};

} // namespace

TEST(BrowserRedirectInBrowser, GoesOnOnlyWhereTheBrowsersRowHasADestination)
{
    TempFolder folder;
    for (const char* name : {"n2", "n3", "n4", "ie3", "ie4", "ie5"})
        WriteFile(folder / (std::string(name) + ".htm"), Destination(name));
    const std::string start = folder / "start.htm";

    const std::vector<std::pair<std::string, std::string>> allRows = {
        {"N2", "n2.htm"}, {"N3", "n3.htm"}, {"N4", "n4.htm"}, {"I3", "ie3.htm"}, {"I4", "ie4.htm"}, {"I5", "ie5.htm"},
    };
    const Case cases[] = {
        {"Netscape", "3.01 (Win95; I)", allRows, "n3"},
        {"Netscape", "4.7 [en] (Win98; U)", {{"N2", "n2.htm"}, {"N3", "n3.htm"}, {"I4", "ie4.htm"}}, "start"},
        // "4." and "5." both occur in this version: the later jump wins
        {"Microsoft Internet Explorer", "4.0 (compatible; MSIE 5.0; Windows 98)", allRows, "ie5"},
        {"Microsoft Internet Explorer", "4.0 (compatible; MSIE 5.0; Windows 98)", {{"I4", "ie4.htm"}}, "ie4"},
        {"Microsoft Internet Explorer", "3.0 (compatible; MSIE 3.02)", {{"N3", "n3.htm"}, {"I4", "ie4.htm"}}, "start"},
        {"Opera", "3.0 4.0 5.0", allRows, "start"},
    };
    for (const Case& c : cases) {
        BrowserRedirectForm form;
        for (const auto& [row, url] : c.rows) {
            ASSERT_FALSE(SetControlFromText(form, "cmbProtocol" + row, "(none)"));
            ASSERT_FALSE(SetControlFromText(form, "txtURL" + row, url));
        }
        FixedSnippetId ids("1234567");
        Outcome outcome = form.generate({false, ids});
        ASSERT_TRUE(outcome.ok());
        WriteFile(start, PageWithSnippet(PretendToBe(c.appName, c.appVersion) +
                                         "<p id=\"arrival\">arrived at start</p>" + outcome.snippet));

        LoadedPage loaded = LoadInBrowser(start, {2000});
        ASSERT_TRUE(loaded.loaded) << loaded.failure;
        EXPECT_NE(loaded.dom.find(std::string("<p id=\"arrival\">arrived at ") + c.arrival + "</p>"), std::string::npos)
            << c.appName << " " << c.appVersion << "\n"
            << loaded.dom;
    }
}
