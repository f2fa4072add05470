// Reading a generated snippet gives back settings that generate the same bytes, for
// seeded random settings of every command word.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "platform/ClockSnippetIds.h"
#include "readers/SnippetCommand.h"
#include "readers/SnippetReader.h"
#include "services/HyperlinkTypes.h"

using namespace caprello;

namespace {

// Generates snippets from settings, reads them back out of a page and generates again from the
// arguments read, expecting the same bytes. Draw supplies random values from a fixed seed,
// SettingsMakers turns them into arguments for a word, and Generate and the ExpectRoundTrip
// helpers make the trip. A Draw moves on with each value taken, so the order of the draws decides
// which settings a seed stands for. Settings that the generator refuses give an empty snippet,
// which the random and the exhaustive tests pass over but the hostile value test counts as a
// failure.
class Draw {
public:
    explicit Draw(unsigned seed) : engine_(seed) {}

    // Both ends are included, so number(0, 9) can give 9. The low end must not be above the high
    // one.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool coin() { return number(0, 1) == 1; }
    template <class T>
    const T& pick(const std::vector<T>& items)
    {
        // The list must hold at least one item, since an empty one would ask for a number from 0
        // to -1. The result refers into the list, which therefore has to outlive its use.
        return items[number(0, static_cast<int>(items.size()) - 1)];
    }

