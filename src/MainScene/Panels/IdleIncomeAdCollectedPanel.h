/*
 * Declares a panel that holds the currency and the two amounts it displays and reports the collect
 * click to its listeners. The setters wire up the scene parts, SetData fills in the values, and
 * the getters let a click handler read back exactly what was shown. The panel itself changes no
 * balance.
 */
#pragma once
// Shown after the doubling video: the plain and the doubled idle income; its collect button asks
// the screen to pay the doubled one.
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Numbers/BigInteger.h"
#include "UI/Common/PriceItem.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class IdleIncomeAdCollectedPanel : public UI::ViewPanel {
 public:
  using PriceItem = Common::Elements::PriceItem;

  // This only stores the reference; the click is hooked up in Start, so a button set after that
  // raises no event.
  void SetCollectButton(Platform::Gui::Button* button) { collectButton_.Set(button); }
  void SetOriginIdleIncomeItem(PriceItem* item) { originIdleIncomeItem_.Set(item); }
  void SetMultipliedIdleIncomeItem(PriceItem* item) { multipliedIdleIncomeItem_.Set(item); }

  void SetData(const std::string& stageCurrencyId, const Platform::BigInteger& originIdleIncomeValue,
               const Platform::BigInteger& multipliedIdleIncomeValue);
  void Refresh() override;

  // The getters return references into the panel, which the next SetData overwrites; copy a value
  // that has to outlive it.
  const std::string& StageCurrencyId() const { return stageCurrencyId_; }
  const Platform::BigInteger& OriginIdleIncomeValue() const { return originIdleIncomeValue_; }
  const Platform::BigInteger& MultipliedIdleIncomeValue() const { return multipliedIdleIncomeValue_; }

  // Passes the panel itself, so a listener can take the currency and the amount from its getters.
  Platform::NotCopied<Platform::Event<IdleIncomeAdCollectedPanel&>> collectButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Button> collectButton_;
  Platform::Gui::ComponentRef<PriceItem> originIdleIncomeItem_;
  Platform::Gui::ComponentRef<PriceItem> multipliedIdleIncomeItem_;
  Platform::NotCopied<std::string> stageCurrencyId_;
  Platform::NotCopied<Platform::BigInteger> originIdleIncomeValue_;
  Platform::NotCopied<Platform::BigInteger> multipliedIdleIncomeValue_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
