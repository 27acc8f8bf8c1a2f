#pragma once
// The scene component at the head of one line of the factory (a production floor, the lift or
// the warehouse), bound to the line's simulation node. It shows whether the line is built and
// running, the manager figure on its slot and the manager's skill (the fever while it runs, the
// skill button while it cools down), and turns taps on the stopped machine, the manager slot and
// the skill button into events for the line views.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Scene/Component.h"
#include "Simulation/Nodes/NodeType.h"

namespace Velmora::Mintwell {
class BaseNode;
class DataManager;
class INode;
class InventoryManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Platform {
class Animator;
class AudioSource;
class DiContainer;
class Material;
class PointerClickTrigger;
class SceneObject;
class Texture;
class Transform;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ITutorialCompletion;
}

namespace Velmora::Grillhaus {

class FactoryMachineSkillButton;
class ITweenAnimation;

struct FactoryMachineEventArgs {
  std::shared_ptr<Mintwell::INode> node;
};

class FactoryMachine : public Platform::Component {
 public:
  // A new manager figure for a visual id ("setting/texture"), or none.
  using ManagerFigureSource = std::function<Platform::SceneObject*(const std::string& visualId)>;
  using ClickEvent = Platform::Event<const FactoryMachine&, const FactoryMachineEventArgs&>;

  Platform::NotCopied<ClickEvent> OnClickMachine;
  Platform::NotCopied<ClickEvent> OnClickManager;
  Platform::NotCopied<ClickEvent> OnClickManagerSkill;

  // Set by the template.
  Platform::SceneObject* content = nullptr;
  Platform::Transform* workerContiner = nullptr;
  Platform::PointerClickTrigger* MachineClickTrigger = nullptr;
  Platform::PointerClickTrigger* ManagerClickTrigger = nullptr;
  Platform::PointerClickTrigger* ManagerSkillClickTrigger = nullptr;
  Platform::Transform* ManagerModelAnchor = nullptr;
  FactoryMachineSkillButton* ManagerSkillButton = nullptr;
  Platform::SceneObject* alertSignGO = nullptr;
  Platform::SceneObject* managerIndicatorGO = nullptr;
  std::vector<Platform::Animator*> animators;
  ITweenAnimation* tweenAnimation = nullptr;
  // The material whose texture the line views replace by the active outfit.
  std::shared_ptr<Platform::Material> outfitMaterial;
  Platform::AudioSource* ambientAudioSource = nullptr;

  void Inject(ManagerFigureSource managerFigures,
              std::shared_ptr<Scenes::Common::Elements::ITutorialCompletion> tutorial,
              std::shared_ptr<Mintwell::DataManager> dataManager,
              std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
              Platform::TweenRunner* tweens = nullptr);

  const std::shared_ptr<Mintwell::BaseNode>& Node() const { return node_; }
  Mintwell::NodeType NodeType() const;
  Platform::SceneObject* ManagerFigure() const { return managerGO_; }
  Platform::Animator* ManagerAnimator() const { return managerAnimator_; }

  virtual void Init(const std::shared_ptr<Mintwell::INode>& node);
  virtual void PlayFeverAnimation();
  virtual void StopFeverAnimation();
  virtual void PlayCreateAnimation();
  virtual void PlayIdleAnimation();
  virtual void PlayOffAnimation();
  virtual void PlayOnAnimation();
  virtual void PlayFeverSound() {}
  virtual void PlayAmbientSound();
  virtual void StopAmbientSound();
  // Restores the figure of the manager already on the node.
  virtual void ApplyManager();
  // An empty id clears the slot.
  virtual void ApplyManager(const std::string& visualId);
  virtual void ShowContent();
  virtual void HideContent();
  // The per-frame refresh from the node's state.
  virtual void UpdateModelState();

  void SetNoManager();
  void SetManagerSkill(bool skillActive, std::shared_ptr<Platform::Texture> iconSprite);
  void TappedHandler(const FactoryMachine& sender, const FactoryMachineEventArgs& args);

 protected:
  void Start() override;
  void OnDestroy() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

  // "on", "create" or "idle" on every animator that has a controller.
  void SetBoolOnAnimators(const char* name, bool value, std::size_t first, std::size_t count);
  void Raise(ClickEvent& event);
  void BindNode(const std::shared_ptr<Mintwell::INode>& node);
  Scenes::Common::Elements::ITutorialCompletion* Tutorial() const { return tutorial_.get(); }
  // Callbacks that may outlive the component hold its token and check it with IsAlive.
  std::weak_ptr<Platform::Component> AliveToken() { return weak_from_this(); }
  static bool IsAlive(const std::weak_ptr<Platform::Component>& token);

 private:
  void FireManagerTrigger(const char* trigger);
  void DestroyFigure();

  ManagerFigureSource managerFigures_;
  std::shared_ptr<Scenes::Common::Elements::ITutorialCompletion> tutorial_;
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  // A copy has the template's settings, no node, no figure and no listeners.
  Platform::NotCopied<std::shared_ptr<Mintwell::BaseNode>> node_;
  Platform::NotCopied<Platform::SceneObject*> managerGO_;
  Platform::NotCopied<Platform::Animator*> managerAnimator_;
  Platform::NotCopied<bool> effectActived_;
  Platform::NotCopied<bool> cooldowning_;
  Platform::NotCopied<Platform::CompositeDisposable> subscriptions_;
};

}  // namespace Velmora::Grillhaus
