// Snippets that caprello-snippet prints do in real headless browsers what their wizard promises.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <utime.h>

#include "tests/e2e/Programs.h"
#include "tests/support/Browser.h"
#include "tests/support/ScriptOutput.h"

using namespace caprello::test;

namespace {

// The snippet caprello-snippet prints for the arguments.
std::string Snippet(const std::vector<std::string>& args)
{
    // The check is EXPECT because ASSERT needs a function that returns void. After a failed run
    // the test goes on with whatever output came, and its later checks fail too.
    caprello::ProcessResult run = RunProgram("caprello-snippet", args);
    EXPECT_EQ(run.exitStatus, 0);
    return run.output;
}

} // namespace

TEST(LastModifiedInBrowser, WritesThePagesLastModifiedDate)
{
    // The browser gives a page's modification time in local time, so the zone has to be fixed
    // before the browser starts for the expected text to hold on each machine.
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
    // timegm reads the fields as UTC whatever TZ says. Years count from 1900 and months from 0, so
    // 99, 0 and 5 mean 5 January 1999.
    const std::time_t when = ::timegm(&modified);
    const ::utimbuf times{when, when};
    // The time is set after the page is written, as writing would set it to the present again.
    ASSERT_EQ(::utime(page.c_str(), &times), 0);

    LoadedPage loaded = LoadInBrowser(page);
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    // Looking for the date directly behind the closing script tag finds what the script wrote, not
    // text inside the script.
    EXPECT_NE(loaded.dom.find("</script>01/05/1999 12:34:56"), std::string::npos) << loaded.dom;
}

TEST(LastModifiedInBrowser, ModernFormWritesTheSameDateInEnUsAndTheLanguagesOwnOrderElsewhere)
{
    EnvironmentOverride utc("TZ", "UTC");
    TempFolder folder;
    const std::string page = folder / "page.htm";
    const std::string snippet = Snippet({"LASTMODIFIED", "--modern"});
    // The same snippet stands twice in one page, so only the lang attribute around it can make the
    // two dates differ.
    WriteFile(page, PageWithSnippet("<span lang=\"en-US\">" + snippet + "</span>\r\n<span lang=\"de\">" + snippet +
                                    "</span>"));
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
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    EXPECT_EQ(ScriptErrors(loaded), "");
    const std::string english = "<time datetime=\"1999-01-05T12:34:56\">01/05/1999 12:34:56</time>";
    const std::string german = "<time datetime=\"1999-01-05T12:34:56\">05.01.1999 12:34:56</time>";
    EXPECT_NE(loaded.dom.find(english), std::string::npos) << loaded.dom;
    // The order check alone would pass with the German date missing, because find then returns
    // npos, the largest value. The next check excludes that.
    EXPECT_GT(loaded.dom.find(german), loaded.dom.find(english)) << loaded.dom;
    EXPECT_NE(loaded.dom.find(german), std::string::npos) << loaded.dom;
}

namespace {

// A script placed after a snippet: every 4 ms of page time it reads what the effect shows
// (the JavaScript expression), drops leading blanks, and adds each new value, URI-encoded,
// to the element "shown", one per line.
std::string ShownTextRecorder(const std::string& expression)
{
    // The pre element comes before the script because record() runs at once and looks it up when
    // it has its first value. Encoding keeps a value with a line break on one line ("a\nb" becomes
    // a%0Ab) and leaves no < for the DOM dump to escape. Repeated values are not added, and the
    // timer chain ends once 300 different ones are held.
    return "<pre id=\"shown\"></pre>\r\n"
           "<script>\r\n"
           "var seen = [];\r\n"
           "function record() {\r\n"
           "  var value = encodeURIComponent(String(" +
           expression +
           ").replace(/^ +/, ''));\r\n"
           "  if (seen.indexOf(value) < 0) {\r\n"
           "    seen.push(value);\r\n"
           "    document.getElementById('shown').textContent = seen.join('\\n');\r\n"
           "  }\r\n"
           "  if (seen.length < 300) setTimeout(record, 4);\r\n"
           "}\r\n"
           "record();\r\n"
           "</script>\r\n";
}

// Reads back what ShownTextRecorder collected, still URI-encoded. A page without the element gives
// an empty list, so the caller's search fails instead of the parsing.
std::vector<std::string> ShownTexts(const std::string& dom)
{
    const std::string open = "<pre id=\"shown\">";
    const std::size_t start = dom.find(open);
    if (start == std::string::npos)
        return {};
    const std::size_t end = dom.find("</pre>", start);
    // The opening tag is 16 characters long: with start at 100 and end at 130, the text is the 14
    // characters from 116 on.
    std::istringstream lines(dom.substr(start + open.size(), end - start - open.size()));
    std::vector<std::string> texts;
    for (std::string line; std::getline(lines, line);)
        texts.push_back(line);
    return texts;
}

// Typed with a Windows line break, a path's backslashes, quotes and a closing script tag.
const std::string kTypedText = "C:\\new\\temp \"q\" & it's\r\n</script> end";

// One effect to try with kTypedText. The line is checked in the printed snippet, while shown and
// expected are checked in the running page.
struct TextEffect {
    std::vector<std::string> args; // caprello-snippet's arguments after the text
    std::string line;              // the line of the snippet that holds the text, whole
    std::string shown;             // the expression that reads what the page shows
    std::string expected;          // what the page shows at some moment
};

} // namespace

