/*
 * Shows a node's manager skill timer, its barrier removal and the unlocking of a new line as
 * widgets over the factory. Refresh derives what a widget shows from its node and the simulation,
 * and for the two widgets with timers Update then moves the countdown between refreshes. Prices
 * and durations are read from the operations' quotes, so showing them charges nothing. The two
 * lists subscribe to the buttons of their items and pass clicks on as events that carry the node
 * or its id. Services that are absent leave the matching texts and prices as they were.
 */
#include "MainScene/OnScreen/ActionWidgets.h"

#include <algorithm>

#include "App/Operations/BarrierOperations.h"
#include "App/Operations/LevelUpOperations.h"
#include "App/Operations/PlayerOperations.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/Manager.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Attributes/AttributeData.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/BaseNode.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

using Common::Elements::CostPair;
using Mintwell::GameUtility;
using Platform::BigInteger;

namespace {

template <class T>
void Show(const Platform::Gui::ComponentRef<T>& ref, bool shown) {
  // An unbound reference is skipped, and the state is compared first, so callers can run this
  // every frame without setting an object to the state it already has.
  if (auto* c = ref.Get(); c != nullptr && c->GameObject().ActiveSelf() != shown)
    c->GameObject().SetActive(shown);
}

std::shared_ptr<Mintwell::NodeFactory> ActiveFactory(const OnScreenServices& s) {
  return s.nodeFactoryCollection ? s.nodeFactoryCollection->ActiveFactory() : nullptr;
}

}  // namespace

// --- Manager skill button ---

void GameplayManagerSkillButton::ForEachRef(const Platform::RefVisitor& visit) {
  ButtonDataListItem::ForEachRef(visit);
  visit(activeTimerContent, activeTimerText, cdTimerContent, cdTimerText);
}

int GameplayManagerSkillButton::CompareTo(const UI::DataListItem<NodePtr>&) const { ThrowUnordered(); }

// Must run again when an ability starts: this is where isRunning_ can become true, while Update
// just clears it. Clearing manager_ for a missing node also stops Update at its first check.
void GameplayManagerSkillButton::Refresh() {
  if (!Data()) {
    ShowObject(*this, false);
    manager_ = nullptr;
    return;
  }
  isRunning_ = false;
  // A node without a manager and one whose active manager is of another type both give null here,
  // and either way the button is hidden.
  manager_ = std::dynamic_pointer_cast<Mintwell::Manager>(Data()->ActiveManager());
  if (!manager_) {
    ShowObject(*this, false);
    return;
  }
  isRunning_ = manager_->ActiveEffectIsRunning();
  // A running effect wins over the cooldown, so the two timers are not shown together even when
  // RemainingTime is already above 0.
  Show(cdTimerContent, !isRunning_ && manager_->RemainingTime > 0);
  Show(activeTimerContent, isRunning_);
  ShowObject(*this, true);
}

void GameplayManagerSkillButton::Update() {
  if (!manager_) return;
  if (!isRunning_) {
    Show(activeTimerContent, false);
    const bool cooling = manager_->RemainingTime > 0;
    Show(cdTimerContent, cooling);
    if (cooling)
      if (auto* text = cdTimerText.Get())
        text->SetText(GameUtility::ToGameTimeString(manager_->RemainingTime, 2));
    return;
  }
  const auto& effects = manager_->ActiveEffects();
  // The conditional yields a temporary that this reference keeps alive to the end of the function.
  // The first effect alone drives the timer; further ones are ignored.
  const auto& first = effects.empty() ? nullptr : effects.front();
  if (first && first->Active()) {
    if (auto* text = activeTimerText.Get())
      text->SetText(GameUtility::ToGameTimeString(first->RemainingTime(), 2));
  } else {
    // Clears just the flag; the next Update takes the cooldown branch, hides the active timer and
    // shows the cooldown if time remains.
    isRunning_ = false;
  }
}

// --- Barrier widget ---

void GameplayUnblockBarrierButton::ForEachRef(const Platform::RefVisitor& visit) {
  ButtonDataListItem::ForEachRef(visit);
  visit(unblockRequestPageTransform, coinPriceItem, unblockButton, unblockDurationText,
        progressingPageTransform, blueBackgroundImage, durationTimerText, durationTimerBar, adsBoostButton,
        adsBoostValueText, superCashPriceItem, superCashBoostButton, unblockCompleteTransform,
        completeConfirmButton);
}

int GameplayUnblockBarrierButton::CompareTo(const UI::DataListItem<NodePtr>&) const { ThrowUnordered(); }

// Gives an empty string while there is no active factory or it has no stage.
std::string GameplayUnblockBarrierButton::StageId() const {
  auto factory = ActiveFactory(services_);
  // The key the driver starts and completes removals under.
  return factory && factory->Stage() ? factory->Stage()->StageName() : std::string();
}

