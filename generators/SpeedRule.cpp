/*
 * Converts between slider positions and timer delays, the inverse by trying every position from 0
 * to 100.
 */
#include "generators/SpeedRule.h"

#include <cstdlib>

namespace caprello {

std::int16_t SpeedDelay(int sliderValue)
{
    // Adding 50 before the division rounds to the nearest whole: 50 gives 4950 / 100 = 49, so a
    // delay of 50.
    return static_cast<std::int16_t>(99 - (98 * sliderValue + 50) / 100);
}

int SliderValueForDelay(int delay)
{
    int best = 0;
    for (int value = 0; value <= 100; ++value) {
        // Several positions can share a delay, and the first is returned: 25 and 26 both give 74,
        // which maps back to 25.
        const int distance = std::abs(SpeedDelay(value) - delay);
        if (distance == 0)
            return value;
        if (distance < std::abs(SpeedDelay(best) - delay))
            best = value;
    }
    return best;
}

} // namespace caprello
