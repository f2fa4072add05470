// The modern form's readers of the text effects.

#include "readers/ModernReading.h"

namespace caprello::reading {

Candidates ReadModernColorFade(const ModernElement& /*root*/)
{
    return {};
}

Candidates ReadModernAdvancedColorFade(const ModernElement& /*root*/)
{
    return {};
}

Candidates ReadModernWavyText(const ModernElement& /*root*/)
{
    return {};
}

Candidates ReadModernTextScroll(const ModernElement& /*root*/)
{
    return {};
}

} // namespace caprello::reading
