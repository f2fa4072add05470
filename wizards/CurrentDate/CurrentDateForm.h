#pragma once
// The Current Date dialog's controls, checks and settings, without the toolkit.

#include "wizards/FormModel.h"

namespace caprello {

class CurrentDateForm : public FormModel {
public:
    // The format list shows examples built from the given date, today's in the front ends
    // (month 1 to 12, day 1 to 31).
    CurrentDateForm(int year, int month, int day);

    // Filled by the load handler; the item's position is the format passed to the snippet.
    Control& cmbFormat = addDropDownList("cmbFormat", {}, -1);
    // Holds at most one character; enabled for every format but the first.
    Control& txtSeparator = addTextBox("txtSeparator", "/", 1);

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "CurrentDate"; }
    void changed(Control& control) override;

    // The English name of a weekday, 1 for Sunday to 7 for Saturday; empty outside that range.
    static std::string WeekDayName(int weekday);
    // The English name of a month, 1 for January to 12 for December; empty outside that range.
    static std::string MonthName(int month);

private:
    // Load: the examples of the date, the first one selected.
    void load(int year, int month, int day);
    // Click and Change of cmbFormat.
    void enableSeparator();
};

} // namespace caprello
