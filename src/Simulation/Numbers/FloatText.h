#pragma once
// Text of 32-bit floats as the number texts need it: rounding is half away from zero on the
// exact value of the float, with a point as decimal separator.
#include <string>

namespace Velmora::Mintwell::FloatText {

// Fixed notation with exactly `decimals` decimals ("F2").
std::string Fixed(float value, int decimals);
// General notation with at most `precision` significant digits, trailing zeros dropped,
// scientific ("1.23E+05", "1E-06") when the exponent is below -5 or at least `precision` ("G3").
std::string General(float value, int precision);

}  // namespace Velmora::Mintwell::FloatText
