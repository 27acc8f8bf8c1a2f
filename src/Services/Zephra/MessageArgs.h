#pragma once
// Reading the arguments of one native message: each reader throws a clear error naming the
// message, which ends the handling of that message alone.
#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::Zephra {

// `where` names the message ("auth://onAuthenticationFailed") in errors.
const std::string& Arg(const std::vector<std::string>& args, std::size_t index, const std::string& where);
// A decimal integer: an optional sign and digits, nothing else; FormatException or
// OverflowException otherwise.
int32_t ParseInt32(const std::string& text, const std::string& where);
int64_t ParseInt64(const std::string& text, const std::string& where);
std::string Join(const std::vector<std::string>& args, char separator = '|');
// The parts between the separators; an empty text is one empty part.
std::vector<std::string> Split(const std::string& text, char separator);
// The log line of a message for a service that takes none.
void RefuseMessage(const std::string& service, const std::string& method);

}  // namespace Velmora::Zephra
