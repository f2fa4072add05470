#pragma once
// A reading position in a page's text, and the escapings a snippet's strings use.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caprello::reading {

inline bool StartsWithAt(std::string_view text, std::size_t at, std::string_view piece)
{
    return at <= text.size() && text.substr(at, piece.size()) == piece;
}

// A reading position in the text with the searches the readers need.
class Cursor {
public:
    Cursor(std::string_view text, std::size_t pos) : text_(text), pos_(pos) {}

    std::size_t pos() const { return pos_; }
    bool ok() const { return ok_; }

    // Moves past the next occurrence of piece.
    Cursor& skipPast(std::string_view piece)
    {
        if (ok_) {
            const std::size_t at = text_.find(piece, pos_);
            if (at == std::string_view::npos)
                ok_ = false;
            else
                pos_ = at + piece.size();
        }
        return *this;
    }
    // Moves past piece when it stands right here.
    bool accept(std::string_view piece)
    {
        if (!ok_ || !StartsWithAt(text_, pos_, piece))
            return false;
        pos_ += piece.size();
        return true;
    }
    // The content of a JavaScript string literal that begins here with quote, as written
    // (its escapes kept); moves past the closing quote, the first one without a \ before it.
    std::string jsLiteral(char quote)
    {
        if (!ok_ || pos_ >= text_.size() || text_[pos_] != quote) {
            ok_ = false;
            return {};
        }
        for (std::size_t at = pos_ + 1; at < text_.size(); ++at) {
            if (text_[at] == '\\') {
                ++at;
            } else if (text_[at] == quote) {
                std::string found(text_.substr(pos_ + 1, at - pos_ - 1));
                pos_ = at + 1;
                return found;
            }
        }
        ok_ = false;
        return {};
    }
    // The text up to the next occurrence of piece; moves past piece.
    std::string upTo(std::string_view piece)
    {
        if (!ok_)
            return {};
        const std::size_t at = text_.find(piece, pos_);
        if (at == std::string_view::npos) {
            ok_ = false;
            return {};
        }
        std::string found(text_.substr(pos_, at - pos_));
        pos_ = at + piece.size();
        return found;
    }

private:
    std::string_view text_;
    std::size_t pos_;
    bool ok_ = true;
};

// Undoes quote-only escaping: every \" is a ".
std::string UnescapeQuotes(std::string_view text, char quote = '"');

// Escapes every " as \".
std::string EscapeQuotes(std::string text);

// Undoes ScriptString; nothing when the string is not in that form.
std::optional<std::string> UnescapeScriptText(std::string_view text);

// The texts a script string may hold, most likely first: the label's (which keeps the
// typed line breaks), today's escaping undone, then quote-only escaping undone.
std::vector<std::string> TextReadings(std::string_view literal, const std::optional<std::string>& label);

std::vector<std::string> SplitAt(std::string_view text, std::string_view separator);

} // namespace caprello::reading
