#pragma once
// The fly-to-header effect: a burst of currency icons drawn as particles springs from a point on
// screen, drifts, and is pulled into a header cell's icon; it reports when every icon has landed.
// Effects are held and reused by a CurrencyCollectEffectList.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Reactive/Event.h"
#include "UI/Lists/DataList.h"

namespace Velmora::Platform {
class Camera;
}
namespace Velmora::UI {
class UICameraController;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {

// One timed batch of a play: `count` icons `time` seconds after it starts.
struct EmissionBatch {
  float time = 0.0f;
  int count = 0;
  bool operator==(const EmissionBatch&) const = default;
};

class CurrencyCollectEffect : public UI::DataListItem<int> {
 public:
  struct CollectEffectAnimFinishArgs {
    int hashCode;
  };

  void Inject(UI::UICameraController* uiCameraController) { uiCameraController_ = uiCameraController; }
  void SetParticleSystem(Platform::ParticleSystem* system) { particleSystem_.Set(system); }
  void SetTargetAnchor(Platform::Transform* anchor) { targetAnchor_.Set(anchor); }

  int targettedParticleCount = 2;
  float particleProcessTime = 2.0f;
  float dismissDist = 0.4f;
  float unAttractPeriod = 0.5f;
  float emitDelayFactor = 0.1f;
  int seperatedEmitTimes = 5;
  float totalEmissionDuration = 0.2f;
  float flyingDuration = 0.25f;
  glm::vec2 borderAxizX{0.0f, 1.0f};
  glm::vec2 borderAxizY{0.1f, 0.85f};
  float baseStartSpeed = 10.0f;
  float baseStartSize = 5.0f;
  float baseShapeRadius = 5.0f;

  Platform::NotCopied<Platform::Event<CurrencyCollectEffect&, const CollectEffectAnimFinishArgs&>>
      collectEffectAnimFinished;

  // The batches of a play of n icons: at most `separated`, spread evenly over `totalDuration`;
  // icons that do not divide evenly go out with the first batches, so all n leave.
  static std::vector<EmissionBatch> Batches(int n, int separated, float totalDuration);

  bool PlayCurrenyCollectOnce(std::shared_ptr<const Platform::Sprite> sprite, int n,
                              const Platform::Gui::RectTransform& spawnPoint,
                              const Platform::Gui::RectTransform& destination);
  float GetLifetime() const;
  void FinishCollectEffectAnim();
  void SetEffectData(std::vector<std::shared_ptr<const Platform::Sprite>> sprites, int count, bool loop);
  void SetAnchorPosition(const Platform::Gui::RectTransform& spawnPoint,
                         const Platform::Gui::RectTransform& destination);
  glm::vec3 GetPositionByReferenceTransform(const Platform::Gui::RectTransform& rect) const;
  bool IsSpawnPointAvailable(const Platform::Transform& point) const;
  void RescaleWithSize();
  void Emit();
  void SetAnimationParam(float moveSpeed, float dismissRange, float unattractPeriod);
  bool isPlaying() const { return isEmitting_; }
  bool GetIsEmitting() const { return isEmitting_; }
  int DismissedCount() const { return dismissedCount_; }
  const std::vector<std::shared_ptr<const Platform::Sprite>>& Sprites() const { return sprites_; }

  int CompareTo(const UI::DataListItem<int>& other) const override;

 protected:
  void LateUpdate() override;
  void OnDestroy() override { pending_.clear(); }
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Camera* UICamera() const;

  UI::UICameraController* uiCameraController_ = nullptr;
  Platform::Gui::ComponentRef<Platform::ParticleSystem> particleSystem_;
  Platform::Gui::ComponentRef<Platform::Transform> targetAnchor_;
  Platform::NotCopied<std::vector<std::shared_ptr<const Platform::Sprite>>> sprites_;
  Platform::NotCopied<std::vector<Platform::Particle>> particles_;
  Platform::NotCopied<std::vector<EmissionBatch>> pending_;  // batches of the current play not yet emitted
  Platform::NotCopied<float> playTime_;
  Platform::NotCopied<int> dismissedCount_;
  Platform::NotCopied<bool> isEmitting_;
};

class CurrencyCollectEffectList : public UI::DataList<CurrencyCollectEffect, int> {
 public:
  struct CollectEffectFinishArgs {
    int itemCode;
  };

  Platform::NotCopied<Platform::Event<CurrencyCollectEffectList&, const CollectEffectFinishArgs&>>
      collectEffected;

  CurrencyCollectEffect& Add(const int& data) override;
  virtual void SetItemData(int /*data*/) {}
  // The first effect not playing, in child order; none when all are busy.
  virtual CurrencyCollectEffect* GetFreeEffectItem();
  virtual CurrencyCollectEffect* GetItemByHashCode(int code);
};

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
