#pragma once
// The shop's generic screen parts: package cells placed in one of nine layout containers per
// shelf, the shelves of a group and the groups, a granted item's line, a cell's price button and
// the view that scrolls to a group. Written over the game's Default model types.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Economy/Data/ShopAssets.h"
#include "Economy/Shop/ShopPackageData.h"
#include "Economy/Shop/ShopPackageGroupManager.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/MultiButtonDataList.h"
#include "UI/Views/View.h"

namespace Velmora::Mintwell {

class IShopPackageManager;
class IBigIntegerFormatter;

class ShopPackageDataListItem : public MultiButtonDataListItem<ShopPackageDataPtr>,
                                public UI::IContainerInjectable {
 public:
  void Inject(std::shared_ptr<IShopPackageManager> shopPackageManager) {
    shopPackageManager_ = std::move(shopPackageManager);
  }
  void InjectFrom(Platform::DiContainer& container) override;

  struct Overlays {
    Platform::Gui::Button* infoButton = nullptr;
    Platform::SceneObject* dim = nullptr;
    Platform::SceneObject* buttonDim = nullptr;
    Platform::SceneObject* tick = nullptr;
  };
  void SetOverlays(const Overlays& overlays);
  Platform::Gui::Button* InfoButton() const { return infoButton_.Get(); }

  bool displayAsButton = true;
  bool isDim = false;

  int CompareTo(const UI::DataListItem<ShopPackageDataPtr>& other) const override;
  // The cell's object takes the package's display name first.
  void SetData(const ShopPackageDataPtr& data) override;
  void Refresh() override;
  virtual void UpdateDisplay();
  virtual Platform::Gui::RectTransform* GetReceiveCurrencyAnchorPoint() const { return nullptr; }
  virtual Platform::Gui::RectTransform* GetSendCurrencyAnchorPoint() const { return nullptr; }
  virtual void SetIsRefreshCurrencyDisplay(bool /*refresh*/) {}

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;
  IShopPackageManager* ShopPackageManager() const { return shopPackageManager_.get(); }
  // Subscriptions of derived cells, renewed at every display update.
  Platform::NotCopied<Platform::CompositeDisposable> disposables_;

 private:
  std::shared_ptr<IShopPackageManager> shopPackageManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> infoButton_;
  std::weak_ptr<Platform::SceneObject> dim_, buttonDim_, tick_;
};

class DefaultShopPackageDataListItem : public ShopPackageDataListItem {};

class ShopPackageDataList : public MultiButtonDataList<DefaultShopPackageDataListItem, ShopPackageDataPtr> {
 public:
  static constexpr int ContainerCount = 10;

  struct InfoButtonClickEvenetArgs {
    ShopPackageDataPtr data;
  };
  struct ShopItemButtonClickedEventArgs {
    DefaultShopPackageDataListItem* shopPackageItem;
    int Idx;
  };
  struct ButtonClickedEventArgs {};

  Platform::NotCopied<Platform::Event<ShopPackageDataList&, const InfoButtonClickEvenetArgs&>>
      InfoButtonClicked;
  Platform::NotCopied<Platform::Event<ShopPackageDataList&, const ShopItemButtonClickedEventArgs&>>
      ShopItemClicked;

  // The container of a layout type (Grid has none of its own).
  void SetContainer(ShopPackageLayoutType type, Platform::Transform* container);
  // Cell templates named by a package definition's Prefab.
  void SetPrefabTemplate(const std::string& prefab, DefaultShopPackageDataListItem* item);

  DefaultShopPackageDataListItem& Add(const ShopPackageDataPtr& data) override;
  void Refresh() override;
  virtual void SetLayoutType(ShopPackageLayoutType type);
  // Each container shows exactly when it holds a child.
  virtual void RefreshChildLayoutGroup();
  virtual void SortingByOrder();
  void SetIsDisplayAsButton(bool value);

