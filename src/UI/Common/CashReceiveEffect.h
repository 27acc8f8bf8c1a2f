#pragma once
// The amount that rises and fades at the factory's delivery point each time the stage delivers
// value: pass 1 shows it as a price item, pass 2 as a coin, its shadow and a text. An effect is
// handed out by its pool, plays its timeline and goes back to the pool 3.5 s after it is shown.
#include <memory>
#include <string>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/PriceItem.h"

namespace Velmora::Platform {
class TweenRunner;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {

class CashReceiveEffect;

// Where an effect goes back to.
class ICashReceiveEffectPool {
 public:
  virtual ~ICashReceiveEffectPool() = default;
  virtual void Despawn(CashReceiveEffect& effect) = 0;
};

class CashReceiveEffect : public Platform::Gui::UIBehaviour {
 public:
  static constexpr float DismissAfter = 3.5f;

  void Inject(std::shared_ptr<IIconProvider> icons, Platform::TweenRunner& runner);
  struct Parts {
    PriceItem* valueItem = nullptr;
    Platform::Gui::Image* currencyIcon = nullptr;
    Platform::Gui::Image* currencyShadow = nullptr;
    Platform::Gui::Text* currencyValueText = nullptr;
  };
  void SetParts(const Parts& parts);

  bool isPass01 = true;
  bool isPass02 = false;
  Platform::Gui::Color white{1, 1, 1, 1};
  Platform::Gui::Color currencyValueTextColor{0.1113715f, 1, 0, 1};
  Platform::Gui::Color currencyValueTextAlphaColor{0.1113715f, 1, 0, 0.5f};
  float coinAlphaToNonalphaDuration = 0.1f;
  float coinFadeOutDuration = 0.2f;
  float coinShadowPopupDelay = 0.1f;
  float coinShadowAlphaToNonalphaDuration = 0.4f;
  float coinShadowRaiseUpDelay = 0.4f;
  float coinShadowRaiseUpDuration = 0.5f;
  float effectRaiseUpDelay = 0.1f;
  float effectRaiseUpDuration = 0.75f;
  float textScaleUpDuration = 0.5f;
  float textFadeOutDuration = 0.4f;

  void OnSpawned(const std::string& currencyId, const std::string& valueString, ICashReceiveEffectPool* pool);
  void OnDespawned() { pool_ = nullptr; }
  // Starts the timeline; the timers and tweens end with the effect's object.
  void Show();
  void Dismiss();
  float OriginPosY() const { return originPosY_; }

 protected:
  void OnDestroy() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::string TweenId() const { return "cash-receive-" + std::to_string(GetInstanceID()); }
  void At(float seconds, std::function<void()> action);

  std::shared_ptr<IIconProvider> iconManager_;
  Platform::TweenRunner* runner_ = nullptr;
  Platform::NotCopied<ICashReceiveEffectPool*> pool_;
  Platform::Gui::ComponentRef<PriceItem> valueItem_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> currencyIcon_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> currencyShadow_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> currencyValueText_;
  Platform::NotCopied<float> originPosY_;
};

// What the parent of the effects needs of the backward effect layer: the delivery point projected
// into the in-game camera's viewport and scaled by the layer's size.
class ICashReceiveSpawnSource {
 public:
  virtual ~ICashReceiveSpawnSource() = default;
  virtual Platform::Gui::Vector2 CashReceiveSpawnPosition() const = 0;
};

// Keeps the rectangle the effects appear under on the delivery point, every frame.
class CashReceiveEffectParent : public Platform::Gui::UIBehaviour {
 public:
  void Inject(std::shared_ptr<ICashReceiveSpawnSource> backwardParticleEffectViewController) {
    backwardParticleEffectViewController_ = std::move(backwardParticleEffectViewController);
  }

 protected:
  void Update() override;

 private:
  std::shared_ptr<ICashReceiveSpawnSource> backwardParticleEffectViewController_;
};

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
