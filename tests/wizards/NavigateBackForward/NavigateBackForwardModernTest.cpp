// Navigate Back/Forward's modern form, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "readers/ModernReading.h"
#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "wizards/NavigateBackForward/NavigateBackForwardForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

std::string Span(const std::string& attributes)
{
    return "<span data-caprello=\"navigate-back-forward\" data-caprello-id=\"1234567\"" + attributes + "></span>";
}

const std::string kBackImage = " data-back-image=\"http://www.example.com/back.gif\" data-back-alt=\"Back\"";
const std::string kForwardImage =
    " data-forward-image=\"http://www.example.com/forward.gif\" data-forward-alt=\"Forward\"";

// Both images, with their URLs typed.
const Settings kImages = {{"txtImageURLBack", "www.example.com/back.gif"},
                          {"txtImageURLForward", "www.example.com/forward.gif"}};

Settings With(Settings settings, const Settings& more)
{
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

std::string ModernOf(const Settings& settings, OutputForm output = OutputForm::Modern, bool oldEditor = false)
{
    NavigateBackForwardForm form;
    return ModernSnippetOf(form, settings, output, oldEditor);
}

std::string Back(const std::string& attributes, const std::string& script = "")
{
    return Wrapped("[Navigate Back]", Span(attributes) + script);
}

std::string Forward(const std::string& attributes, const std::string& script = "")
{
    return Wrapped("[Navigate Forward]", Span(attributes) + script);
}

std::string Both(const std::string& attributes, const std::string& script = "")
{
    return Wrapped("[Navigate Back/Forward]", Span(attributes) + script);
}

} // namespace

TEST(NavigateBackForwardModern, EachDirectionAnImageOrAButton)
{
    const std::string script = InlineEffectScript("navigate-back-forward");
    const std::string backButton = " data-back-caption=\"Go back\"";
    const std::string forwardButton = " data-forward-caption=\"Onward\"";
    // clang-format off
    const struct { const char* what; Settings settings; std::string expected; } cases[] = {
        {"back image", With(kImages, {{"chkForward", "0"}}), Back(kBackImage, script)},
        {"forward image", With(kImages, {{"chkBack", "0"}}), Forward(kForwardImage, script)},
        {"back button", {{"optButtonBack", "1"}, {"txtCaptionBack", "Go back"}, {"chkForward", "0"}}, Back(backButton, script)},
        {"forward button", {{"chkBack", "0"}, {"optButtonForward", "1"}, {"txtCaptionForward", "Onward"}}, Forward(forwardButton, script)},
        {"both", kImages, Both(kBackImage + kForwardImage, script)},
        {"a button and an image",
         {{"optButtonBack", "1"}, {"txtCaptionBack", "Go back"}, {"txtImageURLForward", "www.example.com/forward.gif"}},
         Both(backButton + kForwardImage, script)},
        // The image's own text; the fields of the other kind stay out.
        {"texts of their own",
         With(kImages, {{"txtAltTextBack", "Previous page"}, {"txtAltTextForward", "Next page"}, {"optButtonForward", "1"},
                        {"txtCaptionForward", "Onward"}}),
         Both(" data-back-image=\"http://www.example.com/back.gif\" data-back-alt=\"Previous page\"" + forwardButton, script)},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ModernOf(c.settings), c.expected) << c.what;
}

TEST(NavigateBackForwardModern, SharedScriptAndOldEditor)
{
    EXPECT_EQ(ModernOf(kImages, OutputForm::ModernShared), Both(kBackImage + kForwardImage));
    EXPECT_EQ(ModernOf(kImages, OutputForm::ModernShared, true), Span(kBackImage + kForwardImage));
    EXPECT_EQ(ModernOf(With(kImages, {{"chkBack", "0"}}), OutputForm::Modern, true),
              Span(kForwardImage) + InlineEffectScript("navigate-back-forward"));
}

