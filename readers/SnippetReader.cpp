#include "readers/SnippetReader.h"

#include <algorithm>
#include <cstring>

#include "readers/LineEndings.h"
#include "readers/SnippetCommand.h"
#include "readers/SnippetMarks.h"
#include "readers/TextCursor.h"
#include "readers/WizardReaders.h"
#include "services/Snippet.h"

namespace caprello {

using namespace reading;

namespace {

std::vector<std::string> Arguments(std::string_view word, const Candidate& c, bool oldEditor)
{
    std::vector<std::string> args{std::string(word)};
    if (c.snippetId) {
        args.push_back("--snippet-id");
        args.push_back(*c.snippetId);
    }
    if (oldEditor)
        args.push_back("--old-editor");
    for (const auto& [name, url] : c.rows) {
        args.push_back("--row");
        args.push_back(name);
        args.push_back(url);
    }
    args.insert(args.end(), c.controls.begin(), c.controls.end());
    return args;
}

// The next place where a snippet may begin, at or after pos.
struct Anchor {
    std::size_t pos = std::string_view::npos;
    enum class Kind { Wrapped, OldNavigate, OldScript } kind = Kind::Wrapped;
};

// Finds the anchors in one pass each, keeping the next occurrence of every kind.
class AnchorScanner {
public:
    explicit AnchorScanner(std::string_view text) : text_(text) {}

