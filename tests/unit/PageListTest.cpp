/*
 * Checks the way of a page list from the FrontPage Explorer to the Browse Web dialog. The reply is
 * one text of alternating titles and URLs, which parsing turns into two arrays; a successful load
 * puts them in the session state, and only then does the dialog open for its target. When no list
 * can be had, a message appears and the state stays untouched. The fakes record calls, messages
 * and dialogs, some of them in one event list that shows their order.
 */
#include <gtest/gtest.h>

#include "app/PageList.h"
#include "tests/support/Fakes.h"
#include "wizards/BrowseTargets.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// A receiver that records what Browse Web hands it.
struct Receiver : BrowseWebReceiver {
    std::vector<std::pair<std::int16_t, std::string>> received;
    bool receiveBrowsedPage(std::int16_t target, const std::string& url) override
    {
        received.emplace_back(target, url);
        return true;
    }
};

} // namespace

// Fields alternate between title and URL, and the last line feed is optional. A title without a
// URL gets an empty one, so both arrays keep the same length and an index names the same page in
// each.
TEST(ParsePageList, PairsOfLineFeedTerminatedFields)
{
    struct Case {
        std::string reply;
        std::vector<std::string> titles, urls;
    };
    const Case cases[] = {
        {"Home\nindex.htm\nNews\nnews/today.htm\n", {"Home", "News"}, {"index.htm", "news/today.htm"}},
        {"Home\nindex.htm", {"Home"}, {"index.htm"}},                   // no final line feed
        {"Home\nindex.htm\nNews", {"Home", "News"}, {"index.htm", ""}}, // ends inside a pair
        {"Home\nindex.htm\nNews\n", {"Home", "News"}, {"index.htm", ""}},
        {"\n\nA\r\na.htm\n", {"", "A\r"}, {"", "a.htm"}}, // empty fields; CR belongs to the field
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        PageList list = ParsePageList(c.reply);
        EXPECT_EQ(list.titles, c.titles) << c.reply;
        EXPECT_EQ(list.urls, c.urls) << c.reply;
    }
}

TEST(OpenBrowseWeb, LoadsThePageListAndShowsTheDialogForTheTarget)
{
    FakeSession f;
    // The test only registers the object and leaves g_explorer alone, so opening the dialog has to
    // obtain it.
    auto& explorer = f.automation.add("FrontPage.Explorer");
    explorer.reply = "Home\nindex.htm\nNews\nnews/today.htm\n";
    Receiver receiver;
    OpenBrowseWeb(f.session, 10, receiver);
    EXPECT_EQ(f.events, std::vector<std::string>{"browse web for target 10"});
    EXPECT_EQ(f.desktop.browseWebReceiver, &receiver);
    ASSERT_EQ(explorer.calls.size(), 1u);
    EXPECT_EQ(explorer.calls[0].method, "vtiGetPageList");
    EXPECT_EQ(explorer.calls[0].args, std::vector<AutomationArg>{0});
    EXPECT_EQ(f.session.state.g_pageTitles, (std::vector<std::string>{"Home", "News"}));
    EXPECT_EQ(f.session.state.g_pageUrls, (std::vector<std::string>{"index.htm", "news/today.htm"}));

    // The same reply is loaded a second time into filled arrays, which must be replaced and not
    // extended.
    EXPECT_TRUE(LoadPageList(f.session)) << "the dialog's own second load";
    EXPECT_EQ(f.session.state.g_pageTitles.size(), 2u) << "nothing is doubled";
}

// Each reply follows the same first one and differs from it in a single respect. A load that
// judged the list unchanged by its length or its titles alone would keep old entries and fail
// here.
TEST(LoadPageList, EachLoadGivesExactlyTheArraysOfItsReply)
{
    const std::string first = "Home\nindex.htm\nNews\nnews.htm\n";
    const std::string replies[] = {
        first,
        "Home\nindex.htm\nNews\nnews.htm",         // the same arrays without the last line feed
        "Home\nindex.htm\n",                       // fewer pages
        first + "More\nmore.htm\n",                // more pages
        "Home\nindex.htm\nNews\nnews/today.htm\n", // another URL
        "Home\nindex.htm\nNewer\nnews.htm\n",      // another title
        "Home\nindex.htm\nNews\n",                 // a URL gone
    };
    for (const std::string& reply : replies) {
        // A new session for each reply, so that every second load starts from the arrays of the
        // first reply.
        FakeSession f;
        auto& explorer = f.automation.add("FrontPage.Explorer");
        explorer.reply = first;
        // LoadPageList is called without OpenBrowseWeb here, so the test has to set the object
        // itself.
        f.session.state.g_explorer = f.automation.create("FrontPage.Explorer");
        ASSERT_TRUE(LoadPageList(f.session));
        explorer.reply = reply;
        ASSERT_TRUE(LoadPageList(f.session));
        const PageList expected = ParsePageList(reply);
        EXPECT_EQ(f.session.state.g_pageTitles, expected.titles) << reply;
        EXPECT_EQ(f.session.state.g_pageUrls, expected.urls) << reply;
    }
}

