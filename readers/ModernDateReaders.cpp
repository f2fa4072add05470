// The modern form's readers of the date, time and document snippets.

#include "modern/CurrentDate.h"
#include "modern/DocumentInfo.h"
#include "readers/ModernReading.h"

namespace caprello::reading {

namespace {

// The 12- or 24-hour choice of the Clock and the Current Time; none for another value.
std::optional<std::string> HoursChoice(const ModernElement& root)
{
    const std::optional<std::string> hours = root.attribute("data-hours");
    // An optional without a value compares unequal to both texts, so a missing data-hours is
    // refused here too, and the dereference below is reached only with a value.
    if (hours != "12" && hours != "24")
        return std::nullopt;
    return Choice("cmbFormat", *hours == "24" ? "1" : "0");
}

} // namespace

// There are no settings to read back, so the candidate carries only its position and id and no
// controls.
Candidates ReadModernLastModified(const ModernElement& root)
{
    Candidate c{root.begin};
    c.snippetId = root.id();
    return {c};
}

Candidates ReadModernClock(const ModernElement& root)
{
    const std::optional<std::string> format = HoursChoice(root);
    if (!format)
        return {};
    Candidate c{root.begin};
    c.snippetId = root.id();
    c.controls = {*format};
    return {c};
}

Candidates ReadModernCurrentDate(const ModernElement& root)
{
    const std::optional<std::string> format = root.attribute("data-format");
    // The index of the matching format is the value of cmbFormat, so the order of
    // kCurrentDateFormats matters. Without data-format the loop body never runs and the result is
    // empty.
    for (std::size_t number = 0; format && number < kCurrentDateFormats.size(); ++number) {
        if (*format != kCurrentDateFormats[number])
            continue;
        Candidate c{root.begin};
        c.snippetId = root.id();
        c.controls = {Choice("cmbFormat", std::to_string(number))};
        // Only formats that use a separator need data-separator; for the others the attribute is
        // not even looked at.
        if (CurrentDateUsesSeparator(std::to_string(number))) {
            const std::optional<std::string> separator = root.attribute("data-separator");
            if (!separator)
                return {};
            c.controls.push_back("txtSeparator=" + *separator);
        }
        return {c};
    }
    return {};
}

Candidates ReadModernCurrentTime(const ModernElement& root)
{
    const std::optional<std::string> format = HoursChoice(root);
    const std::optional<std::string> separator = root.attribute("data-separator");
    // Unlike the date, the time needs its separator with either choice of hours.
    if (!format || !separator)
        return {};
    Candidate c{root.begin};
    c.snippetId = root.id();
    c.controls = {*format, "txtSeparator=" + *separator};
    return {c};
}

Candidates ReadModernDocumentInfo(const ModernElement& root)
{
    // Parallel to kDocumentInfoElements: the index of the root's tag there picks the control here,
    // so both lists must keep the same order.
    static const char* const methods[] = {"optOrderedList", "optUnorderedList", "optBRSep", "optPSep"};
    std::optional<std::size_t> method;
    for (std::size_t m = 0; m < kDocumentInfoElements.size(); ++m)
        if (root.tag == kDocumentInfoElements[m])
            method = m;
    const std::optional<std::string> facts = root.attribute("data-facts");
    if (!method || !facts)
        return {};
    // The facts' names between single blanks, in the order of the list.
    std::string rows;
    // Where the next name must start. With the facts "x y" and a list holding x then y, x moves it
    // to 2 and y to 3, the end.
    std::size_t at = 0;
    for (const DocumentInfoFact& fact : kDocumentInfoFacts) {
        if (facts->compare(at, fact.name.size(), fact.name) != 0)
            continue;
        const std::size_t end = at + fact.name.size();
        // A name that matches only the beginning of a longer word is not that fact.
        if (end != facts->size() && (*facts)[end] != ' ')
            continue;
        rows += (rows.empty() ? "" : ",") + std::string(fact.row);
        at = end == facts->size() ? end : end + 1;
    }
    // An unknown, repeated or out-of-order name is never stepped over, so the position stays short
    // of the end and the whole element is refused.
    if (rows.empty() || at != facts->size())
        return {};
    Candidate c{root.begin};
    c.snippetId = root.id();
    c.controls = {"InfoList=" + rows, std::string(methods[*method]) + "=1"};
    return {c};
}

} // namespace caprello::reading
