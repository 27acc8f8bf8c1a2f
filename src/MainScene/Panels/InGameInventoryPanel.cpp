#include "MainScene/Panels/InGameInventoryPanel.h"

#include <algorithm>
#include <cmath>

#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace {

// Ids owned at least once that the design data knows, in the inventory's order.
template <class TData>
std::vector<std::string> Owned(const Mintwell::IntInventory* inventory, const TData& known) {
  std::vector<std::string> ids;
  if (inventory == nullptr) return ids;
  for (const std::string& id : inventory->Keys()) {
    int32_t count = 0;
    if (inventory->TryGetValue(id, count) && count > 0 && known.ContainsKey(id)) ids.push_back(id);
  }
  return ids;
}

void Fill(InventoryItemDataList* list, const char* shopLink, const std::vector<std::string>& ids) {
  if (list == nullptr) return;
  list->Clear();
  list->Add(shopLink);
  for (const std::string& id : ids) list->Add(id);
  list->Sort();
}

}  // namespace

void InGameInventoryPanel::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
    std::shared_ptr<const Mintwell::BoostController> boostController,
    std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager) {
  dataManager_ = std::move(dataManager);
  inventoryManager_ = std::move(inventoryManager);
  boostController_ = std::move(boostController);
  playerSaveDataManager_ = std::move(playerSaveDataManager);
}

void InGameInventoryPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::DataManager>(), container.TryResolve<Mintwell::InventoryManager>(),
         container.TryResolve<Mintwell::BoostController>(),
         container.TryResolve<GameSave::PlayerSaveDataManager>());
}

void InGameInventoryPanel::SetLists(InventoryItemDataList* incomeBoostItemList,
                                    InventoryItemDataList* immediatelyIncomeItemList,
                                    InventoryActiveBoostItemList* activeBoostItemList) {
  incomeBoostItemList_.Set(incomeBoostItemList);
  immediatelyIncomeItemList_.Set(immediatelyIncomeItemList);
  activeBoostItemList_.Set(activeBoostItemList);
}

void InGameInventoryPanel::Refresh() {
  if (!dataManager_ || !inventoryManager_) return;
  Fill(incomeBoostItemList_.Get(), InventoryItemDataListItem::ShopBoostId,
       Owned(inventoryManager_->BoostInventory().get(), *dataManager_->BoostData()));
  Fill(immediatelyIncomeItemList_.Get(), InventoryItemDataListItem::ShopInstantId,
       Owned(inventoryManager_->InstantCashItemInventory().get(), *dataManager_->InstantCashData()));
  RefreshActiveBoosts();
}

void InGameInventoryPanel::RefreshActiveBoosts() {
  auto* list = activeBoostItemList_.Get();
  if (list == nullptr || !boostController_) return;
  // Used items boost every stage, so the registry's item boosts are the current stage's too.
  const auto abilities = boostController_->GetAbility(Mintwell::BoostController::BOOST_SOURCE);
  list->Clear();
  for (const int32_t multiplier : boostMultipliers) {
    int64_t remaining = 0;
    for (const auto& registered : abilities) {
      const auto ability = std::dynamic_pointer_cast<Mintwell::AttributeEffectAbility>(registered);
      if (!ability || !ability->Active() || ability->Values().empty() || !ability->Values().front()) continue;
      const float value = Mintwell::NumberUtil::ToMultiplierValue(ability->Values().front()->Value());
      if (std::lround(value) == multiplier) remaining = std::max(remaining, ability->RemainingTime());
    }
    list->Add({multiplier, remaining});
  }
  list->Sort();
}

void InGameInventoryPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(incomeBoostItemList_, immediatelyIncomeItemList_, activeBoostItemList_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
