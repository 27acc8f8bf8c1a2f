#pragma once
// The offer shown on return: how long the stage earned alone, what waits, and what a video
// would double it to. Its buttons ask for the video and for the doubled-forever package.
#include <cstdint>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "Platform/Numbers/BigInteger.h"
#include "UI/Common/PriceItem.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class IdleIncomePanel : public UI::ViewPanel {
 public:
  using PriceItem = Common::Elements::PriceItem;

  void SetAdsBoostButton(Platform::Gui::Button* button) { adsBoostButton_.Set(button); }
  void SetGoPurchaseBonusButton(Platform::Gui::Button* button) { goPurchaseBonusButton_.Set(button); }
  void SetIdleTimeText(Platform::Gui::Text* text) { idleTimeText_.Set(text); }
  void SetOriginIdleIncomeItem(PriceItem* item) { originIdleIncomeItem_.Set(item); }
  void SetMultipliedIdleIncomeItem(PriceItem* item) { multipliedIdleIncomeItem_.Set(item); }

  // idleTime in milliseconds.
  void SetData(const std::string& stageCurrencyId, int64_t idleTime,
               const Platform::BigInteger& originIdleIncomeValue,
               const Platform::BigInteger& multipliedIdleIncomeValue);
  void Refresh() override;

  const std::string& StageCurrencyId() const { return stageCurrencyId_; }
  int64_t IdleTime() const { return idleTime_; }
  const Platform::BigInteger& OriginIdleIncomeValue() const { return originIdleIncomeValue_; }
  const Platform::BigInteger& MultipliedIdleIncomeValue() const { return multipliedIdleIncomeValue_; }

  Platform::NotCopied<Platform::Event<IdleIncomePanel&>> adsBoostButtonClicked;
  Platform::NotCopied<Platform::Event<IdleIncomePanel&>> goPurchaseBonusButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Button> adsBoostButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> goPurchaseBonusButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> idleTimeText_;
  Platform::Gui::ComponentRef<PriceItem> originIdleIncomeItem_;
  Platform::Gui::ComponentRef<PriceItem> multipliedIdleIncomeItem_;
  Platform::NotCopied<std::string> stageCurrencyId_;
  Platform::NotCopied<int64_t> idleTime_;
  Platform::NotCopied<Platform::BigInteger> originIdleIncomeValue_;
  Platform::NotCopied<Platform::BigInteger> multipliedIdleIncomeValue_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
