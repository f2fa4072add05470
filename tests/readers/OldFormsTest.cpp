// Pages made before the snippet mends: their snippets read into the same settings and a
// refresh writes them as today's generator does, leaving the rest of the page alone.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "generators/JumpList.h"
#include "generators/NavigateBackForward.h"
#include "generators/SpeedRule.h"
#include "platform/ClockSnippetIds.h"
#include "readers/Refresh.h"
#include "readers/SnippetCommand.h"
#include "readers/SnippetReader.h"
#include "services/Snippet.h"

using namespace caprello;

namespace {

// Checks that ReadSnippets() recognises snippets in older forms and that RefreshedText() replaces
// them with what Generate() makes of the same settings. One stored page serves the first two
// tests; the others build their pages from today's output by replacing or cutting parts of it. A
// reading gives the found snippets with their arguments, line and byte range, and the skipped ones
// with a line and a reason. The refresh works from that same reading, so page and reading must
// belong together.
std::string Fixture(const std::string& name)
{
    // Binary mode keeps CR LF as two bytes on every platform; the byte ranges and the comparison
    // of whole pages depend on that.
    std::ifstream in(std::string(READER_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A fixture that cannot be opened leaves the stream failed, so the test names the file here
    // instead of only failing later on an empty page.
    EXPECT_TRUE(in) << name;
    return text.str();
}

std::string Generate(const std::vector<std::string>& args)
{
    // The ids object is new in each call. The Jump List and Text Scroll settings pin their number
    // with --snippet-id, so that two calls can be compared as text.
    ClockSnippetIds ids;
    Outcome outcome = GenerateFromArguments(args, ids);
    EXPECT_TRUE(outcome.ok()) << ShellCommandLine(args);
    return outcome.snippet;
}

// The snippet with each CR written as LF, as an editor that stores LF keeps it.
std::string WithLf(std::string text)
{
    for (char& c : text)
        if (c == '\r')
            c = '\n';
    return text;
}

// What the old page holds, in order, as the settings it was made with.
std::vector<std::vector<std::string>> OldPageSettings()
{
    // The order must follow the page, because the tests pair entry k with found[k].
    return {
        {"CURRENTDATE", "cmbFormat=#3", "txtSeparator=-"},
        {"BROWSERREDIRECT", "--old-editor", "txtURLN4=http://example.org/ns4.htm", "cmbProtocolI5=(none)",
         "txtURLI5=ie5.htm"},
        {"JUMPLIST", "--snippet-id", "2718", "--row", "Home", "index.htm", "--row", "News \"today\"", "news.htm",
         "cmbTargetFrame=_top", "optOnClick=1", "txtListHeader=Choose a page"},
        // Delay 0 is slower than no slider value gives: the nearest value is taken.
        {"STATUSTEXT", "--old-editor", "txtText=Say \"hi\"\nC:\\\\temp\\ back",
         "sldSpeed=" + std::to_string(SliderValueForDelay(0))},
        {"TEXTSCROLL", "--snippet-id", "31415", "txtText=Read \"</b>\" now", "txtWidth=25",
         "sldSpeed=" + std::to_string(SliderValueForDelay(80))},
    };
}

} // namespace

TEST(OldForms, ReadIntoTheSettingsTheyWereMadeWith)
{
    const std::string page = Fixture("old-forms.htm");
    const ReadResult read = ReadSnippets(page);
    const auto expected = OldPageSettings();
    // Stops the test on a wrong count, since the loops below index read.found by the expected
    // size.
    ASSERT_EQ(read.found.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::vector<std::string>& args = read.found[k].args;
        // The command line holds the same settings; controls may come in another order.
        EXPECT_EQ(read.found[k].word, expected[k][0]);
        EXPECT_EQ(Generate(args), Generate(expected[k])) << ShellCommandLine(args);
    }
    // Lines count from 1. Adding or removing a line near the top of the fixture shifts these
    // numbers and the 16 below.
    const std::vector<std::size_t> lines = {10, 11, 12, 13, 15};
    for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(read.found[k].line, lines[k]) << read.found[k].word;

    // The Clock edited by hand is left alone and named with its line; the page's own
    // script is no snippet at all.
    ASSERT_EQ(read.skipped.size(), 1u);
    EXPECT_EQ(read.skipped[0].line, 16u);
    EXPECT_EQ(read.skipped[0].reason, "a Clock snippet that fits none of its forms");
}

TEST(OldForms, RefreshWritesTodaysSnippetsAndKeepsEveryOtherByte)
{
    const std::string page = Fixture("old-forms.htm");
    const ReadResult read = ReadSnippets(page);
    std::size_t count = 0;
    const std::string refreshed = RefreshedText(page, read, count);

    // Rebuild the expected page: each snippet as generated today from its settings, the
    // text between snippets untouched (CR LF, LF, font elements, the page's own script).
    std::string expected;
    std::size_t copied = 0;
    const auto settings = OldPageSettings();
    for (std::size_t k = 0; k < settings.size(); ++k) {
        // copied is the end of the previous snippet. With a snippet at bytes 40 to 100, this adds
        // bytes 0 to 39 and then goes on from 100. It needs the found snippets in page order
        // without overlap, as the unsigned difference would otherwise wrap.
        expected += page.substr(copied, read.found[k].begin - copied);
        expected += Generate(settings[k]);
        copied = read.found[k].end;
    }
    expected += page.substr(copied);
    EXPECT_EQ(refreshed, expected);
    // Snippets whose text is already today's are not counted, so this is a lower bound and not the
    // number found.
    EXPECT_GE(count, 2u) << "the year lines and the other copy's comment change at least";
    EXPECT_EQ(refreshed.find("<= 99"), std::string::npos);
    EXPECT_NE(refreshed.find("theSec = 0;"), std::string::npos) << "the edited Clock stays as it was";

    // A refreshed page reads into the same settings and needs no further refresh.
    const ReadResult again = ReadSnippets(refreshed);
    ASSERT_EQ(again.found.size(), read.found.size());
    for (std::size_t k = 0; k < again.found.size(); ++k)
        EXPECT_EQ(again.found[k].args, read.found[k].args);
    std::size_t second = 0;
    EXPECT_EQ(RefreshedText(refreshed, again, second), refreshed);
    EXPECT_EQ(second, 0u);
}

TEST(OldForms, MendedScriptStringsReadIntoTheTypedText)
{
    // Today's escaping: backslashes doubled, line breaks as \n, </ as <\/.
    const std::string typed = "a \"b\" \\ c</p>\r\nd";
    EXPECT_EQ(ScriptString(typed), "a \\\"b\\\" \\\\ c<\\/p>\\nd");
    for (const char* word : {"STATUSTEXT", "WAVYTEXT"}) {
        const std::string made = Generate({word, "--old-editor", "txtText=x"});
        std::string mended = made;
        // Finds the place of the typed x itself: in a quoted script string it is 1 past the quote,
        // in page text it is 3 past the start of "-->".
        const std::size_t at =
            mended.find("\"x\"") != std::string::npos ? mended.find("\"x\"") + 1 : mended.find("-->x<!--") + 3;
        // Puts the escaped text in by hand, so the reader is tested on it whether or not the
        // generator escapes this way.
        mended.replace(at, 1, ScriptString(typed));
        const ReadResult read = ReadSnippets(mended);
        ASSERT_EQ(read.found.size(), 1u) << word;
        // A typed CR LF comes back as one line break. Where today's generator still escapes
        // quotes only, these bytes are what it makes of the text as it stands.
        const bool mendedToday = Generate({word, "txtText=\\"}).find("\\\\") != std::string::npos;
        // In the second case only the quotes are unescaped: the doubled backslash, the <\/ and the
        // \n stay as typed characters, the last being a backslash and an n and not a line break.
        const std::string expected = mendedToday ? "a \"b\" \\ c</p>\nd" : "a \"b\" \\\\ c<\\/p>\\nd";
        EXPECT_EQ(std::count(read.found[0].args.begin(), read.found[0].args.end(), "txtText=" + expected), 1)
            << ShellCommandLine(read.found[0].args);
    }
}

// The search goes on behind the inserted text, so replacing "a" with "aa" ends instead of finding
// its own output again. The text to look for must not be empty, as that would match without end.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(OldForms, SnippetsMadeBeforeTheNameLabelAndLineBreakMendsReadBack)
{
    // older is a plain function pointer, which takes the lambdas below only as long as they
    // capture nothing.
    struct Case {
        std::vector<std::string> settings;
        std::string (*older)(const std::string& today);
    };
    auto scrollName = [](const std::string& s) { return Replaced(s, "statusTextScroll", "scroll"); };
    auto label = [](const std::string& s) { return Replaced(s, "&gt;", ">"); };
    auto both = [](const std::string& s) { return Replaced(Replaced(s, "statusTextScroll", "scroll"), "&gt;", ">"); };
    // Today the break between "Hi" and "there" is written as a space; the older form has a
    // backslash and an n there.
    auto breaks = [](const std::string& s) { return Replaced(Replaced(s, "Hi there", "Hi\\nthere"), "&gt;", ">"); };
    const Case cases[] = {
        {{"STATUSTEXT", "txtText=a-->b", "sldSpeed=30"}, both},
        {{"STATUSTEXT", "txtText=a-->b", "sldSpeed=30"}, scrollName},
        {{"STATUSTEXT", "txtText=a-->b", "sldSpeed=30"}, label},
        {{"STATUSTEXT", "--old-editor", "txtText=x", "sldSpeed=30"}, scrollName},
        {{"WAVYTEXT", "txtText=<b>bold</b>"}, label},
        {{"TEXTSCROLL", "--snippet-id", "7", "txtText=Hi\nthere ->"}, breaks},
        {{"TEXTSCROLL", "--snippet-id", "7", "txtText=Hi\r\nthere", "--old-editor"}, breaks},
    };
    for (const Case& c : cases) {
        const std::string today = Generate(c.settings);
        const std::string page = "<p>before</p>\n" + c.older(today) + "\n<p>after</p>";
        // Guards the case itself: if the replacement found nothing, the page would hold today's
        // snippet and the checks below would prove nothing.
        ASSERT_NE(page, "<p>before</p>\n" + today + "\n<p>after</p>") << ShellCommandLine(c.settings);
        const ReadResult read = ReadSnippets(page);
        ASSERT_EQ(read.found.size(), 1u) << ShellCommandLine(c.settings);
        EXPECT_EQ(Generate(read.found[0].args), today) << ShellCommandLine(read.found[0].args);
        std::size_t count = 0;
        EXPECT_EQ(RefreshedText(page, read, count), "<p>before</p>\n" + today + "\n<p>after</p>");
    }
}

TEST(OldForms, SnippetsThatFitNoFormAreSkippedWithTheirLine)
{
    const std::string clock = Generate({"CLOCK", "--snippet-id", "12"});
    const std::string jump =
        Generate({"JUMPLIST", "--snippet-id", "12", "--row", "A", "a.htm", "optOnClick=1", "txtListHeader=Go"});
    struct Case {
        const char* what;
        std::string page;
        std::string reason;
    };
    std::string noRows = jump;
    // Erases from the first option up to the closing tag, so the list stays well formed but has no
    // rows. With the option at 10 and the tag at 60, 50 characters go.
    noRows.erase(noRows.find("<OPTION VALUE"), noRows.find("</SELECT>") - noRows.find("<OPTION VALUE"));
    const Case cases[] = {
        {"a changed line", "x\n\n" + std::string(clock).replace(clock.find("1000"), 4, "2000"),
         "a Clock snippet that fits none of its forms"},
        {"a cut-off end", "x\n\n" + clock.substr(0, clock.size() - 20), "a Clock snippet without its end comment"},
        {"a list without rows", "x\n\n" + noRows, "a Jump List snippet that fits none of its forms"},
        {"an unknown wrapped script",
         "x\n\n<!--webbot bot=\"Caprello\" startspan preview=\"[Odd]\" --><script>odd()</script>"
         "<!--webbot bot=\"Caprello\" endspan -->",
         "no wizard makes this snippet"},
    };
    for (const Case& c : cases) {
        const ReadResult read = ReadSnippets(c.page + "\nafter");
        EXPECT_TRUE(read.found.empty()) << c.what;
        ASSERT_EQ(read.skipped.size(), 1u) << c.what;
        EXPECT_EQ(read.skipped[0].line, 3u) << c.what;
        EXPECT_EQ(read.skipped[0].reason, c.reason) << c.what;
    }
}

TEST(OldForms, ABrokenSnippetNeverHidesTheNextOne)
{
    const std::string clock = Generate({"CLOCK", "--snippet-id", "12"});
    const std::string oldClock = Generate({"CLOCK", "--snippet-id", "12", "--old-editor"});
    const std::string date = Generate({"CURRENTDATE", "cmbFormat=#3"});
    const std::string odd = "<!--webbot bot=\"Caprello\" startspan preview=\"[Odd]\" --><script>odd()</script>";
    struct Case {
        const char* what;
        std::string broken;
        std::string reason;
    };
    // rfind() matters here: the start comment begins with the same "<!--webbot" as the end
    // comment, and a search from the front would cut the snippet away altogether.
    const Case cases[] = {
        {"no end comment", clock.substr(0, clock.rfind("<!--webbot")), "a Clock snippet without its end comment"},
        {"no end comment and no </script>", clock.substr(0, clock.rfind("</script>")),
         "a Clock snippet without its end comment"},
        {"an old-editor script without </script>", oldClock.substr(0, oldClock.rfind("</script>")),
         "a Clock snippet without its </script>"},
        {"an unknown script without end comment", odd, "a snippet without its end comment"},
    };
    for (const Case& c : cases) {
        // The next snippet is once wrapped in comments and once a bare old-editor script, so the
        // reader must notice both kinds of beginning after a broken one.
        for (const std::string& next : {date, oldClock}) {
            const std::string page = "x\n\n" + c.broken + "\n" + next + "\nafter";
            const ReadResult read = ReadSnippets(page);
            ASSERT_EQ(read.found.size(), 1u) << c.what;
            EXPECT_EQ(read.found[0].line, 4u) << c.what;
            EXPECT_EQ(page.substr(read.found[0].begin, read.found[0].end - read.found[0].begin), next) << c.what;
            ASSERT_EQ(read.skipped.size(), 1u) << c.what;
            EXPECT_EQ(read.skipped[0].line, 3u) << c.what;
            EXPECT_EQ(read.skipped[0].reason, c.reason) << c.what;
            // A refresh leaves both alone.
            std::size_t count = 1;
            EXPECT_EQ(RefreshedText(page, read, count), page) << c.what;
            // count went in as 1, so the zero shows that RefreshedText() sets it and does not add
            // to it.
            EXPECT_EQ(count, 0u) << c.what;
        }
    }
}

TEST(OldForms, SnippetsStoredWithAnEditorsLineBreaksAreRefreshedInThem)
{
    // Editors store the snippet's line breaks as their own: LF, or CR LF.
    const std::string cr = Generate({"CURRENTDATE", "cmbFormat=#1", "txtSeparator=."});
    std::string old = cr;
    // The 50 is the length of the searched statement. Without its condition the line adds 1900 to
    // every year: 124 becomes 2024 either way, but 2024 stays as it is only in today's form.
    old.replace(old.find("if (whichYear < 1000) whichYear = whichYear +1900;"), 50, "whichYear = whichYear +1900;");
    for (const std::string style : {"\n", "\r\n"}) {
        auto styled = [&](std::string text) {
            std::string out;
            for (char c : text)
                out += c == '\r' ? style : std::string(1, c);
            return out;
        };
        const std::string before = "<p>one</p>" + style + "<p>two ";
        const std::string page = before + styled(old) + style + "</p>" + style + styled(cr);
        const ReadResult read = ReadSnippets(page);
        EXPECT_TRUE(read.skipped.empty());
        ASSERT_EQ(read.found.size(), 2u);
        EXPECT_EQ(read.found[0].begin, before.size());
        EXPECT_EQ(read.found[0].line, 2u);
        // current is the replacement already in the page's own line breaks, not in the generator's
        // CR.
        EXPECT_EQ(read.found[0].current, styled(cr));
        EXPECT_EQ(read.found[1].end, page.size());
        std::size_t count = 0;
        EXPECT_EQ(RefreshedText(page, read, count), before + styled(cr) + style + "</p>" + style + styled(cr));
        // Both snippets are found, but the second is already today's text and is not counted as
        // changed.
        EXPECT_EQ(count, 1u);
    }
}

// A snippet holding what its form did not show (written by an earlier version, or by hand to
// hide it there) is read, and the settings read make the snippet of what the form shows.
TEST(OldForms, FieldsTheFormDidNotShowAreReadAndLeftOut)
{
    const std::string payload = "x');}}document.title='INJECTED';function q(){{document.write('";
    NavigateBackForwardSettings navigate;
    navigate.backImageUrl = payload; // hidden in button mode
    navigate.backCaption = "Back";
    navigate.forwardImageUrl = "f.gif";
    navigate.forwardEnabled = false;
    FixedSnippetId noIds("");
    JumpListSettings jump;
    jump.names = {"A"};
    jump.urls = {"a.htm"};
    jump.imageUrl = "http://go.gif";
    jump.headerFlag = true; // the header of On Change, in image mode
    jump.headerText = "INJECTED";
    FixedSnippetId jumpIds("1234567");
    const struct {
        std::string written;
        std::vector<std::string> shown;
    } cases[] = {
        {GenerateNavigateBackForward(navigate, {false, noIds}),
         {"NAVIGATEBACKFORWARD", "optButtonBack=1", "txtCaptionBack=Back", "chkForward=0"}},
        {GenerateJumpList(jump, {false, jumpIds}),
         {"JUMPLIST", "--snippet-id", "1234567", "--row", "A", "a.htm", "txtImageURL=go.gif"}},
    };
    for (const auto& c : cases) {
        const ReadResult read = ReadSnippets("Before " + c.written + " after");
        ASSERT_EQ(read.found.size(), 1u) << c.shown[0];
        FixedSnippetId ids("1234567");
        const Outcome again = GenerateFromArguments(read.found[0].args, ids);
        ASSERT_TRUE(again.ok()) << c.shown[0];
        EXPECT_EQ(again.snippet.find("INJECTED"), std::string::npos) << c.shown[0];
        FixedSnippetId shownIds("1234567");
        EXPECT_EQ(again.snippet, GenerateFromArguments(c.shown, shownIds).snippet) << c.shown[0];
    }
}

// A page of modern snippets with their scripts inline, as the version before the scripts
// resumed an effect put back into the page wrote them (one for the oldest editor, one stored
// with LF line breaks): each reads into the settings it was made with, and a refresh writes
// today's script in its place.
TEST(OldForms, ModernSnippetsOfAnEarlierVersionReadBackAndRefreshToTodaysScript)
{
    const std::vector<std::vector<std::string>> settings = {
        {"LASTMODIFIED", "--snippet-id", "101", "--modern"},
        {"COLORFADE", "--snippet-id", "102", "--modern", "txtText=Fade", "clrStartColor=#000000",
         "clrEndColor=#0000A0"},
        {"ADVANCEDCOLORFADE", "--snippet-id", "103", "--modern", "txtText=Dark", "optLight=1", "clrBackground=#000000"},
        {"WAVYTEXT", "--snippet-id", "104", "--modern", "txtText=Waves"},
        {"TEXTSCROLL", "--snippet-id", "105", "--modern", "txtText=Scrolling", "sldSpeed=75", "txtWidth=10"},
        {"CLOCK", "--snippet-id", "106", "--modern", "cmbFormat=#1"},
        {"CURRENTDATE", "--snippet-id", "107", "--modern", "cmbFormat=#3"},
        {"CURRENTTIME", "--snippet-id", "108", "--modern"},
        {"DOCUMENTINFO", "--snippet-id", "109", "--modern", "InfoList=Referrer"},
        {"JAVASCRIPTREDIRECT", "--snippet-id", "110", "--modern", "txtURL=example.com/next.htm", "txtLinkText=Next"},
        {"NAVIGATEBACKFORWARD", "--snippet-id", "111", "--modern", "txtImageURLBack=back.gif", "optButtonForward=1",
         "txtCaptionForward=On"},
        {"FLOATINGWINDOW", "--snippet-id", "112", "--modern", "txtURL=example.com/pop.htm", "txtImageURL=open.gif",
         "txtWidth=300", "txtHeight=200"},
        {"JUMPLIST", "--snippet-id", "113", "--modern", "--row", "Home", "index.htm", "--row", "News", "news.htm",
         "txtImageURL=go.gif"},
        {"CLOCK", "--snippet-id", "114", "--modern", "--old-editor"},
        {"TEXTSCROLL", "--snippet-id", "115", "--modern", "txtText=Stored with LF"},
    };
    const std::string page = Fixture("modern-earlier.htm");
    const ReadResult read = ReadSnippets(page);
    EXPECT_TRUE(read.skipped.empty()) << (read.skipped.empty() ? "" : read.skipped[0].reason);
    ASSERT_EQ(read.found.size(), settings.size());
    std::string expected;
    std::size_t copied = 0;
    for (std::size_t k = 0; k < settings.size(); ++k) {
        const std::string today = Generate(settings[k]);
        EXPECT_EQ(Generate(read.found[k].args), today) << ShellCommandLine(read.found[k].args);
        const std::string stored = k + 1 == settings.size() ? WithLf(today) : today;
        expected += page.substr(copied, read.found[k].begin - copied) + stored;
        copied = read.found[k].end;
    }
    expected += page.substr(copied);
    std::size_t count = 0;
    EXPECT_EQ(RefreshedText(page, read, count), expected);
    // The fades and Wavy Text have no script: they are today's snippets already.
    EXPECT_EQ(count, settings.size() - 3);
}