    // Author text: quotes, backslashes, line breaks of every kind, markup and non-ASCII.
    std::string text(int most = 24)
    {
        // Joined pieces form sequences that no single draw holds, such as a backslash before a
        // quote. Characters beyond ASCII are whole pieces, so none is ever cut in the middle of
        // its bytes.
        static const std::vector<std::string> pieces = {
            "a",    "Z",    " ", "  ", "\"",        "'",      "\\", "\\\"", "\\n",  "\n",
            "\r\n", "\r",   "<", "</", "</script>", "&quot;", "&",  "-->",  "<!--", "é",
            "ß",    "漢字", "😀", "/",  ",",         "=",      "\t", "word", "%",    "$1",
        };
        std::string t;
        // Counts pieces, not characters, and starts at 1, so the text is never empty. Even text(1)
        // can be as long as "</script>".
        const int count = number(1, most);
        for (int k = 0; k < count; ++k)
            t += pick(pieces);
        return t;
    }
    // Text that stays on one line and holds no double quote, as URLs and list names do.
    std::string plain(int most = 12)
    {
        static const std::vector<std::string> pieces = {
            "a", "page", ".htm", "/", "?q=1", "&", "'", " ", "é", "漢", "#top", "%20", "\\", "<b>", "-", "_",
        };
        std::string t;
        const int count = number(1, most);
        for (int k = 0; k < count; ++k)
            t += pick(pieces);
        return t;
    }
    std::string url()
    {
        // The number is drawn only when the coin comes up, so an address without a prefix takes
        // one draw fewer. The entry at kNoneType means no prefix, so its string is dropped below
        // instead of being put before the address.
        std::string prefix = coin() ? std::string(kHyperlinkTypes[number(0, 9)]) : "";
        if (prefix == kHyperlinkTypes[kNoneType])
            prefix.clear();
        return prefix + plain();
    }
    std::string colour()
    {
        // Sixteen digits and the closing null: an index from 0 to 15 never reaches the null.
        static const char digits[] = "0123456789ABCDEF";
        std::string c = "#";
        for (int k = 0; k < 6; ++k)
            c += digits[number(0, 15)];
        return c;
    }

private:
    // The engine gives the same numbers for a seed everywhere, but how uniform_int_distribution
    // maps them to a range is left to the standard library. A seed from a failure message may give
    // other settings with another library.
    std::mt19937 engine_;
};

using Args = std::vector<std::string>;

// A selector set to a random type and box text.
void Url(Draw& d, Args& args, const std::string& list, const std::string& box)
{
    // "#" and a number choose a list item by its position, counted from 0. The box gets text
    // without a type prefix, because the type is set by the list.
    args.push_back(list + "=#" + std::to_string(d.number(0, 9)));
    args.push_back(box + "=" + d.plain());
}

// Random settings for each word, as caprello-snippet arguments after the word.
const std::map<std::string, std::function<Args(Draw&)>>& SettingsMakers()
{
    // Built once and sorted by word, so loops over it visit the words in the same order on each
    // run. The makers capture nothing: what varies between two calls comes from the Draw they are
    // handed.
    static const std::map<std::string, std::function<Args(Draw&)>> makers = {
        {"LASTMODIFIED", [](Draw&) { return Args{}; }},
        {"COLORFADE",
         [](Draw& d) {
             // Items in braces are evaluated from left to right, so the text is drawn before the
             // two colours. Passing them as arguments of a plain function call would leave that
             // order open, and with it the settings of a seed.
             return Args{"txtText=" + d.text(), "clrStartColor=" + d.colour(), "clrEndColor=" + d.colour()};
         }},
        {"ADVANCEDCOLORFADE",
         [](Draw& d) {
             return Args{"txtText=" + d.text(), "cmbRedMethod=#" + std::to_string(d.number(0, 7)),
                         "cmbGreenMethod=#" + std::to_string(d.number(0, 7)),
                         "cmbBlueMethod=#" + std::to_string(d.number(0, 7)), d.coin() ? "optLight=1" : "optDark=1"};
         }},
        {"WAVYTEXT",
         [](Draw& d) {
             return Args{"txtText=" + d.text(), "cmbStyle=#" + std::to_string(d.number(0, 2))};
         }},
        {"TEXTSCROLL",
         [](Draw& d) {
             // The width runs through zero and below on purpose of range: any value that is
             // refused gives no snippet and is passed over by the caller.
             return Args{"txtText=" + d.text(), "sldSpeed=" + std::to_string(d.number(0, 100)),
                         "txtWidth=" + std::to_string(d.number(-40, 200))};
         }},
        {"STATUSTEXT",
         [](Draw& d) {
             return Args{"txtText=" + d.text(), "sldSpeed=" + std::to_string(d.number(0, 100))};
         }},
        {"CLOCK", [](Draw& d) { return Args{"cmbFormat=#" + std::to_string(d.number(0, 1))}; }},
        {"CURRENTDATE",
         [](Draw& d) {
             // One piece may still be several characters, such as "&quot;", although a separator
             // takes one character.
             return Args{"cmbFormat=#" + std::to_string(d.number(0, 10)), "txtSeparator=" + d.text(1)};
         }},
        {"CURRENTTIME",
         [](Draw& d) {
             return Args{"cmbFormat=#" + std::to_string(d.number(0, 1)), "txtSeparator=" + d.text(1)};
         }},
        {"DOCUMENTINFO",
         [](Draw& d) {
             static const std::vector<std::string> rows = {"Last Modified", "Document URL", "Referrer",
                                                           "Document Title"};
             static const std::vector<std::string> options = {"optOrderedList", "optUnorderedList", "optBRSep",
                                                              "optPSep"};
             std::string checked;
             // The names are joined with commas and no spaces. Heads for the first and third rows
             // give "Last Modified,Referrer"; four tails give an empty list, which is passed on as
             // "InfoList=".
             for (const std::string& row : rows)
                 if (d.coin())
                     checked += (checked.empty() ? "" : ",") + row;
             return Args{"InfoList=" + checked, d.pick(options) + "=1"};
         }},
        {"BROWSERREDIRECT",
         [](Draw& d) {
             Args args;
             // A row whose coin comes up tails is not mentioned at all and keeps what the form
             // opens with. Six tails leave the word without settings.
             for (const char* row : {"N2", "N3", "N4", "I3", "I4", "I5"})
                 if (d.coin())
                     Url(d, args, std::string("cmbProtocol") + row, std::string("txtURL") + row);
             return args;
         }},
        {"JAVASCRIPTREDIRECT",
         [](Draw& d) {
             Args args;
             Url(d, args, "cmbProtocol", "txtURL");
             return args;
         }},
        {"NAVIGATEBACKFORWARD",
         [](Draw& d) {
             Args args;
             for (const std::string direction : {"Back", "Forward"}) {
                 // This coin and the one for the image are independent, so a direction may get a
                 // caption, an image, both or neither.
                 if (d.coin()) {
                     args.push_back("optButton" + direction + "=1");
                     // plain() never holds a double quote, so half of the captions get one at
                     // their end, where it would meet the quote that closes an attribute.
                     args.push_back("txtCaption" + direction + "=" + d.plain() + (d.coin() ? "\"" : ""));
                 }
                 if (d.coin())
                     Url(d, args, "cmbProtocol" + direction, "txtImageURL" + direction);
             }
             // A draw of 0 adds nothing. Only one of the two boxes is ever cleared here, so this
             // maker never asks for a snippet with neither direction.
             const int enabled = d.number(0, 2); // both, back only, forward only
             if (enabled == 1)
                 args.push_back("chkForward=0");
             if (enabled == 2)
                 args.push_back("chkBack=0");
             return args;
         }},
        {"FLOATINGWINDOW",
         [](Draw& d) {
             Args args;
             Url(d, args, "cmbProtocol", "txtURL");
             // Both states are written out, so a box that opens checked is also tried cleared and
             // the other way round.
             for (const char* box : {"chkMenuBar", "chkResizable", "chkScrollBars", "chkStatusBar", "chkToolbar",
                                     "chkLocation", "chkDirectoryButtons"})
                 args.push_back(std::string(box) + "=" + (d.coin() ? "1" : "0"));
             args.push_back("txtWidth=" + std::to_string(d.number(1, 900)));
             // Half of the heights are up to three pieces of plain text, such as "page%20", so a
             // value that is not a number has to make the trip too.
             args.push_back("txtHeight=" + (d.coin() ? std::to_string(d.number(1, 900)) : d.plain(3)));
             // Top and left are left out half of the time, each by its own coin, so a window with
             // just one of them is tried as well.
             if (d.coin())
                 args.push_back("txtTop=" + std::to_string(d.number(0, 500)));
             if (d.coin())
                 args.push_back("txtLeft=" + std::to_string(d.number(0, 500)));
             // One way to open the window per draw: an image, a button with a caption, or the
             // loading of the page. The image case names no option and sets just its address.
             switch (d.number(0, 2)) {
             case 0: Url(d, args, "cmbProtocolImage", "txtImageURL"); break;
             case 1: args.insert(args.end(), {"optButton=1", "txtCaption=" + d.plain()}); break;
             default: args.push_back("optOnLoad=1");
             }
             return args;
         }},
        {"JUMPLIST",
         [](Draw& d) {
             Args args;
             // A row takes three arguments, the option, the name and the address, so 200 rows make
             // 600.
             const int rows = d.number(1, 200);
             for (int k = 0; k < rows; ++k)
                 args.insert(args.end(), {"--row", d.plain(), d.url()});
             // Besides plain names, the list has an empty one, one with spaces around a reserved
             // name and one with a space inside, so trimming or splitting a name on the way would
             // show up as different bytes.
             static const std::vector<std::string> frames = {"",      "_blank", "_parent", "_top",
                                                             "_self", "main",   " _top ",  "frame two"};
             args.push_back("cmbTargetFrame=" + d.pick(frames));
             // The three ways to start the jump, as for the floating window: an image, a button,
             // or a choice in the list, which has a header text instead of a caption.
             switch (d.number(0, 2)) {
             case 0: Url(d, args, "cmbProtocolImage", "txtImageURL"); break;
             case 1: args.insert(args.end(), {"optButton=1", "txtCaption=" + d.plain()}); break;
             default: args.insert(args.end(), {"optOnClick=1", "txtListHeader=" + d.plain()});
             }
             return args;
         }},
    };
    return makers;
}

// The word's random settings; a word without a maker keeps the settings it opens with.
Args SettingsFor(const std::string& word, Draw& d)
{
    // The map is static, so the iterator and the end() of a later call belong to the same map. A
    // word that is not in it takes no draws.
    const auto maker = SettingsMakers().find(word);
    return maker == SettingsMakers().end() ? Args() : maker->second(d);
}

// Makes the snippet for a word and its settings, or an empty string if the outcome is not ok. The
// reason for a refusal is dropped here, so callers can only test for empty.
std::string Generate(const Args& args)
{
    // A new source of ids for each call, so no state passes from the first generation to the
    // second.
    ClockSnippetIds ids;
    Outcome outcome = GenerateFromArguments(args, ids);
    return outcome.ok() ? outcome.snippet : std::string();
}

// Reads the snippet out of a page and checks that its command line makes it again.
void ExpectRoundTrip(const std::string& snippet, const Args& args)
{
    const std::string before = "<html><body>\n<p>Before</p>\n", after = "\n<p>After</p></body></html>\n";
    const std::string page = before + snippet + after;
    const ReadResult read = ReadSnippets(page);
    // The message is evaluated only when the check fails, so skipped[0] is reached only if there
    // is such an entry. A failed ASSERT leaves just this function, which is why looping callers
    // ask HasFatalFailure().
    ASSERT_EQ(read.skipped.size(), 0u) << read.skipped[0].reason << "\nsettings: " << ShellCommandLine(args);
    ASSERT_EQ(read.found.size(), 1u) << ShellCommandLine(args);
    const FoundSnippet& found = read.found[0];
    EXPECT_EQ(found.begin, before.size());
    EXPECT_EQ(found.end, before.size() + snippet.size());
    EXPECT_EQ(found.line, 3u);
    EXPECT_EQ(found.current, snippet);
    // Bytes are compared, not argument lists: the reader may put the settings in other words as
    // long as they make the same snippet.
    EXPECT_EQ(Generate(found.args), snippet)
        << "read: " << ShellCommandLine(found.args) << "\nmade by: " << ShellCommandLine(args);
}

} // namespace

