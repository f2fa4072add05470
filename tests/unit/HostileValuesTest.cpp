// Typed values that would end the string, attribute or text they are written into, for every
// text, URL and list control of the wizards whose generators write them as typed: each
// snippet equals, byte for byte, the snippet made from a plain value with the plain value
// replaced by the escaped one that its place needs.

#include <gtest/gtest.h>

#include <functional>

#include "generators/BrowserRedirect.h"
#include "generators/CurrentDate.h"
#include "generators/CurrentTime.h"
#include "generators/JavaScriptRedirect.h"
#include "generators/JumpList.h"
#include "generators/NavigateBackForward.h"
#include "generators/PopUpWindow.h"

using namespace caprello;

namespace {

// The places a value lands in.
enum Place {
    // Character references mean nothing here, so &quot; stays as it is, while quotes, backslashes
    // and line breaks take a backslash escape.
    JsString,         // a JavaScript string in double quotes in a script
    // Only the double quote and an & that would start a reference change; a raw line break may
    // stay.
    Attribute,        // an HTML attribute value in double quotes
    Text,             // HTML text
    AttributeInJs,    // an attribute value in double quotes, inside a script string in single quotes
    // In the table, a value with >, = or a line break also gets double quotes around it, since it
    // could not stand bare: --> becomes "--\x3E" with its quotes, while a'b only gains a
    // backslash.
    UnquotedInJs,     // an attribute value without quotes, inside a script string in single quotes
    JsInAttribute,    // a script string in single quotes inside an attribute value
    // Differs from JsInAttribute in the table only for the percent sign: a javascript: URL is
    // percent-decoded before its script runs, so a typed %27 has to be written %2527, or it would
    // turn into a quote.
    JsInUrlAttribute, // the same, in a javascript: URL
    // Two layers apply, the HTML one first: a line break becomes &#13;&#10;, which needs no
    // further escape in the string, while a backslash is doubled for the string.
    TextInJs,         // HTML text written by document.writeln from a string in double quotes
    // Counts the places and sizes Hostile::written, so it has to stay last.
    kPlaces
};

// One typed value with the form it must take in each place. The array is indexed by Place, so its
// columns have to keep the order of the enumerators.
struct Hostile {
    const char* typed;
    const char* written[kPlaces];
};

// clang-format off
const Hostile kHostile[] = {
    // typed            JsString          Attribute          Text               AttributeInJs      UnquotedInJs          JsInAttribute      JsInUrlAttribute   TextInJs
    {"a\"b",           {"a\\\"b",         "a&quot;b",        "a\"b",            "a&quot;b",        "a\"b",               "a&quot;b",        "a&quot;b",        "a\\\"b"}},
    {"a'b",            {"a'b",            "a'b",             "a'b",             "a\\'b",           "a\\'b",              "a\\'b",           "a\\'b",           "a'b"}},
    {"a\\b",           {"a\\\\b",         "a\\b",            "a\\b",            "a\\\\b",          "a\\\\b",             "a\\\\b",          "a\\\\b",          "a\\\\b"}},
    {"</script>",      {"<\\/script>",    "</script>",       "&lt;/script>",    "<\\/script>",     "\"<\\/script>\"",    "<\\/script>",     "<\\/script>",     "&lt;/script>"}},
    {"-->",            {"--\\x3E",        "-->",             "-->",             "--\\x3E",         "\"--\\x3E\"",        "--\\x3E",         "--\\x3E",         "--\\x3E"}},
    {"<!--",           {"\\x3C!--",       "<!--",            "&lt;!--",         "\\x3C!--",        "\\x3C!--",           "\\x3C!--",        "\\x3C!--",        "&lt;!--"}},
    {"\">",            {"\\\">",          "&quot;>",         "\">",             "&quot;>",         "\"&quot;>\"",        "&quot;>",         "&quot;>",         "\\\">"}},
    {"a\r\nb",         {"a\\r\\nb",       "a\r\nb",          "a&#13;&#10;b",    "a\\r\\nb",        "\"a\\r\\nb\"",       "a\\r\\nb",        "a\\r\\nb",        "a&#13;&#10;b"}},
    {"a\u2028b\u2029", {"a\\u2028b\\u2029", "a\u2028b\u2029", "a\u2028b\u2029", "a\\u2028b\\u2029", "a\\u2028b\\u2029",  "a\\u2028b\\u2029", "a\\u2028b\\u2029", "a\\u2028b\\u2029"}},
    {"&quot;",         {"&quot;",         "&amp;quot;",      "&amp;quot;",      "&amp;quot;",      "&amp;quot;",         "&amp;quot;",      "&amp;quot;",      "&amp;quot;"}},
    {"%27",            {"%27",            "%27",             "%27",             "%27",             "%27",                "%27",             "%2527",           "%27"}},
    {"');document.title='X';('", {"');document.title='X';('", "');document.title='X';('", "');document.title='X';('",
                        "\\');document.title=\\'X\\';(\\'", "\"\\');document.title=\\'X\\';(\\'\"", "\\');document.title=\\'X\\';(\\'",
                        "\\');document.title=\\'X\\';(\\'", "');document.title='X';('"}},
};
// clang-format on

// A value that needs no escaping anywhere; it stands in the reference snippet.
const std::string kPlain = "plainvalue";

// One control under test. The function builds a whole snippet with the typed value in that control
// and everything else fixed, and place picks the column of kHostile that applies. The name only
// labels failures.
struct Control {
    const char* name;
    Place place;
    std::function<std::string(const std::string& typed)> snippet;
};

// Replaces every occurrence and goes on behind the inserted text, so a replacement that contains
// the searched text is not matched again; turning ' into \' would otherwise never end. The
// searched text must not be empty, since it would match at each position without end.
std::string Replaced(std::string text, const std::string& find, const std::string& replacement)
{
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + replacement.size()))
        text.replace(at, find.size(), replacement);
    return text;
}

