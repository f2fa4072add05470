// Snippets of the modern form read back: the command line each reads into, those edited by
// hand left alone with their line, and classic ones rewritten in the modern form.

#include <gtest/gtest.h>

#include "readers/Refresh.h"
#include "readers/SnippetCommand.h"
#include "readers/SnippetReader.h"
#include "services/Snippet.h"

using namespace caprello;

namespace {

using Args = std::vector<std::string>;

// EXPECT rather than ASSERT, because the ASSERT macros return without a value and so cannot stand
// in a function that returns a string. A refused command line is reported here, and the caller
// goes on with whatever the outcome holds.
std::string Generate(const Args& args)
{
    // The id for command lines that bring none. The tests that compare ids pass --snippet-id, so a
    // 999 in what is read back would mean the given id was lost.
    FixedSnippetId ids("999");
    Outcome outcome = GenerateFromArguments(args, ids);
    EXPECT_TRUE(outcome.ok()) << ShellCommandLine(args);
    return outcome.snippet;
}

// Changes the first occurrence only. A text that isn't found fails the test and comes back
// unchanged; without that check, replace at npos would throw and hide which text was missing.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Stands in for an editor that stores its own line breaks. Only CR is exchanged, as that is the
// break generated snippets carry; with "\r" the snippet stays as it was.
std::string WithLineBreaks(const std::string& snippet, const std::string& lineBreak)
{
    std::string out;
    for (char c : snippet)
        out += c == '\r' ? lineBreak : std::string(1, c);
    return out;
}

} // namespace

// A round trip: each command line makes a snippet, the snippet is put into a page, and reading the
// page must give the same command line back.
TEST(ModernReading, EachFormReadsIntoItsOptionBesideTheIdAndEditor)
{
    // clang-format off
    const Args cases[] = {
        {"CLOCK", "--snippet-id", "4711", "--modern", "cmbFormat=#1"},
        {"CLOCK", "--snippet-id", "4711", "--shared-script", "cmbFormat=#0"},
        {"CLOCK", "--snippet-id", "4711", "--old-editor", "--modern", "cmbFormat=#0"},
        {"CLOCK", "--snippet-id", "4711", "--old-editor", "--shared-script", "cmbFormat=#1"},
    };
    // clang-format on
    for (const Args& args : cases) {
        const std::string snippet = Generate(args);
        for (const std::string lineBreak : {"\r", "\n", "\r\n"}) {
            const std::string page = "<p>The time: " + WithLineBreaks(snippet, lineBreak) + "</p>\n";
            const ReadResult read = ReadSnippets(page);
            ASSERT_EQ(read.found.size(), 1u) << ShellCommandLine(args);
            // Compares whole lists, so order counts: the id first, then --old-editor, then the
            // form, then the settings. A new case has to be written in that order.
            EXPECT_EQ(read.found[0].args, args);
            // "<p>The time: " is 13 characters, and the "</p>\n" after the snippet is 5, so the
            // range must cover the snippet and nothing around it.
            EXPECT_EQ(read.found[0].begin, 13u);
            EXPECT_EQ(read.found[0].end, page.size() - 5);
            EXPECT_TRUE(read.skipped.empty());
        }
    }
}

TEST(ModernReading, SnippetsEditedByHandAreSkippedWithTheirLineAndTheNextIsRead)
{
    const std::string inline_ = Generate({"CLOCK", "--snippet-id", "12", "--modern"});
    const std::string shared = Generate({"CLOCK", "--snippet-id", "12", "--shared-script"});
    const std::string oldInline = Generate({"CLOCK", "--snippet-id", "12", "--old-editor", "--modern"});
    const std::string oldShared = Generate({"CLOCK", "--snippet-id", "12", "--old-editor", "--shared-script"});
    // A classic and a modern snippet take turns after the broken one, since a broken snippet must
    // not swallow either kind.
    const std::string next = Generate({"CURRENTDATE", "cmbFormat=#3"});
    const std::string nextModern = Generate({"CLOCK", "--snippet-id", "77", "--old-editor", "--shared-script"});
    struct Case {
        const char* what;
        std::string broken;
        std::string reason;
    };
    // Each case spoils one spot and leaves the opening of the snippet whole, so that it is still
    // noticed and gets a reason instead of passing as ordinary page text. The case without an end
    // comment cuts the text at its last webbot comment.
    const Case cases[] = {
        {"a setting no form writes", Replaced(inline_, "data-hours=\"12\"", "data-hours=\"13\""),
         "a Clock snippet that fits none of its forms"},
        {"a changed script", Replaced(inline_, "'use strict';", "'use strict'; alert(1);"),
         "a Clock snippet that fits none of its forms"},
        {"an attribute added", Replaced(shared, "></span>", " title=\"x\"></span>"),
         "a Clock snippet that fits none of its forms"},
        {"no end comment", shared.substr(0, shared.rfind("<!--webbot")), "a Clock snippet without its end comment"},
        {"an old-editor setting changed", Replaced(oldShared, "data-hours=\"12\"", "data-hours=\"1\""),
         "a Clock snippet that fits none of its forms"},
        // Not the markup of a shared-script snippet with a script of the author's after it.
        {"an old-editor script changed", Replaced(oldInline, "'use strict';", "'use strict'; alert(1);"),
         "a Clock snippet that fits none of its forms"},
        {"an effect no wizard makes", Replaced(shared, "\"clock\"", "\"sparkle\""), "no wizard makes this snippet"},
    };
    for (const Case& c : cases) {
        for (const std::string& following : {next, nextModern}) {
            for (const std::string lineBreak : {"\r", "\n"}) {
                SCOPED_TRACE(std::string(c.what) + (lineBreak == "\n" ? " stored with LF" : ""));
                const std::string page =
                    "x\n\n" + WithLineBreaks(c.broken, lineBreak) + "\n" + WithLineBreaks(following, lineBreak) + "\n";
                const ReadResult read = ReadSnippets(page);
                ASSERT_EQ(read.found.size(), 1u);
                EXPECT_EQ(read.found[0].line,
                          3u + std::count(c.broken.begin(), c.broken.end(), '\r') * (lineBreak == "\n" ? 1 : 0) + 1);
                EXPECT_EQ(read.found[0].current, WithLineBreaks(following, lineBreak));
                ASSERT_EQ(read.skipped.size(), 1u);
                EXPECT_EQ(read.skipped[0].line, 3u);
                EXPECT_EQ(read.skipped[0].reason, c.reason);
                // Starts at 1 so that the 0 expected below shows the call sets the count itself,
                // even when it changes nothing.
                std::size_t count = 1;
                EXPECT_EQ(RefreshedText(page, read, count), page);
                EXPECT_EQ(count, 0u);
            }
        }
    }
}

