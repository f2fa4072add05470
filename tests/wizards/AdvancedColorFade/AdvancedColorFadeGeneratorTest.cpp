// The Advanced Color Fade generator byte for byte, and the form as caprello-snippet drives it.

#include <gtest/gtest.h>

#include "generators/AdvancedColorFade.h"
#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "tests/wizards/AdvancedColorFade/ExpectedAdvancedText.h"
#include "wizards/AdvancedColorFade/AdvancedColorFadeForm.h"

using namespace caprello;
using namespace caprello::test;

// Each case runs for both kinds of editor, with the expected text composed by a shared helper from
// the parts that vary: text, numbers and label.
TEST(AdvancedColorFadeGenerator, WholeTextWithAndWithoutTheOldEditor)
{
    struct Case {
        const char* what;
        // In order: the text, the red, green and blue methods and the background, all as strings;
        // the last four reappear joined by commas in numbers.
        AdvancedColorFadeSettings settings;
        std::string written; // the text as the call line's string holds it
        // The text as shown in the label, which follows other escaping rules than the script.
        std::string numbers, label;
    };
    // The generator expects quotes already escaped as \" and keeps them so, but doubles other
    // backslashes. In the script "\r\n" becomes a single \n and "</" becomes "<\/", which keeps
    // text such as "</script>" from closing the script element early. The label keeps line breaks
    // and backslashes, and of the markup characters in these cases only ">" is replaced.
    const Case cases[] = {
        {"defaults", {"Hello", "0", "0", "0", "200"}, "Hello", "0,0,0,200", "Hello"},
        {"methods and a dark background", {"Hello", "1", "2", "7", "80"}, "Hello", "1,2,7,80", "Hello"},
        {"escaped quotes: kept in the script, &quot; in the label",
         {R"(a \"b\" c)", "3", "4", "5", "200"},
         R"(a \"b\" c)",
         "3,4,5,200",
         "a &quot;b&quot; c"},
        {"spaces kept, line breaks \\n in the script",
         {"  x y \r\n z  ", "6", "6", "6", "80"},
         R"(  x y \n z  )",
         "6,6,6,80",
         "  x y \r\n z  "},
        {"backslashes doubled and </ broken up in the script only",
         {R"(<i>it's</i> \ &)", "0", "1", "0", "200"},
         R"(<i>it's<\/i> \\ &)",
         "0,1,0,200",
         R"(<i&gt;it's</i&gt; \ &)"},
    };
    for (const Case& c : cases)
        for (bool oldEditor : {false, true}) {
            // A fixed id makes the output repeatable, so that whole texts can be compared.
            FixedSnippetId ids("1234567");
            EXPECT_EQ(GenerateAdvancedColorFade(c.settings, {oldEditor, ids}),
                      ExpectedAdvancedColorFade(c.written, c.numbers, c.label, oldEditor))
                << c.what << (oldEditor ? ", old editor" : "");
        }
}

namespace {

// Builds a new form for each run, so no selection carries over. The test:: prefix picks the shared
// helper over this function of the same name.
Outcome RunForm(const Settings& values, bool oldEditor = false)
{
    AdvancedColorFadeForm form;
    return test::RunForm(form, values, oldEditor);
}

} // namespace

TEST(AdvancedColorFadeForm, ListsHoldTheEightMethodsWithPureSelected)
{
    AdvancedColorFadeForm form;
    const std::vector<std::string> methods = {"Pure", "None",   "Fade In",     "Fade Out",
                                              "Sine", "Cosine", "Double Sine", "Double Cosine"};
    // Takes the members by address to check three lists in one loop; a copy would do for reading,
    // but the controls are named members and not an array.
    for (Control* list : {&form.cmbRedMethod, &form.cmbGreenMethod, &form.cmbBlueMethod}) {
        EXPECT_EQ(list->items, methods) << list->name;
        EXPECT_EQ(list->currentText(), "Pure") << list->name;
    }
    EXPECT_TRUE(form.optLight.checked);
    EXPECT_FALSE(form.optDark.checked);
}

