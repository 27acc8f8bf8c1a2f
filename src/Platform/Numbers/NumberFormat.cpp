/*
 * Turns numbers into text in two stages: a value becomes a Number, a string of decimal digits with
 * a scale, and a layout function then rounds and places those digits as text. The ToString
 * overloads build the Number, and FormatNumber picks a standard layout or hands the format to
 * Custom. Floating-point values arrive as two Numbers, one cut to a limited digit count and one
 * with the shortest round-trip digits; integers use the same Number for both. The layouts count on
 * Normalise having run, since they take an empty digit string with scale 0 as zero.
 */
#include "Platform/Numbers/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform::NumberFormat {

namespace {

// A decimal number as significant digits: value = 0.d1d2d3... x 10^scale.
struct Number {
  bool negative = false;
  std::string digits;  // no leading or trailing zeros; empty for zero
  // Where the decimal point sits, counted from the first digit: 123.45 is "12345" with scale 3,
  // and 0.05 is "5" with scale -1.
  int scale = 0;

  // Positions on either side of the stored digits read as '0', so the layouts can pad without
  // checking bounds.
  char DigitAt(int index) const {
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
  }
};

// Dropping a leading zero lowers the scale by one, so "0012" with scale 3 becomes "12" with scale
// 1; trailing zeros go without touching the scale. A value of only zeros also loses its sign and
// scale, which is why negative zero prints without a minus.
void Normalise(Number& n) {
  const size_t first = n.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    n = Number{};
    return;
  }
  n.digits.erase(0, first);
  n.scale -= static_cast<int>(first);
  n.digits.erase(n.digits.find_last_not_of('0') + 1);
}

// Reads "d.ddde+XX" as written by printf or to_chars.
Number FromScientific(bool negative, const char* text) {
  Number n;
  n.negative = negative;
  const char* p = text;
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p != '.') n.digits += *p;
  }
  // The added 1 moves the point from behind the first digit to in front of it: "1.2345e+02" gives
  // "12345" with scale 3.
  n.scale = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
  Normalise(n);
  return n;
}

Number FromDouble(double value, int significantDigits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", significantDigits - 1, std::fabs(value));
  return FromScientific(std::signbit(value), text);
}

// Without a precision, to_chars writes the fewest digits that read back as the same T, so a float
// has to arrive here unwidened. It adds no terminator, hence the byte held back for one.
template <typename T>
Number FromShortest(T value) {
  char text[64];
  const auto end =
      std::to_chars(text, text + sizeof text - 1, std::fabs(value), std::chars_format::scientific).ptr;
  *end = '\0';
  return FromScientific(std::signbit(value), text);
}

Number FromBigInteger(const BigInteger& value) {
  Number n;
  n.negative = value.Sign() < 0;
  n.digits = BigInteger::Abs(value).ToString();
  n.scale = static_cast<int>(n.digits.size());
  Normalise(n);
  return n;
}

// Keeps `pos` leading digits, half away from zero; a result of zero loses its sign.
void Round(Number& n, int pos) {
  if (pos >= static_cast<int>(n.digits.size())) return;
  // The cut lies before the first digit with at least one zero between, so nothing can round up:
  // 0.05 at no decimals has pos -1 and becomes zero. At pos 0 the first digit still decides, and
  // 0.5 becomes 1.
  if (pos < 0) {
    n.digits.clear();
  } else {
    const bool up = n.digits[pos] >= '5';
    n.digits.resize(pos);
    if (up) {
      int i = pos;
      while (i > 0 && n.digits[i - 1] == '9') --i;
      if (i == 0) {
        // No digit is left to take the carry, so it becomes a new leading one: 9.96 at one decimal
        // is "996" with scale 1 and pos 2, and ends as "1" with scale 2, which is 10.
        n.digits = "1";
        ++n.scale;
      } else {
        n.digits.resize(i);
        ++n.digits[i - 1];
      }
    }
  }
  Normalise(n);
}

// A comma goes in where the number of digits still to write is a multiple of three. The input must
// be bare digits, as a sign would be counted.
std::string Group(const std::string& integer) {
  std::string out;
  const int size = static_cast<int>(integer.size());
  for (int i = 0; i < size; ++i) {
    if (i > 0 && (size - i) % 3 == 0) out += ',';
    out += integer[i];
  }
  return out;
}

