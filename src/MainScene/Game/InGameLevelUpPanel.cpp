/*
 * Shows a level-up quote for one node and turns clicks into events. SetData and SelectOption
 * change the inputs, and Refresh asks for a quote, keeps its figures in the fields and redraws
 * texts and buttons from them. Start subscribes to the wallet and to the buttons set by then, so
 * buttons must be set before it runs. A wallet change leads back to Refresh only if it alters
 * whether the purchase is allowed; buying itself is left to whoever handles levelUpButtonClicked.
 */
#include "MainScene/Game/InGameLevelUpPanel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "App/Operations/LevelUpOperations.h"
#include "MainScene/Game/LineName.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

void InGameLevelUpPanel::Inject(std::shared_ptr<Operations::LevelUpOperations> levelUps,
                                std::shared_ptr<Mintwell::InventoryManager> inventoryManager) {
  levelUps_ = std::move(levelUps);
  inventoryManager_ = std::move(inventoryManager);
}

void InGameLevelUpPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Operations::LevelUpOperations>(),
         container.TryResolve<Mintwell::InventoryManager>());
  // TryResolve may leave any of the three pointers null; Refresh and FollowWallet test them before
  // use, so the page can still draw with a service absent.
  nodeFactories_ = container.TryResolve<Mintwell::NodeFactoryCollection>();
}

void InGameLevelUpPanel::AddOptionButton(Platform::Gui::Button* button) {
  optionButtons_.emplace_back();
  optionButtons_.back().Set(button);
}

void InGameLevelUpPanel::SetData(const std::string& nodeId) {
  nodeId_ = nodeId;
  Refresh();
}

void InGameLevelUpPanel::SelectOption(int32_t index) {
  // Keeps selectedOption_ a valid index into levelOptions, since Refresh indexes with it
  // unchecked.
  if (index < 0 || index >= static_cast<int32_t>(levelOptions.size())) return;
  selectedOption_ = index;
  Refresh();
}

void InGameLevelUpPanel::Refresh() {
  // Everything is reset first, so an empty node id or an unknown target leaves zeros and a
  // disabled button, not the last node's figures.
  level_ = 0;
  maxLevel_ = 0;
  levelsToBuy_ = 0;
  cost_ = Platform::BigInteger();
  affordable_ = false;
  currency_.clear();
  if (levelUps_ && !nodeId_.empty()) {
    const int32_t option = levelOptions.empty() ? 1 : levelOptions[static_cast<size_t>(selectedOption_)];
    const auto quote = levelUps_->QuoteLevelUp(nodeId_, std::max(option, 1));
    // Other refusals still fill in level and cost, so a price the wallet can't cover stays visible
    // while the button is off.
    if (!quote.refusal || quote.refusal->reason != Operations::RefusalReason::UnknownTarget) {
      level_ = quote.from;
      maxLevel_ = quote.maxLevel;
      levelsToBuy_ = quote.Levels();
      cost_ = quote.cost;
      currency_ = quote.currency;
      affordable_ = quote.IsAllowed();
    }
  }
  if (auto* text = nameText_.Get())
    ShowLineName(*text, nodeFactories_ ? LineNameOf(*nodeFactories_, nodeId_) : LineName{});
  if (auto* text = levelText_.Get()) {
    // At level 5 with 10 levels to buy the fallback text reads "Lv 5 > 15"; with none to buy it
    // reads "Lv 5 Max".
    const bool more = levelsToBuy_ > 0;
    std::vector<std::string> levels{std::to_string(level_)};
    if (more) levels.push_back(std::to_string(level_ + levelsToBuy_));
    if (!Localization::ShowFormatted(*text, more ? "LEVEL_RANGE" : "LEVEL_TOP", levels))
      text->SetText(more ? "Lv " + levels[0] + " > " + levels[1] : "Lv " + levels[0] + " Max");
  }
  if (auto* text = costText_.Get())
    text->SetText(levelsToBuy_ > 0 ? Mintwell::NumberUtil::ToFriendlyString(cost_) : "");
  if (auto* button = levelUpButton_.Get()) button->SetInteractable(affordable_);
  for (size_t i = 0; i < optionButtons_.size(); ++i)
    if (auto* button = optionButtons_[i].Get())
      button->SetInteractable(static_cast<int32_t>(i) != selectedOption_);
}

void InGameLevelUpPanel::FollowWallet() {
  if (!inventoryManager_ || !inventoryManager_->Wallet()) return;
  // Redrawn only when the quote's answer turns.
  const auto changed = [this](const std::string& key) {
    if (levelsToBuy_ <= 0 || key != currency_ || !levelUps_) return;
    // Quotes the count already shown and compares only the verdict: if cost alone decides and is
    // 100, a balance going from 40 to 60 changes nothing, while 60 to 120 redraws the page.
    if (levelUps_->QuoteLevelUp(nodeId_, levelsToBuy_).IsAllowed() != affordable_) Refresh();
  };
  const auto& wallet = *inventoryManager_->Wallet();
  // All three events are needed, as a currency's balance can be replaced, first appear, or drop
  // out of the wallet.
  Disposable().Add(wallet.ObserveReplace().Subscribe([changed](const auto& e) { changed(e.Key); }));
  Disposable().Add(wallet.ObserveAdd().Subscribe([changed](const auto& e) { changed(e.Key); }));
  Disposable().Add(wallet.ObserveRemove().Subscribe([changed](const auto& e) { changed(e.Key); }));
}

void InGameLevelUpPanel::Start() {
  UI::ViewPanel::Start();
  FollowWallet();
  if (auto* button = levelUpButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] {
      // Fields are read at click time, so the event carries the node and count now on the page.
      if (levelsToBuy_ > 0)
        levelUpButtonClicked.Invoke(*this, LevelUpButtonClickEventArgs{nodeId_, levelsToBuy_});
    }));
  if (auto* button = previousButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] {
      pageSwitchClicked.Invoke(*this, UI::PageSwitchEventArgs{nodeId_, false});
    }));
  if (auto* button = nextButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] {
      pageSwitchClicked.Invoke(*this, UI::PageSwitchEventArgs{nodeId_, true});
    }));
  for (size_t i = 0; i < optionButtons_.size(); ++i)
    if (auto* button = optionButtons_[i].Get())
      Disposable().Add(button->OnClick.Subscribe([this, i] { SelectOption(static_cast<int32_t>(i)); }));
}

void InGameLevelUpPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(superCashRewardTransform, nameText_, levelText_, costText_, levelUpButton_, previousButton_,
        nextButton_, optionButtons_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
