#pragma once
// The small keyed store the game clock keeps for itself, of the player-save format. The save
// library supplies it; the clock only needs whole numbers under two keys.
#include <cstdint>
#include <memory>
#include <string>

namespace Velmora::Mintwell {

class IGameTimeStore {
 public:
  virtual ~IGameTimeStore() = default;
  // Reads the store's file; a missing file leaves the store as it is.
  virtual void Reload() = 0;
  virtual bool ContainsKey(const std::string& key) = 0;
  // KeyNotFoundException for an absent key, InvalidCastException when the entry is no number.
  virtual int64_t ReadInt64(const std::string& key) = 0;
  // Kept in memory until Commit.
  virtual void WriteInt64(const std::string& key, int64_t value) = 0;
  virtual void Commit() = 0;
};

class IGameTimeStoreFactory {
 public:
  virtual ~IGameTimeStoreFactory() = default;
  virtual std::shared_ptr<IGameTimeStore> Create(const std::string& name) = 0;
};

}  // namespace Velmora::Mintwell
