/*
 * Fills and updates a row of currency cells and routes their button clicks to one handler. The
 * list's SetData gives each cell its entry by position and records it under its currency name;
 * later value updates find the cell through that name and do nothing when it is unknown, so
 * SetData has to run first. Two flags decide what a cell shows: currentIsShow_, set through
 * SetAlpha, governs graphics, buttons and boost display, while isUpdate_ lets number text through
 * or holds it back. The buttons also wait for the tutorial callback set up in Start.
 */
#include "UI/Common/HeaderCurrency.h"

#include <cstdio>

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/Sequence.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Clock/DateTimeUtil.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements {

namespace {
using Platform::BigInteger;

// These two cells go blank at zero; cells with other names keep showing it.
bool HiddenWhenZero(const std::string& name) { return name == "super" || name == "idle"; }

void SetAlphaOf(Platform::Gui::Graphic* graphic, bool shown) {
  if (graphic == nullptr) return;
  auto color = graphic->GetColor();
  color.a = shown ? 1.0f : 0.0f;
  graphic->SetColor(color);
}

// "0.##": at most two decimals, no trailing zeros.
std::string TwoDecimals(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  // The two fixed decimals keep the trimming out of the whole part: 100.00 becomes 100 and 2.50
  // becomes 2.5. A small negative such as -0.001 is printed as -0.00 and ends as 0.
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}
}  // namespace

void HeaderCurrencyItem::SetParts(const Parts& parts) {
  resourceBG_.Set(parts.resourceBG);
  resourceIcon_.Set(parts.resourceIcon);
  resourceTitleText_.Set(parts.resourceTitleText);
  resourceVolumeText_.Set(parts.resourceVolumeText);
  multiplierText_.Set(parts.multiplierText);
  boostTimeText_.Set(parts.boostTimeText);
  boostContentSwitcher_.Set(parts.boostContentSwitcher);
}

// Null services are accepted: titles then show their key, buttons appear without waiting for the
// tutorial, and wallet reads and icon scaling are skipped. The runner is held as a raw pointer, so
// it has to outlive the cell's use of it.
void HeaderCurrencyItem::Inject(std::shared_ptr<ILocalizedTexts> texts,
                                std::shared_ptr<ITutorialCompletion> tutorial,
                                std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                                Platform::TweenRunner* runner) {
  texts_ = std::move(texts);
  tutorial_ = std::move(tutorial);
  inventoryManager_ = std::move(inventoryManager);
  runner_ = runner;
}

void HeaderCurrencyItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<ILocalizedTexts>(), container.TryResolve<ITutorialCompletion>(),
         container.TryResolve<Mintwell::InventoryManager>(),
         container.TryResolve<Platform::TweenRunner>().get());
}

int HeaderCurrencyItem::CompareTo(const UI::DataListItem<ItemData>& /*other*/) const {
  throw Platform::NotImplementedException("Header cells have no order");
}

void HeaderCurrencyItem::Refresh() {
  const ItemData& data = Data();
  ApplyBoostSwitch();
  SetIcon(data.currencyIcon, data.currencyLabel);
  if (auto* title = resourceTitleText_.Get())
    title->SetText(texts_ != nullptr ? texts_->Get("currency_" + data.currencyName, "Currency")
                                     : "currency_" + data.currencyName);
  SetVolumeText(Mintwell::NumberUtil::ToFriendlyString(data.resourceValue));
  SetBoostDuration(data.boostDuration);
}

void HeaderCurrencyItem::SetIcon(std::shared_ptr<const Platform::Sprite> icon,
                                 std::shared_ptr<const Platform::Sprite> label) {
  if (icon != nullptr)
    if (auto* image = resourceIcon_.Get()) image->SetSprite(std::move(icon));
  if (label != nullptr)
    if (auto* image = resourceBG_.Get()) image->SetSprite(std::move(label));
}

void HeaderCurrencyItem::SetVolumeText(const std::string& value) {
  // While updates are held the value is dropped, not stored; SetIsUpdate(true) reads the wallet
  // again to catch up.
  if (!isUpdate_) return;
  if (auto* text = resourceVolumeText_.Get())
    text->SetText(Platform::FormatComposite(volumeTextFormat, {value}));
}

void HeaderCurrencyItem::SetBoostDuration(std::int64_t milliseconds) {
  auto* text = boostTimeText_.Get();
  if (text == nullptr) return;
  text->SetText(milliseconds <= 0
                    ? std::string()
                    : Mintwell::DateTimeUtil::ToString(
                          Platform::TimeSpan::FromMilliseconds(static_cast<double>(milliseconds)), 2));
}

