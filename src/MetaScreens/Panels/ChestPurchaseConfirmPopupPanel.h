/*
 * Declares a view panel whose own state is one chest id and four injected services. The services
 * have to arrive through Inject or InjectFrom before SetChestId, because Refresh gives up without
 * the data and package managers and nothing redraws when they come later. The builder sets the
 * public component references, and the confirm event passes the panel itself, from which the
 * handler reads the chosen chest.
 */
#pragma once
// The confirmation before buying a chest: its picture and name, how many cards it holds, the cards
// it guarantees, its price, and a confirm button that tells the shop's controller through
// `confirmButtonClicked`. Page 6 of the shop page; a chest package's id is also its gacha bundle's.
#include <memory>
#include <string>

#include "MetaScreens/Panels/Elements/ContainsAtLeastDataListItem.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Event.h"
#include "UI/Kit/KitButton.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
// Declared only by name, here and below, because the class holds these types through pointers and
// references; the source file includes the full definitions it needs.
class DataManager;
class DefaultShopPackageManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
class ILocalizedTexts;
class PriceItem;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Platform {
class SceneObject;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::MetaScreens::Panels {

class ChestPurchaseConfirmPopupPanel : public UI::ViewPanel {
 public:
  // Empty on purpose of its use: the sender comes along with the event, and its ChestId tells
  // which chest was confirmed.
  struct ConfirmButtonClickedEventArgs {};

  // Any of the four may be null. The base class's overloads are brought back by the using line
  // below, since declaring an Inject here would otherwise hide them.
  void Inject(std::shared_ptr<Mintwell::DataManager> dataManager,
              std::shared_ptr<Mintwell::DefaultShopPackageManager> shopPackageManager,
              std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager,
              std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager);
  using UI::ViewPanel::Inject;
  void InjectFrom(Velmora::Platform::DiContainer& container) override;

  void SetChestId(const std::string& id);
  const std::string& ChestId() const { return chestId; }
  void Refresh() override;

  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> headerImage;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> chestImage;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> headerText;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> cardNumText;
  // Switched on only for ids containing "Epic" or "Legendary".
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::RectTransform> cardChanceTransform;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> cardChanceDescriptionText;
  // These two show the first two pools that the chance line has not taken; further pools count
  // only towards the total.
  Velmora::Platform::Gui::ComponentRef<Panels::Elements::ContainsAtLeastDataListItem> containCard01;
  Velmora::Platform::Gui::ComponentRef<Panels::Elements::ContainsAtLeastDataListItem> containCard02;
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> chestPriceItem;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> confirmButton;
  // Writing to this field directly does not redraw; SetChestId does both.
  std::string chestId;
  // Each word is both searched for in the chest id, case-sensitively, and added to "title_" to
  // name the header picture, so changing one needs a picture of the matching name.
  std::string commonString = "Common";
  std::string rareString = "Rare";
  std::string epicString = "Epic";
  std::string legendaryString = "Legendary";

  Velmora::Platform::NotCopied<
      Velmora::Platform::Event<ChestPurchaseConfirmPopupPanel&, const ConfirmButtonClickedEventArgs&>>
      confirmButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  std::string Localized(const std::string& key, const std::string& table, const std::string& argument) const;

  // Null until injected; shared, so the panel keeps its services alive as long as it exists.
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::DefaultShopPackageManager> shopPackageManager_;
  std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager_;
  std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager_;
};

ChestPurchaseConfirmPopupPanel& BuildChestPurchaseConfirmPopupPanel(Velmora::Platform::SceneObject& parent,
                                                                    Velmora::Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
