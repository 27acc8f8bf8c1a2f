#pragma once
// The saved-games service kept in memory, for the game on this machine and for tests: results come
// back at once on the calling thread, and a test can script failures of each operation.
#include <map>
#include <memory>

#include "Platform/Cloud/SavedGamesClient.h"

namespace Velmora::Platform {

class IUtcClock;

enum class SavedGamesOperation { Authenticate, Fetch, Open, Read, Commit };

class InMemorySavedGamesClient final : public ISavedGamesClient {
 public:
  static constexpr int FailureStatus = -2;

  explicit InMemorySavedGamesClient(std::shared_ptr<IUtcClock> clock);

  void Authenticate(std::function<void(int status)> done) override;
  bool IsAuthenticated() const override { return authenticated_; }
  void SignOut() override { authenticated_ = false; }
  void FetchAllSavedGames(
      std::function<void(int status, std::vector<SavedGameMetadata> saves)> done) override;
  void OpenWithAutomaticConflictResolution(const std::string& filename,
                                           std::function<void(int status, SavedGameMetadata)> done) override;
  void ReadBinaryData(const SavedGameMetadata& opened,
                      std::function<void(int status, std::vector<uint8_t> data)> done) override;
  void CommitUpdate(const SavedGameMetadata& opened, const std::string& description,
                    const std::vector<uint8_t>& data,
                    std::function<void(int status, SavedGameMetadata)> done) override;

  // The next `times` calls of the operation fail.
  void FailNext(SavedGamesOperation operation, int times = 1);
  int Calls(SavedGamesOperation operation) const;
  // What the service holds under the name, as another device would have written it.
  void Put(const std::string& filename, std::vector<uint8_t> data);
  std::optional<std::vector<uint8_t>> Data(const std::string& filename) const;
  std::optional<SavedGameMetadata> Metadata(const std::string& filename) const;

 private:
  // Counts the call; true when it is scripted to fail.
  bool Fails(SavedGamesOperation operation);

  struct Saved {
    SavedGameMetadata metadata;
    std::vector<uint8_t> data;
  };
  std::shared_ptr<IUtcClock> clock_;
  bool authenticated_ = false;
  std::map<std::string, Saved> saves_;
  std::map<SavedGamesOperation, int> failures_;
  std::map<SavedGamesOperation, int> calls_;
};

}  // namespace Velmora::Platform
