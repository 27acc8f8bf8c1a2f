/*
 * Starts, stops and polls effects built as a tree of parts. Play and Stop reach the children first
 * and then the part's own animator, tweens or particle system; Active asks the own part first and
 * then the children, so an effect counts as running until its whole tree is done. Nothing signals
 * the end: the owner has to poll Active, which can stay true for a while after Stop.
 */
#include "App/Effects/VisualEffect.h"

#include <algorithm>

#include "Platform/Animation/Animator.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Grillhaus {

bool VisualEffect::Active() const {
  // With no children, or only null ones, the result is false, so an empty group is over as soon as
  // it is played.
  return std::any_of(children.begin(), children.end(),
                     [](const VisualEffect* c) { return c && c->Active(); });
}

void VisualEffect::Play() {
  for (VisualEffect* child : children)
    if (child) child->Play();
}

void VisualEffect::Stop() {
  for (VisualEffect* child : children)
    if (child) child->Stop();
}

void VisualEffect::SetPosition(glm::vec3 worldPosition, const Platform::Camera* camera) {
  if (auto* rect = dynamic_cast<Platform::Gui::RectTransform*>(&GetTransform())) {
    if (camera == nullptr) return;
    const glm::vec3 viewport = camera->WorldToViewportPoint(worldPosition);
    // Equal anchors pin the rectangle to one point of its parent instead of stretching it.
    // Viewport coordinates run from 0 to 1, so a point in the middle of the view gives (0.5, 0.5).
    rect->SetAnchorMin({viewport.x, viewport.y});
    rect->SetAnchorMax({viewport.x, viewport.y});
    return;
  }
  GetTransform().SetPosition(worldPosition);
}

void VisualEffect::SetRotation(const glm::quat& worldRotation) {
  if (!lockRotation) GetTransform().SetRotation(worldRotation);
}

void VisualEffect::ForEachRef(const Platform::RefVisitor& visit) { visit(children); }

// --- Animator ---

bool AnimatorVisualEffect::Active() const {
  // The stop trigger's text doubles as a state name: the animator counts as running in any state
  // not called "Stop", so its controller needs a state of that name for the effect to end.
  if (component && !component->GetCurrentAnimatorStateInfo().IsName(STOP_TRIGGER)) return true;
  return VisualEffect::Active();
}

void AnimatorVisualEffect::Play() {
  VisualEffect::Play();
  if (!component) return;
  // Clears a stop request that is still pending, which could otherwise end the effect just
  // started; Stop does the reverse.
  component->ResetTrigger(STOP_TRIGGER);
  component->SetTrigger(RESET_TRIGGER);
}

void AnimatorVisualEffect::Stop() {
  VisualEffect::Stop();
  if (!component) return;
  component->ResetTrigger(RESET_TRIGGER);
  component->SetTrigger(STOP_TRIGGER);
}

void AnimatorVisualEffect::ForEachRef(const Platform::RefVisitor& visit) {
  // The override has to call the base too, or the children would go unvisited.
  VisualEffect::ForEachRef(visit);
  visit(component);
}

// --- Tween animations ---

void TweenAnimationVisualEffect::Awake() {
  // Clearing first keeps a repeated Awake from listing an animation twice. An animation added to
  // the object afterwards is not in the list.
  animations_.clear();
  for (const auto& c : GameObject().Components())
    if (auto* animation = dynamic_cast<ITweenAnimation*>(c.get())) animations_.push_back(animation);
}

bool TweenAnimationVisualEffect::Active() const {
  if (std::any_of(animations_.begin(), animations_.end(),
                  [](const ITweenAnimation* a) { return !a->IsComplete(); }))
    return true;
  return VisualEffect::Active();
}

void TweenAnimationVisualEffect::Play() {
  VisualEffect::Play();
  for (ITweenAnimation* animation : animations_) animation->Restart();
}

void TweenAnimationVisualEffect::Stop() {
  VisualEffect::Stop();
  for (ITweenAnimation* animation : animations_) animation->Rewind();
}

// --- Particles ---

bool ParticleVisualEffect::Active() const {
  if (component && component->IsAlive(true)) return true;
  return VisualEffect::Active();
}

void ParticleVisualEffect::Play() {
  VisualEffect::Play();
  if (component) component->Play(true);
}

void ParticleVisualEffect::Stop() {
  VisualEffect::Stop();
  // Only emission ends, so the effect stays active while particles live and they are not cut off
  // in mid-air.
  if (component) component->Stop(true, Platform::ParticleStopBehavior::StopEmitting);
}

void ParticleVisualEffect::ForEachRef(const Platform::RefVisitor& visit) {
  VisualEffect::ForEachRef(visit);
  visit(component);
}

}  // namespace Velmora::Grillhaus
