#pragma once
// .NET-style numeric format strings with the invariant culture: "." as decimal separator, "," as
// group separator, "NaN" and "Infinity".
//
// Standard formats: "F<n>" fixed, "N<n>" grouped, "P<n>" percent ("50 %"), "E<n>"/"e<n>"
// scientific ("1.23e+004"), "G<n>" general (shortest round-trip text without <n>), "R", and "D<n>"
// for integers. Custom formats: "0" and "#" placeholders, one ".", "," grouping, "%", quoted or
// escaped literals ("0.##", "#,##0.00", "0%"); one section only.
//
// Rounding is half away from zero on decimal digits. A floating-point value is first taken to 15
// significant digits, so it rounds as the decimal it was written as: 12.35 at three digits is 12.4
// although the double lies just below 12.35. Integers round on their exact digits.
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Platform::NumberFormat {

// A format that is neither a known standard format nor a valid custom one throws FormatException.
std::string ToString(double value, std::string_view format);
// Like double, except that the shortest round-trip text ("G", "R") is the float's own ("0.1").
std::string ToString(float value, std::string_view format);
std::string ToString(int64_t value, std::string_view format);
inline std::string ToString(int value, std::string_view format) { return ToString(int64_t{value}, format); }
std::string ToString(const BigInteger& value, std::string_view format);

}  // namespace Velmora::Platform::NumberFormat
