#include "MainScene/Panels/InGameReincarnatedPanel.h"

#include "Economy/Data/DataManager.h"
#include "Economy/Prestige/PrestigeController.h"
#include "MainScene/Panels/MainSceneData.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Design/AbilityAsset.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;

namespace {

// The multiplier of the stage's prestige ability at `level`; the current one past the last level.
float RateAt(const Mintwell::Stage& stage, int32_t level, float fallback) {
  const auto& levels = stage.Prestige();
  if (!levels || level < 0 || level >= levels->Count()) return fallback;
  const auto ability = std::dynamic_pointer_cast<Mintwell::AttributeEffectAbility>(levels->Item(level));
  if (!ability) return fallback;
  for (const auto& effect : ability->Values())
    if (effect) return Mintwell::NumberUtil::ToMultiplierValue(effect->Value());
  return fallback;
}

std::string RateText(float rate) {
  return Platform::FormatComposite("x{0}", {Mintwell::NumberUtil::ToFriendlyString(rate)});
}

}  // namespace

InGameReincarnatedPanel::InGameReincarnatedPanel(const InGameReincarnatedPanel& other)
    : UI::ViewPanel(other),
      dataManager_(other.dataManager_),
      prestigeController_(other.prestigeController_),
      prestigeButton_(other.prestigeButton_),
      originRateText_(other.originRateText_),
      newRateText_(other.newRateText_),
      costItem_(other.costItem_),
      rewardItem_(other.rewardItem_),
      data_(other.data_) {}

void InGameReincarnatedPanel::Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
                                     std::shared_ptr<const Mintwell::PrestigeController> prestigeController) {
  dataManager_ = std::move(dataManager);
  prestigeController_ = std::move(prestigeController);
}

void InGameReincarnatedPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::DataManager>(), container.TryResolve<Mintwell::PrestigeController>());
}

void InGameReincarnatedPanel::SetRateTexts(Platform::Gui::Text* originRateText,
                                           Platform::Gui::Text* newRateText) {
  originRateText_.Set(originRateText);
  newRateText_.Set(newRateText);
}

void InGameReincarnatedPanel::SetData(const Mintwell::Stage& stage) {
  if (!dataManager_ || !prestigeController_) return;
  const std::string& stageId = stage.StageName();
  const int32_t level = prestigeController_->GetPrestigeLevel(stageId);
  const float origin = prestigeController_->GetPrestigeMultiplier(stageId);
  data_ = PrestigeButtonClickedEventArgs{stageId, origin, RateAt(stage, level + 1, origin),
                                         SuperCashKey(*dataManager_),
                                         std::to_string(dataManager_->generalSettings()->PRESTIGE_REWARD)};
  if (auto* text = originRateText_.Get()) text->SetText(RateText(data_.originRate));
  if (auto* text = newRateText_.Get()) text->SetText(RateText(data_.newRate));
  if (auto* item = costItem_.Get()) {
    // -1: the last level is reached, there is no price to show.
    const Platform::BigInteger cost = prestigeController_->GetPrestigeCost(stageId);
    item->GameObject().SetActive(cost.Sign() >= 0);
    if (cost.Sign() >= 0)
      item->SetData(CostPair(CostPair::CostPairType::spendWithIcon, stage.Currency(), cost));
  }
  if (auto* item = rewardItem_.Get())
    item->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, data_.rewardCurrency, data_.rewardValue));
}

void InGameReincarnatedPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = prestigeButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { prestigeButtonClicked.Invoke(*this, data_); }));
}

void InGameReincarnatedPanel::OnCloned(const Platform::CloneMap& map) {
  UI::ViewPanel::OnCloned(map);
  prestigeButton_.Remap(map);
  originRateText_.Remap(map);
  newRateText_.Remap(map);
  costItem_.Remap(map);
  rewardItem_.Remap(map);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
