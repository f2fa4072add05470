#include "generators/SpeedRule.h"

namespace caprello {

std::int16_t SpeedDelay(int sliderValue)
{
    if (sliderValue < 50)
        return static_cast<std::int16_t>(sliderValue + 50);
    if (sliderValue == 50)
        return 50;
    return static_cast<std::int16_t>(sliderValue - 50);
}

} // namespace caprello