TEST(TypedTextInBrowser, ShowsAsTypedWithoutAScriptError)
{
    // Joins the text of all font elements inside the element "snippet", so the comparison does not
    // depend on how an effect divides its text among them.
    const std::string fonts =
        "Array.prototype.map.call(document.getElementById('snippet').getElementsByTagName('font'),"
        " function (f) { return f.textContent; }).join('')";
    // The typed text as it must stand inside a JavaScript string: backslashes and double quotes
    // escaped, the Windows line break as \n, and the slash of </script> escaped because the HTML
    // parser would otherwise end the script there.
    const std::string written = R"(C:\\new\\temp \"q\" & it's\n<\/script> end)";
    const std::string withLf = "C:\\new\\temp \"q\" & it's\n</script> end";
    const TextEffect effects[] = {
        {{"COLORFADE"}, "wussCycle(\"-->" + written + "<!--\",255,255,255,0,0,0);", fonts, withLf},
        {{"ADVANCEDCOLORFADE"}, "colorCycle(\"-->" + written + "<!--\",0,0,0,200);", fonts, withLf},
        {{"WAVYTEXT"}, "goText(\"-->" + written + "<!--\",0);", fonts, withLf},
        // the line break scrolls as a space: the one-line field would drop it
        {{"TEXTSCROLL", "--snippet-id", "7", "txtWidth=40", "sldSpeed=90"},
         R"(var text7 = "C:\\new\\temp \"q\" & it's <\/script> end";)",
         "document.CaprelloForm7.scrolltext.value",
         "C:\\new\\temp \"q\" & it's </script> end"},
        {{"STATUSTEXT", "sldSpeed=90"}, "var text = \"" + written + "\";", "window.status", withLf},
    };
    for (const TextEffect& effect : effects) {
        SCOPED_TRACE(effect.args[0]);
        std::vector<std::string> args = effect.args;
        // The text goes right after the command word, so {"STATUSTEXT", "sldSpeed=90"} becomes the
        // word, txtText=..., then sldSpeed=90.
        args.insert(args.begin() + 1, "txtText=" + kTypedText);
        const std::string snippet = Snippet(args);
        // Snippet lines are separated by CR. Asking for one on both sides proves that the typed
        // line break did not split the string over two lines.
        EXPECT_NE(snippet.find("\r" + effect.line + "\r"), std::string::npos) << snippet;

        TempFolder folder;
        const std::string page = folder / "page.htm";
        WriteFile(page, PageWithSnippet(snippet + ShownTextRecorder(effect.shown)));
        LoadedPage loaded = LoadInBrowser(page, {2000});
        ASSERT_TRUE(loaded.loaded) << loaded.failure;
        EXPECT_EQ(ScriptErrors(loaded), "");
        const std::vector<std::string> shown = ShownTexts(loaded.dom);
        // An effect may show many values in turn, so it is enough that the full text appeared
        // once. The expected text is encoded to match the recorder's form.
        EXPECT_NE(std::find(shown.begin(), shown.end(), UriComponent(effect.expected)), shown.end()) << loaded.dom;
    }
}

