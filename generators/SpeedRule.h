#pragma once
#include <cstdint>

namespace caprello {

// The timer delay in milliseconds for a scroll speed slider value from 0 (Slow) to 100
// (Fast): 99 - floor((98 v + 50) / 100), from 99 at the slow end down to 1 at the fast
// end, 50 in the middle; a step to the right never makes the scroll slower.
std::int16_t SpeedDelay(int sliderValue);

// The inverse: the slider value (0 to 100) whose speed gives this delay; when none gives
// it, the value whose delay lies closest (the lower value on a tie).
int SliderValueForDelay(int delay);

} // namespace caprello
