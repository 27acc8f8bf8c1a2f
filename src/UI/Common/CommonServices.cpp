#include "UI/Common/CommonServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Velmora::Grillhaus::Scenes::Common::Elements {

std::string FormatText(const std::string& format, const std::string& arg0, const std::string& arg1) {
  std::string out;
  out.reserve(format.size() + arg0.size() + arg1.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
        (format[i + 1] == '0' || format[i + 1] == '1')) {
      out += format[i + 1] == '0' ? arg0 : arg1;
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

std::string ColorToHex(float r, float g, float b, float a) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return text;
}

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
