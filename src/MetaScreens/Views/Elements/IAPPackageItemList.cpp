/*
 * Fills one row of a package's contents, choosing the picture and the text by the type of the
 * item's asset. The services come in through Inject, directly or from a container, and Refresh
 * then reads the row's data and writes to the parts that are set. A missing service does not stop
 * the row: pictures come out null and texts fall back to their keys. Each asset type has its own
 * rule for which folder and which text table to use.
 */
#include "MetaScreens/Views/Elements/IAPPackageItemList.h"

#include <string>
#include <utility>

#include "App/Icons/IconManager.h"
#include "App/Localization/ILocalizationManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

void IAPPackageItemListItem::Inject(std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager,
                                    std::shared_ptr<Localization::ILocalizationManager> localizationManager,
                                    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories) {
  iconManager_ = std::move(iconManager);
  localizationManager_ = std::move(localizationManager);
  nodeFactories_ = std::move(nodeFactories);
}

void IAPPackageItemListItem::InjectFrom(Velmora::Platform::DiContainer& container) {
  Inject(container.TryResolve<Scenes::Common::Elements::IIconProvider>(),
         container.TryResolve<Localization::ILocalizationManager>(),
         container.TryResolve<Mintwell::NodeFactoryCollection>());
}

int IAPPackageItemListItem::CompareTo(
    const UI::DataListItem<Mintwell::DefaultShopPackageItem>& /*other*/) const {
  // Throwing makes an attempt to sort the rows fail at once instead of giving an arbitrary order.
  throw Velmora::Platform::NotImplementedException("A package's contents have no order");
}

void IAPPackageItemListItem::Refresh() {
  const auto& asset = Data().Asset();
  // The quantity does not depend on the asset, so it is written even when the row has none and the
  // picture and text stay as they were.
  if (auto* quantity = itemQuantity.Get()) quantity->SetText(std::to_string(Data().Quantity()) + "X");
  if (!asset) return;
  const auto icon = [this](const std::string& name, const char* folder) {
    return iconManager_ ? iconManager_->GetResources(name, folder) : nullptr;
  };
  const auto text = [this](const std::string& key, const char* table) {
    return localizationManager_ ? localizationManager_->Get(key, table) : key;
  };
  const std::string& type = asset->Type();
  const std::string& ref = asset->RefId();
  std::shared_ptr<const Velmora::Platform::Sprite> image;
  std::string description;
  if (type == "Gacha") {
    // Leaving here keeps the picture and description from before; the quantity has already been
    // updated.
    if (ref.find("Chest") == std::string::npos) return;
    image = icon(ref, "Shop");
    description = text(asset->Id(), "Shop");
  } else if (type == "Boost") {
    // A boost with a key of its own takes its picture from "Cashes"; an empty key means the ref
    // names a picture in "Boost".
    const std::string key = IconManager::GetBoostKey(ref);
    image = key.empty() ? icon(ref, "Boost") : icon(key, "Cashes");
    // This must come before the plain currency case, which would otherwise catch these items too.
    description = text(ref, "BoostDescription");
  } else if (type == "Currency" && ref.find("super") != std::string::npos) {
    image = icon(asset->Id(), "Shop");
    if (!image) image = icon(ref, "Cashes");
    try {
      description =
          Velmora::Platform::FormatComposite(text(asset->Desc(), "Shop"), {asset->Value().ToString()});
    } catch (const Velmora::Platform::FormatException&) {
      // A text whose placeholders cannot be filled is shown unformatted instead of breaking the
      // row.
      description = text(asset->Desc(), "Shop");
    }
  } else if (type == "Currency") {
    image = icon(ref, "Cashes");
    // The "Currency" table wins when it has the key; without it, or without a localization
    // manager, the "Shop" lookup is used.
    description = localizationManager_ && localizationManager_->Exists(asset->Desc(), "Currency")
                      ? text(asset->Desc(), "Currency")
                      : text(asset->Desc(), "Shop");
  } else if (type == "InstantCash" || type == "InstantCashItem") {
    // The picture follows the currency of the active factory's stage, so the same package can look
    // different from one factory to another. With no factory or stage the image stays null.
    const auto factory = nodeFactories_ ? nodeFactories_->ActiveFactory() : nullptr;
    if (factory && factory->Stage()) image = icon(factory->Stage()->Currency(), "Cashes");
    description = text(asset->Desc(), "Shop");
  } else if (type == "Chest") {
    image = icon(ref, "Shop");
    description = text(ref, "Shop");
  }
  // A type matched by no case above arrives here with a null image and an empty description.
  if (auto* picture = itemImage.Get()) UI::Kit::ShowPicture(*picture, image);
  if (auto* line = itemDescriptionText.Get()) line->SetText(description);
}

void IAPPackageItemListItem::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  UI::DataListItem<Mintwell::DefaultShopPackageItem>::ForEachRef(visit);
  visit(itemImage, itemDescriptionText, itemQuantity);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
