/*
 * Declares the idle income offer as a set of scene references plus the values last given to
 * SetData. Two of those values are derived, the time text and the footer flag, and stay fixed
 * until the next SetData. The getters expose the shown state to the listeners of the two click
 * events, which receive the panel itself.
 */
#pragma once
// The offer shown on return: how long the stage earned alone (capped at the longest time away
// that earns), what waits, and what a video would make of it; while the shop still sells the
// doubled-forever package, a footer offers it. Its buttons ask for the video and the package.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Numbers/BigInteger.h"
#include "UI/Common/PriceItem.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
// Forward declarations are enough here because a shared_ptr member can hold an incomplete type;
// the source file includes the full definitions.
class DataManager;
class IShopPackageManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class IdleIncomePanel : public UI::ViewPanel {
 public:
  using PriceItem = Common::Elements::PriceItem;
  // This id is looked up in the shop catalogue; a catalogue that does not know it simply leaves
  // the footer hidden.
  static constexpr const char* DoubleIdleForeverId = "2xIncomeForever";

  using UI::ViewPanel::Inject;
  // Declaring Inject here would hide the base class overloads, which is why the using-declaration
  // above brings them back. Call this before SetData, which reads the settings and the shop.
  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const Mintwell::IShopPackageManager> shopPackageManager,
              std::shared_ptr<const Common::Elements::ILocalizedTexts> texts);
  void InjectFrom(Platform::DiContainer& container) override;
  // Both buttons have to be set before Start, where their clicks are subscribed.
  void SetAdsBoostButton(Platform::Gui::Button* button) { adsBoostButton_.Set(button); }
  void SetGoPurchaseBonusButton(Platform::Gui::Button* button) { goPurchaseBonusButton_.Set(button); }
  void SetIdleTimeText(Platform::Gui::Text* text) { idleDurationMaxText_.Set(text); }
  void SetOriginIdleIncomeItem(PriceItem* item) { idleIncomeItem_.Set(item); }
  void SetWatchAdHintsText(Platform::Gui::Text* text) { watchAdHintsText_.Set(text); }
  // Footer and hint are separate references, and Refresh checks each on its own, so either may be
  // null.
  void SetBonusFooter(Platform::Gui::RectTransform* footer, Platform::Gui::Text* hints) {
    bonusFooterTransform_.Set(footer);
    bonusPlanHints_.Set(hints);
  }

  // idleTime in milliseconds.
  void SetData(const std::string& stageCurrencyId, int64_t idleTime,
               const Platform::BigInteger& originIdleIncomeValue,
               const Platform::BigInteger& multipliedIdleIncomeValue);
  void Refresh() override;

  const std::string& StageCurrencyId() const { return currencyId_; }
  // The time as passed in, which can be longer than the maximum that the text shows.
  int64_t IdleTime() const { return idleTime_; }
  // The time away as shown.
  const std::string& IdleTimeText() const { return idleTimeText_; }
  const Platform::BigInteger& OriginIdleIncomeValue() const { return idleIncome_; }
  const Platform::BigInteger& MultipliedIdleIncomeValue() const { return multipliedIdleIncome_; }
  // Tells whether the package was on sale at the last SetData, not whether it is now.
  bool IsDisplayBonusFooter() const { return isDisplayBonusFooter_; }

  // Carries the panel, so the listener can read the currency and both amounts from it.
  Platform::NotCopied<Platform::Event<IdleIncomePanel&>> adsBoostButtonClicked;
  Platform::NotCopied<Platform::Event<IdleIncomePanel&>> goPurchaseBonusButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  // Answers false both when there is no shop manager and when the package is unknown.
  bool IsDoubleIdleForeverOnSale() const;
  // Looks up the key in the table and puts the argument into the text found.
  std::string Text(const std::string& key, const std::string& table, const std::string& argument) const;

  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const Mintwell::IShopPackageManager> shopPackageManager_;
  std::shared_ptr<const Common::Elements::ILocalizedTexts> texts_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> adsBoostButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> goPurchaseBonusButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> idleDurationMaxText_;
  Platform::Gui::ComponentRef<PriceItem> idleIncomeItem_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> watchAdHintsText_;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> bonusFooterTransform_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> bonusPlanHints_;
  Platform::NotCopied<std::string> currencyId_;
  Platform::NotCopied<int64_t> idleTime_;
  // Already formatted, including the mark for a capped time, so Refresh can write it as it is.
  Platform::NotCopied<std::string> idleTimeText_;
  Platform::NotCopied<Platform::BigInteger> idleIncome_;
  Platform::NotCopied<Platform::BigInteger> multipliedIdleIncome_;
  Platform::NotCopied<bool> isDisplayBonusFooter_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
