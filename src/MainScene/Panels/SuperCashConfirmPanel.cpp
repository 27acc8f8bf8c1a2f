/*
 * Fills a confirmation with its text and price, and offers super cash when a derived panel asks
 * for it. Start connects the confirm button to the derived HandleConfirm, from where
 * OfferSuperCash can be called. That method gives the prompt a success and a failure callback, and
 * PromptAsync clears promptOpen_ when the prompt's task ends. Callbacks and coroutine reach the
 * panel through a ComponentRef instead of `this`.
 */
#include "MainScene/Panels/SuperCashConfirmPanel.h"

#include "MainScene/Main/ScreenContracts.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Util/CompositeFormat.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;
using Platform::BigInteger;

void SuperCashConfirmPanel::Inject(std::shared_ptr<Controllers::IGetSuperCashPrompt> prompt,
                                   std::shared_ptr<Common::Elements::ILocalizedTexts> texts) {
  prompt_ = std::move(prompt);
  texts_ = std::move(texts);
}

void SuperCashConfirmPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  // Either service may be missing: without texts the keys are shown as they are, and without a
  // prompt OfferSuperCash does nothing.
  Inject(container.TryResolve<Controllers::IGetSuperCashPrompt>(),
         container.TryResolve<Common::Elements::ILocalizedTexts>());
}

std::string SuperCashConfirmPanel::Text(const std::string& key, const std::string& table) const {
  return texts_ ? texts_->Get(key, table) : key;
}

void SuperCashConfirmPanel::ShowContent(const std::string& format, const std::vector<std::string>& arguments,
                                        const std::string& currency, const BigInteger& price) {
  // The text is stored even when no text widget is set, so ContentDescription still reports it.
  contentDescription_ = Platform::FormatComposite(format, arguments);
  if (auto* text = contentText_.Get()) text->SetText(contentDescription_);
  if (auto* item = priceItem_.Get())
    item->SetData(CostPair(CostPair::CostPairType::spendWithIcon, currency, price));
}

void SuperCashConfirmPanel::OfferSuperCash(const BigInteger& price, const std::string& currency,
                                           const char* origin, std::function<void()> bought,
                                           std::function<void()> closed) {
  if (!prompt_ || promptOpen_) return;
  // Set before the prompt is opened, so a second press during the wait returns at the check above.
  promptOpen_ = true;
  // The panel may be gone when the prompt ends.
  Platform::Gui::ComponentRef<SuperCashConfirmPanel> self;
  self.Set(this);
  // Worked out before the sale, because the purchase changes the wallet. With a price of 100 and
  // 30 owned, the 70 missing is what flies to the header, not the price.
  const BigInteger missing = prompt_->GetSuperCashPurchaseRequired(price);
  auto success = [self, currency, missing, bought = std::move(bought)] {
    auto* panel = self.Get();
    if (panel == nullptr) return;
    if (panel->flyToHeader_) panel->flyToHeader_(currency, missing, panel->contentImage_.Get());
    if (bought) bought();
  };
  auto fail = [self, closed = std::move(closed)] {
    auto* panel = self.Get();
    if (panel == nullptr) return;
    // The panel is hidden before `closed` runs, so that callback finds it already switched off.
    panel->Show(false, true);
    if (closed) closed();
  };
  // The wait holds the prompt's task, not the prompt: a scene that ends with the prompt open frees both.
  Platform::Forget(PromptAsync(
      prompt_->PopGetSuperCashDialogAsync(price, std::move(success), std::move(fail), origin), self));
}

Platform::Task<void> SuperCashConfirmPanel::PromptAsync(
    Platform::Task<void> prompt, Platform::Gui::ComponentRef<SuperCashConfirmPanel> self) {
  // A prompt that fails still lets the next press open one.
  struct Reopen {
    Platform::Gui::ComponentRef<SuperCashConfirmPanel> self;
    // Runs when the coroutine ends, by return or by exception, and does nothing if the panel has
    // gone by then.
    ~Reopen() {
      if (auto* panel = self.Get()) panel->promptOpen_ = false;
    }
  } reopen{self};
  co_await std::move(prompt);
}

void SuperCashConfirmPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = confirmButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { HandleConfirm(); }));
}

void SuperCashConfirmPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(contentImage_, contentText_, confirmButton_, priceItem_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
