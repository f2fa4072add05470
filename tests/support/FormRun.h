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

// Sets the controls in order; a setting the form refuses fails the test.
inline void Set(FormModel& form, const Settings& settings)
{
    for (const auto& [name, value] : settings) {
        std::optional<std::string> error = SetControlFromText(form, name, value);
        EXPECT_EQ(error, std::nullopt) << name;
    }
}

// Sets the controls, then runs OK's steps with the snippet id 1234567.
inline Outcome RunForm(FormModel& form, const Settings& settings, bool oldEditor = false)
{
    Set(form, settings);
    FixedSnippetId ids("1234567");
    return form.generate({oldEditor, ids});
}

} // namespace caprello::test
