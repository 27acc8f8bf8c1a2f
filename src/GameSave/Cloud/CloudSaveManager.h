#pragma once
// The player's saved games on the account's saved-games service: sign-in, listing, reading and
// writing one by file name, with a cache of the metadata seen. Log lines begin with "[CloudSave] ".
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Cloud/SavedGamesClient.h"
#include "Platform/DI/Lifecycle.h"

namespace Velmora::GameSave {

class CloudSaveManager : public Platform::IInitializable {
 public:
  struct CloudSaveInfo {
    std::string deviceName;  // the service reports none
    std::string description;
    std::string name;
    double modificationDate = 0;  // seconds since 1970-01-01
  };

  enum class CloudSaveErrors {
    NONE = 0,
    NOT_ON_DEVICE = 1,
    AUTHENTICATION_FAILED = 2,
    FETCH_FAILED = 3,
    LOAD_FAILED = 4,
    CONFLICT_RESOLUTION_FAILED = 5
  };
  static const char* ToString(CloudSaveErrors error);

  using ReadyCallback = std::function<void(CloudSaveErrors, std::optional<std::string>)>;
  using FetchCallback = std::function<void(std::optional<std::vector<CloudSaveInfo>>, CloudSaveErrors,
                                           std::optional<std::string>)>;
  using LoadCallback = std::function<void(std::optional<std::vector<uint8_t>>)>;
  using WriteCallback = std::function<void(std::optional<CloudSaveInfo>)>;

  explicit CloudSaveManager(std::shared_ptr<Platform::ISavedGamesClient> client);

  // No sign-in happens here.
  void Initialize() override {}
  void Init(ReadyCallback readyCallback);
  bool IsLoggedIn() const;
  void SignOut();
  void FetchSaves(FetchCallback fetchCallback);
  // Needs a sign-in and a fetch that saw the save first.
  void LoadSave(const CloudSaveInfo& save, LoadCallback loadCallback);
  void WriteSave(const std::string& fileName, const std::vector<uint8_t>& data, WriteCallback writeCallback);
  void WriteSave(const std::string& fileName, const std::string& text, WriteCallback writeCallback);

  bool IsReady() const { return isReady_; }
  bool HasError() const { return hasError_; }

  static CloudSaveInfo InfoOf(const Platform::SavedGameMetadata& metadata);

 private:
  void Commit(const Platform::SavedGameMetadata& opened, const std::vector<uint8_t>& data,
              const WriteCallback& writeCallback);

  std::shared_ptr<Platform::ISavedGamesClient> client_;
  bool isReady_ = false;
  bool hasError_ = false;
  std::map<std::string, Platform::SavedGameMetadata> androidReadySaves_;
};

}  // namespace Velmora::GameSave
