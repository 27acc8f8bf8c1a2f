/*
 * Lets the player choose how many of one owned item to use. SetItemId picks the item and a
 * starting quantity, the plus and minus buttons go through SetQuantity, and both end in Refresh,
 * which writes the name, the quantity and the owned count. The owned count is not stored but asked
 * from RewardOperations each time it is needed.
 */
#include "MainScene/Panels/InGameItemUseConfirmationPanel.h"

#include <algorithm>

#include "App/Operations/RewardOperations.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/InstantCash.h"
#include "Platform/DI/DiContainer.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

void InGameItemUseConfirmationPanel::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<const Operations::RewardOperations> rewards,
    std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager) {
  dataManager_ = std::move(dataManager);
  rewards_ = std::move(rewards);
  localizationManager_ = std::move(localizationManager);
}

void InGameItemUseConfirmationPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::DataManager>(), container.TryResolve<Operations::RewardOperations>(),
         container.TryResolve<Common::Elements::ILocalizedTexts>());
}

void InGameItemUseConfirmationPanel::SetButtons(Platform::Gui::Button* useButton,
                                                Platform::Gui::Button* increaseButton,
                                                Platform::Gui::Button* decreaseButton) {
  useButton_.Set(useButton);
  increaseButton_.Set(increaseButton);
  decreaseButton_.Set(decreaseButton);
}

void InGameItemUseConfirmationPanel::SetTexts(Platform::Gui::Text* itemNameText,
                                              Platform::Gui::Text* quantityText,
                                              Platform::Gui::Text* ownedText) {
  itemNameText_.Set(itemNameText);
  quantityText_.Set(quantityText);
  ownedText_.Set(ownedText);
}

// Quotes the use of a single item just to read how many are owned; without the service the count
// is 0, which also forces the quantity to 0.
int32_t InGameItemUseConfirmationPanel::OwnedCount() const {
  return rewards_ ? rewards_->QuoteItemUse(itemId_, 1).owned : 0;
}

void InGameItemUseConfirmationPanel::SetItemId(const std::string& id) {
  itemId_ = id;
  // The id must be set before this line, because OwnedCount asks about itemId_. The quantity of
  // the previous item is dropped.
  quantity_ = OwnedCount() > 0 ? 1 : 0;
  Refresh();
}

void InGameItemUseConfirmationPanel::SetQuantity(int32_t quantity) {
  const int32_t owned = OwnedCount();
  const int32_t minimum = owned > 0 ? 1 : 0;
  // Owning 5, a request for 9 gives 5 and a request for 0 gives 1; owning none gives 0 whatever is
  // asked. The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  quantity_ = std::clamp(quantity, minimum, std::max(owned, minimum));
  Refresh();
}

void InGameItemUseConfirmationPanel::Refresh() {
  if (auto* text = quantityText_.Get()) text->SetText(std::to_string(quantity_));
  if (auto* text = ownedText_.Get()) text->SetText(std::to_string(OwnedCount()));
  // The name needs both services; without them the text keeps what it had, while the two numbers
  // above are still written.
  if (auto* text = itemNameText_.Get(); text != nullptr && localizationManager_ && dataManager_) {
    std::shared_ptr<Mintwell::InstantCash> instantCash;
    // Instant cash carries its own text key for the "Shop" table. Any other id is taken as a key
    // of "BoostDescription" directly.
    if (dataManager_->InstantCashData()->TryGetValue(itemId_, instantCash))
      text->SetText(localizationManager_->Get(instantCash->Localisation(), "Shop"));
    else
      text->SetText(localizationManager_->Get(itemId_, "BoostDescription"));
  }
}

void InGameItemUseConfirmationPanel::Start() {
  UI::ViewPanel::Start();
  // No limit is checked here because SetQuantity clamps: at 5 of 5 owned another press stays at 5,
  // and the minus button stops at 1.
  if (auto* button = increaseButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { SetQuantity(quantity_ + 1); }));
  if (auto* button = decreaseButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { SetQuantity(quantity_ - 1); }));
}

void InGameItemUseConfirmationPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(useButton_, increaseButton_, decreaseButton_, itemNameText_, quantityText_, ownedText_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
