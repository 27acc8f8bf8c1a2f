#pragma once
// One product on screen: a raw material, a finished product or a packed box, each a child
// object of which at most one is shown. Product animators move groups of them through a floor's
// machine and set which form each shows.
#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "App/Pools/ComponentFromTemplateFactory.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class AssetStore;
class SceneObject;
class SceneWorld;
class Transform;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class ITweenAnimation;

class ProductModelContent : public Platform::Component {
 public:
  // Process steps: raw material 0, finished 1 and 2, nothing 3, packed 4.
  static constexpr int RawStep = 0;
  static constexpr int FinishedStep = 1;
  static constexpr int NothingStep = 3;
  static constexpr int PackedStep = 4;

  struct RandomizeSetting {
    bool RandomRotate = true;
    float FromRotate = -6.0f;  // degrees about the vertical
    float ToRotate = 6.0f;
    bool RandomScale = true;
    float FromScale = 0.6f;
    float ToScale = 0.9f;
    // Half of the models turned round.
    bool Flip = true;
  };

  // Makes a model from the current stage look's product template (the template is asked for on
  // every Create, so a change of look applies to the next models made).
  class Factory {
   public:
    using TemplateSource = std::function<const Platform::SceneObject*()>;
    Factory(Platform::SceneWorld& world, TemplateSource currentTemplate,
            ComponentFromTemplateFactory<ProductModelContent>::InstantiatedCallback onInstantiated = {});
    virtual ~Factory() = default;
    // A new model at the root of the active scene; its user parents it. Throws
    // InvalidOperationException when there is no template or it has no ProductModelContent.
    virtual std::shared_ptr<ProductModelContent> Create();

   private:
    Platform::SceneWorld& world_;
    TemplateSource currentTemplate_;
    ComponentFromTemplateFactory<ProductModelContent>::InstantiatedCallback onInstantiated_;
  };

  // Raw, finished, packed.
  std::array<Platform::SceneObject*, 3> contents{};
  // Played whenever a form is shown.
  ITweenAnimation* tweenAnimation = nullptr;
  RandomizeSetting materialRandomSetting;
  RandomizeSetting finishedRandomSetting;

  int CurrentProcessId() const { return currentProcessId_; }
  // Shows the form of a step; the step already shown changes nothing (no tween restart).
  void Process(int step);
  void ShowMaterial() { Show(0); }
  void ShowFinished() { Show(1); }
  void ShowPacked() { Show(2); }
  void ShowNothing();
  // Forgets the step shown and gives the raw and finished forms a random turn and size.
  void SetupModels();
  static void SetupModel(Platform::Transform& target, const RandomizeSetting& setting);

  // An inactive template under `parent` from a stage look's product model
  // (FactoryModels::ProductModel), its forms wired.
  static Platform::SceneObject& MakeTemplate(Platform::AssetStore& store, std::string_view visualSettingsId,
                                             Platform::SceneObject& parent);

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void Show(int element);

  Platform::NotCopied<int, -1> currentProcessId_;
};

}  // namespace Velmora::Grillhaus
