#pragma once
// Every stage look and every manager figure setting, loaded at start from the design data, and
// which stage look is on screen (set by the in-game driver before the line views are made).
#include <memory>
#include <string>

#include "Platform/DI/Lifecycle.h"

namespace Velmora::Platform {
class AssetStore;
}

namespace Velmora::Grillhaus {

class CharacterVisualSettingDataAsset;
class StageVisualSettings;
class StageVisualSettingsDataAsset;

class VisualSettingsManager : public Velmora::Platform::IInitializable,
                              public Velmora::Platform::IDisposable {
 public:
  static constexpr const char* PATH = "VisualSettings";
  static constexpr const char* StagesPath = "VisualSettings/Stages/StageVisualSettingsDataAsset";
  static constexpr const char* CharactersPath = "VisualSettings/Managers/CharacterVisualSettingDataAsset";

  explicit VisualSettingsManager(std::shared_ptr<Velmora::Platform::AssetStore> store);
  ~VisualSettingsManager() override;

  // Throws when a file is missing or two looks share a name.
  void Initialize() override;
  void Dispose() override;

  const std::string& CurrentVisualSettingsId() const { return currentVisualSettingsId_; }
  void SetCurrentVisualSettingsId(std::string id) { currentVisualSettingsId_ = std::move(id); }
  // Throws KeyNotFoundException when the current id names no look.
  const std::shared_ptr<StageVisualSettings>& CurrentStageSettings() const;

  const std::shared_ptr<StageVisualSettingsDataAsset>& Stages() const { return stages_; }
  const std::shared_ptr<CharacterVisualSettingDataAsset>& Characters() const { return characters_; }

 private:
  std::shared_ptr<Velmora::Platform::AssetStore> store_;
  std::shared_ptr<StageVisualSettingsDataAsset> stages_;
  std::shared_ptr<CharacterVisualSettingDataAsset> characters_;
  std::string currentVisualSettingsId_;
};

// Lets the store read the look files (done by the manager; tools and tests may call it).
void RegisterVisualSettingsKinds(Velmora::Platform::AssetStore& store);

}  // namespace Velmora::Grillhaus
