#pragma once
// A manager's portrait: the face on a background and border in the colours of its rarity, the
// icon of the line kind it works, and for a super manager its rarity, level and progress to the
// next level; a super manager the player does not own yet is shown glowing, without a level.
// The datum is a manager inventory id, or the design id of a super manager not owned.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/DataList.h"
#include "UI/Lists/DataListItem.h"

namespace Velmora::Platform {
class Sprite;
}

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
class ManagerAsset;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

class ManagerIconDataListItem : public UI::DataListItem<std::string>, public UI::IContainerInjectable {
 public:
  static constexpr const char* IconFolder = "Managers/Icons";
  static constexpr const char* NodeTypeFolder = "NodeTypes";
  // The face shown when a look is not found.
  static constexpr const char* DefaultIcon = "m_t0_s";

  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const Common::Elements::IIconProvider> iconManager,
              std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
              std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager);
  void InjectFrom(Platform::DiContainer& container) override;

  struct Parts {
    Platform::Gui::Image* iconBackground = nullptr;
    Platform::Gui::Image* managerIcon = nullptr;
    Platform::Gui::Image* typeIcon = nullptr;
    Platform::Gui::Text* rarityText = nullptr;
    Platform::Gui::Image* borderImage = nullptr;
    // Scaled along x as the bar of the level's progress.
    Platform::Gui::Image* expBarFill = nullptr;
    Platform::Gui::Text* managerLevelText = nullptr;
    Platform::Gui::Image* backgroundEffect = nullptr;
    Platform::Gui::Image* borderEffect = nullptr;
    Platform::Gui::Image* iconEffect = nullptr;
  };
  void SetParts(const Parts& parts);

  // Template settings, indexed by rarity (0 ordinary, 1 to 4 super); the first stands in for a
  // rarity past the end.
  std::vector<Platform::Gui::Color> backgroundColors;
  std::vector<Platform::Gui::Color> borderColors;

  void Refresh() override;
  // Portraits are never sorted.
  int CompareTo(const UI::DataListItem<std::string>& other) const override;

  // The face of a look "<setting>/<name>": the look's icon by its last part, else the default.
  std::shared_ptr<const Platform::Sprite> IconOfVisual(const std::string& visualId) const;
  bool EffectsOn() const { return effectsOn_; }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void ShowEmpty();
  void ShowLevelParts(bool shown);
  void SwitchEffects(bool on);
  void ShowRarity(int32_t rarity);
  std::string Text(const std::string& key) const;

  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const Common::Elements::IIconProvider> iconManager_;
  std::shared_ptr<const Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> iconBackground_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> managerIcon_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> typeIcon_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> rarityText_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> borderImage_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> expBarFill_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> managerLevelText_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> backgroundEffect_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> borderEffect_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> iconEffect_;
  bool effectsOn_ = false;
};

// A grid of portraits that the screens fill as they need.
class ManagerIconDataList : public UI::DataList<ManagerIconDataListItem, std::string> {};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