// Puts a backslash before each given quote, as the forms do, and leaves other characters alone:
// a'b becomes a\'b, but a\b stays a\b.
std::string EscapedQuotes(std::string text, std::string_view quote)
{
    return Replaced(std::move(text), std::string(quote), "\\" + std::string(quote));
}

// The reference and the tested snippet come from separate calls, so both need the same snippet id
// to be comparable byte for byte. The id object is static and thus outlives the environment
// returned here.
SnippetEnv Env()
{
    static FixedSnippetId ids("4711");
    return {false, ids};
}

// Fills all six rows, then overwrites the one the member pointer names, so one function serves
// every row that Controls() adds in its loop.
std::string Redirects(const std::string& typed, std::string BrowserRedirectSettings::*row)
{
    BrowserRedirectSettings s{"a.htm", "**", "**", "**", "**", "**"};
    s.*row = typed;
    return GenerateBrowserRedirect(s, Env());
}

// The fixed settings that PopUpWith changes in one field. Top and left keep their defaults here
// and are only filled when they are the field under test.
PopUpWindowSettings PopUp(PopUpActivation activation)
{
    PopUpWindowSettings s;
    s.windowName = "CaprelloWindow4711";
    s.url = "page.htm";
    s.imageUrl = "pic.gif";
    s.caption = "Open";
    s.width = "300";
    s.height = "200";
    s.activation = activation;
    return s;
}

// The activation must be one whose snippet writes the field: the controls pair the image URL with
// Image and the caption with Button. With a wrong pairing the plain value would be absent from the
// reference and the test would stop.
std::string PopUpWith(const std::string& typed, std::string PopUpWindowSettings::*field, PopUpActivation activation)
{
    PopUpWindowSettings s = PopUp(activation);
    s.*field = typed;
    return GeneratePopUpWindow(s, Env());
}

