#pragma once
// A keyed store of saved values. Each value is converted to bytes when it is written; only
// Commit writes the file, and every operation of a store that has not loaded its file yet
// loads it first. One thread at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameSave/Store/GameSaveConverter.h"

namespace Velmora::GameSave {

class GameSaveRef {
 public:
  virtual ~GameSaveRef() = default;

  // In priority order; callers add to the list itself.
  virtual std::vector<std::shared_ptr<GameSaveConverter>>& converters() = 0;
  virtual bool ContainsKey(const std::string& key) = 0;
  // The value typed by the entry's stored type; KeyNotFoundException for an absent key.
  virtual SaveValue Read(const std::string& key) = 0;
  // The typed read: InvalidCastException unless the stored type is `requested` or derives from it;
  // scalars are converted into the requested scalar type.
  virtual SaveValue ReadAs(const std::string& key, const SaveType& requested) = 0;
  // A null value deletes the key.
  virtual void Write(const std::string& key, const SaveValue& value) = 0;
  virtual void Delete(const std::string& key) = 0;
  virtual void Commit() = 0;
  virtual void Reload() = 0;
  virtual std::vector<uint8_t> ExportBytes() = 0;
  virtual void ImportBytes(const std::vector<uint8_t>& bytes) = 0;

  template <class T>
  T Read(const std::string& key) {
    const SaveValue value = ReadAs(key, TypeOf<T>());
    if (value.IsNull()) {
      if constexpr (std::is_default_constructible_v<T> &&
                    (detail::IsSharedPtr<T>::value || detail::IsOptional<T>::value)) {
        return T{};
      } else {
        throw Platform::InvalidCastException("The entry '" + key + "' is null and cannot be read as '" +
                                             TypeOf<T>().Name() + "'");
      }
    }
    return value.As<T>();
  }

  template <class T>
  requires(!std::is_same_v<std::remove_cvref_t<T>, SaveValue>) void Write(const std::string& key,
                                                                          const T& value) {
    Write(key, SaveValue::From(value));
  }
};

}  // namespace Velmora::GameSave
