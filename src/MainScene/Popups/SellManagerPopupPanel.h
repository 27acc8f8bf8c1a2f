#pragma once
// The manager panel's popup that sells (fires) one hired manager: at once for half its hire
// cost, or after a rewarded video for all of it. The manager panel sets the manager to sell and
// shows the popup; it clears the id when it refreshes.
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Tasks/Task.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class InventoryManager;
class RewardedVideoController;
}  // namespace Velmora::Mintwell
namespace Velmora::Grillhaus {
class ManagerController;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Panels {

// The manager row the popup shows; the manager panel's row component implements it.
class ISellManagerRow {
 public:
  virtual ~ISellManagerRow() = default;
  virtual void SetSkillTriggerAllowance(bool allowed) = 0;
  // Shows the hired manager of that inventory id (the row resolves the rest); empty clears it.
  virtual void ShowManager(const std::string& inventoryId) = 0;
};

class SellManagerPopupPanel : public UI::ViewPanel {
 public:
  static constexpr const char* AdPlacement = "ManagerSaleBoost";

  void Inject(std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
              std::shared_ptr<ManagerController> managerController,
              std::shared_ptr<Mintwell::RewardedVideoController> rewardedVideoController);
  using UI::ViewPanel::Inject;
  void InjectFrom(Platform::DiContainer& container) override;

  // A component of the row that implements ISellManagerRow.
  Platform::Gui::ComponentRef<Platform::Component> managerDataListItem;
  Platform::Gui::ComponentRef<Platform::Gui::Text> amountText;
  Platform::Gui::ComponentRef<Platform::Gui::Button> adButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> adlessButton;

  const std::string& InventoryId() const { return inventoryId_; }
  void SetInventoryId(const std::string& id);

  void Refresh() override;
  // Sells the manager at full price once the video rewards; anything else keeps the popup open.
  Platform::Task<void> ShowAdAsync();

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;
  void OnDestroy() override;

 private:
  bool Holds(const std::string& id) const;
  ISellManagerRow* Row() const;

  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<ManagerController> managerController_;
  std::shared_ptr<Mintwell::RewardedVideoController> rewardedVideoController_;
  Platform::NotCopied<std::string> inventoryId_;
  Platform::NotCopied<Platform::CompositeDisposable> subscriptions_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Panels
