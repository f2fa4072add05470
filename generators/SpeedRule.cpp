#include "generators/SpeedRule.h"

namespace caprello {

std::int16_t SpeedDelay(int sliderValue)
{
    return static_cast<std::int16_t>(99 - (98 * sliderValue + 50) / 100);
}

} // namespace caprello