// Empty when the scale is zero or less, that is for values below 1; callers add their own zeros.
std::string IntegerDigits(const Number& n) {
  std::string out;
  for (int i = 0; i < n.scale; ++i) out += n.DigitAt(i);
  return out;
}

std::string Fixed(Number n, int decimals, bool grouping) {
  // Rounding comes first because a carry can raise the scale, and both parts below are read
  // relative to it.
  Round(n, n.scale + decimals);
  std::string integer = IntegerDigits(n);
  if (integer.empty()) integer = "0";
  std::string out = (n.negative ? "-" : "") + (grouping ? Group(integer) : integer);
  if (decimals > 0) {
    out += '.';
    for (int k = 0; k < decimals; ++k) out += n.DigitAt(n.scale + k);
  }
  return out;
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
  out += letter;
  out += exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  out += digits;
}

std::string Scientific(Number n, int decimals, char letter) {
  Round(n, decimals + 1);
  std::string out = n.negative ? "-" : "";
  out += n.DigitAt(0);
  if (decimals > 0) {
    out += '.';
    for (int k = 1; k <= decimals; ++k) out += n.DigitAt(k);
  }
  // The scale is one more than the exponent, as the point moves behind the first digit. Zero has
  // no leading digit and gets exponent 0.
  AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, letter, 3);
  return out;
}

// The digits as they stand (already rounded), fixed unless the exponent leaves [-5, maxDigits).
std::string General(const Number& n, int maxDigits, char letter, bool suppressScientific) {
  int position = n.scale;
  bool scientific = false;
  // The limits apply to the scale, so 0.0001 (scale -3) stays fixed while 0.00001 (scale -4)
  // becomes "1E-05".
  if (!suppressScientific && !n.digits.empty() && (position > maxDigits || position < -3)) {
    position = 1;
    scientific = true;
  }
  std::string out = n.negative ? "-" : "";
  int i = 0;
  const int count = static_cast<int>(n.digits.size());
  if (position > 0) {
    for (; position > 0; --position, ++i) out += n.DigitAt(i);
  } else {
    out += '0';
  }
  if (i < count || position < 0) {
    out += '.';
    for (; position < 0; ++position) out += '0';
    for (; i < count; ++i) out += n.digits[i];
  }
  if (scientific) AppendExponent(out, n.scale - 1, letter, 2);
  return out;
}

std::string Percent(Number n, int decimals) {
  // Multiplies by 100 by moving the point. Zero must keep scale 0, or its integer part would come
  // out as "00".
  if (!n.digits.empty()) n.scale += 2;
  return Fixed(n, decimals, true) + " %";
}

[[noreturn]] void BadFormat(std::string_view format) {
  throw FormatException("Invalid numeric format string: \"" + std::string(format) + "\"");
}

// --- Custom formats -------------------------------------------------------------------------

enum class TokenKind { Zero, Hash, Point, Comma, Percent, Literal };

struct Token {
  TokenKind kind;
  std::string text;
};

// Splits a custom format into tokens in order. A quoted run ends at the next quote of the same
// kind, with no escapes inside; an unclosed quote or a final backslash throws.
std::vector<Token> Tokenize(std::string_view format) {
  std::vector<Token> tokens;
  bool seenPoint = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    switch (c) {
      case '0':
        tokens.push_back({TokenKind::Zero, {}});
        break;
      case '#':
        tokens.push_back({TokenKind::Hash, {}});
        break;
      case ',':
        tokens.push_back({TokenKind::Comma, {}});
        break;
      case '%':
        tokens.push_back({TokenKind::Percent, {}});
        break;
      case ';':
        BadFormat(format);  // sections are not supported
      case '.':
        // Only the first point is the decimal point; .NET ignores the others.
        if (!seenPoint) tokens.push_back({TokenKind::Point, {}});
        seenPoint = true;
        break;
      case '\\':
        if (i + 1 >= format.size()) BadFormat(format);
        tokens.push_back({TokenKind::Literal, std::string(1, format[++i])});
        break;
      case '\'':
      case '"': {
        const size_t close = format.find(c, i + 1);
        if (close == std::string_view::npos) BadFormat(format);
        tokens.push_back({TokenKind::Literal, std::string(format.substr(i + 1, close - i - 1))});
        i = close;
        break;
      }
      default:
        tokens.push_back({TokenKind::Literal, std::string(1, c)});
    }
  }
  return tokens;
}

