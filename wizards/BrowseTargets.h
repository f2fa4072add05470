#pragma once
// The URL fields of the dialogs that a page chosen in Browse Web can be written into.

#include <cstdint>

namespace caprello {

// The number of Browse Web targets: the URL fields a chosen page can be written into.
inline constexpr std::int16_t kBrowseTargetCount = 13;

// Where a target's page goes: the dialog, its URL box and its hyperlink type list.
struct BrowseTarget {
    const char* form;
    const char* box;
    const char* list;
};
// The target's fields, or null outside 0 to 12.
const BrowseTarget* FindBrowseTarget(std::int16_t target);

} // namespace caprello
