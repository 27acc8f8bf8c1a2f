/*
 * Joins one line's simulation node to the scene objects of its machine. Init binds the node, shows
 * or hides the content by its level and puts the manager's figure on its slot; UpdateModelState
 * then compares the node with the last state seen and changes animations, alert sign and skill
 * button. Clicks go the other way: Start subscribes to the triggers, and Raise passes them on with
 * the bound node. Inject has to come before Start and Init, because Start reads the tutorial and
 * Init looks up the manager through the injected sources. The template's pointers may be null, and
 * a null one skips its part.
 */
#include "FactoryScene/Machines/FactoryMachine.h"

#include "App/Effects/VisualEffect.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/Manager.h"
#include "FactoryScene/Machines/FactoryMachineSkillButton.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus {

namespace {

// Upper scale of the random "offset": a draw of 0.6 gives 0.3.
constexpr float MaxOffset = 0.5f;

// Null when the slot is empty and also when the active manager is of another type, so callers test
// the result apart from ActiveManager().
std::shared_ptr<Mintwell::Manager> ManagerOf(const Mintwell::BaseNode& node) {
  return std::dynamic_pointer_cast<Mintwell::Manager>(node.ActiveManager());
}

}  // namespace

// The scene pointers the template sets. The figure and its animator are not listed, since a copy
// starts without them.
void FactoryMachine::ForEachRef(const Platform::RefVisitor& visit) {
  visit(content, workerContiner, MachineClickTrigger, ManagerClickTrigger, ManagerSkillClickTrigger,
        ManagerModelAnchor, ManagerSkillButton, alertSignGO, managerIndicatorGO, animators, tweenAnimation,
        ambientAudioSource);
}

// Without tweens the skill button keeps the runner it already had.
void FactoryMachine::Inject(ManagerFigureSource managerFigures,
                            std::shared_ptr<Scenes::Common::Elements::ITutorialCompletion> tutorial,
                            std::shared_ptr<Mintwell::DataManager> dataManager,
                            std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                            Platform::TweenRunner* tweens) {
  managerFigures_ = std::move(managerFigures);
  tutorial_ = std::move(tutorial);
  dataManager_ = std::move(dataManager);
  inventoryManager_ = std::move(inventoryManager);
  // The skill button's glow runs on the scene's tweens.
  if (tweens != nullptr && ManagerSkillButton != nullptr) ManagerSkillButton->Inject(tweens);
}

Mintwell::NodeType FactoryMachine::NodeType() const {
  return node_ ? node_->Type() : Mintwell::NodeType::None;
}

// Until the EnableManager checkpoint completes, the manager slot and skill button are hidden and
// take no clicks; without a tutorial they stay disabled here.
void FactoryMachine::Start() {
  if (MachineClickTrigger != nullptr)
    subscriptions_.Add(MachineClickTrigger->OnPointerClickAsObservable().Subscribe([this](const auto&) {
      // A running line ignores taps on its body.
      if (node_ && !node_->Active()) Raise(OnClickMachine);
    }));
  if (ManagerClickTrigger != nullptr)
    subscriptions_.Add(ManagerClickTrigger->OnPointerClickAsObservable().Subscribe(
        [this](const auto&) { Raise(OnClickManager); }));
  if (ManagerSkillClickTrigger != nullptr)
    subscriptions_.Add(ManagerSkillClickTrigger->OnPointerClickAsObservable().Subscribe(
        [this](const auto&) { Raise(OnClickManagerSkill); }));

  if (managerIndicatorGO != nullptr) managerIndicatorGO->SetActive(false);
  if (ManagerSkillButton != nullptr) ManagerSkillButton->SetActive(false);
  if (ManagerClickTrigger != nullptr) ManagerClickTrigger->SetEnabled(false);
  if (ManagerSkillClickTrigger != nullptr) ManagerSkillClickTrigger->SetEnabled(false);

  if (!tutorial_) return;
  // Registered after the lines that disable everything, so a callback run at once is not undone by
  // them. It is not held in subscriptions_, so OnDestroy does not end it and the token has to
  // guard `this`.
  tutorial_->DoOnComplete(TutorialCheckpoint::EnableManager, [this, alive = AliveToken()] {
    if (!IsAlive(alive)) return;
    if (ManagerClickTrigger != nullptr) ManagerClickTrigger->SetEnabled(true);
    if (ManagerSkillClickTrigger != nullptr) ManagerSkillClickTrigger->SetEnabled(true);
    // The indicator marks an empty slot and the skill button an occupied one, so exactly one of
    // them is switched on.
    const bool hasFigure = managerGO_ != nullptr;
    if (managerIndicatorGO != nullptr) managerIndicatorGO->SetActive(!hasFigure);
    if (ManagerSkillButton != nullptr) ManagerSkillButton->SetActive(hasFigure);
  });
}

