/*
 * Hands out one random id, kept in memory after the first call of Value(). That call takes the
 * stored text if it is well formed, and otherwise makes a new id and saves it.
 */
#include "Platform/Application/InstallId.h"

#include <array>
#include <cstdint>
#include <random>

#include "Platform/Core/Log.h"
#include "Platform/Settings/StoredSettings.h"

namespace Velmora::Platform {

InstallId::InstallId(std::shared_ptr<StoredSettings> settings) : settings_(std::move(settings)) {}

const std::string& InstallId::Value() {
  if (!value_.empty()) return value_;
  value_ = settings_->GetString(SettingKey);
  if (IsWellFormed(value_)) return value_;
  value_ = MakeRandomId();
  settings_->SetString(SettingKey, value_);
  try {
    settings_->Save();
  } catch (const std::exception& error) {
    // The id still serves this session; the next one makes another.
    Log::Exception(error, "The install id could not be stored");
  }
  return value_;
}

std::string InstallId::MakeRandomId() {
  static constexpr char Digits[] = "0123456789abcdef";
  std::random_device device;
  std::string id;
  id.reserve(32);
  for (int i = 0; i < 4; ++i) {
    // Each 32-bit word gives eight digits, highest four bits first, so four words fill the 32.
    const std::uint32_t word = device();
    for (int shift = 28; shift >= 0; shift -= 4) id.push_back(Digits[(word >> shift) & 0xF]);
  }
  return id;
}

// Upper-case digits fail as well, so Value() replaces a stored id that has them.
bool InstallId::IsWellFormed(const std::string& id) {
  if (id.size() != 32) return false;
  for (const char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace Velmora::Platform
