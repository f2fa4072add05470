// The Pop-Up Window snippet in headless Chromium and Firefox: window.open is replaced by a recorder
// placed before the snippet, so the page shows which windows the snippet asked for.

#include <gtest/gtest.h>

#include "readers/ControlSetting.h"
#include "tests/support/Browser.h"
#include "tests/support/FormRun.h"
#include "wizards/PopUpWindow/PopUpWindowForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Writes each call's URL, window name and features, in brackets, into the element "opened".
const std::string kRecorder =
    "<pre id=\"opened\"></pre>\r\n"
    "<script>\r\n"
    "window.open = function(url, name, features) {\r\n"
    "  document.getElementById('opened').textContent += '[' + url + '|' + name + '|' + features + ']';\r\n"
    "  return null;\r\n"
    "};\r\n"
    "</script>\r\n";

// A script after the snippet that clicks the first element matching the selector.
std::string Click(const std::string& selector)
{
    // The selector is spliced between single quotes, so it must not contain one itself.
    return "\r\n<script>document.querySelector('" + selector + "').click();</script>\r\n";
}

// An empty result means the recorder was there and no window was asked for. A page without the
// recorder gives a text of its own, so a broken page cannot pass for one that opened nothing.
std::string Opened(const std::string& dom)
{
    const std::string open = "<pre id=\"opened\">";
    const std::size_t start = dom.find(open);
    if (start == std::string::npos)
        return "(no recorder)";
    const std::size_t end = dom.find("</pre>", start);
    return dom.substr(start + open.size(), end - start - open.size());
}

// The id ends up in the window name, as in CaprelloWindow1234567, so snippets that share a page
// need different ids.
std::string Snippet(const Settings& settings, const std::string& id, bool oldEditor = false)
{
    PopUpWindowForm form;
    return SnippetOf(form, settings, oldEditor, id);
}

std::string Load(const std::string& body)
{
    // The folder has to outlive the browser run, as the page is loaded from it.
    TempFolder folder;
    const std::string page = folder / "page.htm";
    WriteFile(page, PageWithSnippet(kRecorder + body));
    LoadedPage loaded = LoadInBrowser(page, {1000});
    // ASSERT_TRUE would not compile here, because it returns without a value and this function
    // returns a string.
    EXPECT_TRUE(loaded.loaded) << loaded.failure;
    return loaded.dom;
}

const std::vector<std::pair<std::string, std::string>> kWindow = {
    {"txtURL", "pages/a.htm"}, {"txtWidth", "300"},   {"txtHeight", "200"},
    {"txtLeft", "40"},         {"chkStatusBar", "1"}, {"chkResizable", "1"},
};
// These are the features kWindow leads to: the status bar and resizable are ticked and give 1, the
// unticked boxes give 0, and the top that was never set comes out as top=0.
const std::string kOpened =
    "[pages/a.htm|CaprelloWindow1234567|toolbar=0,location=0,directories=0,status=1,menubar=0,scrollbars=0,"
    "resizable=1,width=300,height=200,top=0,left=40]";

} // namespace

TEST(PopUpWindowInBrowser, OpensOnLoadOnImageClickAndOnButtonClick)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> activation;
        std::string click;
        bool oldEditor;
    };
    const Case cases[] = {
        {"on load", {{"optOnLoad", "1"}}, "", false},
        {"on load, old editor", {{"optOnLoad", "1"}}, "", true},
        {"image", {{"txtImageURL", "i.gif"}}, "#snippet a", false},
        {"button", {{"optButton", "1"}, {"txtCaption", "Open it"}}, "#snippet input", false},
        {"button, old editor", {{"optButton", "1"}, {"txtCaption", "Open it"}}, "#snippet input", true},
    };
    for (const Case& c : cases) {
        // A copy, so that one case's activation does not leak into the next through the shared
        // settings.
        auto settings = kWindow;
        settings.insert(settings.end(), c.activation.begin(), c.activation.end());
        const std::string snippet = Snippet(settings, "1234567", c.oldEditor);
        // The on-load cases add no click script, so their window can only come from the page
        // loading.
        const std::string dom = Load(snippet + (c.click.empty() ? "" : Click(c.click)));
        EXPECT_EQ(Opened(dom), kOpened) << c.name << "\n" << dom;
    }
}

TEST(PopUpWindowInBrowser, NothingOpensBeforeTheClick)
{
    auto image = kWindow;
    image.push_back({"txtImageURL", "i.gif"});
    auto button = kWindow;
    button.insert(button.end(), {{"optButton", "1"}, {"txtCaption", "Go"}});
    const std::string dom = Load(Snippet(image, "1234567") + Snippet(button, "7654321"));
    EXPECT_EQ(Opened(dom), "") << dom;
    // An empty record would also result if the snippets were absent, so these two checks prove
    // that the image and the button really reached the page.
    EXPECT_NE(dom.find("<img src=\"http://i.gif\" border=\"0\">"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<input type=\"button\" value=\"Go\""), std::string::npos) << dom;
}

TEST(PopUpWindowInBrowser, TwoSnippetsOnOnePageOpenTwoWindows)
{
    auto onLoad = kWindow;
    onLoad.push_back({"optOnLoad", "1"});
    const std::string dom = Load(Snippet(onLoad, "1234567") + Snippet(onLoad, "7654321"));
    // The recorder appends one bracket for each call, so the expected text is both calls in page
    // order, the second differing only in the seven digits of its id.
    std::string second = kOpened;
    second.replace(second.find("1234567"), 7, "7654321");
    EXPECT_EQ(Opened(dom), kOpened + second) << dom;
}
