/*
 * Shows one reward and pays it when the panel goes from shown to hidden. SetData stores the reward
 * and arms the payment, the buttons merely hide the panel, and Show calls CollectReward, which
 * pays through RewardOperations and marks the reward as paid.
 */
#include "MainScene/Panels/InGameCongratulationRewardPanel.h"

#include "App/Operations/PlayerOperations.h"
#include "App/Operations/RewardOperations.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;

namespace {

constexpr const char* SuperCash = "super";

}  // namespace

// Without PlayerOperations the rewards stay null, and CollectReward then pays nothing.
void InGameCongratulationRewardPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  auto operations = container.TryResolve<Operations::PlayerOperations>();
  Inject(operations ? operations->rewards : nullptr,
         container.TryResolve<Common::Elements::ILocalizedTexts>());
}

void InGameCongratulationRewardPanel::SetData(const std::string& rewardCurrencyId,
                                              const Platform::BigInteger& rewardValue) {
  currencyId_ = rewardCurrencyId;
  currencyValue_ = rewardValue;
  // Arms a new payment even if the same currency and amount are given again, so call SetData once
  // per reward.
  paid_ = false;
  Refresh();
}

void InGameCongratulationRewardPanel::Refresh() {
  UI::ViewPanel::Refresh();
  const std::string name =
      localizationManager_ ? localizationManager_->Get("currency_" + currencyId_, "Currency") : currencyId_;
  rewardText_ = Platform::FormatComposite(rewardDisplayTextFormat,
                                          {Mintwell::NumberUtil::ToFriendlyString(currencyValue_), name});
  if (auto* item = rewardPriceItem_.Get())
    item->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, currencyId_, rewardText_));
}

void InGameCongratulationRewardPanel::Show(bool isShow, bool callEvent) {
  // Needs an earlier Show(true): hiding a panel that was never shown, or hiding it twice, pays
  // nothing.
  if (!isShow && visible_) CollectReward();
  visible_ = isShow;
  UI::ViewPanel::Show(isShow, callEvent);
}

void InGameCongratulationRewardPanel::CollectReward() {
  // A refused quote or a refused collection leaves paid_ false, so a later hide after a show tries
  // again.
  if (paid_ || !rewards_ || !rewards_->QuoteCurrencyReward(currencyId_, currencyValue_).IsAllowed()) return;
  if (!rewards_->CollectCurrencyReward(currencyId_, currencyValue_).IsAllowed()) return;
  paid_ = true;
  if (currencyId_ == SuperCash && flyToHeader_) {
    auto* item = rewardPriceItem_.Get();
    // Runs after the payment succeeded; without a price item the start of the flight is null.
    flyToHeader_(currencyId_, currencyValue_,
                 item != nullptr ? Platform::Gui::RectTransform::Of(item->GameObject()) : nullptr);
  }
}

void InGameCongratulationRewardPanel::Start() {
  UI::ViewPanel::Start();
  // No payment call is needed here, because hiding collects the reward.
  for (auto* button : {collectButton_.Get(), rejectButton_.Get()})
    if (button != nullptr) Disposable().Add(button->OnClick.Subscribe([this] { Show(false, true); }));
  if (auto* button = rateButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] {
      // Hides first, so the reward has been through CollectReward before listeners of the rate
      // event run.
      Show(false, true);
      rateButtonOnClick.Invoke(*this, RateButtonEventArgs{});
    }));
}

void InGameCongratulationRewardPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(rewardPriceItem_, collectButton_, rejectButton_, rateButton_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
