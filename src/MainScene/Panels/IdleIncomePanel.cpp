#include "MainScene/Panels/IdleIncomePanel.h"

#include "Platform/Time/TimeSpan.h"
#include "Simulation/Clock/DateTimeUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;

IdleIncomePanel::IdleIncomePanel(const IdleIncomePanel& other)
    : UI::ViewPanel(other),
      adsBoostButton_(other.adsBoostButton_),
      goPurchaseBonusButton_(other.goPurchaseBonusButton_),
      idleTimeText_(other.idleTimeText_),
      originIdleIncomeItem_(other.originIdleIncomeItem_),
      multipliedIdleIncomeItem_(other.multipliedIdleIncomeItem_) {}

void IdleIncomePanel::SetData(const std::string& stageCurrencyId, int64_t idleTime,
                              const Platform::BigInteger& originIdleIncomeValue,
                              const Platform::BigInteger& multipliedIdleIncomeValue) {
  stageCurrencyId_ = stageCurrencyId;
  idleTime_ = idleTime;
  originIdleIncomeValue_ = originIdleIncomeValue;
  multipliedIdleIncomeValue_ = multipliedIdleIncomeValue;
  Refresh();
}

void IdleIncomePanel::Refresh() {
  if (auto* text = idleTimeText_.Get())
    text->SetText(Mintwell::DateTimeUtil::ToString(Platform::TimeSpan::FromMilliseconds(idleTime_), 2));
  if (auto* item = originIdleIncomeItem_.Get())
    item->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, stageCurrencyId_, originIdleIncomeValue_));
  if (auto* item = multipliedIdleIncomeItem_.Get())
    item->SetData(
        CostPair(CostPair::CostPairType::volumeWithIcon, stageCurrencyId_, multipliedIdleIncomeValue_));
}

void IdleIncomePanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = adsBoostButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { adsBoostButtonClicked.Invoke(*this); }));
  if (auto* button = goPurchaseBonusButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { goPurchaseBonusButtonClicked.Invoke(*this); }));
}

void IdleIncomePanel::OnCloned(const Platform::CloneMap& map) {
  UI::ViewPanel::OnCloned(map);
  adsBoostButton_.Remap(map);
  goPurchaseBonusButton_.Remap(map);
  idleTimeText_.Remap(map);
  originIdleIncomeItem_.Remap(map);
  multipliedIdleIncomeItem_.Remap(map);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
