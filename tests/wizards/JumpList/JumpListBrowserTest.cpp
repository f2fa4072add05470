// Jump List pages in headless Chromium and Firefox: choosing an entry and submitting it, in each of the
// three ways, takes the browser to the entry's page.

#include <gtest/gtest.h>

#include "readers/ControlSetting.h"
#include "tests/support/Browser.h"
#include "tests/support/FormRun.h"
#include "wizards/JumpList/JumpListForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// One way of submitting: the controls that select it, and the script that acts as the visitor. The
// name becomes the last part of the test's name.
struct SubmitCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> controls;
    std::string submit; // script run with f the snippet's form, once the page has loaded
};

// Two rows are added and the second is the one chosen, so a page that merely opened its first
// entry would not pass.
std::string Snippet(const SubmitCase& c)
{
    JumpListForm form;
    form.addRow("First", "first.htm");
    form.addRow("Second", "second.htm");
    return SnippetOf(form, c.controls);
}

// The form name ends in the snippet id, so it must match the id used by SnippetOf. Waiting for
// onload makes sure the form exists. Setting value from script fires no change event, so the
// navigation has to come from the submit step.
std::string Driver(const std::string& submit)
{
    return "<script>\r\nwindow.onload = function () {\r\n"
           "  var f = document.CaprelloJumpListForm1234567;\r\n"
           "  f.jumpTo.value = 'second.htm';\r\n  " +
           submit + "\r\n};\r\n</script>\r\n";
}

class JumpListInBrowser : public ::testing::TestWithParam<SubmitCase> {};

TEST_P(JumpListInBrowser, TheChosenEntryIsOpened)
{
    TempFolder folder;
    WriteFile(folder / "second.htm", "<html><body><p id=\"arrived\">second page</p></body></html>\r\n");
    const std::string page = folder / "list.htm";
    WriteFile(page, PageWithSnippet(Snippet(GetParam()) + Driver(GetParam().submit)));

    LoadedPage loaded = LoadInBrowser(page, {2000});
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    // This paragraph exists in second.htm and not in the list page, so finding it shows that the
    // browser moved on.
    EXPECT_NE(loaded.dom.find("<p id=\"arrived\">second page</p>"), std::string::npos) << loaded.dom;
}

// In the button cases f.elements[1] is the button, as the list is element 0. The on-change case
// dispatches the event itself, since the driver's assignment raises none.
INSTANTIATE_TEST_SUITE_P(
    SubmitTypes, JumpListInBrowser,
    ::testing::Values(SubmitCase{"ImageLink",
                                 {{"txtImageURL", "pic.gif"}, {"cmbProtocolImage", "(none)"}},
                                 "f.getElementsByTagName('a')[0].click();"},
                      SubmitCase{"Button", {{"optButton", "1"}, {"txtCaption", "Go"}}, "f.elements[1].click();"},
                      SubmitCase{"ButtonSelf",
                                 {{"optButton", "1"}, {"txtCaption", "Go"}, {"cmbTargetFrame", "_self"}},
                                 "f.elements[1].click();"},
                      SubmitCase{"ButtonTop",
                                 {{"optButton", "1"}, {"txtCaption", "Go"}, {"cmbTargetFrame", "_top"}},
                                 "f.elements[1].click();"},
                      SubmitCase{"OnChangeWithHeader",
                                 {{"optOnClick", "1"}, {"txtListHeader", "Go to"}},
                                 "f.jumpTo.dispatchEvent(new Event('change'));"}),
    [](const auto& info) { return std::string(info.param.name); });

// The submit script is left empty because this test writes its own onload handler instead of using
// Driver.
TEST(JumpListInBrowserBlank, BlankTargetOpensANewWindowAndTheHeaderGoesNowhere)
{
    SubmitCase blank{"Blank", {{"optButton", "1"}, {"txtCaption", "Go"}, {"cmbTargetFrame", "_blank"}}, ""};
    TempFolder folder;
    const std::string page = folder / "list.htm";
    // window.open is replaced so that the request shows in the page; choosing the header
    // (no address) afterwards must not navigate or open anything.
    WriteFile(page,
              PageWithSnippet(Snippet(blank) + "<p id=\"opened\"></p><script>\r\nwindow.open = function (u) {"
                                               " document.getElementById('opened').textContent += '[' + u + ']'; };\r\n"
                                               "window.onload = function () {\r\n"
                                               "  var f = document.CaprelloJumpListForm1234567;\r\n"
                                               "  f.jumpTo.value = 'second.htm'; f.elements[1].click();\r\n"
                                               "  jump('', window);\r\n};\r\n</script>\r\n"));
    LoadedPage loaded = LoadInBrowser(page, {2000});
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    // Each call to window.open appends its address in brackets. A second call would give a longer
    // text and a navigation would remove the paragraph, so this exact match covers both.
    EXPECT_NE(loaded.dom.find("<p id=\"opened\">[second.htm]</p>"), std::string::npos) << loaded.dom;
}

} // namespace