void HeaderCurrencyItem::SetMultiplier(float multiplier, const std::string& format) {
  // Stored before ApplyBoostSwitch reads it. In the text, %g drops trailing zeros, so 2.0 shows as
  // 2 and 1.5 as 1.5.
  currentBoostMultiplier_ = multiplier;
  if (auto* text = multiplierText_.Get()) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(multiplier));
    text->SetText(Platform::FormatComposite(format, {number}));
  }
  ApplyBoostSwitch();
}

void HeaderCurrencyItem::ApplyBoostSwitch() {
  if (auto* switcher = boostContentSwitcher_.Get())
    switcher->Switch(currentIsShow_ && showBoostInfo && currentBoostMultiplier_ > 1.0f);
}

// Needs both flags, so the tutorial callback and SetAlpha can come in either order: a hidden cell
// keeps its buttons off until it is shown again.
void HeaderCurrencyItem::ApplyButtons() {
  for (int i = 0; i < ButtonCount(); ++i)
    if (auto* button = GetButton(i)) {
      const bool on = currentIsShow_ && showButtons_;
      button->SetEnabled(on);
      button->GameObject().SetActive(on);
    }
}

void HeaderCurrencyItem::SetAlpha(bool isShow) {
  // Set first, because ApplyButtons and ApplyBoostSwitch below read it.
  currentIsShow_ = isShow;
  SetAlphaOf(resourceBG_.Get(), isShow);
  SetAlphaOf(resourceIcon_.Get(), isShow);
  SetAlphaOf(resourceTitleText_.Get(), isShow);
  SetAlphaOf(resourceVolumeText_.Get(), isShow);
  SetAlphaOf(multiplierText_.Get(), isShow);
  SetAlphaOf(boostTimeText_.Get(), isShow);
  ApplyButtons();
  ApplyBoostSwitch();
}

void HeaderCurrencyItem::SetIsUpdate(bool isUpdate) {
  // The flag has to change before SetVolumeText is called, which would otherwise drop the amount.
  // If the wallet lacks the currency, the old text stays.
  isUpdate_ = isUpdate;
  if (!isUpdate || inventoryManager_ == nullptr || inventoryManager_->Wallet() == nullptr) return;
  BigInteger amount;
  if (inventoryManager_->Wallet()->TryGetValue(Data().currencyName, amount))
    SetVolumeText(Mintwell::NumberUtil::ToFriendlyString(amount));
}

void HeaderCurrencyItem::ScaleIconWithDelay(float tarSize, float scalingTime, float delayTime, int loop,
                                            Platform::LoopType loopType, Platform::Ease ease) {
  if (runner_ == nullptr) return;
  auto& delay = runner_->CreateSequence();
  delay.AppendInterval(delayTime);
  // The cell may be gone when the delay ends, so the callback checks this weak pointer before
  // touching any member.
  std::weak_ptr<Platform::Component> alive = weak_from_this();
  delay.AppendCallback([this, alive, tarSize, scalingTime, loop, loopType, ease] {
    auto* icon = alive.lock() != nullptr ? resourceIcon_.Get() : nullptr;
    if (icon == nullptr || runner_ == nullptr) return;
    const std::string id = "header-icon-" + std::to_string(icon->GetInstanceID());
    // Ends an earlier scaling of the same icon, so that two tweens do not drive one scale. Only
    // the tween carries the id: an earlier delay still pending is not cancelled and takes over
    // when it fires.
    runner_->Kill(id);
    Platform::TweenScale(*runner_, icon->GetTransform(), tarSize, scalingTime)
        .SetEase(ease)
        .SetLoops(loop, loopType)
        .SetId(id);
  });
}

Platform::Gui::RectTransform* HeaderCurrencyItem::ImageGetIconImageTransform() const {
  auto* icon = resourceIcon_.Get();
  return icon != nullptr ? icon->GetRectTransform() : nullptr;
}

void HeaderCurrencyItem::Start() {
  MultiButtonDataListItem::Start();
  // The buttons are switched off before the callback is registered, because DoOnComplete may run
  // it at once and a later switch-off would undo it.
  for (int i = 0; i < ButtonCount(); ++i)
    if (auto* button = GetButton(i)) {
      button->GameObject().SetActive(false);
      button->SetEnabled(false);
    }
  auto reveal = [this, alive = weak_from_this()] {
    if (alive.lock() == nullptr) return;
    showButtons_ = true;
    ApplyButtons();
    ApplyBoostSwitch();
  };
  if (tutorial_ != nullptr)
    tutorial_->DoOnComplete(TutorialCheckpoint::EnableHeaderButtons, reveal);
  else
    reveal();
}

