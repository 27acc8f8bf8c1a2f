/*
 * Shows a currency cost as an icon with a coloured amount, and keeps that colour in step with what
 * the wallet can pay. A cost given to PriceItem is stored in the list item base and drawn by
 * Refresh, which ends in WriteText. PriceButtonAutoUpdate listens to the item's DataChanged,
 * copies the cost, watches the wallet for that currency and sends a colour back through
 * ChangeValueColor. Services and components may be absent, so they are tested before use.
 */
#include "UI/Common/PriceItem.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Layout.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements {

using Platform::BigInteger;

bool CostPair::ShowsIcon() const {
  return costPairType == CostPairType::spendWithIcon || costPairType == CostPairType::volumeWithIcon ||
         costPairType == CostPairType::volumeIncreaseWithIcon;
}

std::optional<BigInteger> CostPair::Amount() const {
  // The text wins over the number whenever it is not empty: text "0" with volume 500 gives 0, not
  // 500.
  if (volumeString.empty()) return volume;
  BigInteger parsed;
  if (!BigInteger::TryParse(volumeString, parsed)) return std::nullopt;
  return parsed;
}

bool CostPair::operator==(const CostPair& other) const {
  return id == other.id && volumeString == other.volumeString && volume == other.volume &&
         costPairType == other.costPairType;
}

void PriceItem::Inject(std::shared_ptr<IIconProvider> icons, std::shared_ptr<ILocalizedTexts> texts) {
  icons_ = std::move(icons);
  texts_ = std::move(texts);
}

void PriceItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<IIconProvider>(), container.TryResolve<ILocalizedTexts>());
}

int PriceItem::CompareTo(const UI::DataListItem<CostPair>& /*other*/) const {
  // A list of prices must not be sorted, since the first comparison throws.
  throw Platform::NotImplementedException("Price items have no order");
}

void PriceItem::SetData(const CostPair& data) {
  // Both flags are set before the base call, so a refresh started from there already passes the
  // checks in Refresh and WriteText.
  dirty_ = true;
  hasData_ = true;
  UI::DataListItem<CostPair>::SetData(data);
}

void PriceItem::Refresh() {
  if (!hasData_) return;
  const CostPair& cost = Data();
  // An id without a sprite leaves the former sprite in place; visibility depends on the cost type
  // alone.
  if (!cost.id.empty() && icons_ != nullptr)
    if (auto sprite = icons_->GetResources(cost.id, "Cashes"); sprite != nullptr)
      if (auto* icon = icon_.Get()) icon->SetSprite(std::move(sprite));
  if (auto* icon = icon_.Get()) icon->GameObject().SetActive(cost.ShowsIcon());
  WriteText(!cost.volumeString.empty() ? cost.volumeString
                                       : Mintwell::NumberUtil::ToFriendlyString(cost.volume));
  RefreshLayout();
}

void PriceItem::WriteText(const std::string& amountText) {
  auto* text = text_.Get();
  if (!dirty_ || text == nullptr || !hasData_) return;
  std::string amount = amountText;
  // The suffix is added before colouring, so it lies inside the colour tags. With the default
  // formats, amount "250" in opaque white becomes "<color=#FFFFFFFF>250</color>", and textFormat
  // then wraps the whole.
  if (Data().costPairType == CostPair::CostPairType::spendWithIcon && texts_ != nullptr)
    amount += texts_->Get("PER_SECOND_SHORTFORM", "Common");
  const std::string coloured = Platform::FormatComposite(
      colorFormat, {amount, ColorToHex(valueColor_.r, valueColor_.g, valueColor_.b, valueColor_.a)});
  text->SetText(Platform::FormatComposite(textFormat, {coloured}));
}

void PriceItem::RefreshLayout() {
  if (auto* rect = Platform::Gui::RectTransform::Of(GameObject()))
    Platform::Gui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void PriceItem::UpdateValue(const BigInteger& value) {
  if (!hasData_) return;
  CostPair cost = Data();
  // Only the amount changes; id and type stay, so the icon needs no update and just the text is
  // written.
  cost.volume = value;
  UI::DataListItem<CostPair>::StoreData(std::move(cost));
  dirty_ = true;
  WriteText(Mintwell::NumberUtil::ToFriendlyString(value));
}

void PriceItem::UpdateValueText(const std::string& amountText) {
  dirty_ = true;
  WriteText(amountText);
}

void PriceItem::ChangeValueColor(Platform::Gui::Color color) {
  // The colour is kept even without data, so a price set later is drawn in it.
  valueColor_ = color;
  dirty_ = true;
  if (hasData_) Refresh();
}

void PriceItem::ChangeTextFormat(const std::string& format) {
  textFormat = format;
  dirty_ = true;
  if (hasData_) Refresh();
}

void PriceItem::ForEachRef(const Platform::RefVisitor& visit) { visit(icon_, text_); }

void PriceButtonAutoUpdate::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<Mintwell::InventoryManager>());
}

