#pragma once
// The statistics rows of the level-up page: one row per attribute of a line, its value now and
// what the chosen step adds. The rows are made in advance and reused, five of them.
#include <memory>
#include <string>

#include "MainScene/OnScreen/PooledDataList.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/PriceItem.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/DataList.h"
#include "UI/Lists/DataListItem.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

struct NodeAttributeData {
  std::string iconId;
  std::string attributeTitle;
  std::string currencyId;
  std::string currentVolume;
  // Empty: the step adds nothing.
  std::string increaseVolume;
  bool boosted = false;
  Common::Elements::CostPair::CostPairType displayCostPairType =
      Common::Elements::CostPair::CostPairType::volume;
  // The empty datum: a pooled row with nothing to show.
  bool operator==(const NodeAttributeData&) const = default;
};

class ProductLineInfoDataListItem : public UI::DataListItem<NodeAttributeData>,
                                    public UI::IContainerInjectable {
 public:
  void Inject(std::shared_ptr<Common::Elements::IIconProvider> icons) { iconManager_ = std::move(icons); }
  void InjectFrom(Platform::DiContainer& container) override;
  void SetParts(Platform::Gui::Image* icon, Platform::Gui::Text* description,
                Common::Elements::PriceItem* currentStatusItem, Platform::Gui::Text* increaseStatusText);

  void SetData(const NodeAttributeData& data) override;
  void Refresh() override;
  int CompareTo(const UI::DataListItem<NodeAttributeData>& other) const override;

  Common::Elements::PriceItem* CurrentStatusItem() const { return currentStatusItem_.Get(); }
  Platform::Gui::Text* IncreaseStatusText() const { return increaseStatusText_.Get(); }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<Common::Elements::IIconProvider> iconManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> icon_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> description_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> currentStatusItem_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> increaseStatusText_;
};

class ProductLineInfoDataList
    : public PooledDataList<UI::DataList<ProductLineInfoDataListItem, NodeAttributeData>,
                            ProductLineInfoDataListItem, NodeAttributeData> {
 public:
  static constexpr int initialSize = 5;
  ProductLineInfoDataList() : PooledDataList(initialSize) {}
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
