// The modern form's shared pieces of markup.

#include <gtest/gtest.h>

#include "modern/ModernSnippet.h"
#include "readers/ModernReading.h"

using namespace caprello;

TEST(ModernSnippet, DataAttributeIsWellFormedMarkupAndReadsBackAsGiven)
{
    // A value as outside input may bring it: markup characters, a reference, line breaks,
    // each of which is one reference to LF (a reference to CR is an error in an HTML page).
    const std::string value = "<b>&amp; \"x\" &#65;\r\n\t'\r.\n";
    const std::string attribute = DataAttribute("text", value);
    EXPECT_EQ(attribute, " data-text=\"&lt;b&gt;&amp;amp; &quot;x&quot; &amp;#65;&#10;&#9;'&#10;.&#10;\"");
    const std::string tag = "<span" + attribute + ">";
    const auto root = reading::ReadStartTag(tag, 0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->attribute("data-text"), "<b>&amp; \"x\" &#65;\n\t'\n.\n");
}
