#pragma once
#include <cstdint>

namespace caprello {

// The timer delay in milliseconds for a scroll speed slider value from 0 to 100:
// 0 to 49 give v + 50, exactly 50 gives 50, 51 to 100 give v - 50. The rule is not
// monotonic: both ends give 50, 49 the slowest scroll (99) and 51 the fastest (1).
std::int16_t SpeedDelay(int sliderValue);

} // namespace caprello
