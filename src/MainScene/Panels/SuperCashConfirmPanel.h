#pragma once
// What the two super-cash confirmations of the factory screen share (finishing a barrier's
// removal now, building the next line): the confirmation text, the price with its currency, the
// confirm button, and the prompt that sells super cash when the wallet is short. A bought pack
// flies to the header from the panel's picture; closing the prompt unbought closes the panel.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Tasks/Task.h"
#include "UI/Common/PriceItem.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {
class IGetSuperCashPrompt;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class SuperCashConfirmPanel : public UI::ViewPanel {
 public:
  // Flies `amount` of `currency` from `from` to the header.
  using FlyToHeader = std::function<void(const std::string& currency, const Platform::BigInteger& amount,
                                         Platform::Gui::RectTransform* from)>;

  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<Controllers::IGetSuperCashPrompt> prompt,
              std::shared_ptr<Common::Elements::ILocalizedTexts> texts);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetContentImage(Platform::Gui::RectTransform* image) { contentImage_.Set(image); }
  void SetContentText(Platform::Gui::Text* text) { contentText_.Set(text); }
  void SetConfirmButton(Platform::Gui::Button* button) { confirmButton_.Set(button); }
  void SetPriceItem(Common::Elements::PriceItem* item) { priceItem_.Set(item); }
  void SetFlyToHeader(FlyToHeader fly) { flyToHeader_ = std::move(fly); }

  // The price last shown, as display text; the text last shown.
  const std::string& UnblockPrice() const { return unblockPrice_; }
  const std::string& ContentDescription() const { return contentDescription_; }
  const std::string& CostCurrencyId() const { return costCurrencyId_; }

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;
  virtual void HandleConfirm() = 0;

  // Shows `format` filled with `arguments`, and the price with its currency.
  void ShowContent(const std::string& format, const std::vector<std::string>& arguments,
                   const std::string& currency, const Platform::BigInteger& price);
  // The text of `key` in `table`; the key itself without texts.
  std::string Text(const std::string& key, const std::string& table) const;
  // Opens the prompt for `price` unless one this panel opened still waits. Bought: the missing
  // amount flies to the header and `bought` runs; closed unbought: the panel hides with its
  // switch-off event and `closed` runs.
  void OfferSuperCash(const Platform::BigInteger& price, const std::string& currency, const char* origin,
                      std::function<void()> bought, std::function<void()> closed);
  bool IsPromptOpen() const { return promptOpen_; }

  std::string unblockPrice_;
  std::string costCurrencyId_;

 private:
  static Platform::Task<void> PromptAsync(Platform::Task<void> prompt,
                                          Platform::Gui::ComponentRef<SuperCashConfirmPanel> self);

  std::shared_ptr<Controllers::IGetSuperCashPrompt> prompt_;
  std::shared_ptr<Common::Elements::ILocalizedTexts> texts_;
  Platform::NotCopied<FlyToHeader> flyToHeader_;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> contentImage_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> contentText_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> confirmButton_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> priceItem_;
  std::string contentDescription_;
  Platform::NotCopied<bool> promptOpen_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
