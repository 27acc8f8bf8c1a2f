/*
 * Moves UI and material properties a little on each update. The alpha, slider and texture steppers
 * read the value back from their target, so outside changes carry into the next step, while the
 * scale stepper accumulates in its own field. The easing slider and the destroy timer count delta
 * time instead of frames.
 */
#include "UI/Behaviours/Animations.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "Platform/Graphics/Material.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::UI {

namespace {
// The wrap the looping steppers share: at the top back to the bottom, at the bottom to the top.
float Wrap(float v, float lo, float hi, bool loop) {
  if (!loop) return v;
  // Callers clamp first, so touching a bound counts as reaching it: with bounds 0 and 1, 0.95 plus
  // 0.1 clamps to 1 and comes back as 0.
  if (v >= hi) return lo;
  if (v <= lo) return hi;
  return v;
}
}  // namespace

void ImageAlphaAnimation::Update() {
  if (myImg == nullptr) return;
  Platform::Gui::Color color = myImg->GetColor();
  const float v = std::min(maxAlpha, std::max(minAlpha, color.a + alphaDiff));
  currentAlpha = Wrap(v, minAlpha, maxAlpha, loop);
  color.a = currentAlpha;
  myImg->SetColor(color);
}

void ImageScaleAnimation::Update() {
  if (myImg == nullptr) return;
  currentScale += scaleDiff;
  if (loop) {
    const float length = glm::dot(currentScale, currentScale);
    // Squared lengths order the same way as lengths and need no square root. The axes are judged
    // together: with a maximum of (1, 1, 1), a scale of 1.1 on each axis gives 3.63 against 3 and
    // restarts at the minimum.
    if (length >= glm::dot(maxScale, maxScale))
      currentScale = minScale;
    else if (length <= glm::dot(minScale, minScale))
      currentScale = maxScale;
  }
  myImg->GetTransform().SetLocalScale(currentScale);
}

void SliderAnimation::Update() {
  if (mySlider == nullptr) return;
  currentValue = std::min(maxValue, mySlider->Value() + valueDiff);
  if (currentValue >= maxValue && onComplete) onComplete();
  mySlider->SetValue(currentValue);
}

void SliderSimpleAnimator::setNewTargetValue(float newValue) {
  targetValue_ = newValue;
  // Starting from the value the slider shows now lets the target change midway without a jump.
  startingValue_ = mySlider != nullptr ? mySlider->Value() : currentValue_;
  lerpProgress_ = 0.0f;
}

void SliderSimpleAnimator::Update() {
  if (currentValue_ == targetValue_) return;
  lerpProgress_ += static_cast<float>(World().Time().deltaTime) * valueChangeLerpSpeed;
  const float t = std::clamp(lerpProgress_, 0.0f, 1.0f);
  // The target is assigned outright at the end because interpolation may round, and the early
  // return above needs exact equality. From 0.2 to 0.8, a progress of 0.5 gives 0.5.
  currentValue_ = t >= 1.0f ? targetValue_ : startingValue_ + (targetValue_ - startingValue_) * t;
  if (mySlider != nullptr) mySlider->SetValue(currentValue_);
}

void TextureOffsetAnimation::Update() {
  if (myMat == nullptr) return;
  glm::vec2 offset = myMat->MainTextureOffset();
  const float v = std::min(maxOffset, std::max(minOffset, offset.x + diff));
  currentOffset = Wrap(v, minOffset, maxOffset, loop);
  offset.x = currentOffset;
  myMat->SetMainTextureOffset(offset);
}

void WorldSpaceAnchor::setTarget(Platform::Transform* target) {
  worldSpaceTarget = target;
  GameObject().SetActive(true);
}

void WorldSpaceAnchor::LateUpdate() {
  if (worldSpaceTarget == nullptr || rectTransform == nullptr) return;
  auto* camera = Platform::Camera::Main(World());
  if (camera == nullptr) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(worldSpaceTarget->Position());
  // A field of view of 50 feeds 0 to the curve, 40 feeds 0.2 and 60 feeds -0.2. The result scales
  // both the element and its offset of 130, so the gap keeps its proportion.
  const float k = fovToScaleRatioCurve((50.0f - camera->FieldOfView()) / 50.0f);
  rectTransform->SetPosition({screen.x, screen.y + 130.0f * k, 0.0f});
  rectTransform->SetLocalScale({k, k, k});
}

void FontAutoRefresher::Start() {
  if (loader_ != nullptr)
    subscription_ = loader_->SceneLoaded.Subscribe(
        [this](Platform::Scene& scene, Platform::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
  std::vector<Platform::Gui::Text*> texts;
  GameObject().GetComponentsInChildren(texts, true);
  // Texts are collected once, so ones added below the object later are not refreshed.
  for (auto* text : texts) textToRefresh_.emplace_back().Set(text);
}

void FontAutoRefresher::OnSceneLoaded(Platform::Scene& /*scene*/, Platform::LoadSceneMode /*mode*/) {
  for (const auto& ref : textToRefresh_)
    if (auto* text = ref.Get()) {
      // The copy keeps the setter from receiving a reference into the text's own storage. Marking
      // the vertices dirty asks for a rebuild even if the setter ignores an equal string.
      text->SetText(std::string(text->GetText()));
      text->SetVerticesDirty();
    }
}

void ObjectDestroyTimer::Update() {
  if (asked_) return;
  remaining_ -= World().Time().deltaTime;
  // A delay of zero or less ends on the first update.
  if (remaining_ > 0.0) return;
  asked_ = true;
  GameObject().Destroy();
}

}  // namespace Velmora::UI