 protected:
  DefaultShopPackageDataListItem* GetItem(const ShopPackageDataPtr& data) override;
  void HandleButtonOnClick(DefaultShopPackageDataListItem& sender, int idx) override;
  virtual void HandleInfoButtonOnClick(const ShopPackageDataPtr& data);
  void OnDestroy() override { infoSubscriptions_.Dispose(); }
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::array<Platform::Gui::ComponentRef<Platform::Transform>, ContainerCount> containers_;
  std::map<std::string, Platform::Gui::ComponentRef<DefaultShopPackageDataListItem>> prefabs_;
  Platform::NotCopied<Platform::CompositeDisposable> infoSubscriptions_;
};

class DefaultShopPackageDataList : public ShopPackageDataList {};

// Shelf and group cells: the record is the cell's datum, ordered by its definition's order.
class ShopPackageLayoutGroupDataListItem : public UI::DataListItem<ShopPackageLayoutGroupDataPtr> {
 public:
  int CompareTo(const UI::DataListItem<ShopPackageLayoutGroupDataPtr>& other) const override;
  void SetData(const ShopPackageLayoutGroupDataPtr& data) override;
};
class DefaultShopPackageLayoutGroupDataListItem : public ShopPackageLayoutGroupDataListItem {};

class ShopPackageGroupDataListItem : public UI::DataListItem<ShopPackageGroupDataPtr> {
 public:
  int CompareTo(const UI::DataListItem<ShopPackageGroupDataPtr>& other) const override;
};
class DefaultShopPackageGroupDataListItem : public ShopPackageGroupDataListItem {};

class ShopPackageLayoutGroupDataList
    : public UI::DataList<DefaultShopPackageLayoutGroupDataListItem, ShopPackageLayoutGroupDataPtr> {
 public:
  DefaultShopPackageLayoutGroupDataListItem& Add(const ShopPackageLayoutGroupDataPtr& data) override;
  virtual void SortingByOrder();
};
class DefaultShopPackageLayoutGroupDataList : public ShopPackageLayoutGroupDataList {};

class ShopPackageGroupDataList
    : public UI::DataList<DefaultShopPackageGroupDataListItem, ShopPackageGroupDataPtr> {
 public:
  DefaultShopPackageGroupDataListItem& Add(const ShopPackageGroupDataPtr& data) override;
  virtual void SortingByOrder();
};
class DefaultShopPackageGroupDataList : public ShopPackageGroupDataList {
 public:
  // Also names the cell after the group's id.
  DefaultShopPackageGroupDataListItem& Add(const ShopPackageGroupDataPtr& data) override;
};

// What an item line and a price button share: the formatter and shop manager they read, and the
// image and text label they fill.
class ShopPackageCellPart : public Platform::Component, public UI::IContainerInjectable {
 public:
  void Inject(std::shared_ptr<IBigIntegerFormatter> formatter, std::shared_ptr<IShopPackageManager> manager);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetParts(Platform::Gui::Image* image, Platform::Gui::Text* text);

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;
  IBigIntegerFormatter* Formatter() const { return bigIntegerFormatter_.get(); }
  IShopPackageManager* Manager() const { return shopPackageManager_.get(); }
  Platform::Gui::Image* PartImage() const { return image_.Get(); }
  Platform::Gui::Text* PartText() const { return text_.Get(); }

 private:
  std::shared_ptr<IBigIntegerFormatter> bigIntegerFormatter_;
  std::shared_ptr<IShopPackageManager> shopPackageManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> image_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> text_;
};

class ShopPackageItemContentCell : public ShopPackageCellPart {
 public:
  void SetContent(const DefaultShopPackageItem& item, const DefaultShopPackageData& record);
  // The item's description, else "x {0}" of a quantity of 2 or more, else its value when above 0.
  std::string GetPackageValueText(const DefaultShopPackageItem& item,
                                  const DefaultShopPackageData& record) const;
};

class ShopPackageCostButton : public ShopPackageCellPart {
 public:
  void SetCost(const DefaultShopPackageCost& cost, const DefaultShopPackageData& record);
  std::shared_ptr<const Platform::Sprite> GetPackageCostSprite(const DefaultShopPackageCost& cost) const;
  // The next purchase's price for a "Currency" cost; no text for any other kind.
  std::string GetPackageCostText(const DefaultShopPackageCost& cost,
                                 const DefaultShopPackageData& record) const;
};

class DefaultShopPackageItemContentCell : public ShopPackageItemContentCell {};
class DefaultShopPackageCostButton : public ShopPackageCostButton {};

class ShopView : public UI::View {
 public:
  float scrollRectSnapDuration = 0.5f;
  void SetScrollRect(Platform::Gui::ScrollRect* scrollRect) { scrollRect_.Set(scrollRect); }
  // Three rendered frames later (so a group just filled has its layout), brings the target's
  // top-right corner to the viewport's.
  void SnapTo(Platform::Gui::RectTransform* target);

 protected:
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::ScrollRect> scrollRect_;
  Platform::NotCopied<Platform::Gui::ComponentRef<Platform::Gui::RectTransform>> snapTarget_;
  Platform::NotCopied<int, -1> framesToSnap_;
};

class DefaultShopView : public ShopView {};

}  // namespace Velmora::Mintwell
