#pragma once
// The inventory page: the owned boosts and instant-cash items, each list led by its link to
// the shop, and the strip of income multipliers that run on the current stage.
#include <cstdint>
#include <memory>
#include <vector>

#include "MainScene/Panels/InventoryActiveBoostItemList.h"
#include "MainScene/Panels/InventoryItemDataList.h"
#include "Platform/Gui/ComponentRef.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class BoostController;
class DataManager;
class InventoryManager;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameInventoryPanel : public UI::ViewPanel {
 public:
  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
              std::shared_ptr<const Mintwell::BoostController> boostController,
              std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetLists(InventoryItemDataList* incomeBoostItemList, InventoryItemDataList* immediatelyIncomeItemList,
                InventoryActiveBoostItemList* activeBoostItemList);
  InventoryItemDataList* IncomeBoostItemList() const { return incomeBoostItemList_.Get(); }
  InventoryItemDataList* ImmediatelyIncomeItemList() const { return immediatelyIncomeItemList_.Get(); }
  InventoryActiveBoostItemList* ActiveBoostItemList() const { return activeBoostItemList_.Get(); }

  // The multipliers the strip shows a tag for.
  std::vector<int32_t> boostMultipliers{2, 3};

  void Refresh() override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void RefreshActiveBoosts();

  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<const Mintwell::BoostController> boostController_;
  std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  Platform::Gui::ComponentRef<InventoryItemDataList> incomeBoostItemList_;
  Platform::Gui::ComponentRef<InventoryItemDataList> immediatelyIncomeItemList_;
  Platform::Gui::ComponentRef<InventoryActiveBoostItemList> activeBoostItemList_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
