#include "GameSave/GameTime/GameTimeSaveStore.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::GameSave {

GameTimeSaveStore::GameTimeSaveStore(std::shared_ptr<GameSaveRef> gameSaveRef)
    : gameSaveRef(std::move(gameSaveRef)) {
  if (!this->gameSaveRef) throw Velmora::Platform::ArgumentException("GameTimeSaveStore needs a store");
}

void GameTimeSaveStore::Reload() { gameSaveRef->Reload(); }

bool GameTimeSaveStore::ContainsKey(const std::string& key) { return gameSaveRef->ContainsKey(key); }

int64_t GameTimeSaveStore::ReadInt64(const std::string& key) { return gameSaveRef->Read<int64_t>(key); }

void GameTimeSaveStore::WriteInt64(const std::string& key, int64_t value) { gameSaveRef->Write(key, value); }

void GameTimeSaveStore::Commit() { gameSaveRef->Commit(); }

GameTimeSaveStoreFactory::GameTimeSaveStoreFactory(
    std::shared_ptr<const GameSaveRefFactory> gameSaveRefFactory)
    : gameSaveRefFactory(std::move(gameSaveRefFactory)) {
  if (!this->gameSaveRefFactory)
    throw Velmora::Platform::ArgumentException("GameTimeSaveStoreFactory needs a factory");
}

std::shared_ptr<Velmora::Mintwell::IGameTimeStore> GameTimeSaveStoreFactory::Create(const std::string& name) {
  return std::make_shared<GameTimeSaveStore>(gameSaveRefFactory->Create(name));
}

}  // namespace Velmora::GameSave
