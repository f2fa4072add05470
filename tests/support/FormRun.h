#pragma once
// A wizard's form driven as caprello-snippet drives it: controls set from text by name, then
// OK's steps.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "readers/ControlSetting.h"
#include "services/Snippet.h"
#include "wizards/FormModel.h"

namespace caprello::test {

// Controls by name and the text each is set to, in order.
using Settings = std::vector<std::pair<std::string, std::string>>;

// CONTROL=VALUE arguments (as a reading gives them) as settings.
inline Settings SettingsFrom(const std::vector<std::string>& controls)
{
    Settings settings;
    for (const std::string& control : controls) {
        const std::size_t equals = control.find('=');
        settings.emplace_back(control.substr(0, equals), control.substr(equals + 1));
    }
    return settings;
}

// Sets the controls in order; a setting the form refuses fails the test.
inline void Set(FormModel& form, const Settings& settings)
{
    for (const auto& [name, value] : settings) {
        std::optional<std::string> error = SetControlFromText(form, name, value);
        EXPECT_EQ(error, std::nullopt) << name;
    }
}

// Sets the controls, then runs OK's steps with the snippet id 1234567 (or the one given).
inline Outcome RunForm(FormModel& form, const Settings& settings, bool oldEditor = false,
                       const std::string& id = "1234567")
{
    Set(form, settings);
    FixedSnippetId ids(id);
    return form.generate({oldEditor, ids});
}

// The snippet OK makes once the controls are set; a refusal fails the test.
inline std::string SnippetOf(FormModel& form, const Settings& settings, bool oldEditor = false,
                             const std::string& id = "1234567")
{
    Outcome outcome = RunForm(form, settings, oldEditor, id);
    EXPECT_TRUE(outcome.ok()) << (outcome.refusal ? outcome.refusal->message : std::string());
    return outcome.snippet;
}

// The same in the modern form (its script inline, or OutputForm::ModernShared for none).
inline Outcome RunModernForm(FormModel& form, const Settings& settings, OutputForm output = OutputForm::Modern,
                             bool oldEditor = false, const std::string& id = "1234567")
{
    Set(form, settings);
    FixedSnippetId ids(id);
    return form.generate({oldEditor, ids, output});
}

inline std::string ModernSnippetOf(FormModel& form, const Settings& settings, OutputForm output = OutputForm::Modern,
                                   bool oldEditor = false, const std::string& id = "1234567")
{
    Outcome outcome = RunModernForm(form, settings, output, oldEditor, id);
    EXPECT_TRUE(outcome.ok()) << (outcome.refusal ? outcome.refusal->message : std::string());
    return outcome.snippet;
}

} // namespace caprello::test
