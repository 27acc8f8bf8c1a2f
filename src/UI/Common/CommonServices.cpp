/*
 * Turns float colour channels into hex text, clamping each to 0..1, so 0.5 becomes 80.
 */
#include "UI/Common/CommonServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Velmora::Grillhaus::Scenes::Common::Elements {

std::string ColorToHex(float r, float g, float b, float a) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Holds the hash, eight digits and the terminating null.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return text;
}

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
