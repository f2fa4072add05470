#pragma once
// The URL fields of the dialogs that a page chosen in Browse Web can be written into, from the
// catalogue's Browse Web fields (wizards/catalog.tsv).

#include <cstdint>

namespace caprello {

// Each field by name; its value is the browse target the explorer's page list is opened for.
enum class BrowseField : std::int16_t {
// <Name><Field> = target, for each Browse Web field of the catalogue
#include "BrowseFields.inc"
};

// Where a target's page goes: the dialog, its URL box and its hyperlink type list.
struct BrowseTarget {
    const char* form;
    const char* box;
    const char* list;
};

// The number of Browse Web targets: the URL fields a chosen page can be written into.
extern const std::int16_t kBrowseTargetCount;

// The target's fields, or null outside 0 to kBrowseTargetCount - 1.
const BrowseTarget* FindBrowseTarget(std::int16_t target);

} // namespace caprello