bool IsPlaceholder(const Token& t) { return t.kind == TokenKind::Zero || t.kind == TokenKind::Hash; }

// Works in two passes: the first counts placeholders to learn the digit limits, then the number is
// rounded and split, and the second pass writes the tokens with the digits filled in.
std::string Custom(Number n, std::string_view format) {
  const std::vector<Token> tokens = Tokenize(format);
  int integerPlaceholders = 0, minInteger = 0, maxDecimals = 0, minDecimals = 0, percents = 0;
  bool afterPoint = false, grouping = false, seenZero = false;
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Point) afterPoint = true;
    if (t.kind == TokenKind::Percent) ++percents;
    if (t.kind == TokenKind::Comma && !afterPoint && integerPlaceholders > 0) grouping = true;
    if (!IsPlaceholder(t)) continue;
    if (afterPoint) {
      ++maxDecimals;
      // The last '0' after the point sets the minimum, so "0.#0" shows two decimals at least and
      // "0.##" none.
      if (t.kind == TokenKind::Zero) minDecimals = maxDecimals;
    } else {
      ++integerPlaceholders;
      seenZero = seenZero || t.kind == TokenKind::Zero;
      // From the first '0' on, '#' counts as well: "0#" asks for two digits, "#0" for one.
      if (seenZero) ++minInteger;
    }
  }

  if (!n.digits.empty()) n.scale += 2 * percents;
  Round(n, n.scale + maxDecimals);
  std::string integer = IntegerDigits(n);
  // Padding comes before grouping so that added zeros are grouped too: 5 in "0,000" becomes
  // "0005", then "0,005".
  if (static_cast<int>(integer.size()) < minInteger) integer.insert(0, minInteger - integer.size(), '0');
  if (grouping) integer = Group(integer);
  std::string decimals;
  for (int k = 0; k < maxDecimals; ++k) decimals += n.DigitAt(n.scale + k);
  while (static_cast<int>(decimals.size()) > minDecimals && decimals.back() == '0') decimals.pop_back();

  // The sign is read after rounding, so a value rounded to zero has none, and it precedes leading
  // literals: -5 in "$0" gives "-$5".
  std::string out = n.negative ? "-" : "";
  bool integerWritten = false;
  size_t decimalIndex = 0;
  afterPoint = false;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case TokenKind::Literal:
        out += t.text;
        break;
      case TokenKind::Percent:
        out += '%';
        break;
      case TokenKind::Comma:
        break;
      case TokenKind::Point:
        if (!integerWritten) out += integer;  // ".00" still shows the integer part
        integerWritten = true;
        afterPoint = true;
        // No point is written when the optional decimals were all trimmed: 2 in "0.##" is "2".
        if (!decimals.empty()) out += '.';
        break;
      case TokenKind::Zero:
      case TokenKind::Hash:
        if (afterPoint) {
          if (decimalIndex < decimals.size()) out += decimals[decimalIndex];
          ++decimalIndex;
        } else if (!integerWritten) {
          // The first integer placeholder writes the whole integer part, which may be longer than
          // the placeholders; later ones add nothing.
          out += integer;
          integerWritten = true;
        }
        break;
    }
  }
  return out;
}

// --- Dispatch -------------------------------------------------------------------------------

struct Standard {
  char letter = 0;
  int precision = -1;  // -1: none given
};

// "F2" and "P00" are standard; anything else that is not a letter followed by digits is custom.
bool ParseStandard(std::string_view format, Standard& result) {
  if (format.empty()) {
    result = Standard{'G', -1};
    return true;
  }
  const char letter = format[0];
  if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
  int precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char c : format.substr(1)) {
      if (c < '0' || c > '9') return false;
      if (precision > 99) continue;  // rejected below; keep reading to tell standard from custom
      precision = precision * 10 + (c - '0');
    }
    if (precision > 99) BadFormat(format);
  }
  result = Standard{letter, precision};
  return true;
}

