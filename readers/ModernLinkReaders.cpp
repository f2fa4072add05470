// The modern form's readers of the navigation snippets.

#include "readers/ModernReading.h"

namespace caprello::reading {

Candidates ReadModernJavaScriptRedirect(const ModernElement& /*root*/)
{
    return {};
}

Candidates ReadModernNavigateBackForward(const ModernElement& /*root*/)
{
    return {};
}

Candidates ReadModernPopUpWindow(const ModernElement& /*root*/)
{
    return {};
}

Candidates ReadModernJumpList(const ModernElement& /*root*/)
{
    return {};
}

} // namespace caprello::reading