// The click handlers capture a bare `this`, so they must end with the component.
void FactoryMachine::OnDestroy() { subscriptions_.Dispose(); }

// Both tests are needed: a component can be marked destroyed while something still owns it. The
// locked pointer keeps it in memory during the check.
bool FactoryMachine::IsAlive(const std::weak_ptr<Platform::Component>& token) {
  const auto living = token.lock();
  return living && !living->IsDestroyed();
}

// The node in the arguments is null while the machine is unbound, so listeners have to allow for
// that.
void FactoryMachine::Raise(ClickEvent& event) {
  if (!event.HasSubscribers()) return;
  event.Invoke(*this, FactoryMachineEventArgs{node_});
}

// Has the signature of a click event's listener, so another machine's tap can be passed on as this
// machine's own. Sender and arguments are dropped: listeners get this machine and its node, and
// the test for a running line is not applied.
void FactoryMachine::TappedHandler(const FactoryMachine& /*sender*/,
                                   const FactoryMachineEventArgs& /*args*/) {
  Raise(OnClickMachine);
}

void FactoryMachine::BindNode(const std::shared_ptr<Mintwell::INode>& node) {
  // The line views only pass nodes of the live graph; anything else leaves the machine unbound.
  node_ = std::dynamic_pointer_cast<Mintwell::BaseNode>(node);
  // Cleared flags mean "skill ready". A node bound in the middle of a cooldown differs from that,
  // so the first UpdateModelState presses the button.
  effectActived_ = false;
  cooldowning_ = false;
}

void FactoryMachine::Init(const std::shared_ptr<Mintwell::INode>& node) {
  BindNode(node);
  if (!node_) return;
  // Level 0 is a line not yet built. ApplyManager comes last, as it may start animations and
  // sounds.
  if (node_->Level() >= 1)
    ShowContent();
  else
    HideContent();
  ApplyManager();
}

// Looks the active manager up among the ordinary managers first, where the item holds its visual
// id, then among the super managers, whose visual id comes from the manager data. If neither gives
// one, the slot is cleared. With no active manager it returns at once and leaves the slot alone.
void FactoryMachine::ApplyManager() {
  if (!node_ || !node_->ActiveManager()) return;
  const std::string& id = node_->ActiveManager()->ID();
  Mintwell::ManagerInventoryItemPtr item;
  if (inventoryManager_ && inventoryManager_->ManagerInventory() &&
      inventoryManager_->ManagerInventory()->TryGetValue(id, item) && item) {
    ApplyManager(item->VisualId);
    return;
  }
  if (inventoryManager_ && inventoryManager_->SuperManagerInventory() &&
      inventoryManager_->SuperManagerInventory()->ContainsKey(id) && dataManager_ &&
      dataManager_->ManagerData()) {
    std::shared_ptr<Mintwell::ManagerAsset> asset;
    if (dataManager_->ManagerData()->TryGetValue(id, asset) && asset) {
      ApplyManager(asset->visualId);
      return;
    }
  }
  SetNoManager();
}

void FactoryMachine::ApplyManager(const std::string& visualId) {
  if (visualId.empty()) {
    SetNoManager();
    return;
  }
  Platform::SceneObject* figure = managerFigures_ ? managerFigures_(visualId) : nullptr;
  // Every stored visual id names a figure; one that does not leaves the slot as it was.
  if (figure == nullptr) return;
  // The old figure goes only once the new one exists, so a failed lookup never empties the slot.
  DestroyFigure();
  if (alertSignGO != nullptr) alertSignGO->SetActive(false);
  if (managerIndicatorGO != nullptr) managerIndicatorGO->SetActive(false);
  if (ManagerModelAnchor != nullptr) figure->SetParent(&ManagerModelAnchor->GameObject(), false);
  Platform::Transform& pose = figure->GetTransform();
  // The figure takes the anchor's place, turn and size: its own local pose is reset to zero, no
  // rotation and scale 1.
  pose.SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  pose.SetLocalScale(glm::vec3(1.0f));
  managerGO_ = figure;
  managerAnimator_ = figure->GetComponentInChildren<Platform::Animator>(true);
  PlayOnAnimation();
}

// The figure may already have been destroyed elsewhere, hence the check. Both pointers are cleared
// together because the animator belongs to the figure.
void FactoryMachine::DestroyFigure() {
  if (managerGO_ != nullptr && !managerGO_->IsDestroyed()) managerGO_->Destroy();
  managerGO_ = nullptr;
  managerAnimator_ = nullptr;
}

// The fever stops before the figure is destroyed, while its animator can still take the trigger.
// The indicator shows only if the slot can be clicked, so it stays hidden until the tutorial
// enables that trigger.
void FactoryMachine::SetNoManager() {
  StopFeverAnimation();
  if (managerIndicatorGO != nullptr)
    managerIndicatorGO->SetActive(ManagerClickTrigger != nullptr && ManagerClickTrigger->Enabled());
  if (ManagerSkillButton != nullptr) ManagerSkillButton->SetActive(false);
  DestroyFigure();
}

