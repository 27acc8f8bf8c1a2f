#pragma once
// The strip of income multipliers in the inventory: one tag per multiplier, dimmed when no boost
// of it runs, else with its remaining time. Running tags sort first, larger multipliers first.
#include <cstdint>
#include <memory>
#include <utility>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/DataList.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

// (multiplier, remaining milliseconds).
using ActiveBoost = std::pair<int32_t, int64_t>;

class InventoryActiveBoostItem : public UI::DataListItem<ActiveBoost>, public UI::IContainerInjectable {
 public:
  void Inject(std::shared_ptr<const Common::Elements::IIconProvider> iconManager,
              std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetParts(Platform::Gui::Image* iconImage, Platform::Gui::Text* durationText,
                Platform::Gui::RectTransform* dimImageObject);

  void Refresh() override;
  int CompareTo(const UI::DataListItem<ActiveBoost>& other) const override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<const Common::Elements::IIconProvider> iconManager_;
  std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> iconImage_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> durationText_;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> dimImageObject_;
};

class InventoryActiveBoostItemList : public UI::DataList<InventoryActiveBoostItem, ActiveBoost> {};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
