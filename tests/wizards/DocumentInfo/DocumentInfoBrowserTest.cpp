// Document Info snippets in headless Chromium and Firefox, with the page's facts pinned.

#include <gtest/gtest.h>

#include "readers/ControlSetting.h"
#include "tests/support/Browser.h"
#include "tests/support/FormRun.h"
#include "tests/support/ScriptOutput.h"
#include "wizards/DocumentInfo/DocumentInfoForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The page's last-modified date and referrer, fixed before any snippet runs.
const std::string kFactPins =
    "<script>\r\n"
    "Object.defineProperty(document, 'lastModified', {value: '01/05/1999 10:20:30'});\r\n"
    "Object.defineProperty(document, 'referrer', {value: 'http://example.test/from.htm'});\r\n"
    "</script>\r\n";

// The list type is the name of an option button, which the value 1 switches on; the rows are a
// comma-separated list of fact names.
std::string SnippetFor(const std::string& rows, const std::string& listType)
{
    DocumentInfoForm form;
    return SnippetOf(form, {{"InfoList", rows}, {listType, "1"}});
}

// The markup the script in <div id="name"> wrote, without the line break that writeln adds.
std::string WrittenMarkupIn(const std::string& dom, const std::string& name)
{
    std::string written = WrittenIn(dom, name);
    // The loop removes a whole run of trailing CR and LF characters, whichever way the browser's
    // output ends its lines. Blanks stay, as some expected texts depend on them.
    while (!written.empty() && (written.back() == '\n' || written.back() == '\r'))
        written.pop_back();
    return written;
}

} // namespace

// The facts come out in a fixed order, whatever the order of the rows: "Document Title,Referrer"
// writes the referrer first, and "Document URL,Last Modified" writes the date first.
TEST(DocumentInfoInBrowser, WritesTheChosenFactsInTheChosenListForm)
{
    struct Case {
        std::string rows, listType, written;
    };
    TempFolder folder;
    const std::string file = folder / "facts.htm";
    // The page prints its own address, so the expected text has to be put together from the
    // temporary folder's path at run time.
    const std::string url = "file://" + file;
    const Case cases[] = {
        {"Last Modified,Document URL,Referrer,Document Title", "optOrderedList",
         "<ol><li>Last Modified: 01/05/1999 10:20:30</li><li>URL: " + url +
             "</li><li>Referrer: http://example.test/from.htm</li><li>Title: Facts Page</li></ol>"},
        {"Document Title,Referrer", "optUnorderedList",
         "<ul><li>Referrer: http://example.test/from.htm</li><li>Title: Facts Page</li></ul>"},
        // No list tags: the output keeps its leading blank.
        {"Last Modified,Document Title", "optBRSep", " Last Modified: 01/05/1999 10:20:30<br>Title: Facts Page<br>"},
        {"Document URL,Last Modified", "optPSep", " <p>Last Modified: 01/05/1999 10:20:30</p><p>URL: " + url + "</p>"},
    };
    // The pins stand in the head so that they run before the snippets in the body read the date
    // and the referrer.
    std::string page = "<html><head><title>Facts Page</title>\r\n" + kFactPins + "</head><body>\r\n";
    // The cases share one page and one browser start; the ids c0 to c3 tell their output apart.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        page += "<div id=\"c" + std::to_string(i) + "\">" + SnippetFor(cases[i].rows, cases[i].listType) + "</div>\r\n";
    page += "</body></html>\r\n";
    WriteFile(file, page);

    LoadedPage loaded = LoadInBrowser(file);
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(WrittenMarkupIn(loaded.dom, "c" + std::to_string(i)), cases[i].written) << cases[i].listType;
}

// This page has no pinned referrer. It is opened directly and not through a link, so
// document.referrer is empty, and the caption and the line break remain with nothing between them.
TEST(DocumentInfoInBrowser, AnEmptyReferrerIsWrittenAsNothing)
{
    TempFolder folder;
    const std::string file = folder / "plain.htm";
    WriteFile(file, PageWithSnippet(SnippetFor("Referrer", "optBRSep")));
    LoadedPage loaded = LoadInBrowser(file);
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    EXPECT_EQ(WrittenMarkupIn(loaded.dom, "snippet"), " Referrer: <br>");
}

