#pragma once
// The game clock's "GameTime" store on the keyed encrypted save store.
#include <memory>
#include <string>

#include "GameSave/Store/GameSaveRef.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "Simulation/Clock/IGameTimeStore.h"

namespace Velmora::GameSave {

class GameTimeSaveStore final : public Velmora::Mintwell::IGameTimeStore {
 public:
  explicit GameTimeSaveStore(std::shared_ptr<GameSaveRef> gameSaveRef);

  void Reload() override;
  bool ContainsKey(const std::string& key) override;
  int64_t ReadInt64(const std::string& key) override;
  void WriteInt64(const std::string& key, int64_t value) override;
  void Commit() override;

 private:
  std::shared_ptr<GameSaveRef> gameSaveRef_;
};

class GameTimeSaveStoreFactory final : public Velmora::Mintwell::IGameTimeStoreFactory {
 public:
  explicit GameTimeSaveStoreFactory(std::shared_ptr<const GameSaveRefFactory> gameSaveRefFactory);

  // A store of the player-save format named `name` (".savegame" in the save folder).
  std::shared_ptr<Velmora::Mintwell::IGameTimeStore> Create(const std::string& name) override;

 private:
  std::shared_ptr<const GameSaveRefFactory> gameSaveRefFactory_;
};

}  // namespace Velmora::GameSave
