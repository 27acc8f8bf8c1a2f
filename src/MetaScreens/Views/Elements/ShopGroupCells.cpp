/*
 * Fills the headings of the shop's shelves and groups from the data bound to them. Services come
 * in through injection and scene references through SetParts; Refresh reads both and skips
 * whatever is absent. A shelf heading shows at most one of two blocks, chosen by whether its asset
 * has a rotation period, and a rotating shelf also hands its remaining time to a countdown text.
 */
#include "MetaScreens/Views/Elements/ShopGroupCells.h"

#include <utility>

#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

namespace {

// A successful lock only proves the memory is still held; the object may already be marked
// destroyed, so both checks come before the call.
void SetActive(const std::weak_ptr<Platform::SceneObject>& object, bool on) {
  if (auto o = object.lock(); o && !o->IsDestroyed()) o->SetActive(on);
}

std::weak_ptr<Platform::SceneObject> Hold(Platform::SceneObject* object) {
  return object != nullptr ? object->SharedFromThis() : std::weak_ptr<Platform::SceneObject>();
}

}  // namespace

void FactoryShopPackageLayoutGroupDataListItem::SetParts(const Parts& parts) {
  pureDescription_ = Hold(parts.pureDescription);
  pureDescriptionText_.Set(parts.pureDescriptionText);
  refreshDescription_ = Hold(parts.refreshDescription);
  refreshDescriptionText_.Set(parts.refreshDescriptionText);
  refreshCountDown_.Set(parts.refreshCountDown);
  packages_.Set(parts.packages);
}

void FactoryShopPackageLayoutGroupDataListItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<ShopCellServices>());
}

// Without a text service the key itself is shown, so the heading is not blank; an empty key skips
// the lookup.
std::string FactoryShopPackageLayoutGroupDataListItem::Text(const std::string& key) const {
  if (key.empty()) return {};
  return services_ && services_->text ? services_->text(key, "Shop") : key;
}

void FactoryShopPackageLayoutGroupDataListItem::Refresh() {
  const auto& shelf = Data();
  if (!shelf || shelf->Asset == nullptr) return;
  const auto& asset = *shelf->Asset;
  // A period of zero or less means a fixed shelf. Its description block shows only if there is a
  // description, while a rotating shelf shows the refresh block in any case.
  const bool rotating = asset.RotatePeriod() > 0;
  SetActive(pureDescription_, !rotating && !asset.Desc().empty());
  SetActive(refreshDescription_, rotating);
  if (rotating) {
    if (auto* text = refreshDescriptionText_.Get()) text->SetText(Text(asset.Desc()));
    // It counts down by itself; the rotation at zero rebuilds the shelf.
    if (auto* countdown = refreshCountDown_.Get();
        countdown != nullptr && services_ && services_->rotateTimeLeft) {
      // Format and time come from one reading, so the countdown's layout always suits the value it
      // starts from.
      const auto left = services_->rotateTimeLeft(shelf->Id);
      countdown->format = CountDownFormatFor(left);
      countdown->SetTime(left);
    }
  } else if (auto* text = pureDescriptionText_.Get()) {
    text->SetText(Text(asset.Desc()));
  }
}

// The base class's references go first. A reference field added to this class must be listed here
// as well, or the visitor does not see it.
void FactoryShopPackageLayoutGroupDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  DefaultShopPackageLayoutGroupDataListItem::ForEachRef(visit);
  visit(pureDescription_, pureDescriptionText_, refreshDescription_, refreshDescriptionText_,
        refreshCountDown_, packages_);
}

void FactoryShopPackageGroupDataListItem::SetParts(const Parts& parts) {
  nameBackground_.Set(parts.nameBackground);
  nameText_.Set(parts.nameText);
  shelves_.Set(parts.shelves);
}

void FactoryShopPackageGroupDataListItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<ShopCellServices>());
}

void FactoryShopPackageGroupDataListItem::Refresh() {
  const auto& group = Data();
  // Unlike the shelf heading, a group without services keeps its present picture and text instead
  // of falling back to the key.
  if (!group || group->Asset == nullptr || !services_) return;
  const std::string& name = group->Asset->DisplayName();
  // One display name serves as both text key and picture name: a group named "Daily" asks for the
  // sprite "title_Daily" and the text "Daily".
  if (auto* background = nameBackground_.Get(); background != nullptr && services_->icon)
    background->SetSprite(services_->icon("title_" + name, "ShopCategory"));
  if (auto* text = nameText_.Get(); text != nullptr && services_->text)
    text->SetText(services_->text(name, "Shop"));
}

void FactoryShopPackageGroupDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  DefaultShopPackageGroupDataListItem::ForEachRef(visit);
  visit(nameBackground_, nameText_, shelves_);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