// The controller's state decides the page: unlocked or 0 left is CompletePage, so a finished
// countdown waits there for the confirm button, and a positive rest is ProgressPage. A negative
// rest matches neither branch and keeps the current pageId_.
void GameplayUnblockBarrierButton::Refresh() {
  ShowObject(*this, Data() != nullptr);
  if (!Data() || !services_.nodeBarrierController) return;
  const std::string stageId = StageId();
  const std::string& nodeId = Data()->NodeID();
  const std::int64_t remaining = services_.nodeBarrierController->GetBarrierRemovalDuration(stageId, nodeId);
  if (services_.nodeBarrierController->isBarrierUnlocked(stageId, nodeId) || remaining == 0)
    pageId_ = CompletePage;
  else if (remaining > 0)
    pageId_ = ProgressPage;

  Show(unblockRequestPageTransform, pageId_ == RequestPage);
  if (pageId_ == RequestPage && services_.operations) {
    // What a start charges and counts down, the node's barrier attributes applied.
    const auto start = services_.operations->barriers->QuoteBarrierRemovalStart(nodeId);
    if (auto* price = coinPriceItem.Get())
      price->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, start.currency, start.cost));
    if (auto* text = unblockDurationText.Get())
      text->SetText(GameUtility::ToGameTimeString(start.duration, 2));
  }
  // Called on each page, not just ProgressPage, because it also hides the progress objects when
  // another page is current.
  RefreshProgressPage();
  Show(unblockCompleteTransform, pageId_ == CompletePage);
}

// Runs from Refresh and, on ProgressPage, from Update at intervals. The visibility is set before
// the operations check, so pages still switch when no quotes can be had.
void GameplayUnblockBarrierButton::RefreshProgressPage() {
  if (!Data() || !services_.nodeBarrierController) return;
  Show(progressingPageTransform, pageId_ == ProgressPage);
  Show(blueBackgroundImage, pageId_ == ProgressPage);
  if (!services_.operations) return;
  const std::string stageId = StageId();
  const std::string& nodeId = Data()->NodeID();
  const auto& barriers = *services_.operations->barriers;
  // The countdown started at the length the start quotes.
  const std::int64_t duration = barriers.QuoteBarrierRemovalStart(nodeId).duration;
  const std::int64_t remaining = services_.nodeBarrierController->GetBarrierRemovalDuration(stageId, nodeId);
  if (auto* text = durationTimerText.Get()) text->SetText(GameUtility::ToGameTimeString(remaining, 2));
  // The elapsed share of the countdown: with a duration of 3600 and 900 remaining, (3600 - 900) /
  // 3600 fills 0.75 of the bar. A duration of 0 gives 0 instead of a division by zero.
  const float fill =
      duration > 0 ? static_cast<float>(duration - remaining) / static_cast<float>(duration) : 0.0f;
  if (auto* bar = durationTimerBar.Get()) bar->SetFillAmount(fill);

  const auto video = barriers.QuoteBarrierSpeedUp(nodeId, Operations::BarrierSpeedUpKind::Video);
  if (auto* text = adsBoostValueText.Get()) {
    // Without a localization manager the bare "{0}" leaves just the time the video cuts off.
    const std::string format = services_.localizationManager
                                   ? services_.localizationManager->Get("REMOVE_BARRIER_WATCH_AD", "Common")
                                   : "{0}";
    text->SetText(Platform::FormatComposite(format, {GameUtility::ToGameTimeString(video.cut, 2)}));
  }
  // A barrier without a super-cash factor cannot be sped up with it: its price shows 0.
  const auto superCash = barriers.QuoteBarrierSpeedUp(nodeId, Operations::BarrierSpeedUpKind::SuperCash);
  if (auto* price = superCashPriceItem.Get())
    price->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, superCash.currency, superCash.cost));

  if (pageId_ == ProgressPage && (fill >= 1.0f || fill < 0.0f)) {
    pageId_ = CompletePage;
    Refresh();
  }
}

// The requested page is a proposal: Refresh reads the controller again and may override it. Asking
// for RequestPage with 120 still remaining ends on ProgressPage.
void GameplayUnblockBarrierButton::SwitchPage(int newPageId) {
  if (newPageId == pageId_) return;
  pageId_ = newPageId;
  Refresh();
}

void GameplayUnblockBarrierButton::Update() {
  // Time also adds up on the other pages, so a widget that has waited at least updateInterval
  // there refreshes on its first Update after entering ProgressPage. The reset to 0 drops any
  // overshoot.
  updateCount_ += static_cast<float>(World().Time().deltaTime);
  if (updateCount_ < updateInterval || pageId_ != ProgressPage) return;
  RefreshProgressPage();
  updateCount_ = 0.0f;
}

