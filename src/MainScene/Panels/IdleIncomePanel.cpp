/*
 * Turns the time away and two income amounts into the texts, price item and footer of the idle
 * income offer. SetData derives the time text and the footer flag once and stores them; Refresh
 * only writes stored state into the parts, so it can run again at any time. Start hooks up the two
 * buttons, whose clicks leave the panel as events.
 */
#include "MainScene/Panels/IdleIncomePanel.h"

#include "Economy/Data/DataManager.h"
#include "Economy/Data/Settings.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;
using Mintwell::NumberUtil;

namespace {
constexpr int32_t TimeUnits = 2;
}

void IdleIncomePanel::Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
                             std::shared_ptr<const Mintwell::IShopPackageManager> shopPackageManager,
                             std::shared_ptr<const Common::Elements::ILocalizedTexts> texts) {
  dataManager_ = std::move(dataManager);
  shopPackageManager_ = std::move(shopPackageManager);
  texts_ = std::move(texts);
}

void IdleIncomePanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::DataManager>(),
         container.TryResolve<Mintwell::DefaultShopPackageManager>(),
         container.TryResolve<Common::Elements::ILocalizedTexts>());
}

void IdleIncomePanel::SetData(const std::string& stageCurrencyId, int64_t idleTime,
                              const Platform::BigInteger& originIdleIncomeValue,
                              const Platform::BigInteger& multipliedIdleIncomeValue) {
  // If the data manager or its settings are missing, the maximum is 0, and an idle time of zero or
  // more takes the marked branch below. Reaching the maximum exactly also counts as capped: with a
  // maximum of 7200000, an idle time of 7199999 is shown plain and 7200000 gets the mark.
  const int64_t maximum = dataManager_ && dataManager_->generalSettings()
                              ? dataManager_->generalSettings()->IDLE_CASH_MAX_OFFLINE_TIME
                              : 0;
  // Time beyond the maximum earns nothing: the maximum is shown, marked as such.
  idleTimeText_ = idleTime < maximum ? Mintwell::GameUtility::ToGameTimeString(idleTime, TimeUnits)
                                     : Mintwell::GameUtility::ToGameTimeString(maximum, TimeUnits) + "(MAX)";
  // The time is stored uncapped; only the text is limited to the maximum.
  idleTime_ = idleTime;
  currencyId_ = stageCurrencyId;
  idleIncome_ = originIdleIncomeValue;
  multipliedIdleIncome_ = multipliedIdleIncomeValue;
  // The shop is asked here and not in Refresh, so a purchase made while the panel is open changes
  // the footer only at the next SetData.
  isDisplayBonusFooter_ = IsDoubleIdleForeverOnSale();
  Refresh();
}

bool IdleIncomePanel::IsDoubleIdleForeverOnSale() const {
  // With no shop to ask, the package counts as not on sale and the footer stays hidden.
  if (!shopPackageManager_) return false;
  try {
    return shopPackageManager_->IsPackageAvailable(DoubleIdleForeverId);
  } catch (const Platform::KeyNotFoundException&) {
    // A catalogue without the package offers nothing.
    return false;
  }
}

std::string IdleIncomePanel::Text(const std::string& key, const std::string& table,
                                  const std::string& argument) const {
  // Without a text service the bare argument is returned, so the player still sees the amount.
  return texts_ ? Platform::FormatComposite(texts_->Get(key, table), {argument}) : argument;
}

void IdleIncomePanel::Refresh() {
  // Both hint texts quote this same formatted amount.
  const std::string multiplied = NumberUtil::ToFriendlyString(multipliedIdleIncome_);
  if (auto* text = idleDurationMaxText_.Get()) text->SetText(idleTimeText_);
  if (auto* item = idleIncomeItem_.Get())
    item->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, currencyId_, idleIncome_));
  if (auto* text = watchAdHintsText_.Get())
    text->SetText(Text("IDLE_CASH_GAIN_WATCH_AD_FOR", "Common", multiplied));
  // The footer is only switched on or off; its hint text is written in either case.
  if (auto* footer = bonusFooterTransform_.Get()) footer->GameObject().SetActive(isDisplayBonusFooter_);
  if (auto* text = bonusPlanHints_.Get())
    text->SetText(Text("FOREVER_DOUBLE_INCOME_HINTS_IN_IDLE_CASH_PANEL", "Common", multiplied));
}

void IdleIncomePanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = adsBoostButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { adsBoostButtonClicked.Invoke(*this); }));
  if (auto* button = goPurchaseBonusButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { goPurchaseBonusButtonClicked.Invoke(*this); }));
  // SetData may have run before the parts were set, so the stored state is drawn again here. The
  // layout is refreshed afterwards, once the texts and the footer have their final state.
  Refresh();
  RefreshLayout();
}

void IdleIncomePanel::ForEachRef(const Platform::RefVisitor& visit) {
  // The base class visits its own references first; a new reference member of this class has to be
  // added to the list below.
  UI::ViewPanel::ForEachRef(visit);
  visit(adsBoostButton_, goPurchaseBonusButton_, idleDurationMaxText_, idleIncomeItem_, watchAdHintsText_,
        bonusFooterTransform_, bonusPlanHints_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