TEST(NavigateBackForwardModern, CaptionsImagesAndTextsLandEscapedAsTyped)
{
    // clang-format off
    const struct { const char* typed; const char* written; } cases[] = {
        {"It's", "It's"},
        {"\\'", "\\'"},
        {"\"<b>\" & more", "&quot;&lt;b&gt;&quot; &amp; more"},
        {"&quot;", "&amp;quot;"},
        {"\xF0\x9F\x91\x88 Zur\xC3\xBC\x63k", "\xF0\x9F\x91\x88 Zur\xC3\xBC\x63k"},
        {"\xD8\xB1\xD8\xAC\xD9\x88\xD8\xB9 \xE0\xA4\xAA\xE0\xA5\x80\xE0\xA4\x9B\xE0\xA5\x87 e\xCC\x81", "\xD8\xB1\xD8\xAC\xD9\x88\xD8\xB9 \xE0\xA4\xAA\xE0\xA5\x80\xE0\xA4\x9B\xE0\xA5\x87 e\xCC\x81"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string w = c.written;
        EXPECT_EQ(ModernOf({{"optButtonBack", "1"}, {"txtCaptionBack", c.typed}, {"chkForward", "0"}},
                           OutputForm::ModernShared),
                  Back(" data-back-caption=\"" + w + "\""))
            << c.typed;
        EXPECT_EQ(ModernOf({{"chkBack", "0"},
                            {"cmbProtocolForward", "(none)"},
                            {"txtImageURLForward", c.typed},
                            {"txtAltTextForward", c.typed}},
                           OutputForm::ModernShared),
                  Forward(" data-forward-image=\"" + w + "\" data-forward-alt=\"" + w + "\""))
            << c.typed;
    }
}

TEST(NavigateBackForwardModern, AnImageNeedsItsText)
{
    // clang-format off
    const struct { Settings settings; const char* message; const char* control; } cases[] = {
        {With(kImages, {{"txtAltTextBack", "  "}}), "Please enter the Back image's text, which readers who cannot see the image are given", "txtAltTextBack"},
        {With(kImages, {{"txtAltTextForward", ""}}), "Please enter the Forward image's text, which readers who cannot see the image are given", "txtAltTextForward"},
        // The classic checks first.
        {{{"txtImageURLBack", " "}, {"txtAltTextBack", ""}}, "Please insert an Back image URL", "txtImageURLBack"},
        {{{"txtImageURLBack", "b.gif"}, {"optButtonForward", "1"}}, "Please insert a Forward button caption", "txtCaptionForward"},
    };
    // clang-format on
    for (const auto& c : cases) {
        NavigateBackForwardForm form;
        const Outcome outcome = RunModernForm(form, c.settings);
        ASSERT_FALSE(outcome.ok()) << c.message;
        EXPECT_EQ(outcome.refusal->message, c.message);
        EXPECT_EQ(outcome.refusal->control, c.control);
    }
    // A button, or a direction that is off, needs none.
    for (const Settings& settings :
         {Settings{{"optButtonBack", "1"}, {"txtCaptionBack", "Back"}, {"txtAltTextBack", ""}, {"chkForward", "0"}},
          With(kImages, {{"chkForward", "0"}, {"txtAltTextForward", ""}})}) {
        NavigateBackForwardForm form;
        EXPECT_TRUE(RunModernForm(form, settings).ok());
    }
    // The classic form has no such text.
    NavigateBackForwardForm plain, withoutText;
    EXPECT_EQ(SnippetOf(withoutText, With(kImages, {{"txtAltTextBack", ""}})), SnippetOf(plain, kImages));
}

TEST(NavigateBackForwardModern, ReadsBackIntoTheSettingsThatMakeIt)
{
    // clang-format off
    const struct { Settings settings; std::vector<std::string> controls; } cases[] = {
        {With(kImages, {{"chkForward", "0"}}), {"txtImageURLBack=http://www.example.com/back.gif", "txtAltTextBack=Back", "chkForward=0"}},
        {{{"chkBack", "0"}, {"cmbProtocolForward", "(none)"}, {"txtImageURLForward", "f&.gif"}, {"txtAltTextForward", "\"Next\""}},
         {"chkBack=0", "cmbProtocolForward=(none)", "txtImageURLForward=f&.gif", "txtAltTextForward=\"Next\""}},
        {{{"optButtonBack", "1"}, {"txtCaptionBack", " It's <here> "}, {"chkForward", "0"}},
         {"optButtonBack=1", "txtCaptionBack= It's <here> ", "chkForward=0"}},
        {{{"optButtonBack", "1"}, {"txtCaptionBack", "Back"}, {"txtImageURLForward", "f.gif"}},
         {"optButtonBack=1", "txtCaptionBack=Back", "txtImageURLForward=http://f.gif", "txtAltTextForward=Forward"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string snippet = ModernOf(c.settings, OutputForm::ModernShared);
        const auto root = reading::ReadStartTag(snippet, snippet.find("<span"));
        ASSERT_TRUE(root);
        const reading::Candidates read = reading::ModernReaderOf(root->effect())->read(*root);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].snippetId, "1234567");
        EXPECT_EQ(read[0].controls, c.controls);
        EXPECT_EQ(ModernOf(SettingsFrom(read[0].controls), OutputForm::ModernShared), snippet);
    }
}
