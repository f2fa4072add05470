/*
 * Fills the format list with examples of a given date and turns the chosen position and the
 * separator into a snippet. The list position links the parts: the order of the examples fixes the
 * format number that make() passes on, and position 0 also disables the separator box. The
 * constructor loads the list once; changed() then keeps the box in step with the selection.
 */
#include "wizards/CurrentDate/CurrentDateForm.h"

#include <chrono>

#include "generators/CurrentDate.h"
#include "modern/CurrentDate.h"
#include "modern/ModernSnippet.h"

namespace caprello {

namespace {

// 1 for Sunday to 7 for Saturday.
int WeekdayNumber(int year, int month, int day)
{
    using namespace std::chrono;
    // The date should exist: a day past the month's end rolls over without an error, so 31 April
    // counts as 1 May.
    const sys_days date = std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day);
    // c_encoding gives 0 for Sunday, so Saturday's 6 becomes 7.
    return static_cast<int>(weekday{date}.c_encoding()) + 1;
}

std::string FourDigitYear(int year)
{
    // Year 5 becomes "0005", which lets FormatExamples cut two digits, "05", even from a one-digit
    // year.
    std::string digits = std::to_string(year);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return digits;
}

// The eleven examples of the format list, in the order of the format numbers.
std::vector<std::string> FormatExamples(int year, int month, int day)
{
    const std::string m = std::to_string(month);
    const std::string d = std::to_string(day);
    const std::string yyyy = FourDigitYear(year);
    const std::string yy = yyyy.substr(yyyy.size() - 2);
    const std::string weekday = CurrentDateForm::WeekDayName(WeekdayNumber(year, month, day));
    const std::string monthName = CurrentDateForm::MonthName(month);
    // For 5 March 2024, position 1 reads 3/5/24, position 2 reads 5/3/24 and position 5 reads
    // 5/March/2024; day and month get no leading zero.
    return {
        weekday + ", " + monthName + " " + d + ", " + yyyy,
        m + "/" + d + "/" + yy,
        d + "/" + m + "/" + yy,
        m + "/" + d + "/" + yyyy,
        d + "/" + m + "/" + yyyy,
        d + "/" + monthName + "/" + yyyy,
        weekday,
        monthName,
        m,
        d,
        yyyy,
    };
}

} // namespace

CurrentDateForm::CurrentDateForm(int year, int month, int day)
{
    load(year, month, day);
    // Has to follow load(): until then the list is empty and its position is -1.
    keepAsDefault(cmbFormat);
}

void CurrentDateForm::load(int year, int month, int day)
{
    cmbFormat.items = FormatExamples(year, month, day);
    cmbFormat.current = 0;
    // Position 0 is now selected, so this leaves the separator box disabled.
    enableSeparator();
}

void CurrentDateForm::changed(Control& control)
{
    // Controls are told apart by address; a change to another control leaves the separator box
    // alone.
    if (&control == &cmbFormat)
        enableSeparator();
}

void CurrentDateForm::enableSeparator()
{
    // The first format uses no separator; the box keeps its text either way.
    txtSeparator.enabled = cmbFormat.current != 0;
}

Outcome CurrentDateForm::make(const SnippetEnv& env)
{
    if (cmbFormat.currentText().empty())
        return Outcome::Refused(cmbFormat, "Please select a date format");
    // Also for the formats that use no separator.
    if (txtSeparator.text.empty())
        return Outcome::Refused(txtSeparator, "Please type in a separator");

    CurrentDateSettings settings;
    settings.format = std::to_string(cmbFormat.current);
    settings.separator = txtSeparator.text;
    // A quote as separator becomes two characters here, so the limit of one character holds for
    // the box but not for the setting.
    ReplaceAll("\"", "\\\"", settings.separator);
    return {IsModern(env) ? GenerateModernCurrentDate(settings, env) : GenerateCurrentDate(settings, env),
            std::nullopt};
}

std::string CurrentDateForm::WeekDayName(int weekday)
{
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (weekday < 1 || weekday > 7)
        return {};
    return names[weekday - 1];
}

std::string CurrentDateForm::MonthName(int month)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12)
        return {};
    return names[month - 1];
}

} // namespace caprello