    Anchor next(std::size_t pos)
    {
        Anchor best;
        static constexpr std::pair<std::string_view, Anchor::Kind> kinds[] = {
            {kStartSpan, Anchor::Kind::Wrapped},
            {kOldNavigate, Anchor::Kind::OldNavigate},
            {kOldScript, Anchor::Kind::OldScript},
        };
        for (std::size_t k = 0; k < 3; ++k) {
            if (cached_[k] < pos || !valid_[k]) {
                const void* hit = memmem(text_.data() + pos, text_.size() - pos, kinds[k].first.data(),
                                         kinds[k].first.size());
                cached_[k] = hit ? static_cast<const char*>(hit) - text_.data() : std::string_view::npos;
                valid_[k] = true;
            }
            if (cached_[k] < best.pos)
                best = {cached_[k], kinds[k].second};
        }
        return best;
    }

private:
    std::string_view text_;
    std::size_t cached_[3] = {0, 0, 0};
    bool valid_[3] = {false, false, false};
};


ReadResult ReadCrSnippets(std::string_view text)
{
    ReadResult result;
    AnchorScanner scanner(text);
    std::size_t pos = 0;
    std::size_t lineCountedTo = 0, line = 1;
    auto lineOf = [&](std::size_t at) {
        if (at > lineCountedTo) {
            line += std::count(text.begin() + lineCountedTo, text.begin() + at, '\n');
            lineCountedTo = at;
        }
        return line;
    };

    for (;;) {
        const Anchor anchor = scanner.next(pos);
        if (anchor.pos == std::string_view::npos)
            break;
        const bool wrapped = anchor.kind == Anchor::Kind::Wrapped;

        Context ctx{text, anchor.pos, wrapped, std::nullopt};
        std::size_t skipEnd;
        if (wrapped) {
            Cursor label(text, anchor.pos + kStartSpan.size());
            ctx.label = label.upTo("\" -->");
            if (!label.ok())
                ctx.label.reset();
            // Without its end comment, the wrapped script still belongs to it.
            std::size_t close = text.find(kEndSpan, anchor.pos);
            if (close != std::string_view::npos)
                skipEnd = close + kEndSpan.size();
            else if ((close = text.find(kScriptEnd, anchor.pos)) != std::string_view::npos)
                skipEnd = close + kScriptEnd.size();
            else
                skipEnd = anchor.pos + kStartSpan.size();
        } else {
            const std::size_t close = text.find(kScriptEnd, anchor.pos);
            skipEnd = close == std::string_view::npos ? text.size() : close + kScriptEnd.size();
        }
        // The mark of the wizard stands before any text the author typed, and after the label.
        const std::size_t scriptStart =
            ctx.label ? anchor.pos + kStartSpan.size() + ctx.label->size() : anchor.pos;
        const std::size_t scriptEnd = std::min(text.find(kScriptEnd, scriptStart), text.size());
        const Reader* reader = anchor.kind == Anchor::Kind::OldNavigate
                                   ? &ReaderOf("NAVIGATEBACKFORWARD")
                                   : Identify(text.substr(scriptStart, scriptEnd - scriptStart));
        if (!reader) {
            if (wrapped)
                result.skipped.push_back({anchor.pos, skipEnd, lineOf(anchor.pos), "no wizard makes this snippet"});
            pos = wrapped ? skipEnd : anchor.pos + 1;
            continue;
        }

        // A reading that gives the snippet as it stands wins over one that needs respelling.
        bool read = false;
        const Candidates candidates = reader->read(ctx);
        for (bool respell : {false, true}) {
            for (const Candidate& candidate : candidates) {
                if (read || candidate.begin < pos || (candidate.snippetId && !IsSnippetId(*candidate.snippetId)))
                    continue;
                if (respell && candidate.extra.empty())
                    continue;
                std::vector<std::string> args = Arguments(reader->word, candidate, !wrapped);
                Outcome outcome = GenerateFromArguments(args);
                if (!outcome.ok())
                    continue;
                const std::optional<std::size_t> end =
                    MatchAt(outcome.snippet, text, candidate.begin, respell ? candidate.extra : std::vector<Spelling>());
                if (!end)
                    continue;
                result.found.push_back({std::string(reader->word), std::move(args), candidate.begin, *end,
                                        lineOf(candidate.begin), std::move(outcome.snippet)});
                pos = *end;
                read = true;
            }
        }
        if (!read) {
            result.skipped.push_back({anchor.pos, skipEnd, lineOf(anchor.pos),
                                      "a " + std::string(reader->name) + " snippet that fits none of its forms"});
            pos = std::max(skipEnd, anchor.pos + 1);
        }
    }
    return result;
}



bool Overlaps(std::size_t begin, std::size_t end, const std::vector<FoundSnippet>& found)
{
    for (const FoundSnippet& f : found)
        if (begin < f.end && f.begin < end)
            return true;
    return false;
}

} // namespace

ReadResult ReadSnippets(std::string_view text)
{
    ReadResult result = ReadCrSnippets(text);
    // Snippets that reached the page through an editor that stores its own line breaks.
    if (text.find("<script language=\"JavaScript\">\n") == std::string_view::npos &&
        text.find("<script language=\"JavaScript\">\r\n") == std::string_view::npos)
        return result;
    const CrView view = LinesAsCr(text);
    ReadResult other = ReadCrSnippets(view.text);
    for (FoundSnippet& found : other.found) {
        found.begin = view.original(found.begin);
        found.end = view.original(found.end);
        found.line = 1 + std::count(text.begin(), text.begin() + found.begin, '\n');
        if (Overlaps(found.begin, found.end, result.found))
            continue;
        const std::size_t lineBreak = text.find_first_of("\r\n", text.find("<script", found.begin));
        const std::string_view style = text.compare(lineBreak, 2, "\r\n") == 0 ? "\r\n" : "\n";
        std::string current;
        for (char c : found.current)
            current += c == CR ? std::string(style) : std::string(1, c);
        found.current = std::move(current);
        result.found.push_back(std::move(found));
    }
    std::vector<SkippedSnippet> skipped;
    for (std::vector<SkippedSnippet>* list : {&result.skipped, &other.skipped}) {
        for (SkippedSnippet& entry : *list) {
            if (list == &other.skipped) {
                entry.begin = view.original(entry.begin);
                entry.end = view.original(entry.end);
                entry.line = 1 + std::count(text.begin(), text.begin() + entry.begin, '\n');
            }
            const bool known = std::any_of(skipped.begin(), skipped.end(),
                                           [&](const SkippedSnippet& s) { return s.begin == entry.begin; });
            if (!known && !Overlaps(entry.begin, entry.end, result.found))
                skipped.push_back(entry);
        }
    }
    auto byBegin = [](const auto& a, const auto& b) { return a.begin < b.begin; };
    std::sort(result.found.begin(), result.found.end(), byBegin);
    std::sort(skipped.begin(), skipped.end(), byBegin);
    result.skipped = std::move(skipped);
    return result;
}

} // namespace caprello