// Three causes lead to the same message: an empty reply, a call that fails, given as no reply at
// all, and an object that can't be had.
TEST(OpenBrowseWeb, NoWebOpenShowsTheMessageAndNoDialog)
{
    struct Case {
        const char* what;
        bool explorer;
        std::optional<std::string> reply;
    };
    const Case cases[] = {
        {"empty reply", true, ""},
        {"failed call", true, std::nullopt},
        {"no explorer object", false, ""},
    };
    for (const Case& c : cases) {
        FakeSession f;
        if (c.explorer)
            f.automation.add("FrontPage.Explorer").reply = c.reply;
        // Filled beforehand so that a failed opening shows whether it overwrote the target or the
        // list: the 4 must not become 7.
        f.session.state.g_browseTarget = 4;
        f.session.state.g_pageTitles = {"Kept"};
        Receiver receiver;
        OpenBrowseWeb(f.session, 7, receiver);
        EXPECT_EQ(f.desktop.messages, (std::vector<Message>{{"No FrontPage web is currently open.", "Caprello Lite"}}))
            << c.what;
        EXPECT_EQ(f.desktop.browseWebReceiver, nullptr) << c.what;
        EXPECT_EQ(f.session.state.g_browseTarget, 4) << "the old target stays";
        EXPECT_EQ(f.session.state.g_pageTitles, std::vector<std::string>{"Kept"}) << "the old list stays";
    }
}

TEST(OpenBrowseWeb, TheExplorersNoticeIsShownOnceWithTheListItCameWith)
{
    FakeSession f;
    auto& explorer = f.automation.add("FrontPage.Explorer");
    explorer.reply = "Home\nindex.htm\n";
    explorer.notice = "This page is left out of the list.";
    Receiver receiver;
    OpenBrowseWeb(f.session, 10, receiver);
    EXPECT_EQ(f.events,
              (std::vector<std::string>{"message: This page is left out of the list.", "browse web for target 10"}));
    EXPECT_EQ(f.session.state.g_pageUrls, std::vector<std::string>{"index.htm"});
    // The reply is the same as before, so its notice is not repeated; the event list below has
    // nothing for this load.
    EXPECT_TRUE(LoadPageList(f.session)) << "the dialog's own second load";
    // A changed list brings the notice again, though its wording is the same.
    explorer.reply = "Home\nindex.htm\nNew\nnew.htm\n";
    EXPECT_TRUE(LoadPageList(f.session)) << "a new list";
    // An empty reply differs from the last list too, so the notice comes once more, followed by
    // the message that no web is open.
    explorer.reply = "";
    EXPECT_FALSE(LoadPageList(f.session)) << "no page left";
    EXPECT_EQ(f.events,
              (std::vector<std::string>{"message: This page is left out of the list.", "browse web for target 10",
                                        "message: This page is left out of the list.",
                                        "message: This page is left out of the list.",
                                        "message: No FrontPage web is currently open."}));
}

// The number is an index into the targets, valid from 0 to kBrowseTargetCount - 1; anything
// outside gives a null pointer.
TEST(BrowseTargets, TheTargetsByNumberAndNothingOutside)
{
    EXPECT_STREQ(FindBrowseTarget(0)->form, "frmDetectJScript");
    EXPECT_STREQ(FindBrowseTarget(10)->form, "frmJumpListAdd");
    EXPECT_STREQ(FindBrowseTarget(10)->box, "txtURL");
    EXPECT_STREQ(FindBrowseTarget(12)->box, "txtURLI5");
    EXPECT_STREQ(FindBrowseTarget(12)->list, "cmbProtocolI5");
    EXPECT_EQ(FindBrowseTarget(-1), nullptr);
    EXPECT_EQ(FindBrowseTarget(kBrowseTargetCount), nullptr);
    // The enumerators are used as these indexes, so their values must stay in step with the table:
    // 10 is the jump list entry and 12 the last redirect row checked above.
    EXPECT_EQ(static_cast<int>(BrowseField::JumpListEntry), 10);
    EXPECT_EQ(static_cast<int>(BrowseField::BrowserRedirectI5), 12);
}
