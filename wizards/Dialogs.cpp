#include "wizards/Dialogs.h"

namespace caprello {

std::unique_ptr<QWidget> MakeWizardDialog(Session& /*session*/, std::string_view /*word*/)
{
    // Each wizard's dialog joins here when it lands, by its command word.
    return nullptr;
}

} // namespace caprello
