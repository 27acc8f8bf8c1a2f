/*
 * Declares a list cell keyed by a string and the list type that holds such cells. A cell gets its
 * services either from a container through InjectFrom or directly through Inject, and its child
 * widgets through SetParts. Refresh and CompareTo are the overrides by which the base list code
 * can redraw and order cells. The services are held as pointers to const, so a cell reads economy
 * and save data but does not change it through them.
 */
#pragma once
// The cells of the inventory's two item lists: an owned boost or instant-cash item with its
// duration and count, or the link to the shop that leads each list. Links sort first, then
// instant cash by duration and boosts by multiplier.
#include <memory>
#include <string>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/ButtonDataList.h"

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InventoryItemDataListItem : public UI::ButtonDataListItem<std::string>,
                                  public UI::IContainerInjectable {
 public:
  // The link ids are plain char pointers. Compare them through std::string, because == between two
  // such pointers compares addresses and not text.
  static constexpr const char* ShopBoostId = "shop_boost";
  static constexpr const char* ShopInstantId = "shop_instant";
  // No field of this class stores the kind, so callers ask ItemKind instead of caching a value
  // that could go stale.
  enum class Kind { ShopLink, Boost, InstantCash };

  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const Common::Elements::IIconProvider> iconManager,
              std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
              std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager,
              std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetParts(Platform::Gui::Text* itemDescription, Platform::Gui::Image* itemBackground,
                Platform::Gui::Image* itemIcon, Platform::Gui::Image* buttonImage,
                Platform::Gui::Text* buttonDescription, Platform::Gui::Text* remainAmount);

  // Template settings.
  std::shared_ptr<const Platform::Sprite> buttonType01;
  // The sprites are null until the template is set up. They are shared pointers, so copying one
  // into another cell shares the image instead of duplicating it.
  std::shared_ptr<const Platform::Sprite> buttonType02;
  std::shared_ptr<const Platform::Sprite> itemBackgroundSprite;
  std::shared_ptr<const Platform::Sprite> shopItemBackgroundSprite;
  std::shared_ptr<const Platform::Sprite> instantCashBackgroundSprite;

  Kind ItemKind() const;
  void Refresh() override;
  // The other cell arrives as the base item type, so what this class adds to it is reachable only
  // after a cast.
  int CompareTo(const UI::DataListItem<std::string>& other) const override;

  // "∞" for a duration of 0 or less, else at most two components.
  static std::string DurationText(int64_t milliseconds);

 protected:
  // A new ComponentRef member must be visited here as well, or code that walks the references will
  // miss it.
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const Common::Elements::IIconProvider> iconManager_;
  std::shared_ptr<const Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager_;
  std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> itemDescription_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> itemBackground_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> itemIcon_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> buttonImage_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> buttonDescription_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> remainAmount_;
};

class InventoryItemDataList : public UI::ButtonDataList<InventoryItemDataListItem, std::string> {};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
