/*
 * Runs one production floor's machine: binds it to a node, decides whether its content shows,
 * places its product models and plays the animations that passing products ask for. Init may run
 * again for the same floor, so the models and the tutorial request are kept and reused. Receiving
 * and sending are counted, so overlapping products share one switch, and the end of each receiving
 * also holds the crusher gate open. Update moves that gate frame by frame, while UpdateModelState
 * steps the packing conveyor. Crusher events, from the subscription or from product animators,
 * meet in HandleOnEventTrigger, which plays sounds and passes them on.
 */
#include "FactoryScene/LineModels/ProductionLineModel.h"

#include <algorithm>

#include "FactoryScene/Animators/AnimatorCloner.h"
#include "FactoryScene/Animators/AnimatorEventTrigger.h"
#include "FactoryScene/Animators/AnimatorSynchronizer.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/Image.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Nodes/INode.h"
#include "UI/Common/CommonServices.h"
#include "UI/Switchers/Switcher.h"

namespace Velmora::Grillhaus::Production {

namespace {

// Element 0 of the animators runs the machine, 1 the receiving, 2 the sending.
constexpr std::size_t MachineAnimator = 0;
// Used with a count of 1, so each switch reaches a single animator.
constexpr std::size_t ReceivingAnimator = 1;
constexpr std::size_t SendingAnimator = 2;

}  // namespace

ProductionLineModel::~ProductionLineModel() = default;

// A pointer field that the template wires to one of its parts belongs in this list as well. The
// placed models are left out, being state of one floor and not of the template.
void ProductionLineModel::ForEachRef(const Platform::RefVisitor& visit) {
  FactoryMachine::ForEachRef(visit);
  visit(stepPoints, StorageNodeAnimator, EnteringAnimator, PlacingAnimator, CrushingAnimator, AnimatorCloner,
        UpgradeUIAnchor, SkillUIAnchor, unlockAnchor, StorageAnchor, CrusherAnchor, CrusherVolumeAnchor,
        lineNumbarFirstDigit, lineNumbarSecondDigit, newLineContent, crushingAudioSource,
        collectingAudioSource);
}

// Gives null when the synchronizer is missing, has fewer than two animators or holds another kind
// in second place; OnEnable then subscribes to nothing.
AnimatorEventTrigger* ProductionLineModel::CrusherTrigger() const {
  if (CrushingAnimator == nullptr || CrushingAnimator->Animators.size() < 2) return nullptr;
  return dynamic_cast<AnimatorEventTrigger*>(CrushingAnimator->Animators[1]);
}

DecoAnimator* ProductionLineModel::GetPlacingAnimator() const { return PlacingAnimator; }

DecoAnimator* ProductionLineModel::GetCrushingAnimator() const { return CrushingAnimator; }

void ProductionLineModel::OnEnable() {
  FactoryMachine::OnEnable();
  // Clearing first keeps a repeated enable from subscribing twice, which would handle each crush
  // event twice.
  crusherSubscription_.Clear();
  if (AnimatorEventTrigger* trigger = CrusherTrigger())
    crusherSubscription_.Add(
        trigger->OnEventTrigger.Subscribe([this](const std::string& value) { HandleOnEventTrigger(value); }));
}

void ProductionLineModel::OnDisable() {
  crusherSubscription_.Clear();
  FactoryMachine::OnDisable();
}

void ProductionLineModel::Init(const std::shared_ptr<Mintwell::INode>& node, int idx) {
  if (node) GameObject().SetName(node->NodeID());
  index_ = idx;
  SetLineNumber(idx);
  BindNode(node);
  // A missing node counts as a floor not yet built, the same as level 0.
  if (!Node() || Node()->Level() <= 0) {
    HideContent();
  } else if (Tutorial() == nullptr || machineGateOpen_) {
    ShowContent();
  } else if (!machineGateAsked_) {
    // The floor reloads on every level-up: ask once, or the gate's callbacks pile up.
    machineGateAsked_ = true;
    // The callback can come after this floor is gone, so the token is checked before any member is
    // touched. The level is read again because the node may have changed by then. While waiting,
    // Init neither shows nor hides the content.
    Tutorial()->DoOnComplete(TutorialCheckpoint::EnableProductionLineMachine, [this, alive = AliveToken()] {
      if (!IsAlive(alive)) return;
      machineGateOpen_ = true;
      if (Node() && Node()->Level() > 0) ShowContent();
    });
  }
  ApplyManager();
  PlaceProducts();
  // Setup comes after PlaceProducts so that the cloner's pattern already carries its packed model.
  if (AnimatorCloner != nullptr) AnimatorCloner->Setup();
}

// Gathers the placing animators, then the conveyor's pattern if there is one. With the template's
// three drops that makes four slots, with the packed product at index 3.
void ProductionLineModel::PlaceProducts() {
  std::vector<DecoAnimator*> anchors;
  if (PlacingAnimator != nullptr) anchors = PlacingAnimator->Animators;
  DecoAnimator* conveyor = AnimatorCloner != nullptr ? AnimatorCloner->animatorToClone : nullptr;
  if (conveyor != nullptr) anchors.push_back(conveyor);
  // Slots start as null and keep their index, so a skipped anchor does not shift the models after
  // it.
  placed_.assign(anchors.size(), nullptr);
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    DecoAnimator* anchor = anchors[i];
    if (anchor == nullptr) continue;
    // Reuse the model this anchor got at an earlier Init.
    ProductModelContent* model = nullptr;
    // A model is matched to its anchor by its parent. A destroyed one is passed over, and a new
    // one is made in its place.
    for (const auto& made : owned_)
      if (!made->IsDestroyed() && made->GameObject().Parent() == &anchor->GameObject()) model = made.get();
    if (model == nullptr) {
      if (!productModelFactory) continue;
      auto created = productModelFactory->Create();
      created->GameObject().SetParent(&anchor->GameObject(), false);
      model = created.get();
      owned_.push_back(std::move(created));
    }
    model->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    model->GetTransform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    // The belt carries packed goods without the quarter turn that the raw material gets.
    if (anchor == conveyor) {
      model->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
      model->ShowPacked();
    } else {
      model->ShowMaterial();
    }
    placed_[i] = model;
  }
}

