#pragma once
// The machine of one production floor: the floor's product path (the points its workers walk),
// the floor number, the offer to build the next floor, the floor's storage view, and the machine
// animations its products trigger as they pass (receiving, sending, the crusher gate and the
// packing conveyor).
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Pools/ComponentFromTemplateFactory.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "FactoryScene/Products/ProductAnimator.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "Platform/Core/NotCopied.h"

namespace Velmora::Platform {
class AssetStore;
}

namespace Velmora::UI {
class Switcher;
}

namespace Velmora::Grillhaus {
class AnimatorCloner;
class AnimatorEventTrigger;
class AnimatorSynchronizer;
class OffsetAnimatorSequence;
class StorageNodeAnimator;
}  // namespace Velmora::Grillhaus

namespace Velmora::Grillhaus::Production {

class ProductionLineModel : public FactoryMachine, public IProductionLineAnimations {
 public:
  // Seconds the crusher gate stays open after each worker finishes receiving.
  static constexpr float GateHoldSeconds = 0.8f;
  // How fast the gate opens and closes: the whole way in 1/11 s.
  static constexpr float GateSpeed = 11.0f;

  struct AnimatorEventArgs {
    std::string Value;
  };

  class Factory : public ComponentFromTemplateFactory<ProductionLineModel> {
   public:
    using ComponentFromTemplateFactory::ComponentFromTemplateFactory;
  };

  Platform::NotCopied<Platform::Event<const ProductionLineModel&, const AnimatorEventArgs&>>
      OnTriggerAnimatorEvent;

  std::shared_ptr<ProductModelContent::Factory> productModelFactory;
  // The key points of the floor's product path, in order.
  std::vector<Platform::Transform*> stepPoints;
  Grillhaus::StorageNodeAnimator* StorageNodeAnimator = nullptr;
  DecoAnimator* EnteringAnimator = nullptr;
  OffsetAnimatorSequence* PlacingAnimator = nullptr;
  // Its second animator is the event trigger that sounds the crusher.
  AnimatorSynchronizer* CrushingAnimator = nullptr;
  Grillhaus::AnimatorCloner* AnimatorCloner = nullptr;
  Platform::Transform* UpgradeUIAnchor = nullptr;
  Platform::Transform* SkillUIAnchor = nullptr;
  Platform::Transform* unlockAnchor = nullptr;
  Platform::Transform* StorageAnchor = nullptr;
  Platform::Transform* CrusherAnchor = nullptr;
  Platform::Transform* CrusherVolumeAnchor = nullptr;
  // Units and tens of the floor number.
  UI::Switcher* lineNumbarFirstDigit = nullptr;
  UI::Switcher* lineNumbarSecondDigit = nullptr;
  Platform::SceneObject* newLineContent = nullptr;
  Platform::AudioSource* crushingAudioSource = nullptr;
  Platform::AudioSource* collectingAudioSource = nullptr;

  ~ProductionLineModel() override;

  int Index() const { return index_; }
  int ReceivingRetainCount() const { return receivingRetainCount_; }
  int SendingRetainCount() const { return rsendingRetainCount_; }
  float GateOpenTime() const { return gateOpenTime_; }
  bool GateOpened() const { return gateOpened_; }
  float GateInterpValue() const { return gateInterpValue_; }

  using FactoryMachine::Init;
  // Binds the floor's composite node as floor `idx` (0 at the bottom).
  void Init(const std::shared_ptr<Mintwell::INode>& node, int idx);
  void SetLineNumber(int index);
  void ShowDigits(bool show);
  void ShowNewLineContent();
  void HideNewLineContent();
  void ShowContent() override;
  void HideContent() override;
  void PlayOffAnimation() override;
  void PlayOnAnimation() override;
  void UpdateModelState() override;
  void PlayGateAnimation();
  std::vector<glm::vec3> GetWorkerPath() const;

  // What the product animators drive.
  void PlayReceivingAnimation(bool on) override;
  void PlaySendingAnimation(bool on) override;
  void HandleOnEventTrigger(const std::string& value) override;
  DecoAnimator* GetEnteringAnimator() const override { return EnteringAnimator; }
  DecoAnimator* GetPlacingAnimator() const override;
  DecoAnimator* GetCrushingAnimator() const override;
  Grillhaus::AnimatorCloner* GetPackingCloner() const override { return AnimatorCloner; }

  // The product models placed by Init (one per placing animator, then the conveyor's).
  const std::vector<ProductModelContent*>& PlacedProducts() const { return placed_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  enum class GatePhase { Idle, Open, Closing };

  AnimatorEventTrigger* CrusherTrigger() const;
  void PlaceProducts();
  // One pass of the gate routine with the frame's delta.
  void GateStep(float dt, bool resumed);
  void SetDigit(UI::Switcher* digit, bool show, int value);

  Platform::NotCopied<int, -1> index_;
  Platform::NotCopied<int> receivingRetainCount_;
  Platform::NotCopied<int> rsendingRetainCount_;
  Platform::NotCopied<float> gateOpenTime_;
  Platform::NotCopied<bool> gateOpened_;
  Platform::NotCopied<float> gateInterpValue_;
  Platform::NotCopied<GatePhase, GatePhase::Idle> gatePhase_;
  Platform::NotCopied<float> gateDt_;
  Platform::NotCopied<std::vector<ProductModelContent*>> placed_;
  // One model per anchor, made once: a repeated Init shows the ones it placed before.
  Platform::NotCopied<std::vector<std::shared_ptr<ProductModelContent>>> owned_;
  Platform::NotCopied<Platform::CompositeDisposable> crusherSubscription_;
  // The machine's feature gate: asked for once per floor, open once its tutorial completed.
  Platform::NotCopied<bool> machineGateAsked_;
  Platform::NotCopied<bool> machineGateOpen_;
};

}  // namespace Velmora::Grillhaus::Production
