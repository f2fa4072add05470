/*
 * Runs the preview, help page and preview warning services against a temporary program folder and
 * a fake session, then checks both the files left on disk and what the fakes recorded. The
 * session's state carries the output form in and the last path out, while its shell, desktop, end
 * and event records show what was opened, what was said and whether the program ended. Page texts
 * are compared byte for byte, so a changed line ending fails as surely as changed markup. The
 * later tests turn to links inside the program folder and to the small file helpers the services
 * stand on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/Files.h"
#include "platform/UninstallLog.h"
#include "services/Preview.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Lines end in a bare CR, and one CR LF closes the block. The snippet starts straight after that
// CR LF, so expected pages are built by plain concatenation.
const std::string kFirstWrite =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r"
    "<html><head>\r"
    "<title>Caprello Preview Window</title>\r"
    "</head>\r"
    "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\" alink=\"#FF0000\">\r"
    "<!-- Caprello preview: this page shows a snippet before it is inserted -->\r"
    "\r\n";

// A program folder with its warnings folder, as installed.
struct ProgramFolder {
    // Must stay above the session: members are initialised in the order they are declared, and the
    // session takes its path from this folder.
    TempFolder folder;
    FakeSession f{folder.path().string()};
    // Runs after both members exist, so the warnings folder is in place before a test makes its
    // first call. Without it no marker can be created, which
    // MissingWarningsFolderIsReportedNotFatal relies on.
    ProgramFolder() { std::filesystem::create_directory(folder / "warnings"); }
    std::string path(const std::string& name) const { return folder / name; }
};

} // namespace

TEST(ShowPreview, WritesThePageByteForByteAndOpensIt)
{
    ProgramFolder p;
    ShowPreview(p.f.session, "a\rb\rc");
    const std::string page = p.path("capPreview.htm");
    // The snippet's own CRs are kept. A CR LF is added after it and the tail opens with a CR, so
    // the bytes after the "c" are CR LF CR and then the closing tags.
    EXPECT_EQ(ReadFile(page), kFirstWrite + "a\rb\rc\r\n" + "\r</body></html>\r\n");
    EXPECT_EQ(p.f.session.state.g_lastPath, page);
    // The path is joined unencoded, which matches as long as the temporary folder's name holds no
    // character that FileUrl would encode.
    EXPECT_EQ(p.f.shell.opened, std::vector<std::string>{"file://" + page});
}

TEST(ShowPreview, TheModernFormsGetAnHtml5PageOfTodaysKind)
{
    // clang-format off
    const std::string head =
        "<!DOCTYPE html>\r\n"
        "<html lang=\"en\">\r\n"
        "<head>\r\n"
        "<meta charset=\"utf-8\" />\r\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\r\n"
        "<title>Caprello Preview Window</title>\r\n";
    // Kept apart from the head because the shared form puts its script line between the title and
    // the closing head tag.
    const std::string body =
        "</head>\r\n"
        "<body>\r\n"
        "<!-- Caprello preview: this page shows a snippet before it is inserted -->\r\n"
        "<span data-caprello=\"clock\">a\rb</span>\r\n"
        "</body>\r\n"
        "</html>\r\n";
    // The modern pages end their own lines in CR LF, yet the bare CR inside the snippet comes
    // through unchanged in each of the three forms.
    const std::pair<OutputForm, std::string> cases[] = {
        {OutputForm::Modern, head + body},
        // The shared script from the program folder, where the page is written.
        {OutputForm::ModernShared, head + "<script src=\"caprello-effects.js\" defer=\"defer\"></script>\r\n" + body},
        {OutputForm::Classic, kFirstWrite + "<span data-caprello=\"clock\">a\rb</span>\r\n\r</body></html>\r\n"},
    };
    // clang-format on
    for (const auto& [form, expected] : cases) {
        // A new folder and session for each form, so the page read back and the single opened URL
        // can't be left over from the form before.
        ProgramFolder p;
        p.f.session.state.output = form;
        ShowPreview(p.f.session, "<span data-caprello=\"clock\">a\rb</span>");
        const std::string page = p.path("capPreview.htm");
        EXPECT_EQ(ReadFile(page), expected) << static_cast<int>(form);
        EXPECT_EQ(p.f.shell.opened, std::vector<std::string>{"file://" + page});
    }
}

TEST(ShowPreview, SecondPreviewReplacesTheFirst)
{
    ProgramFolder p;
    // Much longer than the second page, so writing over the file without cutting it short would
    // leave a run of x after the closing tags.
    ShowPreview(p.f.session, std::string(5000, 'x'));
    ShowPreview(p.f.session, "second");
    EXPECT_EQ(ReadFile(p.path("capPreview.htm")), kFirstWrite + "second\r\n\r</body></html>\r\n");
    EXPECT_EQ(p.f.shell.opened.size(), 2u);
}

TEST(ShowPreview, UnwritableFolderIsReportedAndNothingOpens)
{
    // The folder doesn't exist, so the page cannot be created there. A plain FakeSession is used
    // because ProgramFolder would make a real folder.
    FakeSession f("/nonexistent/caprello");
    ShowPreview(f.session, "x");
    ASSERT_EQ(f.desktop.messages.size(), 1u);
    EXPECT_NE(f.desktop.messages[0].text.find("/nonexistent/caprello/capPreview.htm"), std::string::npos);
    EXPECT_EQ(f.desktop.messages[0].title, "Caprello Lite");
    EXPECT_TRUE(f.shell.opened.empty());
    // The one event is the message counted above; an end of the program would have added a second.
    EXPECT_TRUE(f.events.size() == 1) << "the program does not end";
}

TEST(ShowHelpPage, OpensTheTopicAndEndsOnlyWhenAsked)
{
    FakeSession f("/opt/my caprello");
    // The last argument decides whether the program ends once the page is opened: the count stays
    // 0 here and becomes 1 after the call with true. The space in the folder name reaches the
    // shell as %20.
    ShowHelpPage(f.session, "TextScroll", false);
    EXPECT_EQ(f.shell.opened, std::vector<std::string>{"file:///opt/my%20caprello/help/TextScroll.htm"});
    EXPECT_EQ(f.end.ends, 0);
    ShowHelpPage(f.session, "index", true);
    EXPECT_EQ(f.shell.opened.back(), "file:///opt/my%20caprello/help/index.htm");
    EXPECT_EQ(f.end.ends, 1);
}

TEST(FileUrl, EncodesEverythingThatWouldNameAnotherPath)
{
    // Slashes, letters, digits and - . _ ~ stay as they are; the other bytes shown become % and
    // two upper-case hex digits. The percent sign is encoded too, so "50%" gives "50%25" and can't
    // be read as the start of an escape. Encoding goes by byte, not by character: the two UTF-8
    // bytes C3 A9 become %C3%A9.
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/caprello/capPreview.htm", "file:///opt/caprello/capPreview.htm"},
        {"/opt/My Tools #2/capPreview.htm", "file:///opt/My%20Tools%20%232/capPreview.htm"},
        {"/a/50%/what?/x", "file:///a/50%25/what%3F/x"},
        {"/home/me/Caf\xC3\xA9/help/index.htm", "file:///home/me/Caf%C3%A9/help/index.htm"},
        {"/a;b=c&d+e,f'g(h)!*@$:/z", "file:///a%3Bb%3Dc%26d%2Be%2Cf%27g%28h%29%21%2A%40%24%3A/z"},
        {"/keep-._~/AZaz09", "file:///keep-._~/AZaz09"},
        {"/tab\there\\", "file:///tab%09here%5C"},
    };
    for (const auto& [path, url] : cases)
        EXPECT_EQ(FileUrl(path), url) << path;
}

TEST(OpenDocument, AShellThatCannotOpenIsReportedNamingTheFile)
{
    struct Case {
        const char* what;
        std::function<void(Session&)> open;
        std::string file;
        // How often the program must have ended afterwards. Only the help command asks for an end,
        // and a failed open must not cancel it.
        int ends;
    };
    const Case cases[] = {
        {"preview", [](Session& s) { ShowPreview(s, "x"); }, "/capPreview.htm", 0},
        {"help link", [](Session& s) { ShowHelpPage(s, "Clock", false); }, "/help/Clock.htm", 0},
        {"help command", [](Session& s) { ShowHelpPage(s, "index", true); }, "/help/index.htm", 1},
    };
    for (const Case& c : cases) {
        ProgramFolder p;
        p.f.shell.openSucceeds = false;
        c.open(p.f.session);
        const std::string file = p.folder.path().string() + c.file;
        ASSERT_EQ(p.f.desktop.messages.size(), 1u) << c.what;
        // The user is told the plain path, which can be typed into a file dialog, while the shell
        // was given the encoded URL.
        EXPECT_EQ(p.f.desktop.messages[0],
                  (Message{"Caprello could not open the file " + file + ". Please open it by hand.", "Caprello Lite"}));
        // The fake records the URL even when it refuses to open it, so this shows that one attempt
        // was made and not repeated.
        EXPECT_EQ(p.f.shell.opened, std::vector<std::string>{FileUrl(file)}) << c.what;
        EXPECT_EQ(p.f.end.ends, c.ends) << c.what;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the text begins with "message: ".
        EXPECT_EQ(p.f.events.front().rfind("message: ", 0), 0u) << "the message comes before any end";
    }
}

TEST(PreviewWarning, TextsByName)
{
    EXPECT_EQ(PreviewWarningText("FloatingWindow"),
              "Some Floating Window components may not appear properly in the Caprello preview.  For a more "
              "accurate preview, use the \"Preview in browser...\" option in the \"File\" menu.");
    const std::string images =
        "Images with local file paths may not appear properly in the Caprello preview.  For a more accurate "
        "preview, use the \"Preview in browser...\" option in the \"File\" menu.";
    EXPECT_EQ(PreviewWarningText("JumpList"), images);
    // A name with no text of its own falls back to the one about images, the same that JumpList
    // gets.
    EXPECT_EQ(PreviewWarningText("anything"), images);
}

TEST(PreviewWarning, ShownUntilSwitchedOffThenNeverAgain)
{
    ProgramFolder p;
    const std::string marker = p.path("warnings/FloatingWindow");

    MaybeShowPreviewWarning(p.f.session, "FloatingWindow");
    EXPECT_EQ(p.f.desktop.warnings, std::vector<std::string>{PreviewWarningText("FloatingWindow")});
    // The path is recorded although no marker was created on this call.
    EXPECT_EQ(p.f.session.state.g_lastPath, marker);
    EXPECT_FALSE(std::filesystem::exists(marker)) << "OK with the box clear creates nothing";
    EXPECT_FALSE(std::filesystem::exists(p.path("St5unst.log")));

    p.f.desktop.tickNeverShowAgain = true;
    MaybeShowPreviewWarning(p.f.session, "FloatingWindow");
    EXPECT_EQ(p.f.desktop.warnings.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_regular_file(marker));
    // The marker holds nothing: that it exists is what switches the warning off.
    EXPECT_EQ(std::filesystem::file_size(marker), 0u);
    // Creating the marker also starts the uninstall log when there is none, and the marker's full
    // path goes into its PrivateFile entry.
    EXPECT_EQ(ReadFile(p.path("St5unst.log")),
              "\r\n"
              "ACTION: RegValue: \"HKEY_CURRENT_USER\\Software\\Microsoft\\FrontPage\\Editor\\Init Menus\", "
              "\"capMenu\"\r\n"
              "ACTION: PrivateFile: \"" +
                  marker +
                  "\"\r\n"
                  "(File was not found or was an older version -- new file copied)\r\n");

    MaybeShowPreviewWarning(p.f.session, "FloatingWindow");
    EXPECT_EQ(p.f.desktop.warnings.size(), 2u) << "the marker switches the warning off";
    // Markers are kept per name, so the one for FloatingWindow has no effect on this warning.
    MaybeShowPreviewWarning(p.f.session, "JumpList");
    EXPECT_EQ(p.f.desktop.warnings.back(), PreviewWarningText("JumpList")) << "other warnings still show";
}

TEST(PreviewWarning, LogLinesAreAppendedToTheInstalledLog)
{
    ProgramFolder p;
    // Stands for a log that was there before; the new lines must follow it rather than replace it.
    WriteFile(p.path("St5unst.log"), "installed\r\n");
    p.f.desktop.tickNeverShowAgain = true;
    MaybeShowPreviewWarning(p.f.session, "JumpList");
    EXPECT_EQ(ReadFile(p.path("St5unst.log")), "installed\r\n" + UninstallLogLines(p.path("warnings/JumpList")));
}

TEST(PreviewWarning, MissingWarningsFolderIsReportedNotFatal)
{
    // A bare folder without "warnings", so creating the marker fails even though the box is
    // ticked.
    TempFolder folder;
    FakeSession f(folder.path().string());
    f.desktop.tickNeverShowAgain = true;
    MaybeShowPreviewWarning(f.session, "JumpList");
    ASSERT_EQ(f.desktop.messages.size(), 1u);
    EXPECT_NE(f.desktop.messages[0].text.find("warnings/JumpList"), std::string::npos);
    // The log is left alone when the marker could not be made, so it never lists a file that isn't
    // there.
    EXPECT_FALSE(std::filesystem::exists(folder / "St5unst.log"));
}

TEST(ProgramFolderFiles, AreNeverWrittenThroughAPlantedLink)
{
    ProgramFolder p;
    TempFolder elsewhere;
    const std::string target = elsewhere / "victim";
    WriteFile(target, "precious");
    // Two links lead to a file with content and one to a name that doesn't exist. The first kind
    // shows whether writing changes the target, the second whether it creates one.
    std::filesystem::create_symlink(target, p.path("capPreview.htm"));
    std::filesystem::create_symlink(target, p.path("warnings/JumpList"));
    std::filesystem::create_symlink(elsewhere / "missing", p.path("warnings/FloatingWindow")); // dangling

    ShowPreview(p.f.session, "snippet");
    EXPECT_FALSE(std::filesystem::is_symlink(p.path("capPreview.htm")));
    EXPECT_EQ(ReadFile(p.path("capPreview.htm")), PreviewPage("snippet"));

    p.f.desktop.tickNeverShowAgain = true;
    MaybeShowPreviewWarning(p.f.session, "FloatingWindow");
    EXPECT_FALSE(std::filesystem::is_symlink(p.path("warnings/FloatingWindow")));
    EXPECT_EQ(std::filesystem::file_size(p.path("warnings/FloatingWindow")), 0u);
    // Opening the dangling link for writing would have created this file, so its absence shows
    // that the link itself was replaced.
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "missing"));
    EXPECT_TRUE(CreateEmptyFile(p.path("warnings/JumpList")));
    EXPECT_FALSE(std::filesystem::is_symlink(p.path("warnings/JumpList")));

    // The uninstall log is appended to in place, so a link there is refused and reported.
    std::filesystem::remove(p.path("St5unst.log"));
    std::filesystem::create_symlink(target, p.path("St5unst.log"));
    // A name not used so far, so its marker can be created and the failure comes from the log
    // alone.
    MaybeShowPreviewWarning(p.f.session, "Other");
    // Messages are counted over the whole test, so this also shows that replacing the earlier
    // links was not reported as an error.
    ASSERT_EQ(p.f.desktop.messages.size(), 1u);
    EXPECT_NE(p.f.desktop.messages[0].text.find(p.path("St5unst.log")), std::string::npos);
    EXPECT_EQ(ReadFile(target), "precious");
    EXPECT_EQ(p.f.end.ends, 0);

    // Nor is a marker written into a warnings folder that is a link.
    std::filesystem::remove_all(p.path("warnings"));
    std::filesystem::create_directory_symlink(elsewhere.path(), p.path("warnings"));
    EXPECT_FALSE(CreateEmptyFile(p.path("warnings/Planted")));
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "Planted"));
    // The one entry is "victim". A temporary file left by the refused call would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path()), {}), 1) << "no file left behind";
}

TEST(FileExists, OnlyOrdinaryVisibleFiles)
{
    TempFolder folder;
    WriteFile(folder / "plain", "");
    // A name that starts with a dot counts as hidden and is not found, though the file is there.
    // The plain file is just as empty, so size plays no part.
    WriteFile(folder / ".hidden", "");
    std::filesystem::create_directory(folder / "dir");
    EXPECT_TRUE(FileExists(folder / "plain"));
    EXPECT_FALSE(FileExists(folder / ".hidden"));
    EXPECT_FALSE(FileExists(folder / "dir"));
    EXPECT_FALSE(FileExists(folder / "missing"));
}

TEST(CreateEmptyFile, TruncatesAnExistingFile)
{
    TempFolder folder;
    WriteFile(folder / "f", "content");
    EXPECT_TRUE(CreateEmptyFile(folder / "f"));
    EXPECT_EQ(ReadFile(folder / "f"), "");
    // The parent folder is not created on the way; the call fails instead.
    EXPECT_FALSE(CreateEmptyFile(folder / "missing/f"));
}
