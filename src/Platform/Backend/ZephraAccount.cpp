/*
 * Turns each kind of identity into compact JSON through two helpers: one writes type and id only,
 * the other adds a named value or null.
 */
#include "Platform/Backend/ZephraAccount.h"

#include <nlohmann/json.hpp>

namespace Velmora::Platform {
namespace {

nlohmann::ordered_json TextOrNull(const std::optional<std::string>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// The ordered JSON type keeps the keys as listed, as in {"idType":"uid","id":"player"}.
std::string Identity(const char* idType, const std::string& id) {
  return nlohmann::ordered_json{{"idType", idType}, {"id", id}}.dump();
}

std::string IdentityWith(const char* idType, const std::string& id, const char* key,
                         const std::optional<std::string>& value) {
  return nlohmann::ordered_json{{"idType", idType}, {"id", id}, {key, TextOrNull(value)}}.dump();
}

}  // namespace

std::string MasterIdentity::ToJson() const { return Identity("uid", Id()); }

// Without a password this gives {"idType":"pw","id":"ann","pw":null}; the key is still written.
std::string UserPwIdentity::ToJson() const { return IdentityWith("pw", Id(), "pw", Token()); }

std::string CustomIdentity::ToJson() const { return Identity("custom", Id()); }

std::string FacebookIdentity::ToJson() const { return IdentityWith("fb", Id(), "token", Token()); }

}  // namespace Velmora::Platform
