#pragma once
// The ad boost offer: a rewarded video for an income multiplier over a time. It says what the
// video boosts (the stage, its map or every map, as the video's reward applies it) and shows, each
// frame while it is visible, the time the running boost has left and what one more video would
// make of it, both against the longest boost time.
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "UI/Kit/Kit.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class AdBoostController;
class DataManager;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameAdsBoostPanel : public UI::ViewPanel {
 public:
  struct AdsButtonClickEventArgs {
    std::string boostPower;
  };
  struct Parts {
    Platform::Gui::Text* multiplierText = nullptr;
    Platform::Gui::Text* adsBoostDescription = nullptr;
    UI::Kit::ProgressBar* nextLevelProgressBar = nullptr;
    UI::Kit::ProgressBar* curProgressBar = nullptr;
    Platform::Gui::Text* remainTimeText = nullptr;
    Platform::Gui::Button* adsBoostButton = nullptr;
  };

  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<const Mintwell::AdBoostController> adBoostController,
              std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const Common::Elements::ILocalizedTexts> texts,
              std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetParts(const Parts& parts);

  const std::string& StageId() const { return stageId_; }
  // Stores the stage and writes the description; the bars and the time follow every frame.
  void SetStageId(const std::string& stageId);
  void Refresh() override;
  // The bars and the time left, as each frame shows them.
  void UpdateTime();

  // The description last written.
  const std::string& Description() const { return description_; }

  Platform::NotCopied<Platform::Event<InGameAdsBoostPanel&, const AdsButtonClickEventArgs&>> adsButtonClicked;
  std::string boostTypeString;

 protected:
  void Start() override;
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::string Text(const std::string& key, const std::string& table) const;

  std::shared_ptr<const Mintwell::AdBoostController> adBoostController_;
  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const Common::Elements::ILocalizedTexts> texts_;
  std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> multiplierText_, adsBoostDescription_, remainTimeText_;
  Platform::Gui::ComponentRef<UI::Kit::ProgressBar> nextLevelProgressBar_, curProgressBar_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> adsBoostButton_;
  std::string stageId_;
  std::string description_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
