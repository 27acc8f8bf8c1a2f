/*
 * Plays one burst of currency icons as particles and reports when they have landed.
 * PlayCurrenyCollectOnce sets up the particle system and both end points, and Emit sends the first
 * batch; LateUpdate then sends the later batches, pulls the icons to the target and counts
 * arrivals until FinishCollectEffectAnim raises the event. The list passes that event on with the
 * effect's data value as its code. isEmitting_ ties these together: LateUpdate does nothing
 * without it, and the list hands out an effect for reuse only when it is false.
 */
#include "UI/Common/CurrencyCollectEffect.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "Platform/Core/Exceptions.h"
#include "Platform/Particles/UIParticleRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/Camera.h"
#include "UI/Widgets/UICameraController.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements {

std::vector<EmissionBatch> CurrencyCollectEffect::Batches(int n, int separated, float totalDuration) {
  std::vector<EmissionBatch> batches;
  // No more batches than icons, so no batch is empty. For 7 icons, 5 batches and 0.2 s, the counts
  // are 2, 2, 1, 1, 1 at 0, 0.04, 0.08, 0.12 and 0.16 s; the last batch leaves before
  // totalDuration is up.
  const int k = std::min(separated, n);
  if (k < 1) return batches;
  for (int i = 0; i < k; ++i)
    batches.push_back(
        {static_cast<float>(i) * totalDuration / static_cast<float>(k), n / k + (i < n % k ? 1 : 0)});
  return batches;
}

int CurrencyCollectEffect::CompareTo(const UI::DataListItem<int>& /*other*/) const {
  throw Platform::NotImplementedException("Collect effects have no order");
}

Platform::Camera* CurrencyCollectEffect::UICamera() const {
  return uiCameraController_ != nullptr ? uiCameraController_->GetUICamera() : nullptr;
}

bool CurrencyCollectEffect::PlayCurrenyCollectOnce(std::shared_ptr<const Platform::Sprite> sprite, int n,
                                                   const Platform::Gui::RectTransform& spawnPoint,
                                                   const Platform::Gui::RectTransform& destination) {
  RescaleWithSize();
  SetEffectData({std::move(sprite)}, n, false);
  // This moves the effect's own transform to the spawn point, which the check below then reads, so
  // it has to come first. On a false return the effect has been moved and set up, but this play is
  // not started.
  SetAnchorPosition(spawnPoint, destination);
  if (!IsSpawnPointAvailable(GetTransform())) return false;
  Emit();
  return true;
}

void CurrencyCollectEffect::RescaleWithSize() {
  if (auto* system = particleSystem_.Get()) {
    system->startSpeed = baseStartSpeed;
    system->startSize = baseStartSize;
  }
}

void CurrencyCollectEffect::SetEffectData(std::vector<std::shared_ptr<const Platform::Sprite>> sprites,
                                          int count, bool loop) {
  sprites_ = std::move(sprites);
  targettedParticleCount = count;
  if (auto* renderer = GetComponent<Platform::UIParticleRenderer>()) renderer->SetSprites(sprites_);
  if (auto* system = particleSystem_.Get()) {
    system->textureSheetEnabled = true;
    system->maxParticles = std::max(count, 0);
    system->loop = loop;
    // The lifetime is fixed from the durations held now, 0.2 + 0.5 + 0.25 = 0.95 s by default, so
    // SetAnimationParam has to run before this to affect it.
    system->startLifetime = totalEmissionDuration + unAttractPeriod + flyingDuration;
    system->rateOverTime = 2.0f * static_cast<float>(count);
    // The timed batches send every icon; the system's own rate would add more than are awaited.
    system->emissionEnabled = false;
  }
}

glm::vec3 CurrencyCollectEffect::GetPositionByReferenceTransform(
    const Platform::Gui::RectTransform& rect) const {
  const Platform::Gui::Vector2 size = rect.GetRect().Size();
  const Platform::Gui::Vector2 pivot = rect.Pivot();
  // Moves from the pivot to the rectangle's centre: with a width of 100, a pivot x of 0 gives +50
  // and a pivot x of 1 gives -50. With a camera the shift is added in screen space.
  const glm::vec3 shift{size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y), 0.0f};
  auto* camera = UICamera();
  if (camera == nullptr) return rect.Position() + shift;
  const glm::vec3 screen = camera->WorldToScreenPoint(rect.Position()) + shift;
  return camera->ScreenToWorldPoint(screen);
}

void CurrencyCollectEffect::SetAnchorPosition(const Platform::Gui::RectTransform& spawnPoint,
                                              const Platform::Gui::RectTransform& destination) {
  GetTransform().SetPosition(GetPositionByReferenceTransform(spawnPoint));
  if (auto* anchor = targetAnchor_.Get()) anchor->SetPosition(GetPositionByReferenceTransform(destination));
}

bool CurrencyCollectEffect::IsSpawnPointAvailable(const Platform::Transform& point) const {
  auto* camera = UICamera();
  if (camera == nullptr) return true;
  const glm::vec3 v = camera->WorldToViewportPoint(point.Position());
  return borderAxizX.x <= v.x && v.x <= borderAxizX.y && borderAxizY.x <= v.y && v.y <= borderAxizY.y;
}