void HeaderCurrencyItem::ForEachRef(const Platform::RefVisitor& visit) {
  MultiButtonDataListItem::ForEachRef(visit);
  visit(resourceBG_, resourceIcon_, resourceTitleText_, resourceVolumeText_, multiplierText_, boostTimeText_,
        boostContentSwitcher_);
}

void HeaderCurrencyList::SetData(const std::vector<HeaderCurrencyItemData>& itemDatas) {
  disposable_.Dispose();
  disposable_ = Platform::CompositeDisposable();
  itemDict_.clear();
  const std::vector<HeaderCurrencyItem*> cells = GetItems();
  for (size_t i = 0; i < cells.size(); ++i) {
    HeaderCurrencyItem* cell = cells[i];
    // Cells beyond the data are hidden but stay in the list; data entries beyond the cells are not
    // shown.
    if (i >= itemDatas.size()) {
      cell->SetAlpha(false);
      continue;
    }
    const HeaderCurrencyItemData& data = itemDatas[i];
    // With a repeated currency name the last cell wins here, and updates by name reach only that
    // one.
    itemDict_[data.currencyName] = cell;
    cell->SetData(data);
    cell->SetAlpha(!HiddenWhenZero(data.currencyName) || !data.resourceValue.IsZero());
    for (size_t j = 0; j < cell->OnClickEvents.size(); ++j)
      if (const auto& e = cell->OnClickEvents[j])
        disposable_.Add(e->Subscribe(
            Guarded([this, cell, idx = static_cast<int>(j)] { HandleButtonOnClick(*cell, idx); })));
  }
  ConfirmButtonFunctionable();
}

HeaderCurrencyItem* HeaderCurrencyList::Item(const std::string& name) const {
  auto found = itemDict_.find(name);
  // The map holds raw pointers, so a destroyed cell is treated as not found.
  return found != itemDict_.end() && !found->second->IsDestroyed() ? found->second : nullptr;
}

void HeaderCurrencyList::UpdateCashValue(const std::string& name, const BigInteger& value) {
  HeaderCurrencyItem* cell = Item(name);
  if (cell == nullptr) return;
  // Visibility follows the value even while SetIsUpdate(false) holds back the number.
  cell->SetAlpha(!HiddenWhenZero(name) || !value.IsZero());
  cell->SetVolumeText(Mintwell::NumberUtil::ToFriendlyString(value));
}

void HeaderCurrencyList::UpdateCashValueByFloat(const std::string& name, float value) {
  HeaderCurrencyItem* cell = Item(name);
  if (cell == nullptr) return;
  cell->SetAlpha(!HiddenWhenZero(name) || value > 0.0f);
  cell->SetVolumeText(TwoDecimals(value));
}

void HeaderCurrencyList::SetIsUpdate(bool isUpdate) {
  for (HeaderCurrencyItem* cell : GetItems()) cell->SetIsUpdate(isUpdate);
}

void HeaderCurrencyList::ConfirmButtonFunctionable() {
  confirmed_.Clear();
  for (HeaderCurrencyItem* cell : GetItems())
    for (size_t j = 0; j < cell->OnClickEvents.size(); ++j)
      if (const auto& e = cell->OnClickEvents[j]) {
        // Removes the listeners SetData has just added, so a click reaches HandleButtonOnClick
        // once, not twice. Listeners added to these events from elsewhere go too.
        e->RemoveAllListeners();
        confirmed_.Add(e->Subscribe(
            Guarded([this, cell, idx = static_cast<int>(j)] { HandleButtonOnClick(*cell, idx); })));
      }
}

void HeaderCurrencyList::Clear() {
  MultiButtonDataList::Clear();
  itemDict_.clear();
  disposable_.Dispose();
  disposable_ = Platform::CompositeDisposable();
  // Clear empties confirmed_ but keeps it for the next ConfirmButtonFunctionable, whereas
  // OnDestroy disposes it for good.
  confirmed_.Clear();
}

void HeaderCurrencyList::OnDestroy() {
  disposable_.Dispose();
  confirmed_.Dispose();
}

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
