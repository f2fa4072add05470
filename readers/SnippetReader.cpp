#include "readers/SnippetReader.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "modern/ModernSnippet.h"
#include "readers/LineEndings.h"
#include "readers/ModernReading.h"
#include "readers/Scanning.h"
#include "readers/SnippetCommand.h"
#include "readers/SnippetMarks.h"
#include "readers/TextCursor.h"
#include "readers/WizardReaders.h"
#include "services/Snippet.h"

namespace caprello {

using namespace reading;

namespace {

// The command line of a reading; `form` is the option of a modern form, or empty.
std::vector<std::string> Arguments(std::string_view word, const Candidate& c, bool oldEditor, std::string_view form)
{
    std::vector<std::string> args{std::string(word)};
    if (c.snippetId) {
        args.push_back("--snippet-id");
        args.push_back(*c.snippetId);
    }
    if (oldEditor)
        args.push_back("--old-editor");
    if (!form.empty())
        args.emplace_back(form);
    for (const auto& [name, url] : c.rows) {
        args.push_back("--row");
        args.push_back(name);
        args.push_back(url);
    }
    args.insert(args.end(), c.controls.begin(), c.controls.end());
    return args;
}

// The options of the two modern forms, the inline script first: without it the markup of an
// inline snippet would read as one of the shared script.
constexpr std::string_view kModernForms[] = {"--modern", "--shared-script"};
const std::string_view kClassicForm[] = {""};

// The root element of a modern snippet at `at`: a start tag whose first attribute names the
// effect and whose second gives the id.
std::optional<ModernElement> ModernRootAt(std::string_view text, std::size_t at)
{
    std::optional<ModernElement> root = ReadStartTag(text, at);
    if (!root || root->attributes.size() < 2 || root->attributes[0].first != "data-caprello" ||
        root->attributes[1].first != "data-caprello-id")
        return std::nullopt;
    return root;
}

// Where a line break (CR LF, CR or LF) at `at` ends; `at` when there is none.
std::size_t AfterLineBreak(std::string_view text, std::size_t at)
{
    if (text.compare(at, 2, "\r\n") == 0)
        return at + 2;
    return at < text.size() && (text[at] == '\r' || text[at] == '\n') ? at + 1 : at;
}

// Whether a modern snippet's inline script opens on the line after `at`.
bool InlineScriptAfter(std::string_view text, std::size_t at)
{
    const std::size_t next = AfterLineBreak(text, at);
    return next > at && text.compare(next, kModernScriptOpen.size(), kModernScriptOpen) == 0;
}

// The first line break (CR LF, CR or LF) at or after `at`; a CR when there is none.
std::string_view LineBreakAfter(std::string_view text, std::size_t at)
{
    const std::size_t found = text.find_first_of("\r\n", at);
    if (found == std::string_view::npos)
        return "\r";
    return text.compare(found, 2, "\r\n") == 0 ? "\r\n" : text.substr(found, 1);
}

// The snippet with each CR written as the line break.
std::string WithLineBreak(std::string_view snippet, std::string_view lineBreak)
{
    std::string text;
    text.reserve(snippet.size() + snippet.size() / 16);
    for (char c : snippet)
        if (c == CR)
            text += lineBreak;
        else
            text += c;
    return text;
}

// Where the snippet (in CR line breaks) ends at `at` in the text, when it stands there with
// one of the inline scripts that earlier versions wrote for its effect in place of today's,
// in the line breaks given; nothing when it stands there with none of them.
std::optional<std::size_t> MatchEarlierScript(const std::string& snippet, std::string_view effect,
                                              std::string_view text, std::size_t at,
                                              const std::vector<Spelling>& spellings, std::string_view lineBreak)
{
    FixedSnippetId noIds("");
    const std::string today = EffectScript(effect, {false, noIds, OutputForm::Modern});
    const std::size_t script = today.empty() ? std::string::npos : snippet.find(today);
    if (script == std::string::npos)
        return std::nullopt;
    for (const std::string& earlier : EarlierEffectScripts(effect)) {
        std::string written = snippet;
        written.replace(script, today.size(), earlier);
        if (lineBreak != "\r")
            written = WithLineBreak(written, lineBreak);
        if (std::optional<std::size_t> end = MatchAt(written, text, at, spellings))
            return end;
    }
    return std::nullopt;
}

// Where a modern snippet written for the oldest editor that fits none of its forms ends, as
// far as the text up to `stop` shows: after its root element and the inline script on the
// next line, or after the start tag.
std::size_t ModernEnd(const ModernElement& root, std::size_t stop)
{
    const std::string_view text = root.text.substr(0, stop);
    std::size_t end = root.contentBegin;
    if (const std::optional<std::string_view> content = root.content()) {
        const std::size_t close = root.contentBegin + content->size() + root.tag.size() + 3;
        if (close <= text.size())
            end = close;
    }
    if (InlineScriptAfter(text, end))
        if (const std::size_t close = text.find(kScriptEnd, end); close != std::string_view::npos)
            end = close + kScriptEnd.size();
    return end;
}

// No snippet holds more anchors than this (Navigate Back/Forward holds two wrappers, each
// wrapper a script head): a reader looks no further than that many anchors on.
constexpr std::size_t kAnchorsPerSnippet = 4;

ReadResult ReadCrSnippets(std::string_view text)
{
    ReadResult result;
    // A snippet with an id is read with it (--snippet-id); one without draws none.
    FixedSnippetId noFreshIds("");
    const std::vector<Anchor> anchors = FindAnchors(text);
    // For each anchor, where the next wrapper, old-editor comment or modern root stands: a
    // snippet never reaches past it, so a broken one is left there and reading starts again.
    // Likewise the next script head: a wrapper holds at most one, an old-editor comment none.
    const std::size_t n = anchors.size();
    std::vector<std::size_t> nextStart(n + 1, text.size()), nextScript(n + 1, n);
    for (std::size_t k = n; k-- > 0;) {
        const bool followed = k + 1 < n;
        nextStart[k] =
            followed && anchors[k + 1].kind != Anchor::Kind::OldScript ? anchors[k + 1].pos : nextStart[k + 1];
        nextScript[k] = followed && anchors[k + 1].kind == Anchor::Kind::OldScript ? k + 1 : nextScript[k + 1];
    }
    auto positionOf = [&](std::size_t k) { return k < n ? anchors[k].pos : text.size(); };
    NextOccurrence endSpan(text, kEndSpan), scriptEnd(text, kScriptEnd), labelEnd(text, kComponentLabelEnd);
    LineNumbers lines(text);
    std::size_t pos = 0;

    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const Anchor anchor = anchors[i];
        if (anchor.pos < pos)
            continue;
        const bool wrapped = anchor.kind == Anchor::Kind::Wrapped;
        const std::size_t limit =
            i + kAnchorsPerSnippet < anchors.size() ? anchors[i + kAnchorsPerSnippet].pos : text.size();
        // A script holds no other script's head, a modern snippet no other anchor.
        std::size_t resync = nextStart[i];
        if (anchor.kind == Anchor::Kind::OldScript || anchor.kind == Anchor::Kind::Modern)
            resync = positionOf(i + 1);
        else if (anchor.kind == Anchor::Kind::OldNavigate)
            resync = std::min(resync, positionOf(nextScript[i]));
        else if (nextScript[i] < n)
            resync = std::min(resync, positionOf(nextScript[nextScript[i]]));

        Context ctx{text.substr(0, limit), anchor.pos, pos, wrapped, std::nullopt};
        std::size_t skipEnd;
        bool unfinished = false;
        if (wrapped) {
            const std::size_t labelStart = anchor.pos + kStartSpan.size();
            if (const std::size_t close = labelEnd.at(labelStart); close < limit)
                ctx.label = std::string(text.substr(labelStart, close - labelStart));
            // Without its end comment, the wrapped script still belongs to it.
            if (const std::size_t close = endSpan.at(anchor.pos); close < resync) {
                skipEnd = close + kEndSpan.size();
            } else {
                unfinished = true;
                const std::size_t end = scriptEnd.at(anchor.pos);
                skipEnd = end < resync ? end + kScriptEnd.size() : resync;
            }
        } else if (anchor.kind == Anchor::Kind::Modern) {
            skipEnd = resync;
        } else {
            const std::size_t end = scriptEnd.at(anchor.pos);
            unfinished = end >= resync;
            skipEnd = unfinished ? resync : end + kScriptEnd.size();
        }
        // The mark of the wizard stands before any text the author typed, and after the label.
        const std::size_t scriptStart = ctx.label ? anchor.pos + kStartSpan.size() + ctx.label->size() : anchor.pos;
        const std::size_t scriptStop =
            std::max(scriptStart, std::min({scriptEnd.at(scriptStart), limit, std::max(resync, scriptStart)}));

        // A modern snippet: its root element right after the wrapper's label, or the anchor.
        const std::string_view bounded = text.substr(0, std::max(anchor.pos, std::min(limit, resync)));
        std::optional<ModernElement> root;
        if (anchor.kind == Anchor::Kind::Modern || (wrapped && ctx.label))
            root = ModernRootAt(bounded, wrapped ? scriptStart + kComponentLabelEnd.size() : anchor.pos);
        const ModernReader* modern = root ? ModernReaderOf(root->effect()) : nullptr;
        const Reader* reader = nullptr;
        if (!root)
            reader = anchor.kind == Anchor::Kind::OldNavigate
                         ? &ReaderOf("NAVIGATEBACKFORWARD")
                         : Identify(text.substr(scriptStart, scriptStop - scriptStart));
        if (!reader && !modern) {
            if (wrapped)
                result.skipped.push_back(
                    {anchor.pos, skipEnd, lines.of(anchor.pos),
                     unfinished ? "a snippet without its end comment" : "no wizard makes this snippet"});
            pos = wrapped ? skipEnd : anchor.pos + 1;
            continue;
        }
        if (modern && !wrapped)
            skipEnd = ModernEnd(*root, resync);
        const std::string_view word = modern ? modern->word : reader->word;
        const std::string_view name = modern ? modern->name : reader->name;
        Candidates candidates = modern ? modern->read(*root) : reader->read(ctx);
        if (modern && wrapped)
            for (Candidate& candidate : candidates)
                candidate.begin = anchor.pos;
        // The line break its markup is followed by, or ends its first line.
        const std::string_view lineBreak = modern ? LineBreakAfter(bounded, root->contentBegin) : "\r";
        const std::span<const std::string_view> forms =
            modern ? std::span<const std::string_view>(kModernForms) : std::span<const std::string_view>(kClassicForm);

        // A reading that gives the snippet as it stands wins over one that needs respelling.
        bool read = false;
        const std::vector<Spelling> none;
        for (bool respell : {false, true}) {
            for (const Candidate& candidate : candidates) {
                if (read || candidate.begin < pos || (candidate.snippetId && !IsSnippetId(*candidate.snippetId)))
                    continue;
                if (respell && candidate.extra.empty())
                    continue;
                for (std::string_view form : forms) {
                    if (read)
                        break;
                    std::vector<std::string> args = Arguments(word, candidate, !wrapped, form);
                    // Fields an earlier version wrote though they did not show are read too: the
                    // form that takes these settings leaves them out of its own snippet.
                    Outcome outcome = GenerateAsWrittenFromArguments(args, noFreshIds);
                    if (!outcome.ok())
                        continue;
                    std::optional<std::size_t> end =
                        MatchAt(outcome.snippet, text, candidate.begin, respell ? candidate.extra : none);
                    // A modern snippet in the line breaks its editor stored it with.
                    const bool otherBreaks =
                        modern && lineBreak != "\r" && outcome.snippet.find(CR) != std::string::npos;
                    if (!end && otherBreaks) {
                        std::string stored = WithLineBreak(outcome.snippet, lineBreak);
                        end = MatchAt(stored, text, candidate.begin, respell ? candidate.extra : none);
                        if (end)
                            outcome.snippet = std::move(stored);
                    }
                    // A snippet of an earlier version, whose inline script was another: read
                    // into its settings, and today's snippet of them its current form.
                    if (!end && modern && form == kModernForms[0]) {
                        end = MatchEarlierScript(outcome.snippet, root->effect(), text, candidate.begin,
                                                 respell ? candidate.extra : none, otherBreaks ? lineBreak : "\r");
                        if (end && otherBreaks)
                            outcome.snippet = WithLineBreak(outcome.snippet, lineBreak);
                    }
                    if (!end)
                        continue;
                    // The markup of an inline snippet whose script was changed is no snippet of
                    // the shared script.
                    if (modern && !wrapped && form == kModernForms[1] && InlineScriptAfter(text, *end))
                        continue;
                    result.found.push_back({std::string(word), std::move(args), candidate.begin, *end,
                                            lines.of(candidate.begin), std::move(outcome.snippet)});
                    pos = *end;
                    read = true;
                }
            }
        }
        if (!read) {
            const std::string what = "a " + std::string(name) + " snippet ";
            const std::string why = !unfinished ? "that fits none of its forms"
                                    : wrapped   ? "without its end comment"
                                                : "without its </script>";
            result.skipped.push_back({anchor.pos, skipEnd, lines.of(anchor.pos), what + why});
            pos = std::max(skipEnd, anchor.pos + 1);
        }
    }
    return result;
}

// Whether [begin, end) overlaps one of the snippets, which are in order and apart.
bool Overlaps(std::size_t begin, std::size_t end, const std::vector<FoundSnippet>& found)
{
    const auto after = std::upper_bound(found.begin(), found.end(), begin,
                                        [](std::size_t at, const FoundSnippet& f) { return at < f.end; });
    return after != found.end() && after->begin < end;
}

} // namespace

