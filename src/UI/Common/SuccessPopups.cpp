/*
 * Runs the popups that confirm a collected item, a purchase or a prestige. SetData stores the
 * content and calls Refresh to draw it; ShowAsync then displays the popup, waits for a click on
 * the dim area and hides it again, telling the host before and after the wait. The derived popups
 * extend Refresh, Show and ForEachRef by calling the base version along with their own steps.
 */
#include "UI/Common/SuccessPopups.h"

#include <cstdio>

#include "Platform/Audio/IAudioManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Platform/Util/CompositeFormat.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements {

void BaseSuccesfulPopup::SetParts(Platform::Gui::CanvasGroup* canvasGroup,
                                  Platform::Gui::Button* closeButtonAsDimArea, Platform::Gui::Text* titleText,
                                  Platform::Gui::Image* coreImage) {
  canvasGroup_.Set(canvasGroup);
  closeButtonAsDimArea_.Set(closeButtonAsDimArea);
  titleText_.Set(titleText);
  coreImage_.Set(coreImage);
}

void BaseSuccesfulPopup::Start() {
  // This handler raises closeButtonClicked for listeners and hides nothing itself; hiding is done
  // by ShowAsync, which waits for a click on the same button.
  if (auto* button = closeButtonAsDimArea_.Get())
    subscriptions_.Add(button->OnClick.Subscribe(
        [this] { closeButtonClicked.Invoke(*this, CloseButtonClickedEventArgs{this}); }));
}

Platform::Task<bool> BaseSuccesfulPopup::ShowAsync() {
  auto* button = closeButtonAsDimArea_.Get();
  // Checked before anything is shown, since a popup without this button would stay open with no
  // click to end the wait.
  if (button == nullptr) throw Platform::InvalidOperationException("The popup has no dim area to close it");
  Show(true);
  if (host_ != nullptr) host_->HandlePopupDisplay(true);
  // The popup has to stay alive through this wait, because the code after it uses its members. The
  // host is tested again afterwards, and each display call of true is followed by one of false.
  co_await button->OnClickAsync();
  Show(false);
  if (host_ != nullptr) host_->HandlePopupDisplay(false);
  // The result is false on every normal close, so it carries no choice by the player.
  co_return false;
}

void BaseSuccesfulPopup::Show(bool isOn) {
  if (auto* group = canvasGroup_.Get()) {
    group->SetAlpha(isOn ? 1.0f : 0.0f);
    // Input is switched together with the alpha, so a hidden popup neither reacts to clicks nor
    // blocks what lies beneath it.
    group->SetInteractable(isOn);
    group->SetBlocksRaycasts(isOn);
  }
  GameObject().SetActive(isOn);
}

void BaseSuccesfulPopup::ForEachRef(const Platform::RefVisitor& visit) {
  visit(canvasGroup_, closeButtonAsDimArea_, titleText_, coreImage_);
}

void NamedItemSuccessfulPopup::SetData(std::shared_ptr<const Platform::Sprite> sprite,
                                       const std::string& text) {
  itemSprite_ = std::move(sprite);
  itemName_ = text;
  Refresh();
}

void NamedItemSuccessfulPopup::Refresh() {
  // A null sprite keeps the image already shown, while the name is written even when it is empty.
  if (itemSprite_ != nullptr)
    if (auto* image = CoreImage()) image->SetSprite(itemSprite_);
  if (auto* text = itemText_.Get()) text->SetText(itemName_);
}

void NamedItemSuccessfulPopup::ForEachRef(const Platform::RefVisitor& visit) {
  BaseSuccesfulPopup::ForEachRef(visit);
  visit(itemText_);
}

void ItemCollectSuccessfulPopup::Show(bool isOn) {
  NamedItemSuccessfulPopup::Show(isOn);
  // The sound belongs to opening only; hiding is silent, and so is a popup with no clip name.
  if (isOn && audioManager_ != nullptr && !rewardItemCollectPopupAudioClip.empty())
    audioManager_->PlaySFX(rewardItemCollectPopupAudioClip, false);
}

