#include "MainScene/Panels/IdleIncomePanel.h"

#include "Platform/Time/TimeSpan.h"
#include "Simulation/Clock/DateTimeUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;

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

void IdleIncomePanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(adsBoostButton_, goPurchaseBonusButton_, idleTimeText_, originIdleIncomeItem_,
        multipliedIdleIncomeItem_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
