/*
 * Fills and orders the shop's cells and turns their clicks into events. A package list picks a
 * cell template by the definition's prefab name, adds the cell, sorts, and then hides the
 * containers left empty. Item lines and price buttons build their text from a formatter and the
 * shop manager, and leave it empty where they need one that was not injected. The view only notes
 * a scroll request and carries it out from Update some frames later.
 */
#include "UI/Shop/ShopListViews.h"

#include <algorithm>

#include "Economy/Shop/ShopPackageManager.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Layout.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Numbers/IBigIntegerFormatter.h"
#include "UI/Widgets/ScrollSnap.h"

namespace Velmora::Mintwell {

namespace {
// For records that hold their Asset as a field. A missing record or asset counts as 0, so it ranks
// level with records of order 0.
template <class Record>
int OrderOf(const Record& record) {
  return record != nullptr && record->Asset != nullptr ? record->Asset->SortingOrder() : 0;
}
// Package records reach their asset through a method, for which the template's field access would
// not compile; overload resolution prefers this exact match.
int OrderOf(const ShopPackageDataPtr& record) {
  return record != nullptr && record->Asset() != nullptr ? record->Asset()->SortingOrder() : 0;
}
void Show(const std::weak_ptr<Platform::SceneObject>& object, bool on) {
  if (auto o = object.lock(); o && !o->IsDestroyed()) o->SetActive(on);
}
std::weak_ptr<Platform::SceneObject> Hold(Platform::SceneObject* object) {
  return object != nullptr ? object->SharedFromThis() : std::weak_ptr<Platform::SceneObject>();
}
}  // namespace

void ShopPackageDataListItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<IShopPackageManager>());
}

void ShopPackageDataListItem::SetOverlays(const Overlays& overlays) {
  infoButton_.Set(overlays.infoButton);
  dim_ = Hold(overlays.dim);
  buttonDim_ = Hold(overlays.buttonDim);
  tick_ = Hold(overlays.tick);
}

// Negative when this cell has the lower order: 10 against 30 gives -20, and equal orders give 0.
int ShopPackageDataListItem::CompareTo(const UI::DataListItem<ShopPackageDataPtr>& other) const {
  return OrderOf(Data()) - OrderOf(other.Data());
}

void ShopPackageDataListItem::SetData(const ShopPackageDataPtr& data) {
  if (data != nullptr && data->Asset() != nullptr) GameObject().SetName(data->Asset()->DisplayName());
  MultiButtonDataListItem::SetData(data);
}

// The rebuild comes after UpdateDisplay, since switching parts on and off can change the space the
// cell needs.
void ShopPackageDataListItem::Refresh() {
  UpdateDisplay();
  if (auto* rect = Platform::Gui::RectTransform::Of(GameObject()))
    Platform::Gui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ShopPackageDataListItem::UpdateDisplay() {
  // Ends what the last update subscribed and starts an empty set, so repeated refreshes do not
  // pile up handlers in derived cells.
  disposables_.Dispose();
  disposables_ = Platform::CompositeDisposable();
  for (int i = 0; i < ButtonCount(); ++i)
    if (auto* button = GetButton(i)) button->GameObject().SetActive(displayAsButton);
  if (auto* info = infoButton_.Get()) info->GameObject().SetActive(displayAsButton);
  // One flag drives all three overlays, so a dimmed cell also gets its tick. An overlay that was
  // not set or is gone is passed over.
  Show(dim_, isDim);
  Show(buttonDim_, isDim);
  Show(tick_, isDim);
}

void ShopPackageDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  MultiButtonDataListItem::ForEachRef(visit);
  visit(infoButton_, dim_, buttonDim_, tick_);
}

void ShopPackageDataList::SetContainer(ShopPackageLayoutType type, Platform::Transform* container) {
  const int index = static_cast<int>(type);
  // Out-of-range types and Grid are ignored, so Grid's slot among the ten stays empty.
  if (index >= 0 && index < ContainerCount && type != ShopPackageLayoutType::Grid)
    containers_[index].Set(container);
}

void ShopPackageDataList::SetPrefabTemplate(const std::string& prefab, DefaultShopPackageDataListItem* item) {
  prefabs_[prefab].Set(item);
}

DefaultShopPackageDataListItem* ShopPackageDataList::GetItem(const ShopPackageDataPtr& data) {
  // Several cases fall through to the base's choice: no asset, an empty prefab name, a name
  // without a template, or a template destroyed since.
  if (data != nullptr && data->Asset() != nullptr && !data->Asset()->Prefab().empty())
    if (auto found = prefabs_.find(data->Asset()->Prefab()); found != prefabs_.end())
      if (auto* item = found->second.Get()) return item;
  return MultiButtonDataList::GetItem(data);
}

