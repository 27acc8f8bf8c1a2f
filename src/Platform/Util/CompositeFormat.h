#pragma once
// Composite formatting of texts: "{0}", "{1}" ... replaced by the arguments, "{{" and "}}" are
// braces. A placeholder may pad a whole-number argument with zeros: "{0:D2}" or "{0:00}".
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform {

// FormatException for an unmatched brace, a placeholder that is no number, or an index past the
// arguments.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace Velmora::Platform