// Decides whether "D" is allowed, whether "R" may carry a precision, and when "G" turns to
// scientific form.
enum class Kind { Double, Float, Integer };

// `exact` gives the digits at a requested precision; `shortest` the round-trip text for "G" and "R".
std::string FormatNumber(const Number& exact, const Number& shortest, Kind kind, std::string_view format) {
  Standard standard;
  if (!ParseStandard(format, standard)) return Custom(exact, format);
  const int p = standard.precision;
  const int roundTripDigits = kind == Kind::Float ? 7 : 15;
  switch (standard.letter) {
    case 'F':
    case 'f':
      return Fixed(exact, p < 0 ? 2 : p, false);
    case 'N':
    case 'n':
      return Fixed(exact, p < 0 ? 2 : p, true);
    case 'P':
    case 'p':
      return Percent(exact, p < 0 ? 2 : p);
    case 'E':
    case 'e':
      return Scientific(exact, p < 0 ? 6 : p, standard.letter);
    case 'D':
    case 'd': {
      if (kind != Kind::Integer) BadFormat(format);
      std::string digits = IntegerDigits(exact);
      if (digits.empty()) digits = "0";
      if (static_cast<int>(digits.size()) < p) digits.insert(0, p - digits.size(), '0');
      return (exact.negative ? "-" : "") + digits;
    }
    case 'R':
    case 'r':
      if (p >= 0 && kind == Kind::Integer) BadFormat(format);
      [[fallthrough]];
    case 'G':
    case 'g': {
      const char letter = standard.letter == 'g' ? 'e' : 'E';
      if (p <= 0 || standard.letter == 'R' || standard.letter == 'r') {
        // Integers are written in full; floating point switches to scientific past its precision.
        const int maxDigits = std::max(static_cast<int>(shortest.digits.size()), roundTripDigits);
        // A double of 16 shortest digits such as 1234567890123456 raises the limit to 16 and stays
        // fixed, while 1e15 has scale 16 against a limit of 15 and gives "1E+15".
        return General(shortest, maxDigits, letter, kind == Kind::Integer);
      }
      Number rounded = exact;
      // Rounded before General chooses the form, since a carry can change it: 999.6 with "G3"
      // becomes "1" with scale 4, past the limit of 3, and prints "1E+03".
      Round(rounded, p);
      return General(rounded, p, letter, false);
    }
    default:
      BadFormat(format);
  }
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

int SignificantDigitsFor(std::string_view format) {
  Standard standard;
  // "G17" asks for more than the 15 digits the other formats start from.
  if (ParseStandard(format, standard) && (standard.letter == 'G' || standard.letter == 'g') &&
      standard.precision > 15) {
    // Seventeen significant digits are enough to identify any double, so a larger precision asks
    // for no more.
    return std::min(standard.precision, 17);
  }
  return 15;
}

}  // namespace

std::string ToString(double value, std::string_view format) {
  if (!std::isfinite(value)) {
    (void)FormatNumber(Number{}, Number{}, Kind::Double, format);  // still reject bad formats
    return NonFinite(value);
  }
  return FormatNumber(FromDouble(value, SignificantDigitsFor(format)), FromShortest(value), Kind::Double,
                      format);
}

std::string ToString(float value, std::string_view format) {
  if (!std::isfinite(value)) {
    (void)FormatNumber(Number{}, Number{}, Kind::Float, format);
    return NonFinite(value);
  }
  // Widening is exact but exposes the float's own error: 0.1f with "F10" gives "0.1000000015",
  // while "G" uses the shortest digits and gives "0.1".
  const double wide = value;
  return FormatNumber(FromDouble(wide, SignificantDigitsFor(format)), FromShortest(value), Kind::Float,
                      format);
}

// Going through BigInteger lets the magnitude of the lowest int64_t be taken without overflow.
std::string ToString(int64_t value, std::string_view format) {
  return ToString(BigInteger(static_cast<long long>(value)), format);
}

std::string ToString(const BigInteger& value, std::string_view format) {
  const Number n = FromBigInteger(value);
  return FormatNumber(n, n, Kind::Integer, format);
}

}  // namespace Velmora::Platform::NumberFormat
