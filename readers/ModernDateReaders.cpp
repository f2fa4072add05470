// The modern form's readers of the date, time and document snippets.

#include "readers/ModernReading.h"

namespace caprello::reading {

Candidates ReadModernLastModified(const ModernElement& /*root*/)
{
    return {};
}

Candidates ReadModernClock(const ModernElement& root)
{
    const std::optional<std::string> hours = root.attribute("data-hours");
    if (hours != "12" && hours != "24")
        return {};
    Candidate c{root.begin};
    c.snippetId = root.id();
    c.controls = {Choice("cmbFormat", *hours == "24" ? "1" : "0")};
    return {c};
}

Candidates ReadModernCurrentDate(const ModernElement& /*root*/)
{
    return {};
}

Candidates ReadModernCurrentTime(const ModernElement& /*root*/)
{
    return {};
}

Candidates ReadModernDocumentInfo(const ModernElement& /*root*/)
{
    return {};
}

} // namespace caprello::reading
