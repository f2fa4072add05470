// Last Modified's modern form, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "readers/ModernReading.h"
#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "wizards/Catalog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The id is the one ModernSnippetOf uses when the caller passes none, as in the first test.
const std::string kSpan = "<span data-caprello=\"last-modified\" data-caprello-id=\"1234567\"></span>";

} // namespace

// The two choices act independently: Modern adds the script after the span and ModernShared leaves
// it out, while the old editor drops the wrapper around either.
TEST(LastModifiedModern, EachFormAndEditor)
{
    // clang-format off
    const struct { OutputForm output; bool oldEditor; std::string expected; } cases[] = {
        {OutputForm::Modern, false, Wrapped("[Last Modified]", kSpan + InlineEffectScript("last-modified"))},
        {OutputForm::ModernShared, false, Wrapped("[Last Modified]", kSpan)},
        {OutputForm::Modern, true, kSpan + InlineEffectScript("last-modified")},
        {OutputForm::ModernShared, true, kSpan},
    };
    // clang-format on
    for (const auto& c : cases) {
        LastModifiedForm form;
        EXPECT_EQ(ModernSnippetOf(form, {}, c.output, c.oldEditor), c.expected);
    }
}

TEST(LastModifiedModern, ReadsBackWithItsId)
{
    LastModifiedForm form;
    const std::string snippet = ModernSnippetOf(form, {}, OutputForm::ModernShared, false, "42");
    // The snippet begins with the wrapper, so reading starts at the span. The tag's own effect
    // then selects the reader.
    const auto root = reading::ReadStartTag(snippet, snippet.find("<span"));
    ASSERT_TRUE(root);
    const reading::Candidates read = reading::ModernReaderOf(root->effect())->read(*root);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].snippetId, "42");
    // The id is all there is to read back; the span carries no settings.
    EXPECT_TRUE(read[0].controls.empty());
}
