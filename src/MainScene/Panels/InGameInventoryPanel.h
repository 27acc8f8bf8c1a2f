#pragma once
// The inventory page: the owned boosts and instant-cash items, each list led by its link to
// the shop; the current income multiplier with the time left on the boosts and on the ad boost;
// and the strip of the nine multiplier badges, lit while a boost of that multiplier runs. The
// header and the strip follow every overview the boost overview model publishes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Economy/Overview/BoostOverview.h"
#include "MainScene/Panels/InventoryActiveBoostItemList.h"
#include "MainScene/Panels/InventoryItemDataList.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class BoostController;
class DataManager;
class InventoryManager;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus {
class IconManager;
}

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameInventoryPanel : public UI::ViewPanel {
 public:
  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
              std::shared_ptr<const Mintwell::BoostController> boostController,
              std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager);
  void InjectOverview(std::shared_ptr<Mintwell::BoostOverview> boostOverview,
                      std::shared_ptr<DeepLink::DeepLinkManager> deepLinkManager,
                      std::shared_ptr<IconManager> iconManager);
  void InjectFrom(Platform::DiContainer& container) override;
  struct HeaderParts {
    Platform::Gui::Button* overviewButton = nullptr;
    Platform::Gui::Image* boostBackgroundImage = nullptr;
    Platform::Gui::Text* boostMultiplierText = nullptr;
    Platform::Gui::Text* remainingTimeText = nullptr;
    Platform::Gui::Text* adRemainingTimeText = nullptr;
  };
  void SetHeader(const HeaderParts& parts);
  void SetLists(InventoryItemDataList* incomeBoostItemList, InventoryItemDataList* immediatelyIncomeItemList,
                InventoryActiveBoostItemList* activeBoostItemList);
  InventoryItemDataList* IncomeBoostItemList() const { return incomeBoostItemList_.Get(); }
  InventoryItemDataList* ImmediatelyIncomeItemList() const { return immediatelyIncomeItemList_.Get(); }
  InventoryActiveBoostItemList* ActiveBoostItemList() const { return activeBoostItemList_.Get(); }

  // A boost ability's tag and the multiplier its badge shows, largest first; there is no "3x".
  static const std::vector<std::pair<std::string, int32_t>>& MULTIPLIERS();

  void Refresh() override;
  void UpdateOverview(const Mintwell::BoostOverview::IncomeTuple& income,
                      const Mintwell::BoostOverview::IncomeTuple& adBoost,
                      const std::vector<Mintwell::BoostOverview::BoostTuple>& boostList);

 protected:
  void Start() override;
  void OnDestroy() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  // The badge tag of an overview row; empty when the row is no boost of a badge.
  std::string BadgeTag(const Mintwell::BoostOverview::BoostTuple& row) const;

  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<const Mintwell::BoostController> boostController_;
  std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  Platform::Gui::ComponentRef<InventoryItemDataList> incomeBoostItemList_;
  Platform::Gui::ComponentRef<InventoryItemDataList> immediatelyIncomeItemList_;
  Platform::Gui::ComponentRef<InventoryActiveBoostItemList> activeBoostItemList_;
  std::shared_ptr<Mintwell::BoostOverview> boostOverview_;
  std::shared_ptr<DeepLink::DeepLinkManager> deepLinkManager_;
  std::shared_ptr<IconManager> iconManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> overviewButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> boostBackgroundImage_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> boostMultiplierText_, remainingTimeText_,
      adRemainingTimeText_;
  // The strip's badge per tag.
  Platform::NotCopied<std::map<std::string, Platform::Gui::ComponentRef<InventoryActiveBoostItem>>>
      activeBoostItems_;
  Platform::NotCopied<Platform::CompositeDisposable> subscriptions_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