void CurrencyCollectEffect::Emit() {
  isEmitting_ = true;
  // One slot per awaited icon, which is also the most that LateUpdate asks GetParticles for. With
  // a count of 0 or less there are no batches, and the next LateUpdate ends the play.
  particles_.assign(static_cast<size_t>(std::max(targettedParticleCount, 0)), Platform::Particle{});
  dismissedCount_ = 0;
  pending_ = Batches(targettedParticleCount, seperatedEmitTimes, totalEmissionDuration);
  playTime_ = 0.0f;
  if (auto* system = particleSystem_.Get(); system != nullptr && !system->IsPlaying()) system->Play();
  // The batch due at once leaves now.
  std::erase_if(pending_, [this](const EmissionBatch& b) {
    if (b.time > 0.0f) return false;
    if (auto* system = particleSystem_.Get()) system->Emit(b.count);
    return true;
  });
}

void CurrencyCollectEffect::SetAnimationParam(float moveSpeed, float dismissRange, float unattractPeriod) {
  particleProcessTime = moveSpeed;
  dismissDist = dismissRange;
  unAttractPeriod = unattractPeriod;
}

void CurrencyCollectEffect::LateUpdate() {
  if (!isEmitting_) return;
  auto* system = particleSystem_.Get();
  playTime_ += static_cast<float>(World().Time().deltaTime);
  std::erase_if(pending_, [&](const EmissionBatch& b) {
    if (b.time > playTime_) return false;
    if (system != nullptr) system->Emit(b.count);
    return true;
  });
  const int c =
      system != nullptr ? system->GetParticles(particles_.data(), static_cast<int>(particles_.size())) : 0;
  const glm::vec3 target =
      targetAnchor_.Get() != nullptr ? targetAnchor_.Get()->Position() : GetTransform().Position();
  // The engine's particles live in world space.
  for (int i = 0; i < c; ++i) {
    Platform::Particle& p = particles_[static_cast<size_t>(i)];
    // A spent icon is skipped so that it is not counted twice.
    if (p.remainingLifetime <= 0.0f) continue;
    if (glm::distance(p.position, target) < dismissDist) {
      p.remainingLifetime = 0.0f;
      ++dismissedCount_;
    } else if (p.Age() > unAttractPeriod) {
      // The pull scales the distance by the share of time left after the drift: with a lifetime of
      // 0.95 s and a drift of 0.5 s the span is 0.45 s, so an icon with 0.225 s left has its
      // distance halved in this frame. The share falls towards 0 at the end of life, which brings
      // the icon onto the target.
      const float span = p.startLifetime - unAttractPeriod;
      if (span > 0.0f) p.position = target - (target - p.position) * (p.remainingLifetime / span);
    }
  }
  if (system != nullptr) system->SetParticles(particles_.data(), c);
  if (dismissedCount_ < targettedParticleCount) return;
  // Every icon went out with the batches, so the play ends as its last icon lands.
  const bool anyFlying = std::any_of(particles_.begin(), particles_.begin() + c,
                                     [](const Platform::Particle& p) { return p.remainingLifetime > 0.0f; });
  if (!anyFlying)
    FinishCollectEffectAnim();
  else if (system != nullptr)
    system->rateOverTime = 0.0f;
}

float CurrencyCollectEffect::GetLifetime() const {
  auto* anchor = targetAnchor_.Get();
  if (anchor == nullptr) return 0.0f;
  const float d = glm::distance(GetTransform().Position(), anchor->Position());
  if (d <= 0.0f) return 0.0f;
  // At a distance of 4 the defaults give 0.95 * 3.6 / 4 = 0.855 s.
  return (totalEmissionDuration + unAttractPeriod + flyingDuration) * (d - dismissDist) / d;
}

void CurrencyCollectEffect::FinishCollectEffectAnim() {
  // Cleared before the event, so a handler that asks the list for a free effect can get this one.
  isEmitting_ = false;
  pending_.clear();
  collectEffectAnimFinished.Invoke(*this, CollectEffectAnimFinishArgs{Data()});
}

void CurrencyCollectEffect::ForEachRef(const Platform::RefVisitor& visit) {
  visit(particleSystem_, targetAnchor_);
}

CurrencyCollectEffect& CurrencyCollectEffectList::Add(const int& data) {
  CurrencyCollectEffect& effect = DataList::Add(data);
  effect.KeepUntilDestroyed(effect.collectEffectAnimFinished.Subscribe(
      Guarded([this](CurrencyCollectEffect&, const CurrencyCollectEffect::CollectEffectAnimFinishArgs& args) {
        collectEffected.Invoke(*this, CollectEffectFinishArgs{args.hashCode});
      })));
  return effect;
}

CurrencyCollectEffect* CurrencyCollectEffectList::GetFreeEffectItem() {
  for (CurrencyCollectEffect* effect : GetItems())
    if (!effect->GetIsEmitting()) return effect;
  return nullptr;
}

// When several effects hold the same code, the first in the list's order is returned.
CurrencyCollectEffect* CurrencyCollectEffectList::GetItemByHashCode(int code) {
  for (CurrencyCollectEffect* effect : GetItems())
    if (effect->Data() == code) return effect;
  return nullptr;
}

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