void ItemPurchaseSuccessfulPopup::SetData(std::shared_ptr<const Platform::Sprite> sprite,
                                          const std::string& name, const std::string& type) {
  // Chosen before the base SetData, because that call refreshes at once and the refresh needs to
  // know which image to show.
  isBiggerSprite_ = type == "InstantCash" || type == "Chest";
  NamedItemSuccessfulPopup::SetData(std::move(sprite), name);
}

void ItemPurchaseSuccessfulPopup::SetDataWithPopAnimation(Platform::TweenRunner& runner,
                                                          std::shared_ptr<const Platform::Sprite> sprite,
                                                          const std::string& name, const std::string& type) {
  SetData(std::move(sprite), name, type);
  // Read after SetData, which has just settled which of the two images is visible. If that one is
  // missing, the content is already in place and only the animation is skipped.
  auto* shown = isBiggerSprite_ ? biggerCoreImage_.Get() : CoreImage();
  if (shown == nullptr) return;
  shown->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  // The image grows from half size to full size; OutBack carries it slightly past 1 before it
  // settles.
  Platform::TweenScale(runner, shown->GetTransform(), 1.0f, 0.5f).SetEase(Platform::Ease::OutBack);
}

void ItemPurchaseSuccessfulPopup::Refresh() {
  auto* core = CoreImage();
  auto* bigger = biggerCoreImage_.Get();
  if (core != nullptr) {
    // The two images are never active together: "Chest" shows the bigger one and hides the core
    // one. Both receive the sprite, and here a null sprite is passed on too.
    core->GameObject().SetActive(!isBiggerSprite_);
    core->SetSprite(itemSprite_);
  }
  if (bigger != nullptr) {
    bigger->GameObject().SetActive(isBiggerSprite_);
    bigger->SetSprite(itemSprite_);
  }
  NamedItemSuccessfulPopup::Refresh();
}

void ItemPurchaseSuccessfulPopup::ForEachRef(const Platform::RefVisitor& visit) {
  NamedItemSuccessfulPopup::ForEachRef(visit);
  visit(biggerCoreImage_);
}

void PrestigeSuccessfulPopup::SetRateTexts(Platform::Gui::Text* originalRateText,
                                           Platform::Gui::Text* newRateText) {
  originalRateText_.Set(originalRateText);
  newRateText_.Set(newRateText);
}

void PrestigeSuccessfulPopup::SetData(const std::string& stageId, float originalRate, float newRate,
                                      const std::string& bonusCurrencyId, const std::string& bonusValue) {
  stageId_ = stageId;
  originalRate_ = originalRate;
  newRate_ = newRate;
  bonusRewardCurrencyId_ = bonusCurrencyId;
  bonusRewardValue_ = bonusValue;
  Refresh();
}

void PrestigeSuccessfulPopup::Refresh() {
  auto rate = [](float v) {
    char text[32];
    // %g keeps up to six significant digits and drops trailing zeros, so 1.5 gives "1.5x" and 2.0
    // gives "2x".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return std::string(text) + "x";
  };
  if (auto* title = TitleText()) {
    // The looked-up title is itself a format whose {0} takes the stage name. Without a localizer,
    // the title key serves as the format and the stage id as the name.
    const std::string format =
        localizationManager_ != nullptr ? localizationManager_->Get(titleKey, "Common") : titleKey;
    const std::string stage =
        localizationManager_ != nullptr ? localizationManager_->Get(stageId_, "StageName") : stageId_;
    title->SetText(Platform::FormatComposite(format, {stage}));
  }
  if (auto* text = originalRateText_.Get()) text->SetText(rate(originalRate_));
  if (auto* text = newRateText_.Get()) text->SetText(rate(newRate_));
  // The bonus value is a string, so PriceItem shows it as written unless it is empty. The
  // volumeWithIcon type shows the currency icon without the per-second suffix.
  if (auto* item = bonusRewardItem_.Get())
    item->SetData(
        CostPair(CostPair::CostPairType::volumeWithIcon, bonusRewardCurrencyId_, bonusRewardValue_));
}

void PrestigeSuccessfulPopup::ForEachRef(const Platform::RefVisitor& visit) {
  BaseSuccesfulPopup::ForEachRef(visit);
  visit(originalRateText_, newRateText_, bonusRewardItem_);
}

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
