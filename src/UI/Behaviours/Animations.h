#pragma once
// Small per-frame animators of images, sliders and materials, a UI element pinned above a 3D
// object, a refresher of texts after scene loads and a self-destruct timer. The image, material
// and slider steppers move a fixed amount per rendered frame and do nothing without a target.
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Slider.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class Material;
class SceneLoader;
class Scene;
enum class LoadSceneMode;
}  // namespace Velmora::Platform

namespace Velmora::UI {

class ImageAlphaAnimation : public Platform::Component {
 public:
  Platform::Gui::Image* myImg = nullptr;
  float startAlpha = 0.0f;
  float alphaDiff = 0.0f;
  bool loop = false;
  float currentAlpha = 0.0f;
  float maxAlpha = 1.0f;
  float minAlpha = 0.0f;

 protected:
  void Awake() override { currentAlpha = startAlpha; }
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(myImg); }
};

class ImageScaleAnimation : public Platform::Component {
 public:
  Platform::Gui::Image* myImg = nullptr;
  glm::vec3 startScale{0.0f};
  glm::vec3 scaleDiff{0.0f};
  bool loop = false;
  glm::vec3 currentScale{0.0f};
  glm::vec3 maxScale{0.0f};
  glm::vec3 minScale{0.0f};

 protected:
  void Awake() override { currentScale = startScale; }
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(myImg); }
};

class SliderAnimation : public Platform::Component {
 public:
  Platform::Gui::Slider* mySlider = nullptr;
  float startValue = 0.0f;
  float valueDiff = 0.0f;
  float currentValue = 0.0f;
  float maxValue = 1.0f;
  std::function<void()> onComplete;

  // Back to the start value; the slider itself is not moved.
  void reset() { currentValue = startValue; }

 protected:
  void Awake() override { currentValue = startValue; }
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(mySlider); }
};

// Eases the slider to a target over 1 / valueChangeLerpSpeed seconds of game time.
class SliderSimpleAnimator : public Platform::Component {
 public:
  Platform::Gui::Slider* mySlider = nullptr;
  float valueChangeLerpSpeed = 1.0f;

  void setNewTargetValue(float newValue);
  float CurrentValue() const { return currentValue_; }

 protected:
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(mySlider); }

 private:
  float targetValue_ = 0.0f;
  float startingValue_ = 0.0f;
  float currentValue_ = 0.0f;
  float lerpProgress_ = 0.0f;
};

// Scrolls a material's main texture horizontally; the material is the renderer's own instance.
class TextureOffsetAnimation : public Platform::Component {
 public:
  std::shared_ptr<Platform::Material> myMat;
  float startOffset = 0.0f;
  float diff = 0.0f;
  bool loop = false;
  float currentOffset = 0.0f;
  float maxOffset = 1.0f;
  float minOffset = 0.0f;

 protected:
  void Awake() override { currentOffset = startOffset; }
  void Update() override;
};

class WorldSpaceAnchor : public Platform::Component {
 public:
  Platform::Transform* worldSpaceTarget = nullptr;
  Platform::Gui::RectTransform* rectTransform = nullptr;
  // From (50 − the main camera's field of view) / 50 to the element's scale.
  std::function<float(float)> fovToScaleRatioCurve = [](float) { return 1.0f; };

  void setTarget(Platform::Transform* target);

 protected:
  void LateUpdate() override;
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(worldSpaceTarget, rectTransform); }
};

// Rewrites every text below it (inactive ones too) after each scene load. The subscription ends
// with the component, so no load reaches texts that are gone.
class FontAutoRefresher : public Platform::Component {
 public:
  void Inject(Platform::SceneLoader* loader) { loader_ = loader; }
  void OnSceneLoaded(Platform::Scene& scene, Platform::LoadSceneMode mode);

 protected:
  void Start() override;
  void OnDestroy() override { subscription_.Dispose(); }

 private:
  Platform::SceneLoader* loader_ = nullptr;
  Platform::NotCopied<std::vector<Platform::Gui::ComponentRef<Platform::Gui::Text>>> textToRefresh_;
  Platform::NotCopied<Platform::Disposable> subscription_;
};

class ObjectDestroyTimer : public Platform::Component {
 public:
  float delay = 5.0f;

 protected:
  void Start() override { remaining_ = delay; }
  void Update() override;

 private:
  double remaining_ = 0.0;
  bool asked_ = false;
};

}  // namespace Velmora::UI
