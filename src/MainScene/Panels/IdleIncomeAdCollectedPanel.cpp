/*
 * Keeps one currency id and two amounts, draws each amount into its own price item, and turns a
 * click on the collect button into an event. SetData stores all three values before it redraws, so
 * both items show the same result.
 */
#include "MainScene/Panels/IdleIncomeAdCollectedPanel.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;

void IdleIncomeAdCollectedPanel::SetData(const std::string& stageCurrencyId,
                                         const Platform::BigInteger& originIdleIncomeValue,
                                         const Platform::BigInteger& multipliedIdleIncomeValue) {
  stageCurrencyId_ = stageCurrencyId;
  originIdleIncomeValue_ = originIdleIncomeValue;
  multipliedIdleIncomeValue_ = multipliedIdleIncomeValue;
  Refresh();
}

void IdleIncomeAdCollectedPanel::Refresh() {
  // A part that is not set is skipped. Setting it later does not draw it; that takes another
  // Refresh or SetData.
  if (auto* item = originIdleIncomeItem_.Get())
    item->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, stageCurrencyId_, originIdleIncomeValue_));
  if (auto* item = multipliedIdleIncomeItem_.Get())
    item->SetData(
        CostPair(CostPair::CostPairType::volumeWithIcon, stageCurrencyId_, multipliedIdleIncomeValue_));
}

void IdleIncomeAdCollectedPanel::Start() {
  UI::ViewPanel::Start();
  // The button must be set before Start, the one place where its click is subscribed.
  if (auto* button = collectButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { collectButtonClicked.Invoke(*this); }));
}

void IdleIncomeAdCollectedPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(collectButton_, originIdleIncomeItem_, multipliedIdleIncomeItem_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