void PriceButtonAutoUpdate::SetPriceItem(PriceItem* item) {
  priceItem_.Set(item);
  // The old subscription goes before the null check, so passing null also detaches this component
  // from its former item.
  dataChanged_.Dispose();
  if (item == nullptr) return;
  dataChanged_ = item->DataChanged.Subscribe(
      [this](UI::DataListItem<CostPair>& changed) { SetCostPair(changed.Data()); });
}

void PriceButtonAutoUpdate::Awake() {
  if (stateColors.empty()) stateColors = {{1, 1, 1, 1}, {1, 0, 0, 1}};
  // Running the stored reference through SetPriceItem creates the subscription; a second pass
  // replaces it instead of adding another.
  if (priceItem_.Get() != nullptr) SetPriceItem(priceItem_.Get());
}

void PriceButtonAutoUpdate::OnDestroy() {
  // The handlers capture this, so they must end with the component.
  dataChanged_.Dispose();
  disposables_.Dispose();
}

void PriceButtonAutoUpdate::SetCostPair(std::optional<CostPair> cost) {
  costPair_ = std::move(cost);
  Resubscribe();
  Refresh();
}

void PriceButtonAutoUpdate::Resubscribe() {
  // Handlers for the former currency are dropped first, or each new cost would add another set.
  // Clear is used because the same composite takes the new ones below.
  disposables_.Clear();
  if (!costPair_ || costPair_->id.empty() || inventoryManager_ == nullptr ||
      inventoryManager_->Wallet() == nullptr)
    return;
  const auto& wallet = *inventoryManager_->Wallet();
  // The handlers hold their own copy of the id and do not depend on costPair_, which can be
  // replaced later.
  const std::string id = costPair_->id;
  disposables_.Add(wallet.ObserveReplace().Subscribe([this, id](const auto& e) {
    if (e.Key == id) Refresh();
  }));
  disposables_.Add(wallet.ObserveAdd().Subscribe([this, id](const auto& e) {
    if (e.Key == id) Refresh();
  }));
  // A removed entry (or a cleared wallet) can pay nothing any more.
  disposables_.Add(wallet.ObserveRemove().Subscribe([this, id](const auto& e) {
    if (e.Key == id) Refresh();
  }));
  // A reset names no key, so it refreshes whatever the currency is.
  disposables_.Add(wallet.ObserveReset().Subscribe([this](const auto&) { Refresh(); }));
}

bool PriceButtonAutoUpdate::IsAffordable() const {
  // Needs costPair_ to be set, which Refresh checks before calling.
  const std::optional<BigInteger> amount = costPair_->Amount();
  if (!amount) return false;
  if (TurnOffWhenZero && amount->IsZero()) return false;
  // Zero or less is payable without asking the wallet. An amount of 0 gets here only while
  // TurnOffWhenZero is off; with it on, the line above has already refused it.
  if (amount->Sign() <= 0) return true;
  if (inventoryManager_ == nullptr || inventoryManager_->Wallet() == nullptr) return false;
  return Mintwell::IInventoryExtensions::IsAffordable(*inventoryManager_->Wallet(), costPair_->id, *amount);
}

void PriceButtonAutoUpdate::Refresh() {
  if (!costPair_) return;
  const bool affordable = IsAffordable();
  // Both indexes 0 and 1 are read below, so a list with a single colour is replaced whole by white
  // and red.
  if (stateColors.size() < 2) stateColors = {{1, 1, 1, 1}, {1, 0, 0, 1}};
  if (auto* switcher = activeSwitcher_.Get()) switcher->Switch(affordable);
  if (auto* item = priceItem_.Get()) item->ChangeValueColor(stateColors[affordable ? 0 : 1]);
}

void PriceButtonAutoUpdate::ForEachRef(const Platform::RefVisitor& visit) {
  visit(priceItem_, activeSwitcher_);
}

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
