#include "generators/CurrentTime.h"

#include "services/Text.h"

namespace caprello {

namespace {

// The separator as the script writes it: HTML text (followed by a number) in a string in double quotes.
std::string SeparatorInScript(const std::string& escapedSeparator)
{
    return JsStringText(HtmlText(FromQuoteEscaped(escapedSeparator, '"'), "0"), '"');
}

} // namespace

std::string GenerateCurrentTime(const CurrentTimeSettings& settings, const SnippetEnv& env)
{
    std::string text = ScriptHead();
    text += JoinLines({
        "function writeTime(m,sep)",
        "{",
        "dateNow = new Date();",
        "whichSecond = dateNow.getSeconds() + \"\";",
        "whichMinute = dateNow.getMinutes() + \"\";",
        "whichHour = dateNow.getHours() + \"\";",
        "if (whichHour < 10)",
        "{",
        "milHour = \"\" + \"0\" + whichHour;",
        "}",
        "else milHour = whichHour + \"\";",
        "if (whichHour >= 12) ",
        "{",
        "AMorPM = \"PM\";",
        "whichHour = whichHour - 12;",
        "}",
        "else AMorPM = \"AM\";",
        "if (whichHour < 1) whichHour = 12;",
        "if (whichSecond < 10) whichSecond = \"\" + \"0\" + whichSecond;",
        "if (whichMinute < 10) whichMinute = \"\" + \"0\" + whichMinute;",
        "if (m==0) document.writeln(whichHour + sep + whichMinute + sep + whichSecond + \" \" + AMorPM);",
        "if (m==1) document.writeln(dateNow.getHours() + sep + whichMinute + sep + whichSecond);",
        "if (m==2) document.writeln(milHour + whichMinute + \" hours\");",
        "}",
        std::string(kCurrentTimeCall) + settings.format + ",\"" + SeparatorInScript(settings.separator) + "\");",
    });
    text += CR;
    text += ScriptTail();
    text += CR;
    return WrapComponent("[Current Time]", text, env.oldEditor);
}

} // namespace caprello
