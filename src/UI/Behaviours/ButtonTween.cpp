/*
 * Animates a button's scale on press and release, and manages an optional child layer for the
 * scale to act on. Awake settles the target and subscribes the handlers; each handler kills the
 * tweens under this component's id before starting its own, so press and release never compete.
 * Without an injected runner the handlers do nothing. The layer methods switch target_ between the
 * button's own rect and the layer.
 */
#include "UI/Behaviours/ButtonTween.h"

#include <vector>

#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/SelectableExtension.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/Sequence.h"
#include "UI/Behaviours/UIExtensions.h"

namespace Velmora::UI {

namespace {
constexpr const char* LayerName = "ButtonTweenLayer";
}

void ButtonTween::Inject(std::shared_ptr<const TweenSettings> settings, Platform::TweenRunner& runner) {
  settings_ = std::move(settings);
  runner_ = &runner;
}

void ButtonTween::InjectFrom(Platform::DiContainer& container) {
  Inject(container.Resolve<TweenSettings>(), *container.Resolve<Platform::TweenRunner>());
}

void ButtonTween::Awake() {
  // A target chosen beforehand is kept; the button's own rect is only the fallback.
  if (target_.Get() == nullptr) target_.Set(GetRectTransform());
  if (auto* extension = GetComponent<Platform::Gui::SelectableExtension>()) {
    subscriptions_.Add(extension->Pressed.Subscribe([this](Platform::PointerButton) { HandleOnPress(); }));
    subscriptions_.Add(extension->Released.Subscribe([this](Platform::PointerButton) { HandleOnRelease(); }));
  }
}

void ButtonTween::OnEnable() {
  // A button disabled in mid-tween would otherwise come back partly scaled.
  Kill();
  if (auto* target = target_.Get()) target->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ButtonTween::Kill() {
  if (runner_ != nullptr) runner_->Kill(TweenId());
}

void ButtonTween::HandleOnPress() {
  Kill();
  auto* target = target_.Get();
  if (runner_ == nullptr || target == nullptr) return;
  // Unscaled time keeps the feedback moving while game time is slowed or stopped.
  Platform::TweenScale(*runner_, *target, settings_->DefaultButtonPressScale,
                       settings_->DefaultButtonPressDuration)
      .SetEase(settings_->DefaultButtonPressEaseType)
      .SetId(TweenId())
      .SetUnscaledTime();
}

void ButtonTween::HandleOnRelease() {
  Kill();
  auto* target = target_.Get();
  if (runner_ == nullptr || target == nullptr) return;
  auto& sequence = runner_->CreateSequence();
  // The zero-length step returns the scale to 1 first, so the punch does not build on whatever
  // size the press had reached.
  sequence.Append(Platform::TweenScale(*runner_, *target, 1.0f, 0.0f));
  sequence.Append(Platform::PunchScale(*runner_, *target, glm::vec3(settings_->DefaultButtonPunchScale),
                                       settings_->DefaultButtonPunchDuration, 10, 1.0f));
  sequence.SetId(TweenId()).SetUnscaledTime();
}

void ButtonTween::CreateTweenLayer() {
  if (target_.Get() == nullptr) target_.Set(GetRectTransform());
  auto* target = target_.Get();
  if (target == nullptr) return;
  auto* image = target->GameObject().GetComponent<Platform::Gui::Image>();
  // A second call stops here, because the target is then the layer and no longer the button's own
  // rect.
  if (image == nullptr || target != GetRectTransform()) return;
  if (auto* existing = GameObject().Find(LayerName)) {
    target_.Set(Platform::Gui::RectTransform::Of(*existing));
    return;
  }
  // The children are listed before the layer exists; otherwise the layer would be in the list and
  // be parented to itself.
  const std::vector<Platform::Transform*> children = GetChildren(GetTransform());
  auto layer = GameObject().CreateChild(LayerName);
  auto& rect = layer->AddComponent<Platform::Gui::RectTransform>();
  rect.SetLocalScale({1.0f, 1.0f, 1.0f});
  // Anchors from 0 to 1 with zero offsets stretch the layer over the whole button and keep it
  // fitted when the button is resized.
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetOffsetMin({0.0f, 0.0f});
  rect.SetOffsetMax({0.0f, 0.0f});
  CloneImage(*image, *layer);
  target_.Set(&rect);
  // Clearing must follow CloneImage, which copies this colour to the layer.
  image->SetColor(Platform::Gui::Color::Clear());
  for (Platform::Transform* child : children) child->SetParent(&rect, true);
}

void ButtonTween::RemoveTweenLayer() {
  auto* target = target_.Get();
  if (target == nullptr || target == GetRectTransform()) return;
  auto* own = GetComponent<Platform::Gui::Image>();
  auto* layerImage = target->GameObject().GetComponent<Platform::Gui::Image>();
  // The layer holds the visible colour, since the button's own was cleared when the layer was
  // made.
  if (own != nullptr && layerImage != nullptr) own->SetColor(layerImage->GetColor());
  // The children and target_ must leave the layer before it is destroyed. GetChildren returns a
  // separate list, so reparenting does not disturb the loop.
  for (Platform::Transform* child : GetChildren(*target)) child->SetParent(&GetTransform(), true);
  target_.Set(GetRectTransform());
  World().DestroyImmediate(target->GameObject());
}

}  // namespace Velmora::UI
