/*
 * Draws one attribute of a product line into a reusable row. SetData stores the datum and Refresh
 * rebuilds the row from it, hiding the row when the datum is empty. Since a row may have shown
 * another attribute before, Refresh sets visibility and colours both ways.
 */
#include "MainScene/Views/Elements/ProductLineInfoDataList.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Kit/Theme.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

namespace {

namespace Theme = UI::Kit::Theme;

// What the step adds stands out from the value in violet, dark enough to read on the row's white.
constexpr Platform::Gui::Color IncreaseColor = Theme::SuperCash;

}  // namespace

void ProductLineInfoDataListItem::InjectFrom(Platform::DiContainer& container) {
  // The provider may be absent; Refresh then shows the row without an icon.
  Inject(container.TryResolve<Common::Elements::IIconProvider>());
}

void ProductLineInfoDataListItem::SetParts(Platform::Gui::Image* icon, Platform::Gui::Text* description,
                                           Common::Elements::PriceItem* currentStatusItem,
                                           Platform::Gui::Text* increaseStatusText) {
  icon_.Set(icon);
  description_.Set(description);
  currentStatusItem_.Set(currentStatusItem);
  increaseStatusText_.Set(increaseStatusText);
}

void ProductLineInfoDataListItem::SetData(const NodeAttributeData& data) {
  // The datum has to be stored first, because Refresh reads it back through Data().
  StoreData(data);
  Refresh();
}

void ProductLineInfoDataListItem::Refresh() {
  const NodeAttributeData& data = Data();
  // Only a datum with every field at its default counts as empty. One with just a title, or with
  // only `boosted` set, still shows its row.
  if (data == NodeAttributeData{}) {
    GameObject().SetActive(false);
    return;
  }
  GameObject().SetActive(true);
  if (auto* icon = icon_.Get()) {
    auto sprite = iconManager_ ? iconManager_->GetResources(data.iconId, "Attributes") : nullptr;
    icon->SetSprite(sprite);
    // Without a sprite the image is switched off, so a reused row shows neither an old picture nor
    // a blank box.
    icon->SetEnabled(sprite != nullptr);
  }
  if (auto* text = description_.Get()) text->SetText(data.attributeTitle);
  if (auto* price = currentStatusItem_.Get()) {
    price->SetData(Common::Elements::CostPair(data.displayCostPairType, data.currencyId, data.currentVolume));
    price->ChangeValueColor(data.boosted ? Theme::PositiveText : Theme::Text);
  }
  if (auto* text = increaseStatusText_.Get()) {
    // The text is shown as it comes: "+12" appears unchanged, while an empty string hides the
    // label.
    const bool increases = !data.increaseVolume.empty();
    text->GameObject().SetActive(increases);
    if (increases) {
      text->SetText(data.increaseVolume);
      text->SetColor(IncreaseColor);
    }
  }
}

int ProductLineInfoDataListItem::CompareTo(const UI::DataListItem<NodeAttributeData>& /*other*/) const {
  throw Platform::NotImplementedException("The level-up page's rows are never sorted");
}

void ProductLineInfoDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  visit(icon_, description_, currentStatusItem_, increaseStatusText_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