void ProductionLineModel::SetDigit(UI::Switcher* digit, bool show, int value) {
  if (digit == nullptr) return;
  digit->GameObject().SetActive(show);
  // A hidden digit is not switched and keeps its last value.
  if (show) digit->Switch(value);
}

// The index counts from 0 and the sign from 1: index 0 shows 1 with the tens hidden, index 11
// shows 2 as units and 1 as tens.
void ProductionLineModel::SetLineNumber(int index) {
  const int n = index + 1;
  SetDigit(lineNumbarFirstDigit, true, n % 10);
  SetDigit(lineNumbarSecondDigit, n / 10 != 0, n / 10);
}

void ProductionLineModel::ShowDigits(bool show) {
  // The number is refreshed even when hiding. This call also turns the digits on, so the hiding
  // has to follow it.
  SetLineNumber(index_);
  if (show) return;
  if (lineNumbarFirstDigit != nullptr) lineNumbarFirstDigit->GameObject().SetActive(false);
  if (lineNumbarSecondDigit != nullptr) lineNumbarSecondDigit->GameObject().SetActive(false);
}

void ProductionLineModel::ShowContent() {
  FactoryMachine::ShowContent();
  if (newLineContent != nullptr) newLineContent->SetActive(false);
  SetLineNumber(index_);
}

void ProductionLineModel::HideContent() {
  FactoryMachine::HideContent();
  if (newLineContent != nullptr) newLineContent->SetActive(false);
  ShowDigits(false);
}

void ProductionLineModel::ShowNewLineContent() {
  if (newLineContent != nullptr) newLineContent->SetActive(true);
  // Takes the number from index_, so Init must have run before the offer is shown.
  SetLineNumber(index_);
}

void ProductionLineModel::HideNewLineContent() {
  if (newLineContent != nullptr) newLineContent->SetActive(false);
  ShowDigits(false);
}

// Leaves the receiving and sending animators alone; their own counts decide those.
void ProductionLineModel::PlayOffAnimation() { SetBoolOnAnimators("on", false, MachineAnimator, 1); }

void ProductionLineModel::PlayOnAnimation() {
  SetBoolOnAnimators("on", true, MachineAnimator, 1);
  PlayAmbientSound();
}

void ProductionLineModel::UpdateModelState() {
  FactoryMachine::UpdateModelState();
  // The frame time comes from the world, so a detached floor does not step its conveyor.
  if (AnimatorCloner != nullptr && IsAttached())
    AnimatorCloner->Step(static_cast<float>(World().Time().deltaTime));
}