ReadResult ReadSnippets(std::string_view text)
{
    ReadResult result = ReadCrSnippets(text);
    // Snippets that reached the page through an editor that stores its own line breaks (a
    // modern snippet is read in them where it stands).
    const std::string scriptLine(kScriptOpen.substr(0, kScriptOpen.find(CR)));
    if (text.find(scriptLine + "\n") == std::string_view::npos &&
        text.find(scriptLine + "\r\n") == std::string_view::npos)
        return result;
    const CrView view = LinesAsCr(text);
    ReadResult other = ReadCrSnippets(view.text);
    LineNumbers lines(text), skippedLines(text);
    auto byBegin = [](const auto& a, const auto& b) { return a.begin < b.begin; };
    std::vector<FoundSnippet> added;
    for (FoundSnippet& found : other.found) {
        found.begin = view.original(found.begin);
        found.end = view.original(found.end);
        found.line = lines.of(found.begin);
        if (Overlaps(found.begin, found.end, result.found))
            continue;
        // The line break after the script's first line (the label before it may hold others).
        const std::string_view stored = text.substr(found.begin, found.end - found.begin);
        const std::size_t script = stored.find("<script");
        const std::size_t lineBreak = stored.find_first_of("\r\n", script == std::string_view::npos ? 0 : script);
        const std::string_view style =
            lineBreak < stored.size() && stored.compare(lineBreak, 2, "\r\n") == 0 ? "\r\n" : "\n";
        found.current = WithLineBreak(found.current, style);
        added.push_back(std::move(found));
    }
    const std::size_t before = result.found.size();
    result.found.insert(result.found.end(), std::make_move_iterator(added.begin()),
                        std::make_move_iterator(added.end()));
    std::inplace_merge(result.found.begin(), result.found.begin() + before, result.found.end(), byBegin);

    for (SkippedSnippet& entry : other.skipped) {
        entry.begin = view.original(entry.begin);
        entry.end = view.original(entry.end);
        entry.line = skippedLines.of(entry.begin);
    }
    std::vector<SkippedSnippet> skipped = std::move(result.skipped);
    skipped.insert(skipped.end(), other.skipped.begin(), other.skipped.end());
    // Both passes may skip the same snippet: the first pass's word stands.
    std::stable_sort(skipped.begin(), skipped.end(), byBegin);
    skipped.erase(std::unique(skipped.begin(), skipped.end(),
                              [](const SkippedSnippet& a, const SkippedSnippet& b) { return a.begin == b.begin; }),
                  skipped.end());
    std::erase_if(skipped, [&](const SkippedSnippet& s) { return Overlaps(s.begin, s.end, result.found); });
    result.skipped = std::move(skipped);
    return result;
}

} // namespace caprello