DefaultShopPackageDataListItem& ShopPackageDataList::Add(const ShopPackageDataPtr& data) {
  DefaultShopPackageDataListItem& cell = MultiButtonDataList::Add(data);
  // The handler holds the record itself, so the event reports the package this cell was added with
  // even if the cell is given other data later.
  if (auto* info = cell.InfoButton())
    infoSubscriptions_.Add(info->OnClick.Subscribe(Guarded([this, data] { HandleInfoButtonOnClick(data); })));
  // The new cell is sorted into place, then its container is switched on, and the layout is
  // rebuilt last, when order and visibility are settled.
  SortingByOrder();
  RefreshChildLayoutGroup();
  RefreshLayout();
  return cell;
}

void ShopPackageDataList::Refresh() {
  MultiButtonDataList::Refresh();
  RefreshChildLayoutGroup();
}

void ShopPackageDataList::SetLayoutType(ShopPackageLayoutType type) {
  const int index = static_cast<int>(type);
  // For Grid or an out-of-range type the list's parent is left as it was.
  if (index < 0 || index >= ContainerCount || type == ShopPackageLayoutType::Grid) return;
  SetParent(containers_[index].Get());
}

void ShopPackageDataList::RefreshChildLayoutGroup() {
  // The child count is read at the time of the call, so this has to run again after cells come or
  // go. Containers that were not set are skipped.
  for (const auto& ref : containers_)
    if (auto* container = ref.Get()) container->GameObject().SetActive(container->ChildCount() > 0);
}

void ShopPackageDataList::SortingByOrder() {
  Sort([](const DefaultShopPackageDataListItem& a, const DefaultShopPackageDataListItem& b) {
    return OrderOf(a.Data()) - OrderOf(b.Data());
  });
}

// Reaches only the cells present now; one added later is not changed by this call.
void ShopPackageDataList::SetIsDisplayAsButton(bool value) {
  for (DefaultShopPackageDataListItem* cell : GetItems()) {
    cell->displayAsButton = value;
    cell->Refresh();
  }
}

void ShopPackageDataList::HandleButtonOnClick(DefaultShopPackageDataListItem& sender, int idx) {
  // The event carries the cell as a plain pointer, so a listener must not keep it beyond the
  // cell's life.
  if (!ShopItemClicked.HasSubscribers()) return;
  ShopItemClicked.Invoke(*this, ShopItemButtonClickedEventArgs{&sender, idx});
}

void ShopPackageDataList::HandleInfoButtonOnClick(const ShopPackageDataPtr& data) {
  if (!InfoButtonClicked.HasSubscribers()) return;
  InfoButtonClicked.Invoke(*this, InfoButtonClickEvenetArgs{data});
}

void ShopPackageDataList::ForEachRef(const Platform::RefVisitor& visit) {
  MultiButtonDataList::ForEachRef(visit);
  visit(containers_, prefabs_);
}

int ShopPackageLayoutGroupDataListItem::CompareTo(
    const UI::DataListItem<ShopPackageLayoutGroupDataPtr>& other) const {
  return OrderOf(Data()) - OrderOf(other.Data());
}

void ShopPackageLayoutGroupDataListItem::SetData(const ShopPackageLayoutGroupDataPtr& data) {
  UI::DataListItem<ShopPackageLayoutGroupDataPtr>::SetData(data);
  if (data != nullptr && data->Asset != nullptr) GameObject().SetName(data->Asset->DisplayName());
}

int ShopPackageGroupDataListItem::CompareTo(const UI::DataListItem<ShopPackageGroupDataPtr>& other) const {
  return OrderOf(Data()) - OrderOf(other.Data());
}

DefaultShopPackageLayoutGroupDataListItem& ShopPackageLayoutGroupDataList::Add(
    const ShopPackageLayoutGroupDataPtr& data) {
  auto& cell = DataList::Add(data);
  SortingByOrder();
  return cell;
}

void ShopPackageLayoutGroupDataList::SortingByOrder() { Sort(); }

// Unlike the shelf list's Add, this override does not sort, so SortingByOrder has to be called
// once the groups are in.
DefaultShopPackageGroupDataListItem& ShopPackageGroupDataList::Add(const ShopPackageGroupDataPtr& data) {
  // The copy's injectable parts were filled from the container as it was made.
  return DataList::Add(data);
}

void ShopPackageGroupDataList::SortingByOrder() { Sort(); }

