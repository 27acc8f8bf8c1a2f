/*
 * Builds what the product tests share. ProductScene makes an inactive template with three child
 * forms, a factory that creates models from it, and a recording line with three probes. Its
 * Animator function puts together a group of the wanted type and runs Setup, so a test can start
 * feeding it progress. The outcome is read from the line's calls, the values the probes saw and
 * the form that Shown reports. Everything handed out by reference lives only as long as the
 * ProductScene.
 */
#pragma once
// A scene with a product template and a stand-in floor machine that records what the product
// animators ask of it.
#include <memory>
#include <string>
#include <vector>

#include "App/Effects/VisualEffect.h"
#include "FactoryScene/Animators/DecoAnimator.h"
#include "FactoryScene/Products/ProductAnimator.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Grillhaus::Testing {

class Probe : public DecoAnimator {
 public:
  std::vector<float> seen;

 protected:
  void InterpValue(float t) override { seen.push_back(t); }
};

class CountingTween : public Platform::Component, public ITweenAnimation {
 public:
  int restarts = 0;
  int rewinds = 0;
  // Complete at all times, even right after a restart, so code that asks is never kept waiting.
  bool IsComplete() const override { return true; }
  void Restart() override { ++restarts; }
  void Rewind() override { ++rewinds; }
};

class RecordingLine : public IProductionLineAnimations {
 public:
  std::vector<std::string> calls;
  // The probes are not owned and stay null unless they are set, as ProductScene does. The getters
  // pass a null on as it is.
  Probe* entering = nullptr;
  Probe* placing = nullptr;
  Probe* crushing = nullptr;

  void PlayReceivingAnimation(bool on) override { calls.push_back(on ? "receiving on" : "receiving off"); }
  void PlaySendingAnimation(bool on) override { calls.push_back(on ? "sending on" : "sending off"); }
  // Trigger values go into the same list as the on and off calls, so a test can check their order
  // among each other.
  void HandleOnEventTrigger(const std::string& value) override { calls.push_back(value); }
  DecoAnimator* GetEnteringAnimator() const override { return entering; }
  DecoAnimator* GetPlacingAnimator() const override { return placing; }
  DecoAnimator* GetCrushingAnimator() const override { return crushing; }
  AnimatorCloner* GetPackingCloner() const override { return nullptr; }
};

class ProductScene {
 public:
  ProductScene() {
    templateObject_ = scene_->CreateObject("product").get();
    auto& model = templateObject_->AddComponent<ProductModelContent>();
    for (int i = 0; i < 3; ++i)
      model.contents[i] = templateObject_->CreateChild("form" + std::to_string(i)).get();
    templateObject_->SetActive(false);
    // The lambda captures this, so a ProductScene must not be copied or moved once it is built.
    factory_ = std::make_shared<ProductModelContent::Factory>(world_, [this] { return templateObject_; });
    line_.entering = &scene_->CreateObject("entering")->AddComponent<Probe>();
    line_.placing = &scene_->CreateObject("placing")->AddComponent<Probe>();
    line_.crushing = &scene_->CreateObject("crushing")->AddComponent<Probe>();
  }

  // The content, factory and line are filled in before Setup, which needs them to make a model for
  // each row. The worker is null, so tests feed the progress themselves.
  template <class T>
  T& Animator(int rows = 3) {
    auto group = scene_->CreateObject("group");
    auto& animator = group->AddComponent<T>();
    animator.animationContent = &group->CreateChild("content")->GetTransform();
    animator.productModelFactory = factory_;
    animator.ProductionLine = &line_;
    ProductModelGroupSettings settings;
    settings.numOfRow = rows;
    animator.Setup(nullptr, settings, KeyPoints());
    return animator;
  }

  // Five key points two apart, the way running towards -x (the rows trail behind in +x).
  static std::vector<glm::vec3> KeyPoints() {
    return {{8, 0, 0}, {6, 0, 0}, {4, 0, 0}, {2, 0, 0}, {0, 0, 0}};
  }

  Platform::SceneWorld& World() { return world_; }
  Platform::Scene& Scene() { return *scene_; }
  RecordingLine& Line() { return line_; }
  ProductModelContent::Factory& Factory() { return *factory_; }
  Platform::SceneObject& Template() { return *templateObject_; }

 private:
  Platform::SceneWorld world_;
  // Made from world_, which therefore has to be declared above it.
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Products");
  Platform::SceneObject* templateObject_ = nullptr;
  std::shared_ptr<ProductModelContent::Factory> factory_;
  RecordingLine line_;
};

// Which form a model shows: 0 raw, 1 finished, 2 packed, -1 nothing.
inline int Shown(const ProductModelContent& model) {
  // Looks at each form's own flag, not its parents', so a model that is switched off still reports
  // its form. If several forms were on, the lowest number would win.
  for (int i = 0; i < 3; ++i)
    if (model.contents[i]->ActiveSelf()) return i;
  return -1;
}

}  // namespace Velmora::Grillhaus::Testing
