#pragma once
// The outfits page's view: the outfits of one machine kind in cells (the first cell leads to the
// shop's chests), the chosen one in detail with its level, card progress and effects, the kind
// tabs, the way to the chests with their badge, the explanations and the lock over the page
// until the player has come far enough.
#include <memory>
#include <string>
#include <vector>

#include "FactoryScene/Camera/InGameView.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/Kit.h"
#include "UI/Kit/KitButton.h"
#include "UI/Lists/ToggleDataList.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Platform {
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
class Outfit;
}  // namespace Velmora::Mintwell

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
}

namespace Velmora::Grillhaus::MetaScreens::Views {

// What an outfit shows at the cards the player holds.
struct OutfitStanding {
  int32_t level = 0;
  int32_t cards = 0;      // into the level
  int32_t nextCards = 0;  // the next level needs
  // The first ability's multiplier at that level, and the last one's.
  float multiplier = 1;
  float additionalMultiplier = 1;
};
OutfitStanding StandingOf(const Mintwell::Outfit& outfit, int32_t cards);
// "1.5": at most two decimals.
std::string MultiplierText(float multiplier);
// The currencies an outfit's additional effect names: cash1 to cash3 above rarity 3, its map's
// stage currency at rarity 3, none below.
std::vector<std::string> AdditionalCurrencies(const Mintwell::Outfit& outfit);
// Rebuilds the icons under `parent`: one object per currency, named after it.
void ShowCurrencyIcons(Velmora::Platform::SceneObject& parent, const std::vector<std::string>& currencies,
                       const Scenes::Common::Elements::IIconProvider* icons);

// One outfit's cell; the empty datum is the cell that leads to the shop's chests.
class OutfitItem : public UI::ToggleDataListItem<std::string>, public UI::IContainerInjectable {
 public:
  struct Services {
    std::shared_ptr<Mintwell::DataManager> dataManager;
    std::shared_ptr<Velmora::DeepLink::DeepLinkManager> deepLinkManager;
    std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager;
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
  };
  void InjectServices(Services services) { services_ = std::move(services); }
  void InjectFrom(Velmora::Platform::DiContainer& container) override;

  struct Parts {
    UI::Kit::KitButton* shopButton = nullptr;
    Velmora::Platform::Gui::Image* backgroundImage = nullptr;
    Velmora::Platform::Gui::Image* outfitImage = nullptr;
    Velmora::Platform::Gui::Text* multiplierText = nullptr;
    Velmora::Platform::SceneObject* levelTransform = nullptr;
    Velmora::Platform::Gui::Text* levelText = nullptr;
    UI::Kit::ProgressBar* experienceSlider = nullptr;
    Velmora::Platform::Gui::Image* tickImage = nullptr;
    Velmora::Platform::SceneObject* currencyIconsTransform = nullptr;
    Velmora::Platform::Gui::Image* frameImage = nullptr;
  };
  void SetParts(const Parts& parts);
  // One colour per rarity, the first for a rarity beyond them.
  std::vector<Velmora::Platform::Gui::Color> frameColors;

  void Refresh() override;
  // The shop cell first; owned before the others; then the higher rarity, the higher (level,
  // cards, next cards), the name.
  int CompareTo(const UI::DataListItem<std::string>& other) const override;

 protected:
  void Start() override;
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  const Mintwell::Outfit* Design() const;
  bool Owned(int32_t& cards, bool& active) const;

  Services services_;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> shopButton_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> background_, outfitImage_, tick_,
      frame_;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> multiplier_, level_;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::ProgressBar> experience_;
  Velmora::Platform::SceneObject* levelTransform_ = nullptr;
  Velmora::Platform::SceneObject* currencyIcons_ = nullptr;
};

class OutfitItemList : public UI::ToggleDataList<OutfitItem, std::string> {};

class OutfitView : public InGameView {
 public:
  using InGameView::Inject;
  using UI::View::Inject;

  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> CloseButton, InfoButton;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> TitleText;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> OutfitImage, LevelImage;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> LevelText;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::ProgressBar> ExperienceSlider;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> TickImage;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> ActivateButton;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> FrameImage;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> NameText, RarityText;
  std::vector<Velmora::Platform::Gui::Color> RarityColors;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> DescriptionText, EffectText;
  Velmora::Platform::SceneObject* AdditionalEffectTransform = nullptr;
  Velmora::Platform::SceneObject* CurrencyIconsTransform = nullptr;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> AdditionalEffectText;
  Velmora::Platform::Gui::ComponentRef<Views::OutfitItemList> OutfitItemList;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> ShopButton, ElevatorToggle, MineToggle,
      WarehouseToggle, ChestButton;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> ChestBadgeText;
  Velmora::Platform::Gui::ComponentRef<UI::ViewPanel> OutfitInfoPanel;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> LockCloseButton;
  Velmora::Platform::SceneObject* LockTransform = nullptr;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> LockText;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

OutfitView& BuildOutfitView(Velmora::Platform::Scene& scene, Velmora::Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Views
