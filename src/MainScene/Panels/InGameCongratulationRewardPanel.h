#pragma once
// A reward shown to the player; it is paid into the wallet when the panel hides after being
// shown, however it hides (collect, reject, rate, its close button or the screen going to another
// page), and only once for each reward it is given. The rating variant has a button that asks the
// screen to open the store page.
#include <functional>
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Numbers/BigInteger.h"
#include "UI/Common/PriceItem.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Operations {
class RewardOperations;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameCongratulationRewardPanel : public UI::ViewPanel {
 public:
  struct RateButtonEventArgs {};
  // Flies `amount` of `currency` from `from` to the header; the amount is in the wallet already.
  using FlyToHeader = std::function<void(const std::string& currency, const Platform::BigInteger& amount,
                                         Platform::Gui::RectTransform* from)>;

  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<Operations::RewardOperations> rewards,
              std::shared_ptr<Common::Elements::ILocalizedTexts> localizationManager) {
    rewards_ = std::move(rewards);
    localizationManager_ = std::move(localizationManager);
  }
  void InjectFrom(Platform::DiContainer& container) override;
  void SetRewardItem(Common::Elements::PriceItem* item) { rewardPriceItem_.Set(item); }
  void SetCollectButton(Platform::Gui::Button* button) { collectButton_.Set(button); }
  void SetRejectButton(Platform::Gui::Button* button) { rejectButton_.Set(button); }
  void SetRateButton(Platform::Gui::Button* button) { rateButton_.Set(button); }
  void SetFlyToHeader(FlyToHeader fly) { flyToHeader_ = std::move(fly); }

  void SetData(const std::string& rewardCurrencyId, const Platform::BigInteger& rewardValue);
  void Show(bool isShow, bool callEvent) override;
  void Refresh() override;
  // Pays the reward unless it was paid already or there is none; super cash flies to the header.
  void CollectReward();

  const std::string& RewardCurrencyId() const { return currencyId_; }
  const Platform::BigInteger& RewardValue() const { return currencyValue_; }
  // The reward as the panel shows it: "{0} {1}", the amount and the currency's name.
  const std::string& RewardText() const { return rewardText_; }

  std::string rewardDisplayTextFormat = "{0} {1}";
  Platform::NotCopied<Platform::Event<InGameCongratulationRewardPanel&, const RateButtonEventArgs&>>
      rateButtonOnClick;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<Operations::RewardOperations> rewards_;
  std::shared_ptr<Common::Elements::ILocalizedTexts> localizationManager_;
  Platform::NotCopied<FlyToHeader> flyToHeader_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> rewardPriceItem_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> collectButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> rejectButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> rateButton_;
  std::string currencyId_;
  // None until set, so an instance never filled pays nothing.
  Platform::BigInteger currencyValue_ = Platform::BigInteger(-1);
  std::string rewardText_;
  Platform::NotCopied<bool> visible_;
  // A reward is paid once, whatever shows and hides the panel again.
  bool paid_ = false;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
