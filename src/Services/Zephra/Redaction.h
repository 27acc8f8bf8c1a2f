#pragma once
#include <string>

namespace Velmora::Zephra {

// The text with the values of its "pw" and "token" JSON keys hidden, also in broken JSON.
std::string RedactSecrets(const std::string& text);

}  // namespace Velmora::Zephra
