/*
 * Writes a form with one text field and a script that fills it again each second. A single drawn
 * id ends both the function's and the form's name, so clocks with different ids on one page keep
 * apart. The form is written before the first call, which needs the field to exist.
 */
#include "generators/Clock.h"

namespace caprello {

std::string GenerateClock(const ClockSettings& settings, const SnippetEnv& env)
{
    const std::string id = env.ids.next();
    const std::string update = std::string(kClockFunction) + id;
    const std::string clock = "theClock" + id;

    std::string text = ScriptHead();
    // In the 12-hour form, hour 0 becomes 12 AM, 12 is raised to 24 and gives 12 PM, and 15 gives
    // 3 PM; minute 7 becomes "07". The timer's text repeats clockType, so a later call keeps the
    // chosen form.
    text += JoinLines({
        "function " + update + "(clockType)",
        "{",
        "theDate = new Date();",
        "theHour = theDate.getHours();",
        "theMin = theDate.getMinutes();",
        "theSec = theDate.getSeconds();",
        "if (theMin <10) theMin = \"\" + \"0\" + theMin;",
        "if (theSec <10) theSec = \"\" + \"0\" + theSec;",
        "if (clockType == 0)",
        "{",
        "if (theHour >= 12)",
        "{",
        "if (theHour == 12) theHour = 24;",
        "theTime = \"\" + (theHour - 12) + \":\" + theMin + \":\" + theSec + \" PM\";",
        "}",
        "if (theHour < 12)",
        "{",
        "if (theHour < 1) theHour = 12;",
        "theTime = \"\" + theHour + \":\" + theMin + \":\" + theSec + \" AM\";",
        "}",
        "}",
        "if (clockType == 1)",
        "{",
        "theTime = \"\" + theHour + \":\" + theMin + \":\" + theSec;",
        "}",
        "document." + clock + ".clockText.value = theTime;",
        "clockUpdate = setTimeout(\"" + update + "(\" + clockType + \")\",1000);",
        "}",
        // Two statements on one line.
        // clang-format off
        "document.writeln(\"<FORM NAME='" + clock + "'>\");"
        "document.writeln(\"<INPUT TYPE='TEXT' NAME='clockText' SIZE='10' VALUE='wait...'>\");",
        // clang-format on
        "document.writeln(\"</FORM>\");",
        update + "(" + settings.clockType + ");",
    });
    text += CR;
    text += ScriptTail();
    return WrapComponent("[Clock]", text, env.oldEditor);
}

} // namespace caprello
