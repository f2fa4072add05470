/*
 * Supplies the constant script text that the colour fade generators place between the script head
 * and their own function.
 */
#include "generators/ColourFunctions.h"

#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// In the script, toHex splits a channel into sixteens and ones, cuts each to two characters and
// parses that. 200 gives 12.5, cut to "12", and hex[13] is "C"; the 8 left over gives "C8". 150
// gives 9.375, cut to "9.", which parses as 9, so the result is "96". Parts below 1 become 0
// first, since a tiny fraction could print as "5e-8" and be read as 5.
std::string ColourFunctionBlock()
{
    // Line 6 of MakeHexArray has no semicolon after "return this", and toHex's second line
    // holds two statements with no blank between them: both are emitted as they stand.
    static constexpr std::string_view lines[] = {
        R"(function MakeHexArray())",
        R"({)",
        R"(this.length = 16;)",
        R"(for (var i = 1; i <= 10; i++) this[i] = i-1;)",
        R"(this[11]="A"; this[12]="B"; this[13]="C"; this[14]="D"; this[15]="E"; this[16]="F";)",
        R"(return this)",
        R"(})",
        R"(hex = new MakeHexArray;)",
        R"(function toHex(decimalColor))",
        R"({)",
        R"(var sixteens = decimalColor / 16;)",
        R"(if (sixteens < 1) sixteens = 0;var sNum = sixteens + "";)",
        R"(sNum = sNum.substring(0,2);)",
        R"(sixteens = parseInt(sNum,10);)",
        R"(var leftHex = hex[sixteens+1];)",
        R"(var ones = decimalColor - sixteens*16;)",
        R"(if (ones < 1) ones = 0;)",
        R"(sNum = ones + "";)",
        R"(sNum = sNum.substring(0,2);)",
        R"(ones = parseInt(sNum,10);)",
        R"(var rightHex = hex[ones+1];)",
        R"(var outputHex = leftHex + "" + rightHex;)",
        R"(return outputHex;)",
        R"(})",
        R"(function nextColor(i,incMethod,textLength,brightness))",
        R"({)",
        R"(stepping = brightness/textLength;)",
        R"(if (incMethod == 0) return 255;)",
        R"(if (incMethod == 1) return 0;)",
        R"(if (incMethod == 2) return (stepping*i);)",
        R"(if (incMethod == 3) return (255-stepping*i);)",
        R"(if (incMethod == 4) return (255*Math.sin(i/(textLength/3.14)));)",
        R"(if (incMethod == 5) return (255*Math.abs( Math.cos(i/(textLength/3.14))));)",
        R"(if (incMethod == 6) return (255*Math.abs( Math.sin(i/(textLength/6.28))));)",
        R"(if (incMethod == 7) return (255*Math.abs( Math.cos(i/(textLength/6.28))));)",
        R"(})",
    };
    std::string block;
    // The CR also follows the last line, so a caller can append its own first line directly.
    for (std::string_view line : lines) {
        block += line;
        block += CR;
    }
    return block;
}

} // namespace caprello
