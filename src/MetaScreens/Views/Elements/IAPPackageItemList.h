/*
 * Declares a row that draws one package item and the list type that repeats it. A row needs its
 * services injected and its part references set before Refresh can show everything, but it
 * tolerates gaps in both. The list adds no behaviour to its base.
 */
#pragma once
// What a package holds, one row per item: the item's picture, its text and its quantity ("3X").
#include <memory>

#include "Economy/Data/ShopAssets.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/DataList.h"
#include "UI/Lists/DataListItem.h"

namespace Velmora::Mintwell {
// Forward declarations are enough here because the row holds its services through shared pointers;
// the source file includes the full types it calls.
class DataManager;
class NodeFactoryCollection;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
}

namespace Velmora::Localization {
class ILocalizationManager;
}

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

class IAPPackageItemListItem : public UI::DataListItem<Mintwell::DefaultShopPackageItem>,
                               public UI::IContainerInjectable {
 public:
  void Inject(std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager,
              std::shared_ptr<Localization::ILocalizationManager> localizationManager,
              std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories);
  // Services the container cannot resolve are left null, which Refresh allows for.
  void InjectFrom(Velmora::Platform::DiContainer& container) override;
  void Refresh() override;
  // A package's contents are never sorted.
  int CompareTo(const UI::DataListItem<Mintwell::DefaultShopPackageItem>& other) const override;

  // Each of these may be unset; Refresh skips a part it cannot get.
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> itemImage;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> itemDescriptionText;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> itemQuantity;

 protected:
  // A new component reference must be added to this visit as well, or the visitor will not see it.
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  // Ownership is shared, so the services live at least as long as the row that uses them.
  std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager_;
  std::shared_ptr<Localization::ILocalizationManager> localizationManager_;
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories_;
};

class IAPPackageItemList : public UI::DataList<IAPPackageItemListItem, Mintwell::DefaultShopPackageItem> {};

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