// Tries 150 seeds for each word, with and without --old-editor. The trace names the word, the seed
// and the editor, which is enough to make a failing case again.
TEST(ReadBack, RandomSettingsOfEveryWordRegenerateTheSameBytes)
{
    for (const auto& [word, make] : SettingsMakers()) {
        for (unsigned seed = 1; seed <= 150; ++seed) {
            // The word's length is mixed in, so words of different length start from different
            // numbers: seed 1 of CLOCK is 7919 + 5 = 7924. One Draw serves both editor forms, so
            // the second gets other settings than the first.
            Draw d(seed * 7919 + static_cast<unsigned>(word.size()));
            for (bool oldEditor : {false, true}) {
                // The id is drawn before the settings. Moving this draw would change the settings
                // that each seed stands for.
                Args args = {word, "--snippet-id", std::to_string(d.number(1, 9999999))};
                if (oldEditor)
                    args.push_back("--old-editor");
                const Args settings = make(d);
                args.insert(args.end(), settings.begin(), settings.end());
                const std::string snippet = Generate(args);
                if (snippet.empty())
                    continue; // a check refused these settings: no snippet to read
                SCOPED_TRACE(word + " seed " + std::to_string(seed) + (oldEditor ? " old editor" : ""));
                ExpectRoundTrip(snippet, args);
                // A fatal failure in the helper returns only from the helper. Without this check
                // the loop would go on and report many more cases.
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// Goes through CommandForms() and not the makers, so a word that has no maker yet is read back
// here too.
TEST(ReadBack, TheSettingsEveryWordOpensWithRegenerateTheSameBytes)
{
    for (const CommandForm& entry : CommandForms())
        for (bool oldEditor : {false, true}) {
            Args args = {std::string(entry.word), "--snippet-id", "4242"};
            if (oldEditor)
                args.push_back("--old-editor");
            const std::string snippet = Generate(args);
            if (snippet.empty())
                continue; // the defaults are refused: the settings makers above cover the word
            SCOPED_TRACE(std::string(entry.word) + (oldEditor ? " old editor" : ""));
            ExpectRoundTrip(snippet, args);
        }
}

TEST(ReadBack, EveryListChoiceOfEveryWord)
{
    for (const CommandForm& entry : CommandForms()) {
        const std::string word(entry.word);
        // A fixed seed for each word: the cases of a word share their other settings and differ
        // only in the list item.
        Draw d(99);
        Args base = {word, "--snippet-id", "4711"};
        Args settings = SettingsFor(word, d);
        base.insert(base.end(), settings.begin(), settings.end());
        // The form is made only to learn the names of its lists and how many items they hold. The
        // snippets come from the command line, as in the other tests.
        const std::unique_ptr<FormModel> form = entry.makeForm({2024, 2, 29});
        for (const Control& control : form->controls()) {
            if (control.kind != Control::Kind::DropDownList)
                continue;
            for (std::size_t item = 0; item < control.items.size(); ++item) {
                Args args = base;
                // Put at the end, after the setting that the maker may already have given the same
                // list.
                args.push_back(control.name + "=#" + std::to_string(item));
                const std::string snippet = Generate(args);
                if (snippet.empty())
                    continue;
                SCOPED_TRACE(ShellCommandLine(args));
                ExpectRoundTrip(snippet, args);
            }
        }
    }
}

TEST(ReadBack, EveryCombinationOfChecksAndOptionsOfEveryWord)
{
    for (const CommandForm& entry : CommandForms()) {
        const std::string word(entry.word);
        const std::unique_ptr<FormModel> form = entry.makeForm({2024, 2, 29});
        // Every check box (hidden ones too: the command line reaches them) and every option
        // group, with each text box that starts empty given a text every check accepts.
        std::vector<std::string> checks;
        // Option buttons are gathered by group, because exactly one of a group is chosen in each
        // combination. The map is sorted, so the count below and the choice in the loop see the
        // groups in the same order.
        std::map<std::string, std::vector<std::string>> groups;
        Args filled;
        for (const Control& control : form->controls()) {
            if (control.kind == Control::Kind::CheckBox)
                checks.push_back(control.name);
            else if (control.kind == Control::Kind::OptionButton)
                groups[control.group].push_back(control.name);
            else if (control.kind == Control::Kind::TextBox && control.text.empty())
                filled.push_back(control.name + "=7");
        }
        // Two states for each check box, times the number of options of each group: two boxes and
        // one group of three make 4 * 3 = 12. The shift needs fewer boxes than size_t has bits.
        std::size_t combinations = std::size_t(1) << checks.size(), made = 0;
        for (const auto& [group, options] : groups)
            combinations *= options.size();
        for (std::size_t k = 0; k < combinations; ++k) {
            // Seeded by the combination, so its texts are the same on each run.
            Draw d(static_cast<unsigned>(k) + 17);
            Args chosen;
            // Takes k apart digit by digit, base 2 for a check box and the group's size for a
            // group. With two boxes and a group of three, k = 7 sets both boxes (7 to 3 to 1) and
            // then option 1. Each k below the total gives a different choice.
            std::size_t rest = k;
            for (const std::string& check : checks) {
                chosen.push_back(check + "=" + std::to_string(rest % 2));
                rest /= 2;
            }
            for (const auto& [group, options] : groups) {
                chosen.push_back(options[rest % options.size()] + "=1");
                rest /= options.size();
            }
            for (bool oldEditor : {false, true}) {
                Args args = {word, "--snippet-id", "4711"};
                if (oldEditor)
                    args.push_back("--old-editor");
                const Args settings = SettingsFor(word, d);
                // The order matters: the fill-in texts first, then the random settings, and the
                // checks and options under test last, after whatever the maker set for the same
                // controls.
                args.insert(args.end(), filled.begin(), filled.end());
                args.insert(args.end(), settings.begin(), settings.end());
                args.insert(args.end(), chosen.begin(), chosen.end());
                const std::string snippet = Generate(args);
                if (snippet.empty())
                    continue;
                // Counted for each editor form, so one combination can add two.
                ++made;
                SCOPED_TRACE(ShellCommandLine(args));
                ExpectRoundTrip(snippet, args);
                if (HasFatalFailure())
                    return;
            }
        }
        // Keeps the test from passing because everything was refused. A form without boxes or
        // groups has one combination, and 1 / 2 is 0, so even there at least one snippet must be
        // made.
        EXPECT_GT(made, combinations / 2) << word << ": most combinations make a snippet";
    }
}

TEST(ReadBack, ManySnippetsOnOnePageAreReadInOrder)
{
    std::string page = "<html>\n";
    std::vector<std::string> words, snippets;
    Draw d(5);
    for (const auto& [word, make] : SettingsMakers()) {
        for (bool oldEditor : {false, true}) {
            // The snippets all get the same id, so the reader has to tell them apart by their
            // place and not by their id.
            Args args = {word, "--snippet-id", "321"};
            if (oldEditor)
                args.push_back("--old-editor");
            Args settings = make(d);
            args.insert(args.end(), settings.begin(), settings.end());
            std::string snippet = Generate(args);
            if (snippet.empty())
                continue;
            // The oldest editor receives its snippets in a font element.
            page += oldEditor ? "<font>" + snippet + "</font>" : snippet;
            page += "\n<p>text</p>";
            // Recorded only once the snippet is on the page, so entry k of both lists belongs to
            // the k-th snippet that the reader should find.
            words.push_back(word);
            snippets.push_back(snippet);
        }
    }
    const ReadResult read = ReadSnippets(page);
    EXPECT_TRUE(read.skipped.empty());
    ASSERT_EQ(read.found.size(), snippets.size());
    for (std::size_t k = 0; k < snippets.size(); ++k) {
        EXPECT_EQ(read.found[k].word, words[k]);
        // The range must cover the snippet alone, without the font element that some of them stand
        // in.
        EXPECT_EQ(page.substr(read.found[k].begin, read.found[k].end - read.found[k].begin), snippets[k]);
        EXPECT_EQ(read.found[k].line, 1 + std::count(page.begin(), page.begin() + read.found[k].begin, '\n'));
    }
}

TEST(ReadBack, HostileValuesComeBackAsTyped)
{
    // Values that would end the string, attribute or text they are written into.
    const std::vector<std::string> hostile = {
        "a\"b",
        "a'b",
        "a\\b",
        "</script>",
        "-->",
        "<!--",
        "\">",
        "a\u2028b\u2029",
        "&quot;",
        "&amp;quot;",
        "&lt;b",
        "<b>",
        "%27",
        "');document.title='X';('",
        "\");document.title=\"X\";(\"",
        "a\\",
        "\\'",
        "x\\\"",
    };
    // The word, settings that make a snippet, and the control that takes the hostile value.
    struct Row {
        // The word must come first, because the test inserts --snippet-id right behind it.
        Args settings;
        std::string control;
    };
    // clang-format off
    const Row rows[] = {
        {{"JAVASCRIPTREDIRECT", "cmbProtocol=(none)"}, "txtURL"},
        {{"BROWSERREDIRECT", "cmbProtocolN2=(none)", "txtURLI5=b.htm"}, "txtURLN2"},
        {{"BROWSERREDIRECT", "cmbProtocolI5=(none)", "txtURLN3=b.htm"}, "txtURLI5"},
        {{"FLOATINGWINDOW", "cmbProtocol=(none)", "txtWidth=300", "txtHeight=200", "optOnLoad=1"}, "txtURL"},
        {{"FLOATINGWINDOW", "txtURL=a.htm", "txtHeight=200", "optOnLoad=1"}, "txtWidth"},
        {{"FLOATINGWINDOW", "txtURL=a.htm", "txtWidth=300", "optOnLoad=1"}, "txtHeight"},
        {{"FLOATINGWINDOW", "txtURL=a.htm", "txtWidth=300", "txtHeight=200", "txtImageURL=i.gif"}, "txtTop"},
        {{"FLOATINGWINDOW", "txtURL=a.htm", "txtWidth=300", "txtHeight=200", "optButton=1", "txtCaption=Go"}, "txtLeft"},
        {{"FLOATINGWINDOW", "txtURL=a.htm", "txtWidth=300", "txtHeight=200", "cmbProtocolImage=(none)"}, "txtImageURL"},
        {{"FLOATINGWINDOW", "txtURL=a.htm", "txtWidth=300", "txtHeight=200", "optButton=1"}, "txtCaption"},
        {{"NAVIGATEBACKFORWARD", "optButtonBack=1", "txtImageURLForward=f.gif"}, "txtCaptionBack"},
        {{"NAVIGATEBACKFORWARD", "txtImageURLBack=b.gif", "optButtonForward=1"}, "txtCaptionForward"},
        {{"NAVIGATEBACKFORWARD", "cmbProtocolBack=(none)", "txtImageURLForward=f.gif"}, "txtImageURLBack"},
        {{"NAVIGATEBACKFORWARD", "txtImageURLBack=b.gif", "cmbProtocolForward=(none)"}, "txtImageURLForward"},
        {{"JUMPLIST", "--row", "Home", "index.htm", "optOnClick=1"}, "txtListHeader"},
        {{"JUMPLIST", "--row", "Home", "index.htm", "optButton=1"}, "txtCaption"},
        {{"JUMPLIST", "--row", "Home", "index.htm", "cmbProtocolImage=(none)"}, "txtImageURL"},
        {{"JUMPLIST", "--row", "Home", "index.htm", "optOnClick=1", "txtListHeader=-"}, "cmbTargetFrame"},
        {{"JUMPLIST", "--row", "Home", "index.htm", "optButton=1", "txtCaption=Go"}, "cmbTargetFrame"},
        {{"JUMPLIST", "--row", "Home", "index.htm", "txtImageURL=go.gif"}, "cmbTargetFrame"},
    };
    // clang-format on
    auto expectReadBack = [](const Args& args, const std::vector<std::string>& expected) {
        // Here a refusal is a failure: these settings are chosen to make a snippet with any of the
        // values. The ASSERTs leave only the lambda, so the loops go on to the next value.
        const std::string snippet = Generate(args);
        ASSERT_FALSE(snippet.empty()) << ShellCommandLine(args);
        ExpectRoundTrip(snippet, args);
        // Read once more without a page around it, so the snippet also has to be found at the very
        // start and end of the text.
        const ReadResult read = ReadSnippets(snippet);
        ASSERT_EQ(read.found.size(), 1u);
        // Looks for the whole argument, control and value. The same bytes alone would not show
        // that the value came back as it was typed.
        for (const std::string& setting : expected)
            EXPECT_NE(std::find(read.found[0].args.begin(), read.found[0].args.end(), setting),
                      read.found[0].args.end())
                << setting << "\nread: " << ShellCommandLine(read.found[0].args);
    };
    // The separators take one character.
    for (const std::string value : {"\"", "'", "\\", "<", ">", "&"}) {
        // The choice of format comes before the separator, which is added last.
        for (const Args& settings : {Args{"CURRENTDATE", "cmbFormat=#5"}, Args{"CURRENTTIME", "cmbFormat=#0"}}) {
            Args args = settings;
            args.push_back("txtSeparator=" + value);
            SCOPED_TRACE(ShellCommandLine(args));
            expectReadBack(args, {"txtSeparator=" + value});
        }
    }
    for (const std::string& value : hostile) {
        for (const Row& row : rows) {
            Args args = row.settings;
            // Inserted before the hostile value is added, so the value stays the last argument and
            // follows the row's own settings.
            args.insert(args.begin() + 1, {"--snippet-id", "4711"});
            args.push_back(row.control + "=" + value);
            SCOPED_TRACE(ShellCommandLine(args));
            expectReadBack(args, {row.control + "=" + value});
        }
        // A Jump List row's name and URL.
        const Args rowArgs = {"JUMPLIST", "--snippet-id", "4711",        "--row",        value, value, "--row",
                              "b",        "b.htm",        "optButton=1", "txtCaption=Go"};
        SCOPED_TRACE(ShellCommandLine(rowArgs));
        const std::string snippet = Generate(rowArgs);
        ASSERT_FALSE(snippet.empty());
        ExpectRoundTrip(snippet, rowArgs);
        const ReadResult read = ReadSnippets(snippet);
        ASSERT_EQ(read.found.size(), 1u);
        const Args& found = read.found[0].args;
        // Finds the first row, the one with the hostile name and address. The plain row after it
        // shows that the value did not swallow what follows.
        const auto at = std::find(found.begin(), found.end(), "--row");
        // Option, name and address are three entries, so this check keeps at + 1 and at + 2 inside
        // the list.
        ASSERT_TRUE(at != found.end() && found.end() - at >= 3) << ShellCommandLine(found);
        EXPECT_EQ(*(at + 1), value);
        EXPECT_EQ(*(at + 2), value);
    }
}

namespace {

// The line breaks an editor may store a snippet's CRs as.
const std::string kLineBreaks[] = {"\r", "\r\n", "\n"};

// Rewrites each CR and leaves an LF as it is. A CR LF inside a text therefore becomes LF LF when
// the break is LF, and CR LF LF when it is CR LF.
std::string Stored(const std::string& snippet, const std::string& lineBreak)
{
    std::string out;
    for (char c : snippet)
        out += c == '\r' ? lineBreak : std::string(1, c);
    return out;
}

// The options of the modern forms.
const std::string kModernForms[] = {"--modern", "--shared-script"};

// The form a snippet of the modern form reads into: an effect without script makes the same
// bytes in both, and reads as --modern.
std::string FormReadOf(const std::string& snippet, Args args)
{
    // Works on its own copy of the arguments. If --modern makes the same bytes, the snippet
    // carries no sign of --shared-script and --modern is expected; arguments that already say
    // --modern come out the same way.
    std::replace(args.begin(), args.end(), std::string("--shared-script"), std::string("--modern"));
    return Generate(args) == snippet ? "--modern" : "--shared-script";
}

// Reads a modern snippet, stored with the line break, out of a page: the whole snippet, into
// a command line of its form, which makes the same bytes.
void ExpectModernRoundTrip(const std::string& snippet, const Args& args, const std::string& lineBreak)
{
    const std::string between = lineBreak == "\r" ? "\n" : lineBreak;
    const std::string before = "<html><body>" + between + "<p>Before</p>" + between;
    const std::string after = between + "<p>After</p></body></html>" + between;
    const std::string stored = Stored(snippet, lineBreak);
    const std::string page = before + stored + after;
    const ReadResult read = ReadSnippets(page);
    ASSERT_EQ(read.skipped.size(), 0u) << read.skipped[0].reason << "\nsettings: " << ShellCommandLine(args);
    ASSERT_EQ(read.found.size(), 1u) << ShellCommandLine(args);
    const FoundSnippet& found = read.found[0];
    EXPECT_EQ(found.begin, before.size());
    // The end is measured on the stored text: with CR LF, a snippet with five CRs ends five bytes
    // later than it was generated.
    EXPECT_EQ(found.end, before.size() + stored.size());
    EXPECT_EQ(found.line, 3u);
    EXPECT_EQ(found.current, stored);
    const std::string form = FormReadOf(snippet, args);
    // Exactly once: a missing form option would make the classic snippet, and a second one would
    // show that the reader adds it twice.
    EXPECT_EQ(std::count(found.args.begin(), found.args.end(), form), 1) << ShellCommandLine(found.args);
    // Compared with the snippet as generated, with its CRs, and not with the stored text: the
    // reader must undo the editor's line breaks.
    EXPECT_EQ(Generate(found.args), snippet)
        << "read: " << ShellCommandLine(found.args) << "\nmade by: " << ShellCommandLine(args);
}

// A snippet of the modern form: its root element names its effect.
bool IsModernSnippet(const std::string& snippet)
{
    // An empty snippet has no such attribute, so a refusal also answers false and needs no test of
    // its own.
    return snippet.find(" data-caprello=\"") != std::string::npos;
}

} // namespace

TEST(ReadBack, ModernSnippetsOfEveryWordRegenerateTheSameBytesInEveryLineBreak)
{
    std::set<std::string> covered;
    for (const CommandForm& entry : CommandForms()) {
        const std::string word(entry.word);
        for (unsigned seed = 0; seed <= 60; ++seed) {
            // For seed 0 this is just the word's length; that round draws only its ids. Both
            // editors and both forms share the Draw, so from seed 1 on they get different
            // settings.
            Draw d(seed * 104729 + static_cast<unsigned>(word.size()));
            for (bool oldEditor : {false, true}) {
                for (const std::string& form : kModernForms) {
                    Args args = {word, "--snippet-id", std::to_string(d.number(1, 9999999))};
                    if (oldEditor)
                        args.push_back("--old-editor");
                    args.push_back(form);
                    // Seed 0: the settings the word opens with.
                    const Args settings = seed == 0 ? Args() : SettingsFor(word, d);
                    args.insert(args.end(), settings.begin(), settings.end());
                    const std::string snippet = Generate(args);
                    if (!IsModernSnippet(snippet))
                        continue; // refused, or a word without a modern form
                    covered.insert(word);
                    // The same snippet is read three times, so a failure with only one break
                    // points to the handling of that break.
                    for (const std::string& lineBreak : kLineBreaks) {
                        SCOPED_TRACE(ShellCommandLine(args) + " stored with " +
                                     (lineBreak == "\r"   ? "CR"
                                      : lineBreak == "\n" ? "LF"
                                                          : "CR LF"));
                        ExpectModernRoundTrip(snippet, args, lineBreak);
                        if (HasFatalFailure())
                            return;
                    }
                }
            }
        }
    }
    // Without this the test would pass with nothing checked if no snippet had the modern form.
    EXPECT_FALSE(covered.empty()) << "no word writes the modern form";
}

TEST(ReadBack, ModernAndClassicSnippetsOnOnePageAreReadInOrder)
{
    for (const std::string& lineBreak : kLineBreaks) {
        SCOPED_TRACE(lineBreak == "\r" ? "CR" : lineBreak == "\n" ? "LF" : "CR LF");
        std::string page = "<html>\n";
        std::vector<std::string> words, snippets;
        // Starts again at the same seed for each line break. A snippet that is passed over takes
        // no coin below, though, so from there on the three pages may have different settings.
        Draw d(11);
        for (const CommandForm& entry : CommandForms()) {
            const std::string word(entry.word);
            for (bool oldEditor : {false, true}) {
                // The empty string stands for the classic form, which has no option of its own.
                for (const std::string form : {"", "--modern", "--shared-script"}) {
                    Args args = {word, "--snippet-id", "321"};
                    if (oldEditor)
                        args.push_back("--old-editor");
                    if (!std::string(form).empty())
                        args.push_back(form);
                    const Args settings = SettingsFor(word, d);
                    args.insert(args.end(), settings.begin(), settings.end());
                    std::string snippet = Generate(args);
                    // A text's own line breaks, which an editor may store otherwise, are no part of this.
                    if (snippet.empty() || (lineBreak != "\r" && snippet.find('\n') != std::string::npos))
                        continue;
                    // In the CR round this changes nothing, and snippets with an LF of their own
                    // stay in. In the other rounds those were passed over above, since their LFs
                    // could not be told from stored line breaks.
                    snippet = Stored(snippet, lineBreak);
                    // The oldest editor receives its snippets in a font element.
                    page += oldEditor ? "<font>" + snippet + "</font>" : snippet;
                    // Snippets side by side, or apart.
                    page += d.coin() ? "" : "\n<p>text</p>";
                    // Noted after the snippet was rewritten and placed, so the lists hold the
                    // stored text in the order of the page.
                    words.push_back(word);
                    snippets.push_back(snippet);
                }
            }
        }
        const ReadResult read = ReadSnippets(page);
        EXPECT_TRUE(read.skipped.empty()) << read.skipped[0].reason << " at line " << read.skipped[0].line;
        ASSERT_EQ(read.found.size(), snippets.size());
        for (std::size_t k = 0; k < snippets.size(); ++k) {
            EXPECT_EQ(read.found[k].word, words[k]);
            EXPECT_EQ(page.substr(read.found[k].begin, read.found[k].end - read.found[k].begin), snippets[k]);
            // The reader hands back the text as it stands on the page, with the editor's line
            // breaks, even though its arguments generate CRs.
            EXPECT_EQ(read.found[k].current, snippets[k]);
        }
    }
}
