#pragma once
// A saved-games service of the player's account: sign-in, listing, opening, reading and committing
// saved games by file name. Results arrive on the main thread through the callbacks, with a request
// status; 0 is success, anything else a failure.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/DateTime.h"

namespace Velmora::Platform {

struct SavedGameMetadata {
  std::string filename;
  std::string description;
  DateTime lastModifiedTimestamp;
  bool isOpen = false;
};

constexpr int SavedGameStatusSuccess = 0;

class ISavedGamesClient {
 public:
  virtual ~ISavedGamesClient() = default;

  // May prompt the player; every call starts a new sign-in.
  virtual void Authenticate(std::function<void(int status)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void SignOut() = 0;
  virtual void FetchAllSavedGames(
      std::function<void(int status, std::vector<SavedGameMetadata> saves)> done) = 0;
  // Opens (making when missing) the saved game; of conflicting versions the most recently saved wins.
  virtual void OpenWithAutomaticConflictResolution(
      const std::string& filename, std::function<void(int status, SavedGameMetadata)> done) = 0;
  virtual void ReadBinaryData(const SavedGameMetadata& opened,
                              std::function<void(int status, std::vector<uint8_t> data)> done) = 0;
  // Replaces the data and the description of an opened saved game; the new metadata is closed.
  virtual void CommitUpdate(const SavedGameMetadata& opened, const std::string& description,
                            const std::vector<uint8_t>& data,
                            std::function<void(int status, SavedGameMetadata)> done) = 0;
};

}  // namespace Velmora::Platform