// The rewriting works on what was read: RewriteInModernForm changes the entries in place, and
// RefreshedText then puts their new text into the page. Hence read is not const here.
TEST(ModernReading, ClassicSnippetsAreRewrittenInTheModernFormWithTheirSettingsAndIds)
{
    const std::string classic = Generate({"CLOCK", "--snippet-id", "31", "cmbFormat=#1"});
    const std::string oldClassic = Generate({"CLOCK", "--snippet-id", "32", "--old-editor"});
    const std::string shared = Generate({"CLOCK", "--snippet-id", "33", "--shared-script"});
    for (const std::string lineBreak : {"\r", "\n", "\r\n"}) {
        for (const OutputForm output : {OutputForm::Modern, OutputForm::ModernShared}) {
            const std::string option(FormOption(output));
            SCOPED_TRACE(option + (lineBreak == "\r" ? "" : lineBreak == "\n" ? " LF" : " CR LF"));
            const std::string page = "<p>" + WithLineBreaks(classic, lineBreak) + "</p>\n<font>" +
                                     WithLineBreaks(oldClassic, lineBreak) + "</font>\n" +
                                     WithLineBreaks(shared, lineBreak) + "\n";
            ReadResult read = ReadSnippets(page);
            ASSERT_EQ(read.found.size(), 3u);
            // All three snippets carry an id, so this 5 must turn up nowhere in the command lines
            // checked below.
            FixedSnippetId fresh("5");
            EXPECT_TRUE(RewriteInModernForm(read, output, fresh).empty());
            EXPECT_EQ(read.found[0].args, (Args{"CLOCK", "--snippet-id", "31", option, "cmbFormat=#1"}));
            // Generated without a cmbFormat, yet read back with #0: the reader names the format
            // even where the command line left it to the default.
            EXPECT_EQ(read.found[1].args,
                      (Args{"CLOCK", "--snippet-id", "32", "--old-editor", option, "cmbFormat=#0"}));
            EXPECT_EQ(read.found[2].args, (Args{"CLOCK", "--snippet-id", "33", "--shared-script", "cmbFormat=#0"}))
                << "a modern snippet keeps its form";
            std::size_t count = 0;
            const std::string rewritten = RefreshedText(page, read, count);
            // Two of three: the shared-script snippet already has the text it would be given, so
            // it isn't counted.
            EXPECT_EQ(count, 2u);
            // The expected page is generated from the rewritten command lines, which were checked
            // above, in the page's own line breaks; the markup between the snippets has to survive
            // as it was.
            EXPECT_EQ(rewritten, "<p>" + WithLineBreaks(Generate(read.found[0].args), lineBreak) + "</p>\n<font>" +
                                     WithLineBreaks(Generate(read.found[1].args), lineBreak) + "</font>\n" +
                                     WithLineBreaks(shared, lineBreak) + "\n");
            // Read again: the same command lines, nothing more to do.
            const ReadResult again = ReadSnippets(rewritten);
            ASSERT_EQ(again.found.size(), 3u);
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_EQ(again.found[k].args, read.found[k].args);
            EXPECT_EQ(RefreshedText(rewritten, again, count), rewritten);
        }
    }
}

TEST(ModernReading, AClassicSnippetWithoutAnIdDrawsOneAndOneTheModernFormRefusesStaysClassic)
{
    // Read as a snippet without an id reads (the Last Modified, the dates), and one whose
    // settings the modern form refuses (here, none set where the form needs one).
    const std::string classic = "<script>classic</script>";
    ReadResult read;
    read.found.push_back({"CLOCK", {"CLOCK", "cmbFormat=#1"}, 0, classic.size(), 1, classic});
    read.found.push_back({"CLOCK", {"CLOCK", "--snippet-id", "9", "cmbFormat="}, 0, classic.size(), 7, classic});
    FixedSnippetId fresh("8080");
    const std::vector<KeptClassic> kept = RewriteInModernForm(read, OutputForm::ModernShared, fresh);
    // The fresh id goes into the command line ahead of the form option, and the current text is
    // generated anew from it.
    EXPECT_EQ(read.found[0].current, Generate({"CLOCK", "--snippet-id", "8080", "--shared-script", "cmbFormat=#1"}));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].line, 7u);
    EXPECT_EQ(kept[0].title, "Clock");
    EXPECT_EQ(kept[0].reason, "Please select a time format");
    // A refusal must leave both the text and the command line untouched, with no form option or
    // new id left behind, or a later refresh would work from settings that make no snippet.
    EXPECT_EQ(read.found[1].current, classic);
    EXPECT_EQ(read.found[1].args, (Args{"CLOCK", "--snippet-id", "9", "cmbFormat="}));
}
