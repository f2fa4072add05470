#include "wizards/BrowseTargets.h"

#include <iterator>

namespace caprello {

namespace {

// In target order: {"form", "box", "list"} for each Browse Web field of the catalogue.
constexpr BrowseTarget kTargets[] = {
#include "BrowseTargets.inc"
};

} // namespace

const std::int16_t kBrowseTargetCount = static_cast<std::int16_t>(std::size(kTargets));

const BrowseTarget* FindBrowseTarget(std::int16_t target)
{
    if (target < 0 || target >= kBrowseTargetCount)
        return nullptr;
    return &kTargets[target];
}

} // namespace caprello