TEST(BrowserRedirectInBrowser, CurrentBrowsersStayAndOldNetscapesGoToTheirRow)
{
    // With the protocol "(none)" the addresses stay relative, so each leads to a file beside the
    // start page.
    const std::string snippet = Snippet(
        {"BROWSERREDIRECT", "cmbProtocolN2=(none)", "txtURLN2=n2.htm", "cmbProtocolN3=(none)", "txtURLN3=n3.htm",
         "cmbProtocolN4=(none)", "txtURLN4=n4.htm", "cmbProtocolI3=(none)", "txtURLI3=ie3.htm", "cmbProtocolI4=(none)",
         "txtURLI4=ie4.htm", "cmbProtocolI5=(none)", "txtURLI5=ie5.htm"});
    for (const char* line : {"\rif (navigator.appVersion.indexOf(\"2.\") == 0) jumpTo(NS2);\r",
                             "\rif (navigator.appVersion.indexOf(\"3.\") == 0) jumpTo(NS3);\r",
                             "\rif (navigator.appVersion.indexOf(\"4.\") == 0) jumpTo(NS4);\r"})
        EXPECT_NE(snippet.find(line), std::string::npos) << snippet;

    TempFolder folder;
    for (const char* name : {"n2", "n3", "n4", "ie3", "ie4", "ie5"})
        WriteFile(folder / (std::string(name) + ".htm"),
                  "<html><body><p id=\"arrival\">arrived at " + std::string(name) + "</p></body></html>\r\n");
    const std::string start = folder / "start.htm";
    WriteFile(start, PageWithSnippet("<p id=\"arrival\">arrived at start</p>" + snippet));

    const std::pair<const char*, const char*> agents[] = {
        {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/144.0.0.0 Safari/537.36",
         "start"},
        {"Mozilla/5.0 (X11; Linux x86_64; rv:153.0) Gecko/20100101 Firefox/153.0", "start"},
        {"Mozilla/4.08 [en] (X11; I; Linux 2.0.36 i686)", "n4"},
    };
    // The "arrival" paragraph in the final DOM tells which page the browser ended on. The 4.08
    // agent has "4." at position 0 and so lands on n4.htm.
    for (const auto& [agent, arrival] : agents) {
        LoadedPage loaded = LoadInBrowser(start, {1000, agent});
        ASSERT_TRUE(loaded.loaded) << loaded.failure;
        EXPECT_NE(loaded.dom.find(std::string("<p id=\"arrival\">arrived at ") + arrival + "</p>"), std::string::npos)
            << agent << "\n"
            << loaded.dom;
    }
}

TEST(JumpListInBrowser, ChoosingTheHeaderGoesNowhere)
{
    const std::string snippet = Snippet({"JUMPLIST", "--snippet-id", "7", "--row", "Second", "second.htm",
                                         "optOnClick=1", "txtListHeader=Choose a page"});
    // The header is an option with an empty value, which is how the list can tell it from a real
    // address.
    EXPECT_NE(snippet.find("\r<option selected value=\"\">Choose a page</option>\r"), std::string::npos) << snippet;

    TempFolder folder;
    // Were the header's text its address, the list would open this page.
    WriteFile(folder / "Choose a page", "<html><body><p id=\"arrival\">header page</p></body></html>\r\n");
    const std::string page = folder / "list.htm";
    // Setting selectedIndex from a script fires no change event, so the event is sent by hand.
    // Waiting for onload makes sure that the whole page has been parsed.
    WriteFile(page, PageWithSnippet("<p id=\"arrival\">list page</p>" + snippet +
                                    "<script>\r\nwindow.onload = function () {\r\n"
                                    "  var list = document.CaprelloJumpListForm7.jumpTo;\r\n"
                                    "  list.selectedIndex = 0;\r\n"
                                    "  list.dispatchEvent(new Event('change'));\r\n"
                                    "};\r\n</script>\r\n"));
    LoadedPage loaded = LoadInBrowser(page, {1000});
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    EXPECT_NE(loaded.dom.find("<p id=\"arrival\">list page</p>"), std::string::npos) << loaded.dom;
    // Staying on the page is not enough: a handler that broke on the empty value would stay there
    // too, but would leave a script error.
    EXPECT_EQ(ScriptErrors(loaded), "");
}