DefaultShopPackageGroupDataListItem& DefaultShopPackageGroupDataList::Add(
    const ShopPackageGroupDataPtr& data) {
  auto& cell = ShopPackageGroupDataList::Add(data);
  if (data != nullptr) cell.GameObject().SetName(data->Id);
  return cell;
}

// Either may be null: the text methods check both before use and give empty text instead.
void ShopPackageCellPart::Inject(std::shared_ptr<IBigIntegerFormatter> formatter,
                                 std::shared_ptr<IShopPackageManager> manager) {
  bigIntegerFormatter_ = std::move(formatter);
  shopPackageManager_ = std::move(manager);
}

void ShopPackageCellPart::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<IBigIntegerFormatter>(), container.TryResolve<IShopPackageManager>());
}

void ShopPackageCellPart::SetParts(Platform::Gui::Image* image, Platform::Gui::Text* text) {
  image_.Set(image);
  text_.Set(text);
}

void ShopPackageCellPart::ForEachRef(const Platform::RefVisitor& visit) { visit(image_, text_); }

void ShopPackageItemContentCell::SetContent(const DefaultShopPackageItem& item,
                                            const DefaultShopPackageData& record) {
  if (auto* text = PartText()) text->SetText(GetPackageValueText(item, record));
}

std::string ShopPackageItemContentCell::GetPackageValueText(const DefaultShopPackageItem& item,
                                                            const DefaultShopPackageData& record) const {
  // A description wins whatever the quantity; without one, a quantity of 5 gives "x 5".
  if (item.Asset() != nullptr && !item.Asset()->Desc().empty()) return item.Asset()->Desc();
  if (item.Quantity() >= 2) return "x " + std::to_string(item.Quantity());
  // Only a quantity below 2 gets here, so the manager and formatter matter for this last case
  // alone. A value of 0 or less gives empty text rather than a zero.
  if (Manager() == nullptr || Formatter() == nullptr) return {};
  const Platform::BigInteger value = Manager()->GetPackageItemValue(record, item);
  return value.Sign() > 0 ? Formatter()->Format(value) : std::string();
}

void ShopPackageCostButton::SetCost(const DefaultShopPackageCost& cost,
                                    const DefaultShopPackageData& record) {
  auto sprite = GetPackageCostSprite(cost);
  if (auto* image = PartImage()) {
    // Without a sprite the whole image object is switched off, so no blank picture shows beside
    // the price. The sprite is tested here, before it is moved away.
    image->GameObject().SetActive(sprite != nullptr);
    if (sprite != nullptr) image->SetSprite(std::move(sprite));
  }
  if (auto* text = PartText()) text->SetText(GetPackageCostText(cost, record));
}

std::shared_ptr<const Platform::Sprite> ShopPackageCostButton::GetPackageCostSprite(
    const DefaultShopPackageCost& /*cost*/) const {
  return nullptr;
}

std::string ShopPackageCostButton::GetPackageCostText(const DefaultShopPackageCost& cost,
                                                      const DefaultShopPackageData& record) const {
  // The kind is compared as exact text, so a spelling with other capitals gives no price.
  if (cost.Type() != "Currency" || Manager() == nullptr || Formatter() == nullptr) return {};
  return Formatter()->Format(Manager()->GetPackageCostValue(record, cost, false));
}

void ShopView::SnapTo(Platform::Gui::RectTransform* target) {
  // A new call replaces the waiting target and starts the count again, so of several requests made
  // close together only the latest is carried out.
  snapTarget_.Set(target);
  framesToSnap_ = 3;
}

void ShopView::Update() {
  // A negative count means idle. From 3 it goes to 2 and then 1, returning each time, and reaches
  // 0 on the third Update, which goes on to scroll.
  if (framesToSnap_ < 0 || --framesToSnap_ > 0) return;
  // Set to idle before anything else: left at 0, the next Update would count to -1, pass the test
  // above and scroll a second time.
  framesToSnap_ = -1;
  auto* view = scrollRect_.Get();
  auto* target = snapTarget_.Get();
  // A view or target that is gone by now drops the request; it is not tried again.
  if (view == nullptr || target == nullptr) return;
  UI::UIComponentExtensions::ScrollToItem(Runner(), *view, *target, {1.0f, 1.0f}, scrollRectSnapDuration,
                                          Platform::Ease::InCubic);
}

void ShopView::ForEachRef(const Platform::RefVisitor& visit) {
  UI::View::ForEachRef(visit);
  // snapTarget_ is left out: it belongs to this view's pending request and is declared as not
  // copied.
  visit(scrollRect_);
}

}  // namespace Velmora::Mintwell