// The two flags pick one of four fields: caption and back give backCaption, neither gives
// forwardImageUrl. The fixed values are set first, so the typed one replaces them where they meet.
std::string Navigate(const std::string& typed, bool caption, bool back)
{
    NavigateBackForwardSettings s;
    s.backCaption = "Back";
    s.forwardImageUrl = "next.gif";
    // The form hands the captions over with every ' written as \'.
    std::string& field =
        caption ? (back ? s.backCaption : s.forwardCaption) : (back ? s.backImageUrl : s.forwardImageUrl);
    // A caption a'b goes in as a\'b and is expected to come out the same, so a quote that already
    // has its backslash must not get a second one. An image URL goes in raw and leaves all
    // escaping to the generator.
    field = caption ? EscapedQuotes(typed, "'") : typed;
    return GenerateNavigateBackForward(s, Env());
}

// The three ways to trigger the jump; Jump() turns each into settings, as there is no field for
// the kind itself.
enum class JumpKind { List, Button, Image };

// The kind shows only in which fields are filled: the header flag for List, the caption for
// Button, the image URL for Image. Two rows are given so that the controls can test a value in the
// first and in the last one.
JumpListSettings Jump(JumpKind kind)
{
    JumpListSettings s;
    s.names = {"Home", "News"};
    s.urls = {"index.htm", "news.htm"};
    s.headerFlag = kind == JumpKind::List;
    s.headerText = "Choose";
    if (kind == JumpKind::Button)
        s.caption = "Go";
    if (kind == JumpKind::Image)
        s.imageUrl = "go.gif";
    s.targetExpression = TargetExpression("main");
    return s;
}

// The change is applied after the fixed settings are complete, so it touches one field and leaves
// the kind as it was, provided it doesn't empty the field that marks it.
std::string JumpWith(JumpKind kind, const std::function<void(JumpListSettings&)>& set)
{
    JumpListSettings s = Jump(kind);
    set(s);
    return GenerateJumpList(s, Env());
}

