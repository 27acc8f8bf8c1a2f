/*
 * Shows one manager with its hire cost and sells it through either of two buttons. SetInventoryId
 * picks the manager and redraws. The ad-free button fires the manager at once, passing false; the
 * ad button plays a rewarded video first and fires it, passing true, only if the video ends in
 * Success. Both paths confirm that the manager is still in the inventory before firing, and hide
 * the panel afterwards.
 */
#include "MainScene/Popups/SellManagerPopupPanel.h"

#include "Economy/Videos/RewardedVideoController.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Panels {

using Mintwell::RewardedVideoController;

void SellManagerPopupPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(managerDataListItem, amountText, adButton, adlessButton);
}

void SellManagerPopupPanel::Inject(std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                                   std::shared_ptr<ManagerController> managerController,
                                   std::shared_ptr<RewardedVideoController> rewardedVideoController) {
  inventoryManager_ = std::move(inventoryManager);
  managerController_ = std::move(managerController);
  rewardedVideoController_ = std::move(rewardedVideoController);
}

void SellManagerPopupPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::InventoryManager>(), container.TryResolve<ManagerController>(),
         container.TryResolve<RewardedVideoController>());
}

// Gives null when no item is set or when the item does not implement ISellManagerRow, so callers
// must check the result.
ISellManagerRow* SellManagerPopupPanel::Row() const {
  return dynamic_cast<ISellManagerRow*>(managerDataListItem.Get());
}

bool SellManagerPopupPanel::Holds(const std::string& id) const {
  if (id.empty() || !inventoryManager_ || !inventoryManager_->ManagerInventory()) return false;
  Mintwell::ManagerInventoryItemPtr item;
  // An id that is stored with a null item counts as not held.
  return inventoryManager_->ManagerInventory()->TryGetValue(id, item) && item != nullptr;
}

void SellManagerPopupPanel::SetInventoryId(const std::string& id) {
  inventoryId_ = id;
  Refresh();
}

void SellManagerPopupPanel::Refresh() {
  UI::ViewPanel::Refresh();
  ISellManagerRow* row = Row();
  Mintwell::ManagerInventoryItemPtr item;
  // Holds comes first because it also rules out a missing inventory. The second lookup fetches the
  // item itself, whose HireCost is needed below.
  if (Holds(inventoryId_) && inventoryManager_->ManagerInventory()->TryGetValue(inventoryId_, item)) {
    if (row != nullptr) {
      // Set before ShowManager, so the row is filled with the allowance already off.
      row->SetSkillTriggerAllowance(false);
      row->ShowManager(inventoryId_);
    }
    if (auto* text = amountText.Get()) text->SetText(Mintwell::NumberUtil::ToFriendlyString(item->HireCost));
    if (auto* button = adlessButton.Get()) button->SetInteractable(true);
  } else {
    // An empty id clears the row. The ad button is left as it is, and a press on it with nothing
    // held ends in ShowAdAsync before a video starts.
    if (row != nullptr) row->ShowManager("");
    if (auto* text = amountText.Get()) text->SetText("0");
    if (auto* button = adlessButton.Get()) button->SetInteractable(false);
  }
}

void SellManagerPopupPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = adButton.Get()) {
    subscriptions_.Add(button->OnClick.Subscribe([this] { Platform::Forget(ShowAdAsync()); }));
  }
  if (auto* button = adlessButton.Get()) {
    subscriptions_.Add(button->OnClick.Subscribe([this] {
      // Checked again at the press, since the manager may have left the inventory after the last
      // Refresh.
      if (!Holds(inventoryId_) || !managerController_) return;
      managerController_->FireManager(inventoryId_, false);
      Show(false, true);
    }));
  }
}

Platform::Task<void> SellManagerPopupPanel::ShowAdAsync() {
  // The manager chosen when the player pressed: the panel may be cleared while the video runs.
  const std::string id = inventoryId_;
  if (!Holds(id) || !rewardedVideoController_ || !managerController_) co_return;
  // The panel can be destroyed during the video, so everything needed afterwards is taken now. The
  // shared copies of controller and inventory let a watched video still complete the sale, and the
  // weak pointer tells later whether the panel is there to hide.
  std::weak_ptr<Platform::Component> alive = weak_from_this();
  auto controller = managerController_;
  auto inventory = inventoryManager_;
  const auto reward = co_await rewardedVideoController_->StartRewardedVideoAdAsync(AdPlacement);
  if (reward.first != RewardedVideoController::VideoRewardResult::Success) co_return;
  // Sold once: a manager that went meanwhile is not fired twice.
  Mintwell::ManagerInventoryItemPtr item;
  if (!inventory->ManagerInventory()->TryGetValue(id, item) || !item) co_return;
  controller->FireManager(id, true);
  // `locked` keeps the panel alive during Show. IsDestroyed is asked as well, because a destroyed
  // component can still be held by a shared pointer.
  if (auto locked = alive.lock(); locked && !locked->IsDestroyed()) Show(false, true);
}

void SellManagerPopupPanel::OnDestroy() {
  // The click handlers capture `this`, so they are dropped before the base class tears the panel
  // down.
  subscriptions_.Dispose();
  UI::ViewPanel::OnDestroy();
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Panels
