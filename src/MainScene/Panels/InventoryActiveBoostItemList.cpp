/*
 * Draws one tag of the boost strip from its pair of multiplier and remaining milliseconds, and
 * orders the tags. Refresh and CompareTo use the same rule: a boost runs while its remaining time
 * is above 0. The injected services and the parts may each be absent; Refresh then skips that
 * piece or falls back to plain text.
 */
#include "MainScene/Panels/InventoryActiveBoostItemList.h"

#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Clock/DateTimeUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

void InventoryActiveBoostItem::Inject(
    std::shared_ptr<const Common::Elements::IIconProvider> iconManager,
    std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager) {
  iconManager_ = std::move(iconManager);
  localizationManager_ = std::move(localizationManager);
}

void InventoryActiveBoostItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<Common::Elements::IIconProvider>(),
         container.TryResolve<Common::Elements::ILocalizedTexts>());
}

void InventoryActiveBoostItem::SetParts(Platform::Gui::Image* iconImage, Platform::Gui::Text* durationText,
                                        Platform::Gui::RectTransform* dimImageObject) {
  iconImage_.Set(iconImage);
  durationText_.Set(durationText);
  dimImageObject_.Set(dimImageObject);
}

void InventoryActiveBoostItem::Refresh() {
  // A multiplier of 2 asks for the sprite "boost2"; the time left does not affect the icon.
  const auto [multiplier, remaining] = Data();
  if (auto* icon = iconImage_.Get(); icon != nullptr && iconManager_)
    icon->SetSprite(iconManager_->GetResources(
        Platform::FormatComposite("boost{0}", {std::to_string(multiplier)}), "Cashes"));
  // Set both ways, so a tag that starts running again loses its dimming.
  if (auto* dim = dimImageObject_.Get()) dim->GameObject().SetActive(remaining <= 0);
  if (auto* text = durationText_.Get()) {
    if (remaining <= 0)
      text->SetText(localizationManager_ ? localizationManager_->Get("INACTIVE", "Common") : "INACTIVE");
    else
      text->SetText(Mintwell::DateTimeUtil::ToString(
          Platform::TimeSpan::FromMilliseconds(static_cast<double>(remaining)), 2));
  }
}

int InventoryActiveBoostItem::CompareTo(const UI::DataListItem<ActiveBoost>& other) const {
  const bool running = Data().second > 0;
  const bool otherRunning = other.Data().second > 0;
  // Running counts before size: (2, 5000) comes before (10, 0), but with both running 10 comes
  // before 2. Equal multipliers in the same state tie, whatever time they have left.
  if (running != otherRunning) return running ? -1 : 1;
  if (Data().first == other.Data().first) return 0;
  return Data().first > other.Data().first ? -1 : 1;
}

void InventoryActiveBoostItem::ForEachRef(const Platform::RefVisitor& visit) {
  visit(iconImage_, durationText_, dimImageObject_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
