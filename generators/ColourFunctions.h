#pragma once
#include <string>

namespace caprello {

// The JavaScript colour functions both colour fades carry word for word: the 1-based
// table `hex` with its constructor `MakeHexArray`, `toHex` (a channel value of 0 to 255,
// possibly fractional, as two hexadecimal digits) and `nextColor` (a channel value by
// method number along the text). Each line is followed by a CR.
std::string ColourFunctionBlock();

} // namespace caprello
