// Readers of dates, times and document facts: Last Modified, Clock, Current Date, Current
// Time and Document Info.

#include "generators/Clock.h"
#include "generators/CurrentDate.h"
#include "generators/CurrentTime.h"
#include "generators/DocumentInfo.h"
#include "readers/TextCursor.h"
#include "readers/WizardReaders.h"
#include "services/Text.h"

namespace caprello::reading {

// The anchor alone identifies this snippet; no settings are read from its text.
Candidates ReadLastModified(const Context& ctx)
{
    return {Candidate{ctx.anchor}};
}

// Takes the id from the name of the function, then looks for a line that calls the function with
// the same id and reads the format from its argument. Both searches share one cursor, so the call
// must come after the function.
Candidates ReadClock(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string id = at.skipPast("function " + std::string(kClockFunction)).upTo("(clockType)");
    const std::string type = at.skipPast("\r" + std::string(kClockFunction) + id + "(").upTo(");");
    if (!at.ok())
        return {};
    Candidate c{ctx.anchor};
    c.snippetId = id;
    c.controls = {Choice("cmbFormat", type)};
    return {c};
}

namespace {

// Current Date and Current Time: a format number and a one-character separator.
Candidates ReadFormatAndSeparator(const Context& ctx, std::string_view call)
{
    Cursor at(ctx.text, ctx.anchor);
    const std::string format = at.skipPast(call).upTo(",");
    // HTML text in a string.
    const std::string separator = FromHtmlText(FromJsStringText(at.jsLiteral('"')));
    if (!at.accept(");"))
        return {};
    Candidate c{ctx.anchor};
    c.controls = {Choice("cmbFormat", format), "txtSeparator=" + separator};
    return {c};
}

} // namespace

// The leading carriage return lets the call match only at the start of a line.
Candidates ReadCurrentDate(const Context& ctx)
{
    return ReadFormatAndSeparator(ctx, "\r" + std::string(kCurrentDateCall));
}

Candidates ReadCurrentTime(const Context& ctx)
{
    return ReadFormatAndSeparator(ctx, "\r" + std::string(kCurrentTimeCall));
}

Candidates ReadDocumentInfo(const Context& ctx)
{
    Cursor at(ctx.text, ctx.anchor);
    // Five arguments are needed: a 0 or 1 for each entry of rows, in that order, then the number
    // of the layout. "1,0,1,0,2" becomes "InfoList=Last Modified,Referrer" and "optBRSep=1".
    const std::vector<std::string> flags = SplitAt(at.skipPast("\r" + std::string(kDocumentInfoCall)).upTo(");"), ",");
    if (!at.ok() || flags.size() != 5)
        return {};
    static const char* const rows[] = {"Last Modified", "Document URL", "Referrer", "Document Title"};
    std::string checked;
    for (std::size_t k = 0; k < 4; ++k) {
        if (flags[k] == "1")
            checked += (checked.empty() ? "" : ",") + std::string(rows[k]);
        else if (flags[k] != "0")
            return {};
    }
    static const char* const methods[] = {"optOrderedList", "optUnorderedList", "optBRSep", "optPSep"};
    const std::optional<int> method = WholeNumber(flags[4]);
    // Also keeps the index into methods within its four entries.
    if (!method || *method < 0 || *method > 3)
        return {};
    Candidate c{ctx.anchor};
    // The row names are joined by commas because the value of a check list is split at commas when
    // it is applied. With no flag set the value is empty, which clears all rows.
    c.controls = {"InfoList=" + checked, std::string(methods[*method]) + "=1"};
    return {c};
}

} // namespace caprello::reading
