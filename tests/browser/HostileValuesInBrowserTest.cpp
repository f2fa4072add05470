// Snippets made from values that try to break out of the string, attribute or text they are
// written into, in real headless browsers: nothing runs that the snippet's author did not
// write, the page raises no script error, and each value shows or lands as typed.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

#include "readers/SnippetCommand.h"
#include "tests/support/Browser.h"
#include "tests/support/ScriptOutput.h"

using namespace caprello;
using namespace caprello::test;

namespace {

struct Payload {
    std::string typed;
    bool shown = true; // false: a line break, which the browser does not keep as typed
};

// Each sets the title (to "INJECTED" or "42") where it breaks out of its place, or hides or
// breaks what follows it.
const std::vector<Payload>& Payloads()
{
    static const std::vector<Payload> payloads = {
        {"\"+(document.title=\"INJECTED\")+\""},
        {"'+(document.title='INJECTED')+'"},
        {"\");}document.title=\"INJECTED\";function q(){q(\""},
        {"');}}document.title='INJECTED';function q(){{document.write('"},
        {"\"><img src=x onerror=\"document.title='INJECTED'\">"},
        {"</script><script>document.title='INJECTED'</script>"},
        {"x onerror=document.title=42 y"},
        {"a<!--b"},
        {"a-->b"},
        {"a\\"},
        {"a\u2028b\u2029c"},
        {"a\rb\nc", false},
    };
    return payloads;
}

std::string Snippet(const std::vector<std::string>& args)
{
    FixedSnippetId ids("4711");
    Outcome outcome = GenerateFromArguments(args, ids);
    EXPECT_TRUE(outcome.ok()) << (outcome.refusal ? outcome.refusal->message : std::string());
    return outcome.snippet;
}

// A script after the snippets: once the page has loaded it writes, URI-encoded and one to a
// line, what each JavaScript expression of the list gives, into the element "seen".
std::string SeenRecorder(const std::string& expressions)
{
    return "<p id=\"after\">after the snippet</p>\r\n<pre id=\"seen\"></pre>\r\n"
           "<script>\r\n"
           "window.addEventListener('load', function() {\r\n"
           "  var seen = [" +
           expressions +
           "];\r\n"
           "  document.getElementById('seen').textContent = seen.map(function(v) {\r\n"
           "    return encodeURIComponent(String(v)); }).join('\\n');\r\n"
           "});\r\n"
           "</script>\r\n";
}

// The pages are UTF-8, as the browser learns from the first kilobyte; a page in another
// encoding gives a redirect's query in that encoding.
const std::string kUtf8 = "<meta charset=\"utf-8\">";

struct Loaded {
    LoadedPage page;
    std::vector<std::string> seen;
};

// Loads the snippets with the recorder, checks that nothing ran and that all of the page
// stayed, and gives back what the recorder saw.
Loaded LoadChecked(const std::string& snippets, const std::string& expressions, const std::string& before = {})
{
    TempFolder folder;
    const std::string file = folder / "page.htm";
    WriteFile(file, PageWithSnippet(kUtf8 + before + snippets + SeenRecorder(expressions)));
    Loaded loaded{LoadInBrowser(file, {1000}), {}};
    EXPECT_TRUE(loaded.page.loaded) << loaded.page.failure;
    const std::string& dom = loaded.page.dom;
    EXPECT_NE(dom.find("<title>snippet</title>"), std::string::npos) << "the title changed\n" << dom;
    EXPECT_EQ(ScriptErrors(loaded.page), "") << dom;
    EXPECT_NE(dom.find("<p id=\"after\">after the snippet</p>"), std::string::npos) << "the page after it is lost\n"
                                                                                    << dom;
    const std::size_t open = dom.find("<pre id=\"seen\">"), close = dom.find("</pre>", open);
    if (open != std::string::npos && close != std::string::npos) {
        const std::string text = dom.substr(open + 15, close - open - 15);
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find('\n', start);
            loaded.seen.push_back(text.substr(start, end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    return loaded;
}

// Checks what the recorder saw: each value, expected as typed.
void ExpectSeen(const Loaded& loaded, const std::vector<std::string>& expected)
{
    ASSERT_EQ(loaded.seen.size(), expected.size()) << loaded.page.dom;
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(loaded.seen[k], UriComponent(expected[k])) << "value " << k;
}

} // namespace

TEST(HostileValuesInBrowser, NavigateBackForwardCaptionAndImageUrl)
{
    for (const Payload& p : Payloads()) {
        // Every box here holds one line: a line break set from outside is refused, so no
        // snippet holds one.
        if (!p.shown)
            continue;
        SCOPED_TRACE(p.typed);
        const std::string snippet = Snippet({"NAVIGATEBACKFORWARD", "optButtonBack=1", "txtCaptionBack=" + p.typed,
                                             "cmbProtocolForward=(none)", "txtImageURLForward=" + p.typed});
        const Loaded loaded = LoadChecked(snippet,
                                          "document.querySelector('#snippet input').value,"
                                          "document.querySelector('#snippet img').getAttribute('src')");
        if (p.shown)
            ExpectSeen(loaded, {p.typed, p.typed});
    }
}

TEST(HostileValuesInBrowser, PopUpWindowUrlSizesImageAndCaption)
{
    // The window is not opened: window.open is replaced by a recorder, and the functions
    // called, so that the URL and the features show as the script hands them over.
    const std::string openRecorder =
        "<script>var opened = []; window.open = function(url, name, features) {"
        " opened.push(url, features); };</script>";
    for (const Payload& p : Payloads()) {
        // Every box here holds one line: a line break set from outside is refused, so no
        // snippet holds one.
        if (!p.shown)
            continue;
        SCOPED_TRACE(p.typed);
        std::vector<std::string> image = {"FLOATINGWINDOW",          "--snippet-id",          "1",
                                          "cmbProtocol=(none)",      "txtURL=" + p.typed,     "txtWidth=" + p.typed,
                                          "txtHeight=" + p.typed,    "txtTop=" + p.typed,     "txtLeft=" + p.typed,
                                          "cmbProtocolImage=(none)", "txtImageURL=" + p.typed};
        std::vector<std::string> button = {"FLOATINGWINDOW", "--snippet-id",  "2",           "txtURL=b.htm",
                                           "txtWidth=300",   "txtHeight=200", "optButton=1", "txtCaption=" + p.typed};
        const Loaded loaded = LoadChecked(Snippet(image) + Snippet(button),
                                          "(open_wCaprelloWindow1(), opened[0]), opened[1],"
                                          "document.querySelector('#snippet img').getAttribute('src'),"
                                          "document.querySelector('#snippet input').value",
                                          openRecorder);
        if (p.shown)
            ExpectSeen(loaded,
                       {p.typed,
                        "toolbar=0,location=0,directories=0,status=0,menubar=0,scrollbars=0,resizable=0,width=" +
                            p.typed + ",height=" + p.typed + ",top=" + p.typed + ",left=" + p.typed,
                        p.typed, p.typed});
    }
}

TEST(HostileValuesInBrowser, JumpListRowsHeaderCaptionImageAndTargetFrame)
{
    for (const Payload& p : Payloads()) {
        // Every box here holds one line: a line break set from outside is refused, so no
        // snippet holds one.
        if (!p.shown)
            continue;
        SCOPED_TRACE(p.typed);
        const std::vector<std::string> rows = {
            "--row", p.typed, p.typed, "--row", "Home", "index.htm", "cmbTargetFrame=" + p.typed};
        auto with = [&](const std::string& id, std::vector<std::string> settings) {
            std::vector<std::string> args = {"JUMPLIST", "--snippet-id", id};
            args.insert(args.end(), rows.begin(), rows.end());
            args.insert(args.end(), settings.begin(), settings.end());
            return Snippet(args);
        };
        const std::string snippets = with("1", {"optOnClick=1", "txtListHeader=" + p.typed}) +
                                     with("2", {"optButton=1", "txtCaption=" + p.typed}) +
                                     with("3", {"cmbProtocolImage=(none)", "txtImageURL=" + p.typed});
        const Loaded loaded = LoadChecked(snippets,
                                          "document.forms[0].jumpTo.options[0].text,"
                                          "document.forms[0].jumpTo.options[1].text,"
                                          "document.forms[0].jumpTo.options[1].value,"
                                          "document.forms[1].jumpTo.options[0].text,"
                                          "document.forms[1].jumpTo.options[0].value,"
                                          "document.forms[1].querySelector('input').value,"
                                          "document.forms[2].querySelector('img').getAttribute('src')");
        if (p.shown)
            ExpectSeen(loaded, {p.typed, p.typed, p.typed, p.typed, p.typed, p.typed, p.typed});
    }
}

TEST(HostileValuesInBrowser, DateAndTimeSeparators)
{
    // What the snippet wrote, with the numbers as N and the names as M.
    const std::string written =
        "Array.prototype.map.call(document.querySelectorAll('.shown'), function(e) {"
        " var t = ''; for (var n = e.firstChild; n; n = n.nextSibling)"
        " if (n.nodeType == 3) t += n.nodeValue;"
        " return t.trim().replace(/[0-9]+/g, 'N').replace(/[A-Z][a-z]+/g, 'M'); }).join('|')";
    // The separators take one character.
    for (const std::string separator : {"\\", "<", "\"", "'", "&"}) {
        SCOPED_TRACE(separator);
        const std::string date = Snippet({"CURRENTDATE", "cmbFormat=#5", "txtSeparator=" + separator});
        const std::string time = Snippet({"CURRENTTIME", "cmbFormat=#1", "txtSeparator=" + separator});
        const Loaded loaded =
            LoadChecked("<p class=\"shown\">" + date + "</p><p class=\"shown\">" + time + "</p>", written);
        ExpectSeen(loaded, {"N" + separator + "M" + separator + "N|N" + separator + "N" + separator + "N"});
    }
}

namespace {

// A destination that shows what followed its address's "?", URI-encoded afresh.
const std::string kDestination =
    "<html><head><title>destination</title></head><body>\r\n"
    "<pre id=\"query\"></pre>\r\n"
    "<script>document.getElementById('query').textContent = "
    "encodeURIComponent(decodeURIComponent(location.search.substring(1)));</script>\r\n"
    "</body></html>\r\n";

// The page the redirect went on to, and what followed the "?" of its address.
void ExpectArrival(const LoadedPage& loaded, const std::string& typed)
{
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    EXPECT_NE(loaded.dom.find("<title>destination</title>"), std::string::npos) << loaded.dom;
    const std::size_t open = loaded.dom.find("<pre id=\"query\">"), close = loaded.dom.find("</pre>", open);
    ASSERT_NE(close, std::string::npos) << loaded.dom;
    EXPECT_EQ(loaded.dom.substr(open + 16, close - open - 16), UriComponent(typed)) << loaded.dom;
}

} // namespace

TEST(HostileValuesInBrowser, RedirectsGoWhereTheUrlSays)
{
    TempFolder folder;
    WriteFile(folder / "dest.htm", kDestination);
    const std::string start = folder / "start.htm";
    for (const Payload& p : Payloads()) {
        if (!p.shown)
            continue;
        SCOPED_TRACE(p.typed);
        const std::string url = "dest.htm?" + p.typed;
        WriteFile(start,
                  PageWithSnippet(kUtf8 + Snippet({"JAVASCRIPTREDIRECT", "cmbProtocol=(none)", "txtURL=" + url})));
        ExpectArrival(LoadInBrowser(start, {2000}), p.typed);

        // Told it is a Netscape 4: the row N4 is taken; every row holds the value.
        std::vector<std::string> args = {"BROWSERREDIRECT"};
        for (const char* row : {"N2", "N3", "N4", "I3", "I4", "I5"})
            args.insert(args.end(),
                        {std::string("cmbProtocol") + row + "=(none)", std::string("txtURL") + row + "=" + url});
        WriteFile(start, PageWithSnippet(kUtf8 +
                                         "<script>Object.defineProperty(navigator, 'appVersion', {get: function() {"
                                         " return '4.7 [en] (X11; U)'; }});</script>" +
                                         Snippet(args)));
        ExpectArrival(LoadInBrowser(start, {2000}), p.typed);
    }
}