// Positions are world positions at the time of the call. Null points are skipped, so the path can
// be shorter than stepPoints.
std::vector<glm::vec3> ProductionLineModel::GetWorkerPath() const {
  std::vector<glm::vec3> path;
  path.reserve(stepPoints.size());
  for (const Platform::Transform* point : stepPoints)
    if (point != nullptr) path.push_back(point->Position());
  return path;
}

void ProductionLineModel::HandleOnEventTrigger(const std::string& value) {
  if (value == "Crush" && crushingAudioSource != nullptr) crushingAudioSource->Play();
  if (value == "End" && collectingAudioSource != nullptr) collectingAudioSource->Play();
  // Values that play no sound are forwarded too.
  if (OnTriggerAnimatorEvent.HasSubscribers()) OnTriggerAnimatorEvent.Invoke(*this, AnimatorEventArgs{value});
}

void ProductionLineModel::PlayReceivingAnimation(bool on) {
  // With two products receiving the count is 2; the first to finish leaves 1 and the animation
  // stays on until the second brings it to 0. An extra off stops at 0.
  receivingRetainCount_ = std::max(0, receivingRetainCount_ + (on ? 1 : -1));
  SetBoolOnAnimators("on", receivingRetainCount_ > 0, ReceivingAnimator, 1);
  if (!on) PlayGateAnimation();
}

void ProductionLineModel::PlaySendingAnimation(bool on) {
  rsendingRetainCount_ = std::max(0, rsendingRetainCount_ + (on ? 1 : -1));
  SetBoolOnAnimators("on", rsendingRetainCount_ > 0, SendingAnimator, 1);
}

void ProductionLineModel::PlayGateAnimation() {
  // Calls add up: a second one while the gate is open extends the hold by another 0.8 s and starts
  // no new routine.
  gateOpenTime_ += GateHoldSeconds;
  if (gateOpened_) return;
  // A new routine replaces any other (a closing gate opens again).
  gateInterpValue_ = 0.0f;
  gateOpened_ = true;
  gatePhase_ = GatePhase::Open;
  // The first pass runs at once and, not being resumed, takes nothing off the hold time.
  GateStep(IsAttached() ? static_cast<float>(World().Time().deltaTime) : 0.0f, false);
}

void ProductionLineModel::Update() {
  if (gatePhase_ != GatePhase::Idle) GateStep(static_cast<float>(World().Time().deltaTime), true);
}

void ProductionLineModel::GateStep(float dt, bool resumed) {
  DecoAnimator* crusher = CrushingAnimator;
  // The crusher's own time wins over the stored value. A gate caught closing at 0.6 therefore
  // opens on from 0.6, although PlayGateAnimation has just reset the stored value to 0.
  const float current = crusher != nullptr ? crusher->CurrentTime : gateInterpValue_;
  if (gatePhase_ == GatePhase::Open) {
    // Resuming after a frame: the frame the last pass waited for has passed.
    if (resumed) gateOpenTime_ -= gateDt_;
    // With frames of 0.25 s a hold of 0.8 goes to 0.55, 0.3, 0.05 and -0.2, so the fourth resumed
    // pass starts closing. That pass runs on into the closing step below without waiting a frame.
    if (gateOpenTime_ > 0.0f) {
      gateDt_ = dt;
      if (gateInterpValue_ < 1.0f) {
        gateInterpValue_ = std::min(current + GateSpeed * dt, 1.0f);
        if (crusher != nullptr) crusher->Interp(gateInterpValue_);
      }
      return;
    }
    gateOpened_ = false;
    // Closing starts from where the crusher really is, which may be short of fully open.
    gateInterpValue_ = current;
    gatePhase_ = GatePhase::Closing;
  }
  if (gatePhase_ == GatePhase::Closing) {
    const float now = crusher != nullptr ? crusher->CurrentTime : gateInterpValue_;
    // The pass that reaches 0 still returns here; the next one finds 0 and turns the routine idle.
    if (gateInterpValue_ > 0.0f) {
      gateInterpValue_ = std::max(now - GateSpeed * dt, 0.0f);
      if (crusher != nullptr) crusher->Interp(gateInterpValue_);
      return;
    }
    gatePhase_ = GatePhase::Idle;
  }
}

}  // namespace Velmora::Grillhaus::Production
