#pragma once
// The details of one super manager, owned or not: its statue, rarity, line kind, level and
// fragments towards the next, promotion stars, its skill at its level and its passive skills.
// A manager the player does not own is shown locked, with its first-level skill.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Kit/Kit.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Platform {
class TweenRunner;
}

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
class ManagerAsset;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus {
class IconManager;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::MetaScreens::Panels {

class PassiveSkillDataList;

class SuperManagerInfoPanel : public UI::ViewPanel {
 public:
  using Texts = Scenes::Common::Elements::ILocalizedTexts;

  void InjectFrom(Platform::DiContainer& container) override;
  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
              std::shared_ptr<const Texts> localizationManager,
              std::shared_ptr<const IconManager> iconManager);

  const std::string& ManagerId() const { return managerId_; }
  // Stores the id and refreshes.
  void SetManagerId(const std::string& id);
  void Refresh() override;

  // Scene parts.
  Platform::Gui::ComponentRef<Platform::Gui::Image> statueImage;
  Platform::Gui::ComponentRef<Platform::Gui::Image> statueBaseImage;
  Platform::Gui::ComponentRef<Platform::Gui::Image> lockImage;
  Platform::Gui::ComponentRef<Platform::Gui::Image> lockDecoImage;
  Platform::Gui::ComponentRef<Platform::Gui::Text> rarityText;
  Platform::Gui::ComponentRef<Platform::Gui::Image> nodeTypeImage;
  Platform::Gui::ComponentRef<Platform::Gui::Text> nodeTypeText;
  Platform::Gui::ComponentRef<Platform::Gui::Text> levelText;
  Platform::Gui::ComponentRef<UI::Kit::ProgressBar> expSlider;
  Platform::Gui::ComponentRef<Platform::Gui::Text> expText;
  Platform::Gui::ComponentRef<Platform::Gui::Text> promotionAvailableText;
  // A star is on while it shows in full.
  std::vector<Platform::Gui::ComponentRef<Platform::Gui::Image>> starToggles;
  Platform::Gui::ComponentRef<Platform::Gui::Image> skillIconImage;
  Platform::Gui::ComponentRef<Platform::Gui::Text> skillDescriptionText;
  Platform::Gui::ComponentRef<Platform::Gui::Text> skillMultiplierText;
  Platform::Gui::ComponentRef<Panels::PassiveSkillDataList> passiveSkillDataList;
  Platform::Gui::ComponentRef<Platform::Gui::Text> descriptionText;

  // What the panel shows now, as its parts read.
  bool IsLocked() const;
  float ExpValue() const { return expValue_; }
  float ExpMaximum() const { return expMaximum_; }
  int StarsOn() const;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::string Text(const std::string& key, const std::string& table) const;
  void ShowMainSkill(const Mintwell::ManagerAsset& manager, int32_t level);
  void ShowPassiveSkills(const Mintwell::ManagerAsset& manager, int32_t level);
  void SetStar(size_t index, bool on);

  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<const Texts> localizationManager_;
  std::shared_ptr<const IconManager> iconManager_;
  std::string managerId_;
  float expValue_ = 0;
  float expMaximum_ = 0;
};

// The panel over the whole of `parent`, hidden, with its passive skill rows' template under
// `templates`.
SuperManagerInfoPanel& BuildSuperManagerInfoPanel(Platform::SceneObject& parent,
                                                  Platform::SceneObject& templates,
                                                  Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