// A null icon keeps the present one. This is where the fever starts; UpdateModelState only ends
// it.
void FactoryMachine::SetManagerSkill(bool skillActive, std::shared_ptr<Platform::Texture> iconSprite) {
  if (ManagerSkillButton != nullptr) {
    if (iconSprite) ManagerSkillButton->SetIcon(std::move(iconSprite));
    ManagerSkillButton->SetButtonOnOff(skillActive, false);
  }
  if (skillActive)
    PlayFeverAnimation();
  else
    StopFeverAnimation();
}

void FactoryMachine::FireManagerTrigger(const char* trigger) {
  if (managerAnimator_ == nullptr || managerAnimator_->IsDestroyed()) return;
  // The offset is set first because the trigger enters the state that uses it.
  managerAnimator_->SetFloat("offset", Platform::RandomUtil::value() * MaxOffset);
  managerAnimator_->SetTrigger(trigger);
}

void FactoryMachine::PlayFeverAnimation() {
  if (tweenAnimation != nullptr) tweenAnimation->Restart();
  FireManagerTrigger("skill");
  PlayFeverSound();
}

void FactoryMachine::StopFeverAnimation() {
  if (tweenAnimation != nullptr) tweenAnimation->Rewind();
  // The container is reset here too, so its pose does not depend on what Rewind restores.
  if (workerContiner != nullptr) {
    workerContiner->SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    workerContiner->SetLocalScale(glm::vec3(1.0f));
  }
  FireManagerTrigger("work");
  PlayAmbientSound();
}

// Covers the indexes from first up to first + count, cut at the end of the list: with 3 animators,
// first 1 and count 5 touch indexes 1 and 2. The sum must not overflow, or the range comes out
// empty or short.
void FactoryMachine::SetBoolOnAnimators(const char* name, bool value, std::size_t first, std::size_t count) {
  for (std::size_t i = first; i < animators.size() && i < first + count; ++i) {
    Platform::Animator* animator = animators[i];
    if (animator == nullptr || animator->IsDestroyed() || !animator->RuntimeAnimatorController()) continue;
    animator->SetBool(name, value);
  }
}

void FactoryMachine::PlayCreateAnimation() { SetBoolOnAnimators("create", true, 0, animators.size()); }

void FactoryMachine::PlayIdleAnimation() { SetBoolOnAnimators("idle", true, 0, animators.size()); }

void FactoryMachine::PlayOffAnimation() { SetBoolOnAnimators("on", false, 0, animators.size()); }

void FactoryMachine::PlayOnAnimation() {
  SetBoolOnAnimators("on", true, 0, animators.size());
  PlayAmbientSound();
}

// Both stop the loop: whether a line is heard is decided by muting it with its content.
void FactoryMachine::PlayAmbientSound() {
  if (ambientAudioSource != nullptr && !ambientAudioSource->IsDestroyed()) ambientAudioSource->Stop();
}

void FactoryMachine::StopAmbientSound() {
  if (ambientAudioSource != nullptr && !ambientAudioSource->IsDestroyed()) ambientAudioSource->Stop();
}

void FactoryMachine::ShowContent() {
  if (content != nullptr) content->SetActive(true);
  if (ambientAudioSource != nullptr) ambientAudioSource->SetMute(false);
}

void FactoryMachine::HideContent() {
  if (content != nullptr) content->SetActive(false);
  if (ambientAudioSource != nullptr) ambientAudioSource->SetMute(true);
}

// Without a manager the alert sign follows the node on every call. With one, work is done only
// when running or cooling has changed since the last call.
void FactoryMachine::UpdateModelState() {
  if (!node_) return;
  const auto manager = node_->ActiveManager() ? ManagerOf(*node_) : nullptr;
  if (!node_->ActiveManager()) {
    if (!node_->Active()) PlayOffAnimation();
    if (alertSignGO != nullptr) alertSignGO->SetActive(!node_->Active());
    return;
  }
  // A manager of another type counts as neither running nor cooling.
  const bool running = manager && manager->ActiveEffectIsRunning();
  const bool cooling = manager && manager->RemainingTime > 0;
  if (running == effectActived_ && cooling == cooldowning_) return;
  // Only the end of a running skill stops the fever. Going from running to cooling stops it and
  // leaves the button pressed; going from cooling to ready only raises the button.
  if (effectActived_ && !running) StopFeverAnimation();
  effectActived_ = running;
  cooldowning_ = cooling;
  if (ManagerSkillButton != nullptr) ManagerSkillButton->SetButtonOnOff(running, cooling);
}

}  // namespace Velmora::Grillhaus
