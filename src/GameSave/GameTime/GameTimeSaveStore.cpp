/*
 * Passes the game clock's 64-bit reads and writes straight to a shared GameSaveRef, and makes such
 * stores by name through a GameSaveRefFactory. The store keeps no values of its own, so what a
 * read returns and when a write lasts depend on the ref underneath.
 */
#include "GameSave/GameTime/GameTimeSaveStore.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::GameSave {

GameTimeSaveStore::GameTimeSaveStore(std::shared_ptr<GameSaveRef> gameSaveRef)
    : gameSaveRef_(std::move(gameSaveRef)) {
  // Tests the member because the parameter has already been moved from; the methods below
  // dereference it without a check.
  if (!this->gameSaveRef_) throw Velmora::Platform::ArgumentException("GameTimeSaveStore needs a store");
}

void GameTimeSaveStore::Reload() { gameSaveRef_->Reload(); }

bool GameTimeSaveStore::ContainsKey(const std::string& key) { return gameSaveRef_->ContainsKey(key); }

int64_t GameTimeSaveStore::ReadInt64(const std::string& key) { return gameSaveRef_->Read<int64_t>(key); }

void GameTimeSaveStore::WriteInt64(const std::string& key, int64_t value) { gameSaveRef_->Write(key, value); }

void GameTimeSaveStore::Commit() { gameSaveRef_->Commit(); }

GameTimeSaveStoreFactory::GameTimeSaveStoreFactory(
    std::shared_ptr<const GameSaveRefFactory> gameSaveRefFactory)
    : gameSaveRefFactory_(std::move(gameSaveRefFactory)) {
  if (!this->gameSaveRefFactory_)
    throw Velmora::Platform::ArgumentException("GameTimeSaveStoreFactory needs a factory");
}

std::shared_ptr<Velmora::Mintwell::IGameTimeStore> GameTimeSaveStoreFactory::Create(const std::string& name) {
  return std::make_shared<GameTimeSaveStore>(gameSaveRefFactory_->Create(name));
}

}  // namespace Velmora::GameSave
