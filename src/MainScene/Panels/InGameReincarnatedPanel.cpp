/*
 * Turns a prestige quote for a stage into what the panel shows and what its button reports.
 * SetData takes one quote from StageOperations, keeps its values in data_ and fills the rates,
 * price and reward from it, so they agree with each other. A click hands the stored data_ to the
 * subscribers; the panel itself changes no stage.
 */
#include "MainScene/Panels/InGameReincarnatedPanel.h"

#include "App/Operations/StageOperations.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;

namespace {

std::string RateText(float rate) {
  return Platform::FormatComposite("x{0}", {Mintwell::NumberUtil::ToFriendlyString(rate)});
}

}  // namespace

void InGameReincarnatedPanel::Inject(std::shared_ptr<const Operations::StageOperations> stages) {
  stages_ = std::move(stages);
}

void InGameReincarnatedPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Operations::StageOperations>());
}

void InGameReincarnatedPanel::SetRateTexts(Platform::Gui::Text* originRateText,
                                           Platform::Gui::Text* newRateText) {
  originRateText_.Set(originRateText);
  newRateText_.Set(newRateText);
}

void InGameReincarnatedPanel::SetData(const Mintwell::Stage& stage) {
  // Without the service the texts and data_ keep what they held before.
  if (!stages_) return;
  const auto quote = stages_->QuotePrestige(stage.StageName());
  // Stored before the texts are set, because the rates and the reward currency below are read back
  // from data_.
  data_ = PrestigeButtonClickedEventArgs{quote.stageId, quote.originRate, quote.newRate, quote.rewardCurrency,
                                         quote.reward.ToString()};
  if (auto* text = originRateText_.Get()) text->SetText(RateText(data_.originRate));
  if (auto* text = newRateText_.Get()) text->SetText(RateText(data_.newRate));
  if (auto* item = costItem_.Get()) {
    // The last level is reached: there is no price to show.
    const bool priced = !quote.refusal || quote.refusal->reason != Operations::RefusalReason::LastLevel;
    // Set on each call, so a price hidden for one stage comes back for the next. Other refusals,
    // such as too little currency, still show the price.
    item->GameObject().SetActive(priced);
    if (priced) item->SetData(CostPair(CostPair::CostPairType::spendWithIcon, quote.currency, quote.cost));
  }
  if (auto* item = rewardItem_.Get())
    item->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, data_.rewardCurrency, quote.reward));
}

void InGameReincarnatedPanel::Start() {
  UI::ViewPanel::Start();
  // The button must be set before Start, or no click is wired. The handler reads data_ at click
  // time, so it reports the latest SetData.
  if (auto* button = prestigeButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { prestigeButtonClicked.Invoke(*this, data_); }));
}

void InGameReincarnatedPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(prestigeButton_, originRateText_, newRateText_, costItem_, rewardItem_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