// The handlers hold the item and read its Data() at the click, so they report the node it shows
// then, not the one passed here. Each subscription is handed to the item to keep until it is
// destroyed.
GameplayUnblockBarrierButton& GameplayUnblockBarrierButtonList::Add(const NodePtr& node) {
  GameplayUnblockBarrierButton& item = ButtonDataList::Add(node);
  if (auto* b = item.unblockButton.Get())
    item.KeepUntilDestroyed(b->OnClick.Subscribe(Guarded([this, &item] { HandleButtonOnClick(item); })));
  if (auto* b = item.adsBoostButton.Get())
    item.KeepUntilDestroyed(b->OnClick.Subscribe(Guarded([this, &item] {
      if (adBoostButtonPressed.HasSubscribers()) adBoostButtonPressed.Invoke(*this, item.Data());
    })));
  if (auto* b = item.superCashBoostButton.Get())
    item.KeepUntilDestroyed(b->OnClick.Subscribe(Guarded([this, &item] {
      if (boostButtonPressed.HasSubscribers()) boostButtonPressed.Invoke(*this, item.Data());
    })));
  if (auto* b = item.completeConfirmButton.Get())
    item.KeepUntilDestroyed(b->OnClick.Subscribe(Guarded([this, &item] {
      // The node is checked here because its id is read for the event; the two boost events pass
      // the node pointer itself.
      if (confirmButtonPressed.HasSubscribers() && item.Data())
        confirmButtonPressed.Invoke(*this, ConfirmButtonPressEventArgs{item.Data()->NodeID()});
    })));
  return item;
}

GameplayUnblockBarrierButton* GameplayUnblockBarrierButtonList::GetOne() {
  const auto items = GetItems();
  return items.empty() ? nullptr : items.front();
}

// Positions pair with items by index. If the counts differ, say 3 positions for 2 items, nothing
// moves.
void GameplayUnblockBarrierButtonList::UpdateItemAnchorPosition(const std::vector<glm::vec2>& positions) {
  const auto items = GetItems();
  if (positions.size() != items.size()) return;
  for (size_t i = 0; i < items.size(); ++i)
    if (auto* rect = Platform::Gui::RectTransform::Of(items[i]->GameObject()))
      rect->SetAnchoredPosition(positions[i]);
}

// --- New-line widget ---

void GameplayUnlockNewLineButton::ForEachRef(const Platform::RefVisitor& visit) {
  visit(unblockByCoinButton, coinPriceItem, unblockBySuperCashButton, superCashPriceItem);
}

int GameplayUnlockNewLineButton::CompareTo(const UI::DataListItem<NewLineData>&) const { ThrowUnordered(); }

void GameplayUnlockNewLineButton::Refresh() {
  // The currency of the pair labels the coin price alone; the super-cash price below takes its
  // currency from its own quote.
  const auto& [currency, node] = Data();
  if (!node) {
    ShowObject(*this, false);
    return;
  }
  ShowObject(*this, true);
  if (!services_.operations) return;
  const auto& levelUps = *services_.operations->levelUps;
  if (auto* price = coinPriceItem.Get())
    price->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, currency,
                            levelUps.QuoteLevelUp(node->NodeID(), 1).cost));
  // Unlocking a line is priced as a level-up by 1, as for coins; the last argument asks for the
  // super-cash price.
  const auto superCash = levelUps.QuoteLevelUp(node->NodeID(), 1, true);
  if (auto* price = superCashPriceItem.Get())
    price->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, superCash.currency, superCash.cost));
}

GameplayUnlockNewLineButton& GameplayUnlockNewLineButtonList::Add(const NewLineData& data) {
  GameplayUnlockNewLineButton& added = PooledDataList::Add(data);
  // Every item the list made, pooled or grown, reports each of its two buttons once.
  auto wire = [this](GameplayUnlockNewLineButton* item, Platform::Gui::Button* button, const char* option) {
    if (button == nullptr) return;
    const int id = button->GetInstanceID();
    // The loop below visits all items on every Add, so buttons already subscribed are recognised
    // by instance id. Without this a second Add would make one click report twice.
    if (std::find(wired_.begin(), wired_.end(), id) != wired_.end()) return;
    wired_.push_back(id);
    // The option is captured as a bare pointer, so it must outlive the button; the callers pass
    // the list's constants.
    item->KeepUntilDestroyed(
        button->OnClick.Subscribe(Guarded([this, item, option] { HandleButtonOnClick(*item, option); })));
  };
  for (GameplayUnlockNewLineButton* item : GetItems()) {
    wire(item, item->unblockByCoinButton.Get(), CoinOption);
    wire(item, item->unblockBySuperCashButton.Get(), SuperCashOption);
  }
  return added;
}

void GameplayUnlockNewLineButtonList::HandleButtonOnClick(GameplayUnlockNewLineButton& item,
                                                          const std::string& option) {
  // A click on an item whose node is null is dropped, as its id could not be read. The node is
  // looked up at the click, so a reused item reports its current one.
  if (!ItemClicked.HasSubscribers() || !item.Data().second) return;
  ItemClicked.Invoke(*this, ItemClickedEventArgs{item.Data().second->NodeID(), option});
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
