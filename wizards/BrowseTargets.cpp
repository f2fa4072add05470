/*
 * Turns a target number into the names of the dialog, URL box and hyperlink type list that belong
 * to it, by a bounds-checked lookup in a static table, so the pointer returned stays valid and is
 * not the caller's to free.
 */
#include "wizards/BrowseTargets.h"

namespace caprello {

const BrowseTarget* FindBrowseTarget(std::int16_t target)
{
    // The row's position is the target number, so rows can't be reordered: BrowserRedirectDialog
    // passes 3 to 7 and then 12 for the Internet Explorer 5 row.
    static constexpr BrowseTarget kTargets[kBrowseTargetCount] = {
        {"frmDetectJScript", "txtURL", "cmbProtocol"},
        {"frmFloatingWindow", "txtURL", "cmbProtocol"},
        {"frmFloatingWindow", "txtImageURL", "cmbProtocolImage"},
        {"frmDetectBrowser", "txtURLN2", "cmbProtocolN2"},
        {"frmDetectBrowser", "txtURLN3", "cmbProtocolN3"},
        {"frmDetectBrowser", "txtURLN4", "cmbProtocolN4"},
        {"frmDetectBrowser", "txtURLI3", "cmbProtocolI3"},
        {"frmDetectBrowser", "txtURLI4", "cmbProtocolI4"},
        {"frmGoBackForward", "txtImageURLBack", "cmbProtocolBack"},
        {"frmGoBackForward", "txtImageURLForward", "cmbProtocolForward"},
        {"frmJumpListAdd", "txtURL", "cmbProtocol"},
        {"frmJumpList", "txtImageURL", "cmbProtocolImage"},
        {"frmDetectBrowser", "txtURLI5", "cmbProtocolI5"},
    };
    if (target < 0 || target >= kBrowseTargetCount)
        return nullptr;
    return &kTargets[target];
}

} // namespace caprello