// Ties each control to the place its value lands in. The place belongs to the control together
// with the snippet variant: the target frame of the jump list is script in an event attribute for
// the list and the button, but script in a URL for the image, and so has three entries.
std::vector<Control> Controls()
{
    using PUA = PopUpActivation;
    std::vector<Control> controls = {
        {"JAVASCRIPTREDIRECT txtURL", JsString,
         [](const std::string& t) { return GenerateJavaScriptRedirect({t}, Env()); }},
        {"FLOATINGWINDOW txtURL", JsString,
         [](const std::string& t) { return PopUpWith(t, &PopUpWindowSettings::url, PUA::OnLoad); }},
        {"FLOATINGWINDOW txtWidth", JsString,
         [](const std::string& t) { return PopUpWith(t, &PopUpWindowSettings::width, PUA::OnLoad); }},
        {"FLOATINGWINDOW txtHeight", JsString,
         [](const std::string& t) { return PopUpWith(t, &PopUpWindowSettings::height, PUA::Image); }},
        {"FLOATINGWINDOW txtTop", JsString,
         [](const std::string& t) { return PopUpWith(t, &PopUpWindowSettings::top, PUA::Button); }},
        {"FLOATINGWINDOW txtLeft", JsString,
         [](const std::string& t) { return PopUpWith(t, &PopUpWindowSettings::left, PUA::OnLoad); }},
        {"FLOATINGWINDOW txtImageURL", Attribute,
         [](const std::string& t) { return PopUpWith(t, &PopUpWindowSettings::imageUrl, PUA::Image); }},
        {"FLOATINGWINDOW txtCaption", Attribute,
         [](const std::string& t) { return PopUpWith(t, &PopUpWindowSettings::caption, PUA::Button); }},
        {"NAVIGATEBACKFORWARD txtCaptionBack", AttributeInJs,
         [](const std::string& t) { return Navigate(t, true, true); }},
        {"NAVIGATEBACKFORWARD txtCaptionForward", AttributeInJs,
         [](const std::string& t) { return Navigate(t, true, false); }},
        {"NAVIGATEBACKFORWARD txtImageURLBack", UnquotedInJs,
         [](const std::string& t) { return Navigate(t, false, true); }},
        {"NAVIGATEBACKFORWARD txtImageURLForward", UnquotedInJs,
         [](const std::string& t) { return Navigate(t, false, false); }},
        {"JUMPLIST row name", Text,
         [](const std::string& t) { return JumpWith(JumpKind::List, [&](JumpListSettings& s) { s.names[1] = t; }); }},
        {"JUMPLIST row URL", Attribute,
         [](const std::string& t) { return JumpWith(JumpKind::Button, [&](JumpListSettings& s) { s.urls[0] = t; }); }},
        {"JUMPLIST txtListHeader", Text,
         [](const std::string& t) { return JumpWith(JumpKind::List, [&](JumpListSettings& s) { s.headerText = t; }); }},
        {"JUMPLIST txtCaption", Attribute,
         [](const std::string& t) { return JumpWith(JumpKind::Button, [&](JumpListSettings& s) { s.caption = t; }); }},
        {"JUMPLIST txtImageURL", Attribute,
         [](const std::string& t) { return JumpWith(JumpKind::Image, [&](JumpListSettings& s) { s.imageUrl = t; }); }},
        {"JUMPLIST cmbTargetFrame (list)", JsInAttribute,
         [](const std::string& t) {
             return JumpWith(JumpKind::List, [&](JumpListSettings& s) { s.targetExpression = TargetExpression(t); });
         }},
        {"JUMPLIST cmbTargetFrame (button)", JsInAttribute,
         [](const std::string& t) {
             return JumpWith(JumpKind::Button, [&](JumpListSettings& s) { s.targetExpression = TargetExpression(t); });
         }},
        {"JUMPLIST cmbTargetFrame (image)", JsInUrlAttribute,
         [](const std::string& t) {
             return JumpWith(JumpKind::Image, [&](JumpListSettings& s) { s.targetExpression = TargetExpression(t); });
         }},
        // The forms hand the separators over with every " written as \".
        {"CURRENTDATE txtSeparator", TextInJs,
         [](const std::string& t) {
             // The separator a"b goes in as a\"b and has to come out with that single backslash,
             // whereas a backslash typed alone still has to be doubled by the generator.
             return GenerateCurrentDate({"5", EscapedQuotes(t, "\"")}, Env());
         }},
        {"CURRENTTIME txtSeparator", TextInJs,
         [](const std::string& t) {
             return GenerateCurrentTime({"0", EscapedQuotes(t, "\"")}, Env());
         }},
    };
    // The rows differ only in the field, so they are added in a loop. Each lambda captures the
    // member pointer by value, because it runs long after the loop variable is gone.
    for (auto row : {&BrowserRedirectSettings::ns2, &BrowserRedirectSettings::ns3, &BrowserRedirectSettings::ns4,
                     &BrowserRedirectSettings::ie3, &BrowserRedirectSettings::ie4, &BrowserRedirectSettings::ie5})
        controls.push_back(
            {"BROWSERREDIRECT txtURL row", JsString, [row](const std::string& t) { return Redirects(t, row); }});
    return controls;
}

} // namespace

// Runs every control against every hostile value. Because the expectation is the reference snippet
// with only the value exchanged, a change anywhere else in the snippet fails as well.
TEST(HostileValues, EachIsEscapedForItsPlaceAndTheRestOfTheSnippetStaysAsToday)
{
    for (const Control& control : Controls()) {
        const std::string reference = control.snippet(kPlain);
        // If the plain value were missing, the replacement below would change nothing, and a
        // control whose value is never written would pass unnoticed.
        ASSERT_NE(reference.find(kPlain), std::string::npos) << control.name;
        for (const Hostile& hostile : kHostile) {
            // For the jump list's caption and the typed a"b, each plainvalue in the reference
            // becomes a&quot;b. A value written more than once must be escaped the same way
            // everywhere.
            EXPECT_EQ(control.snippet(hostile.typed), Replaced(reference, kPlain, hostile.written[control.place]))
                << control.name << " typed: " << hostile.typed;
        }
    }
}