// Gives the channels different positions, so a mix-up of the lists would show: i = 0 yields
// "0,7,3,200" and i = 5 yields "5,2,0,200". Over the eight rounds each list passes through all of
// its methods.
TEST(AdvancedColorFadeForm, EachMethodPassesItsPositionInTheList)
{
    const std::vector<std::string>& methods = AdvancedColorFadeForm::Methods();
    for (int i = 0; i < 8; ++i) {
        const int green = 7 - i, blue = (i + 3) % 8;
        Outcome outcome = RunForm({{"txtText", "x"},
                                   {"cmbRedMethod", methods[i]},
                                   {"cmbGreenMethod", methods[green]},
                                   {"cmbBlueMethod", methods[blue]}});
        ASSERT_TRUE(outcome.ok());
        const std::string numbers =
            std::to_string(i) + "," + std::to_string(green) + "," + std::to_string(blue) + ",200";
        EXPECT_EQ(outcome.snippet, ExpectedAdvancedColorFade("x", numbers, "x", false)) << methods[i];
    }
}

// Goes from control values to the finished snippet. Controls that are not named keep their
// defaults, and values are applied in the order given: Dark followed by Light ends with 200.
// Quotes are typed plain here, so it is the form that adds the backslashes the generator expects.
TEST(AdvancedColorFadeForm, SettingsFromTheControls)
{
    struct Case {
        Settings values;
        std::string text, numbers, label;
    };
    const Case cases[] = {
        {{{"txtText", "Hello"}}, "Hello", "0,0,0,200", "Hello"},
        {{{"txtText", "Hello"},
          {"cmbRedMethod", "None"},
          {"cmbGreenMethod", "Fade In"},
          {"cmbBlueMethod", "Double Cosine"},
          {"optDark", "1"}},
         "Hello",
         "1,2,7,80",
         "Hello"},
        {{{"optDark", "1"}, {"optLight", "1"}, {"txtText", "x"}}, "x", "0,0,0,200", "x"},
        {{{"txtText", "  padded  "}}, "  padded  ", "0,0,0,200", "  padded  "}, // checked trimmed, kept whole
        {{{"txtText", R"(Say "hi")"}}, R"(Say \"hi\")", "0,0,0,200", "Say &quot;hi&quot;"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(c.values);
        ASSERT_TRUE(outcome.ok()) << c.text;
        EXPECT_EQ(outcome.snippet, ExpectedAdvancedColorFade(c.text, c.numbers, c.label, false));
    }
    // The old editor goes through the same form; the expected label is empty here although the
    // text is "Hello".
    Outcome old = RunForm({{"txtText", "Hello"}, {"optDark", "1"}}, true);
    EXPECT_EQ(old.snippet, ExpectedAdvancedColorFade("Hello", "0,0,0,80", "", true));
}

// Several fields are wrong at once in some cases, and the message names the first in the order
// text, red, green, blue. An empty value clears a list, whereas a list left out keeps Pure, so the
// first case fails on the text alone.
TEST(AdvancedColorFadeForm, ChecksInOrderTheFirstFailureWins)
{
    struct Case {
        Settings values;
        std::string message;
    };
    const Case cases[] = {
        {{}, "Please enter some text"},
        {{{"txtText", "   "}}, "Please enter some text"},
        {{{"txtText", " "}, {"cmbRedMethod", ""}, {"cmbBlueMethod", ""}}, "Please enter some text"},
        {{{"txtText", "x"}, {"cmbRedMethod", ""}, {"cmbGreenMethod", ""}}, "Please fill in the red method"},
        {{{"txtText", "x"}, {"cmbGreenMethod", ""}, {"cmbBlueMethod", ""}}, "Please fill in the green method"},
        {{{"txtText", "x"}, {"cmbBlueMethod", ""}}, "Please fill in the blue method"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(c.values);
        // Stops the test here if the form accepted the values, before the refusal is dereferenced.
        ASSERT_FALSE(outcome.ok()) << c.message;
        EXPECT_EQ(*outcome.refusal, (Refusal{c.message, "Advanced Color Fade - Caprello"}));
        // A refused form must not leave a partial snippet behind.
        EXPECT_TRUE(outcome.snippet.empty());
    }
}
