#pragma once
// The parameters of one analytics event, in the order they were added. Senders put text in
// every value; the other kinds exist because outlets differ in what they accept.
#include <cstdint>
#include <string>
#include <variant>

#include "Platform/Util/OrderedDictionary.h"

namespace Velmora::Platform {

using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;
using AnalyticsParameters = OrderedDictionary<std::string, AnalyticsValue>;

}  // namespace Velmora::Platform
