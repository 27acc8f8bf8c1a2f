#pragma once
// Full-screen confirmations shown after something good happened. A popup is shown and hidden at
// once through its canvas group above its host's view; ShowAsync completes (with false) when the
// player taps the dim area. Each kind fills its texts and images with SetData.
#include <memory>
#include <string>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Tasks/Task.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/PriceItem.h"

namespace Velmora::Platform {
class IAudioManager;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Scenes::Common::Elements {

// What a popup needs of the screen that hosts it: its view switched on and off at once.
class ISuccessfulPopupHost {
 public:
  virtual ~ISuccessfulPopupHost() = default;
  virtual void HandlePopupDisplay(bool show) = 0;
};

class BaseSuccesfulPopup : public Platform::Component {
 public:
  struct CloseButtonClickedEventArgs {
    BaseSuccesfulPopup* popup;
  };
  using CallBackDelegate = std::function<void()>;

  void Inject(std::shared_ptr<ISuccessfulPopupHost> host) { host_ = std::move(host); }
  void SetParts(Platform::Gui::CanvasGroup* canvasGroup, Platform::Gui::Button* closeButtonAsDimArea,
                Platform::Gui::Text* titleText, Platform::Gui::Image* coreImage);

  CallBackDelegate CallBackFunction;
  Platform::NotCopied<Platform::Event<BaseSuccesfulPopup&, const CloseButtonClickedEventArgs&>>
      closeButtonClicked;

  // Shows, waits for a tap on the dim area, hides; false in every case.
  Platform::Task<bool> ShowAsync();
  virtual void Show(bool isOn);
  virtual void Refresh() {}

 protected:
  void Start() override;
  void OnDestroy() override { subscriptions_.Dispose(); }
  void ForEachRef(const Platform::RefVisitor& visit) override;

  Platform::Gui::Text* TitleText() const { return titleText_.Get(); }
  Platform::Gui::Image* CoreImage() const { return coreImage_.Get(); }

 private:
  std::shared_ptr<ISuccessfulPopupHost> host_;
  Platform::Gui::ComponentRef<Platform::Gui::CanvasGroup> canvasGroup_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> closeButtonAsDimArea_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> titleText_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> coreImage_;
  Platform::NotCopied<Platform::CompositeDisposable> subscriptions_;
};

// The kinds whose content is one text and optionally the core picture.
class NamedItemSuccessfulPopup : public BaseSuccesfulPopup {
 public:
  void SetItemText(Platform::Gui::Text* text) { itemText_.Set(text); }
  void SetData(std::shared_ptr<const Platform::Sprite> sprite, const std::string& text);
  void SetData(const std::string& text) { SetData(nullptr, text); }
  void Refresh() override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

  std::shared_ptr<const Platform::Sprite> itemSprite_;
  std::string itemName_;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Text> itemText_;
};

class IAPPurchaseSuccessfulPopup : public NamedItemSuccessfulPopup {};
class ItemUsedSuccessfulPopup : public NamedItemSuccessfulPopup {};
class BoostSuccessfulPopup : public NamedItemSuccessfulPopup {};
class CollectSuccessfulPopup : public NamedItemSuccessfulPopup {};
class NewStageUnlockedSuccessfulPopup : public BaseSuccesfulPopup {};

// The collect kinds also play their clip on every showing.
class ItemCollectSuccessfulPopup : public NamedItemSuccessfulPopup {
 public:
  void InjectSounds(Platform::IAudioManager& audio) { audioManager_ = &audio; }
  std::string rewardItemCollectPopupAudioClip;
  void Show(bool isOn) override;

 private:
  Platform::IAudioManager* audioManager_ = nullptr;
};
class RewardItemCollectSuccessfulPopup : public ItemCollectSuccessfulPopup {};

class ItemPurchaseSuccessfulPopup : public NamedItemSuccessfulPopup {
 public:
  void SetBiggerCoreImage(Platform::Gui::Image* image) { biggerCoreImage_.Set(image); }
  // "InstantCash" and "Chest" (exactly) show the bigger picture.
  void SetData(std::shared_ptr<const Platform::Sprite> sprite, const std::string& name,
               const std::string& type);
  void SetDataWithPopAnimation(Platform::TweenRunner& runner, std::shared_ptr<const Platform::Sprite> sprite,
                               const std::string& name, const std::string& type);
  void Refresh() override;
  bool IsBiggerSprite() const { return isBiggerSprite_; }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Image> biggerCoreImage_;
  bool isBiggerSprite_ = false;
};

class PrestigeSuccessfulPopup : public BaseSuccesfulPopup {
 public:
  void InjectTexts(std::shared_ptr<ILocalizedTexts> texts) { localizationManager_ = std::move(texts); }
  void SetRateTexts(Platform::Gui::Text* originalRateText, Platform::Gui::Text* newRateText);
  void SetBonusRewardItem(PriceItem* item) { bonusRewardItem_.Set(item); }

  std::string titleKey = "CITY_PRESTIGE_SUCCEED";
  void SetData(const std::string& stageId, float originalRate, float newRate,
               const std::string& bonusCurrencyId, const std::string& bonusValue);
  void Refresh() override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<ILocalizedTexts> localizationManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> originalRateText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> newRateText_;
  Platform::Gui::ComponentRef<PriceItem> bonusRewardItem_;
  std::string stageId_;
  float originalRate_ = 0;
  float newRate_ = 0;
  std::string bonusRewardCurrencyId_;
  std::string bonusRewardValue_;
};

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
