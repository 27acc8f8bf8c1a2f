#pragma once
// A keyed store of saved values. Each value is converted to bytes when it is written; only
// Commit writes the file, and every operation of a store that has not loaded its file yet
// loads it first. One thread at a time.
#include <cstdint>
#include <memory>
#include <optional>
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
  // Write in two steps, so that only the reading of a live value runs on its thread: Capture
  // converts a value (not null) with the converter Write would choose; Put stores it under the key.
  virtual CapturedValue Capture(const SaveValue& value) = 0;
  virtual void Put(const std::string& key, CapturedValue captured) = 0;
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

// Writes captured now and put into a store later, in order: a value, or a deletion.
class StagedWrites {
 public:
  // Captures the value through the store's converters; a null value stages a deletion.
  void Write(GameSaveRef& store, const std::string& key, const SaveValue& value);
  template <class T>
  requires(!std::is_same_v<std::remove_cvref_t<T>, SaveValue>) void Write(GameSaveRef& store,
                                                                          const std::string& key,
                                                                          const T& value) {
    Write(store, key, SaveValue::From(value));
  }
  void Delete(const std::string& key);
  // Puts every staged write into the store, in the order staged.
  void ApplyTo(GameSaveRef& store) &&;

 private:
  struct Entry {
    std::string key;
    std::optional<CapturedValue> value;  // none: the key is deleted
  };
  std::vector<Entry> entries_;
};

}  // namespace Velmora::GameSave
