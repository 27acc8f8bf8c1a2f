/*
 * Forwards text shifting to StringExtensions, so both classes give the same result.
 */
#include "Platform/Util/ClassExtensions.h"

#include "Platform/Util/StringExtensions.h"

namespace Velmora::Platform {

std::string ClassExtensions::Shift(std::string_view s, int count) {
  return StringExtensions::Shift(s, count);
}

}  // namespace Velmora::Platform
