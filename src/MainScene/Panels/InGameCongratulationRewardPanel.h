#pragma once
// A reward shown to the player; it is paid into the wallet when the panel hides after being
// shown, however it hides (its close button or the screen going to another page). The rating
// variant has a button that asks the screen to open the store page.
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Numbers/BigInteger.h"
#include "UI/Common/PriceItem.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class InventoryManager;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameCongratulationRewardPanel : public UI::ViewPanel {
 public:
  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<Mintwell::InventoryManager> inventoryManager) {
    inventoryManager_ = std::move(inventoryManager);
  }
  void InjectFrom(Platform::DiContainer& container) override;
  void SetRewardItem(Common::Elements::PriceItem* item) { rewardItem_.Set(item); }
  void SetRateButton(Platform::Gui::Button* button) { rateButton_.Set(button); }

  void SetData(const std::string& rewardCurrencyId, const Platform::BigInteger& rewardValue);
  void Show(bool isShow, bool callEvent) override;
  void Refresh() override;

  const std::string& RewardCurrencyId() const { return rewardCurrencyId_; }
  // What a hide pays now: 0 once it was paid.
  const Platform::BigInteger& RewardValue() const { return rewardValue_; }

  Platform::NotCopied<Platform::Event<InGameCongratulationRewardPanel&>> rateButtonOnClick;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> rewardItem_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> rateButton_;
  std::string rewardCurrencyId_;
  Platform::BigInteger rewardValue_;
  Platform::NotCopied<bool> visible_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
