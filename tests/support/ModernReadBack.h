#pragma once
// Reading a modern snippet back as the reader does: its root element, the reader of its
// effect, and the controls it gives, applied to a fresh form to make the snippet again.

#include <gtest/gtest.h>

#include <string>

#include "readers/ModernReading.h"
#include "tests/support/FormRun.h"

namespace caprello::test {

// The candidates the effect's reader gives for the root element that starts at `tag`.
inline reading::Candidates ReadModernBack(const std::string& snippet, const std::string& effect,
                                          const std::string& tag = "<span")
{
    const auto root = reading::ReadStartTag(snippet, snippet.find(tag + " data-caprello="));
    if (!root || root->effect() != effect) {
        ADD_FAILURE() << "no root element of " << effect;
        return {};
    }
    return reading::ModernReaderOf(effect)->read(*root);
}

// The controls of a candidate (NAME=VALUE) as settings for a form.
inline Settings SettingsOf(const reading::Candidate& candidate)
{
    return SettingsFrom(candidate.controls);
}

// Reads the snippet back and makes it again on a fresh form of the same kind with the id the
// reader found: the snippet must come out byte for byte as it was.
template <typename Form>
void ExpectReadsBackTheSame(const std::string& snippet, const std::string& effect, OutputForm output,
                            const std::string& tag = "<span")
{
    const reading::Candidates read = ReadModernBack(snippet, effect, tag);
    ASSERT_EQ(read.size(), 1u) << snippet;
    ASSERT_TRUE(read[0].snippetId);
    Form form;
    EXPECT_EQ(ModernSnippetOf(form, SettingsOf(read[0]), output, false, *read[0].snippetId), snippet);
}

} // namespace caprello::test
