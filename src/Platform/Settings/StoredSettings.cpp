/*
 * Keeps settings in a map of typed values and mirrors them to a JSON file. Load fills the map
 * once, at construction; the setters and DeleteKey change only the map and raise dirty_, and Save
 * writes the whole map and lowers it. The destructor runs Save as the last chance for pending
 * changes. With an empty file_ nothing touches the disk.
 */
#include "Platform/Settings/StoredSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Platform {
namespace {

// Reads errno, so it has to run before any other call that may change it.
std::string SystemError() { return std::strerror(errno); }

// Writes, flushes to the disk and closes, so the rename below never exposes a partial file.
void WriteFileDurably(const std::filesystem::path& path, const std::string& text) {
  // O_TRUNC discards whatever an interrupted save left under this name.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw IOException("Cannot write " + path.string() + ": " + SystemError());
  size_t written = 0;
  // write may take only part of the text, so each round goes on after the bytes already accepted.
  // EINTR means a signal came before any byte was taken, and the call is simply repeated.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before close, which may overwrite errno.
      const std::string error = SystemError();
      ::close(fd);
      throw IOException("Cannot write " + path.string() + ": " + error);
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const std::string error = SystemError();
    ::close(fd);
    throw IOException("Cannot write " + path.string() + ": " + error);
  }
  // close can still report a write error; throwing here keeps Save from replacing the good file.
  if (::close(fd) != 0) throw IOException("Cannot write " + path.string() + ": " + SystemError());
}

}  // namespace

// Gives nothing for bools, nulls, arrays, objects and numbers out of range. The spelling in the
// file decides the kind: 1.0 loads as a float and 1 as an integer, so GetFloat on a hand-written 1
// returns its default.
std::optional<StoredSettings::Value> StoredSettings::ReadValue(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 1e39 fits a double but not a float, and converting it would be undefined.
    if (std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(number);
  }
  // is_number_integer is true for unsigned numbers as well, so this test comes first. 3000000000
  // is dropped here instead of turning negative.
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(number);
  }
  if (value.is_number_integer()) {
    const int64_t number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return static_cast<int32_t>(number);
  }
  return std::nullopt;
}

StoredSettings::StoredSettings() = default;

StoredSettings::StoredSettings(std::filesystem::path folder) : file_(std::move(folder) / FileName) { Load(); }

StoredSettings::~StoredSettings() {
  if (!dirty_ || file_.empty()) return;
  // An exception leaving a destructor would end the program, so a failed save goes no further than
  // the log.
  try {
    Save();
  } catch (const std::exception& error) {
    Log::Exception(error, "Saving stored settings");
  }
}

template <class T>
std::optional<T> StoredSettings::Get(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // get_if gives null when the key holds another kind; nothing is converted between float and
  // integer.
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return std::nullopt;
}

float StoredSettings::GetFloat(const std::string& key, float defaultValue) const {
  return Get<float>(key).value_or(defaultValue);
}

int32_t StoredSettings::GetInt(const std::string& key, int32_t defaultValue) const {
  return Get<int32_t>(key).value_or(defaultValue);
}

std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get<std::string>(key).value_or(defaultValue);
}

void StoredSettings::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value))
    throw ArgumentException("Stored setting \"" + key + "\" cannot hold a value that is not finite");
  values_[key] = value;
  dirty_ = true;
}

void StoredSettings::SetInt(const std::string& key, int32_t value) {
  values_[key] = value;
  dirty_ = true;
}

void StoredSettings::SetString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
  dirty_ = true;
}

bool StoredSettings::HasKey(const std::string& key) const { return values_.contains(key); }

void StoredSettings::DeleteKey(const std::string& key) {
  // Deleting an absent key leaves dirty_ alone, which spares a needless write.
  if (values_.erase(key) > 0) dirty_ = true;
}

void StoredSettings::Save() {
  if (file_.empty() || !dirty_) return;
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values_)
    std::visit([&, &key = key](const auto& v) { document[key] = v; }, value);

  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  if (error) throw IOException("Cannot create " + file_.parent_path().string() + ": " + error.message());
  // The temporary file sits in the same folder because a rename replaces its target atomically
  // only within one file system.
  auto temporary = file_;
  temporary += ".tmp";
  try {
    WriteFileDurably(temporary, document.dump(2) + "\n");
  } catch (...) {
    std::filesystem::remove(temporary, error);
    throw;
  }
  std::filesystem::rename(temporary, file_, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw IOException("Cannot replace " + file_.string() + ": " + error.message());
  }
  // Lowered only after the rename, so after a failure the next Save or the destructor tries again.
  dirty_ = false;
}

void StoredSettings::Load() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(file_, error)) {
    Log::Warning("Cannot read stored settings " + file_.string() + "; starting with none");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error&) {
  }
  // A failed parse leaves document null, so broken syntax and a wrong top-level type take the same
  // path.
  if (!document.is_object()) {
    // Keep the broken file for inspection instead of overwriting it at the next Save.
    auto aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, error);
    Log::Warning("Stored settings " + file_.string() + " are not a JSON object; moved to " + aside.string());
    return;
  }
  for (const auto& [key, value] : document.items()) {
    if (auto read = ReadValue(value)) {
      // Writes the map directly, not through the setters, so loading does not raise dirty_.
      values_[key] = std::move(*read);
    } else {
      Log::Warning("Stored setting \"" + key + "\" in " + file_.string() +
                   " is not a float, 32-bit integer or text; skipped");
    }
  }
}

}  // namespace Velmora::Platform