namespace {

// The modern snippet's element in <div id="name"> as the scripts left it, up to the line break
// before its script.
std::string ModernElementIn(const std::string& dom, const std::string& name)
{
    // A failed search needs no early return: a find that starts at npos gives npos again, so a
    // missing div carries through to the check below.
    const std::size_t div = dom.find("<div id=\"" + name + "\">");
    const std::size_t effect = dom.find(" data-caprello=", div);
    // The attribute is found first because the element's tag differs by list type; searching
    // backwards from it gives the tag's opening bracket. The npos case is kept apart because rfind
    // would then search from the end of the page and return an unrelated bracket.
    const std::size_t start = effect == std::string::npos ? effect : dom.rfind('<', effect);
    const std::size_t script = dom.find("<script>", start);
    if (div == std::string::npos || start == std::string::npos || script == std::string::npos)
        return "(no modern snippet in " + name + ")";
    // The element ends where its inline script begins, so this works for snippets that carry their
    // own script.
    std::string element = dom.substr(start, script - start);
    // The line break before the script.
    while (!element.empty() && (element.back() == '\n' || element.back() == '\r'))
        element.pop_back();
    return element;
}

} // namespace

TEST(DocumentInfoInBrowser, ModernFormWritesTheFactsAsTextAfterTheirCaptions)
{
    TempFolder folder;
    const std::string file = folder / "facts.htm";
    const std::string url = "file://" + file;
    // The text begins with a blank so that it can follow a tag name directly, as in "<ol" or
    // "<div".
    const std::string start = " data-caprello=\"document-info\" data-caprello-id=\"1234567\" data-facts=\"";
    // The visible text stays as the browser gave it, while the datetime attribute holds the same
    // moment in ISO order: 01/05/1999 is read as January 5 and becomes 1999-01-05.
    const std::string lastModified = "<span><time datetime=\"1999-01-05T10:20:30\">01/05/1999 10:20:30</time></span>";
    // A title with markup in it shows as text.
    const std::string title = "<span>Fish &amp; &lt;Chips&gt;</span>";
    const std::string referrer = "<span>http://example.test/from.htm</span>";
    // clang-format off
    const struct { std::string rows, listType, written; } cases[] = {
        {"Last Modified,Document URL,Referrer,Document Title", "optOrderedList",
         "<ol" + start + "last-modified url referrer title\"><li>Last Modified: " + lastModified + "</li><li>URL: <span>" +
             url + "</span></li><li>Referrer: " + referrer + "</li><li>Title: " + title + "</li></ol>"},
        {"Document Title,Referrer", "optUnorderedList",
         "<ul" + start + "referrer title\"><li>Referrer: " + referrer + "</li><li>Title: " + title + "</li></ul>"},
        {"Last Modified,Document Title", "optBRSep",
         "<span" + start + "last-modified title\"> Last Modified: " + lastModified + "<br>Title: " + title + "<br></span>"},
        {"Document URL,Last Modified", "optPSep",
         "<div" + start + "last-modified url\"><p>Last Modified: " + lastModified + "</p><p>URL: <span>" + url +
             "</span></p></div>"},
    };
    // clang-format on
    std::string page = "<html lang=\"en-US\"><head><title>Fish &amp; &lt;Chips&gt;</title>\r\n" +
                       ScriptErrorRecorder() + kFactPins + "</head><body>\r\n";
    // The four snippets carry the same id, 1234567, on one page, and each must still be filled
    // with its own facts.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A new form for each case keeps the list type and the ticked rows of the case before from
        // carrying over.
        DocumentInfoForm form;
        page += "<div id=\"c" + std::to_string(i) + "\">" +
                ModernSnippetOf(form, {{"InfoList", cases[i].rows}, {cases[i].listType, "1"}}) + "</div>\r\n";
    }
    page += "</body></html>\r\n";
    WriteFile(file, page);

    LoadedPage loaded = LoadInBrowser(file);
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    // Script errors are compared first, so a failing script is reported with its own message
    // beside the markup it failed to fill.
    EXPECT_EQ(ScriptErrors(loaded), "");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ModernElementIn(loaded.dom, "c" + std::to_string(i)), cases[i].written) << cases[i].listType;
}
