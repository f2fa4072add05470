#pragma once
// What every snippet shares: line separators, the script head and tail, the component
// wrapper, snippet ids and quote escaping.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace caprello {

// The maker's web address, written into the generator comment of every script.
inline constexpr std::string_view kMakerSite = "https://www.orvanta.example/caprello";

// Lines of a snippet are separated by one carriage return, never CR LF.
inline constexpr char CR = '\r';

// The two lines that open every script before its generator comment, each followed by a CR.
inline constexpr std::string_view kScriptOpen = "<script language=\"JavaScript\">\r<!--\r";
// The line that closes a script's comment, and the script's last line.
inline constexpr std::string_view kScriptCommentEnd = "// -->";
inline constexpr std::string_view kScriptClose = "</script>";

// The generator comment line that every script's head ends with, without its CR.
std::string GeneratorComment();
// The three lines that open every script, each followed by a CR.
std::string ScriptHead();
// The two lines that close every script; no CR after "</script>".
std::string ScriptTail();

// Joins lines with one CR between each two; no CR after the last.
std::string JoinLines(std::initializer_list<std::string_view> lines);

// The editor's component comments: the start up to its preview label, the end of the label
// and the start comment, and the end comment.
inline constexpr std::string_view kComponentStart = "<!--webbot bot=\"Caprello\" startspan preview=\"";
inline constexpr std::string_view kComponentLabelEnd = "\" -->";
inline constexpr std::string_view kComponentEnd = "<!--webbot bot=\"Caprello\" endspan -->";

// Encloses a snippet in the editor's component comments with a preview label, joined
// directly on both sides. With the old editor the snippet is returned as it is.
std::string WrapComponent(std::string_view label, const std::string& snippet, bool oldEditor);

// A label built from author text that is already quote-escaped: every \" becomes &quot;
// so that no bare double quote can end the label's attribute.
std::string LabelFromEscaped(std::string escaped);

// Writes typed text into a JavaScript string literal delimited by double quotes, so that
// the script shows it as typed, in this order: every \ as \\, every " as \", every line
// break (CR LF, a lone CR or a lone LF) as \n, and every </ as <\/ so that the text cannot
// end the script element. Nothing else changes.
std::string ScriptString(std::string typed);

// The same for text that is already quote-escaped (every " written as \", as the text
// effects' settings carry it).
std::string ScriptStringFromEscaped(std::string escaped);

// Replaces every occurrence of find (not empty) left to right, resuming right after each
// inserted replacement; an empty replacement removes every occurrence, also those that
// the removals form. The caller's text is updated too; the result is returned.
std::string ReplaceAll(std::string_view find, std::string_view replacement, std::string& text);

// Source of snippet ids: 1 to 7 decimal digits, the first never "0".
class SnippetIdSource {
public:
    virtual ~SnippetIdSource() = default;
    virtual std::string next() = 0;
};

// A single in the general format with at most 7 significant digits, as std::to_chars writes
// it (and printf's %.7g in the C locale): the same bytes from a standard library that has no
// floating-point to_chars.
std::string GeneralFormat7(float value);

// One draw of a snippet id: the generator is seeded from the clock tick before every draw,
// so ids drawn within one tick are equal, and a draw of 0.1 or less waits for the next tick.
std::string NewSnippetId(const std::function<std::int64_t()>& clockTick);

// Always the same id, for reproducible output.
class FixedSnippetId : public SnippetIdSource {
public:
    explicit FixedSnippetId(std::string id) : id_(std::move(id)) {}
    std::string next() override { return id_; }

private:
    std::string id_;
};

// True for 1 to 7 decimal digits whose first is not "0".
bool IsSnippetId(std::string_view text);

// The form a snippet is written in.
enum class OutputForm {
    Classic,      // as the wizards have always written it
    Modern,       // for today's pages (modern/), its script inline
    ModernShared, // for today's pages, without script: the page loads the shared script once
};

// What a generator needs besides its settings.
struct SnippetEnv {
    bool oldEditor = false; // the oldest editor is connected: no component wrapper
    SnippetIdSource& ids;
    OutputForm output = OutputForm::Classic;
    // A preview of a long list: at most this many of its rows are written (none: every row).
    std::optional<std::size_t> rowLimit = std::nullopt;
};

} // namespace caprello
