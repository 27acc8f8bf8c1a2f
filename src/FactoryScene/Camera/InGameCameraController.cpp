/*
 * Turns gestures, the mouse wheel and scripted moves into a camera position, a zoom factor and a
 * choice of sound mix. The zoom factor, 0 closest and 1 widest, is the shared state: SetZoomFactor
 * passes it on to the lens, the drag sensitivity, the pan area and the audio listener. Drags end
 * in MoveToPoint, which keeps the position inside the pan area. Taps become clicks on the objects
 * under them unless the UI is in the way. Inject has to come before Init, which reads the scene
 * builder.
 */
#include "FactoryScene/Camera/InGameCameraController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/common.hpp>

#include "App/Audio/Deejay.h"
#include "Economy/Managers/Manager.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/EventHandlers.h"
#include "Platform/Input/EventSystem.h"
#include "Platform/Input/ExecuteEvents.h"
#include "Platform/Input/Gestures.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Spatial/DebugLines.h"
#include "Platform/Spatial/PhysicsRaycaster.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"

namespace Velmora::Grillhaus {

using Velmora::Platform::Bounds;
using Velmora::Platform::Ease;
using Velmora::Platform::Log;

namespace {

// From this zoom factor up, the music is heard instead of the sounds of the view.
constexpr float SnapshotZoomLimit = 0.5f;
// Height of one floor along the local z of the moved transform.
constexpr float FloorDepth = 3.0f;
// Above the top floor, an x below this means the elevator is in view, otherwise the cart.
constexpr float CartFromX = 1.5f;
// Local z of the listener at zoom 0; ListenerWidest is the one at zoom 1.
constexpr float ListenerClosest = 38.0f;
constexpr float ListenerWidest = 28.0f;
constexpr glm::vec4 DebugRayColour{0.0f, 1.0f, 0.0f, 1.0f};

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

// The gesture handlers hold a plain this, so they must not outlive the controller.
InGameCameraController::~InGameCameraController() { gestureSubscriptions_.Dispose(); }

// The scene builder and the tween runner are plain pointers and must live as long as the
// controller uses them. Without a tween runner, pans and zooms jump to their end.
void InGameCameraController::Inject(SceneBuilder* sceneBuilder, std::shared_ptr<Deejay> deejay,
                                    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection,
                                    Velmora::Platform::TweenRunner* tweenRunner) {
  sceneBuilder_ = sceneBuilder;
  deejay_ = std::move(deejay);
  nodeFactoryCollection_ = std::move(nodeFactoryCollection);
  tweenRunner_ = tweenRunner;
}

void InGameCameraController::Init(Velmora::Platform::Transform& cameraOriginPoint) {
  if (transformGesture == nullptr)
    transformGesture = GameObject().GetComponentInChildren<Velmora::Platform::ScreenTransformGesture>();
  // A second Init would otherwise handle every gesture twice.
  gestureSubscriptions_.Clear();
  if (transformGesture != nullptr)
    gestureSubscriptions_.Add(transformGesture->Transformed.Subscribe(
        [this](const auto& sender, const auto& args) { HandleOnTransformed(sender, args); }));
  if (tapGesture != nullptr)
    gestureSubscriptions_.Add(tapGesture->Tapped.Subscribe(
        [this](const auto& sender, const auto& args) { HandleOnTapped(sender, args); }));
  // The root is placed first because ResetDragBounds converts the drag points into its local
  // space.
  GetTransform().SetPosition(cameraOriginPoint.Position());
  LoadSetting(currentSetting);
  ResetDragBounds();
  MoveToTop();
  // Keeps the factor but brings everything derived from it up to date, including the listener,
  // which no earlier step has placed.
  SetZoomFactor(zoomFactor_.Value());
}

void InGameCameraController::LoadSetting(const InGameCameraSetting& setting) {
  // Init passes currentSetting itself, so the copy keeps the source intact while the member is
  // being replaced.
  InGameCameraSetting copy = setting;
  currentSetting = std::move(copy);
  ApplyZoomToLens();
  if (cameraLookAt != nullptr) cameraLookAt->SetLocalPosition(currentSetting.lookAtPosition);
  if (targetCamera != nullptr) {
    auto& cam = targetCamera->GetTransform();
    cam.SetLocalPosition(currentSetting.camPosition);
    cam.SetLocalEulerAngles(currentSetting.camRotation);
  }
}

// Blends between the close and the wide values: a field of view of 20 to 40 at zoom 0.25 gives 25.
void InGameCameraController::ApplyZoomToLens() {
  const float zoom = zoomFactor_.Value();
  if (targetCamera != nullptr)
    targetCamera->SetFieldOfView(
        Lerp(currentSetting.fieldOfViewMinMax.x, currentSetting.fieldOfViewMinMax.y, zoom));
  dragSensitivity_ = Lerp(currentSetting.zoomInDragSensitivity, currentSetting.dragSensitivity, zoom);
}

// Does not clamp the factor; the gesture and wheel handlers do that before they call.
void InGameCameraController::SetZoomFactor(float factor) {
  zoomFactor_.SetValue(factor);
  ApplyZoomToLens();
  // The pan area depends on the zoom, so it is rebuilt before the position is clamped into it.
  SetBounds(sceneBounds_);
  if (targetMoveTransform != nullptr) MoveToPoint(targetMoveTransform->LocalPosition(), false);
  UpdateListenerPosition();
}

// Keeps the unzoomed bounds in sceneBounds_ and derives the pan area from them each time, so
// repeated zooming does not add up. With a scene z of -20 to 0 and zoom-in bounds of centre 2 and
// extent 4, zoom 1 gives -20 to 0, zoom 0.5 gives -21 to 3 and zoom 0 gives -22 to 6.
void InGameCameraController::SetBounds(const Bounds& bounds) {
  sceneBounds_ = bounds;
  const float zoom = zoomFactor_.Value();
  const Bounds& zoomIn = currentSetting.zoomInBounds;
  const glm::vec3 zoomInExtents = zoomIn.Extents();
  const glm::vec3 centre{bounds.center.x, bounds.center.y,
                         bounds.center.z + Lerp(zoomIn.center.z, 0.0f, zoom)};
  const glm::vec3 extents = bounds.Extents() + glm::vec3{Lerp(zoomInExtents.x, 0.0f, zoom), 0.0f,
                                                         Lerp(zoomInExtents.z, 0.0f, zoom)};
  // Extents are half sizes, and Bounds takes the full size.
  dragBounds_ = Bounds(centre, extents * 2.0f);
}

void InGameCameraController::ResetDragBounds() {
  if (sceneBuilder_ == nullptr || sceneBuilder_->camDragStartPoint == nullptr ||
      sceneBuilder_->camDragEndPoint == nullptr) {
    // Returning early keeps the previous bounds.
    ReportOnce("The floor stack has no camera drag points: the pan area stays as it was");
    return;
  }
  const auto& root = GetTransform();
  const glm::vec3 a = root.InverseTransformPoint(sceneBuilder_->camDragStartPoint->Position());
  const glm::vec3 b = root.InverseTransformPoint(sceneBuilder_->camDragEndPoint->Position());
  Bounds box;
  // Taken axis by axis, so it does not matter which of the two points is the higher or the further
  // left.
  box.SetMinMax(glm::min(a, b), glm::max(a, b));
  SetBounds(box);
}

void InGameCameraController::UpdateListenerPosition() {
  if (audioListenerTransform == nullptr) return;
  audioListenerTransform->SetLocalPosition(
      {0.0f, 0.0f, Lerp(ListenerClosest, ListenerWidest, zoomFactor_.Value())});
}

// With center, x is set to 0 whatever newPos holds; y and z are still clamped. The clamp needs
// each minimum to be no greater than its maximum.
void InGameCameraController::MoveToPoint(glm::vec3 newPos, bool center) {
  if (targetMoveTransform == nullptr) return;
  const glm::vec3 min = dragBounds_.Min();
  const glm::vec3 max = dragBounds_.Max();
  const glm::vec3 clamped{center ? 0.0f : std::clamp(newPos.x, min.x, max.x),
                          std::clamp(newPos.y, min.y, max.y), std::clamp(newPos.z, min.z, max.z)};
  targetMoveTransform->SetLocalPosition(clamped);
}

// Only y and z count here, as centring replaces x.
void InGameCameraController::MoveToTop() { MoveToPoint({4.0f, 0.0f, 3.0f}, true); }

// Floors go down along negative z, so the minimum is the lowest view.
void InGameCameraController::MoveToBottom() { MoveToPoint(dragBounds_.Min(), true); }

void InGameCameraController::PanCamera(glm::vec3 endPos, float duration, Ease easeType) {
  if (targetMoveTransform == nullptr) return;
  PanCamera(targetMoveTransform->LocalPosition(), endPos, duration, easeType);
}

// Writes the positions as given, without the clamping of MoveToPoint, so the caller chooses an end
// that suits the pan area.
void InGameCameraController::PanCamera(glm::vec3 startPos, glm::vec3 endPos, float duration, Ease easeType) {
  if (targetMoveTransform == nullptr) return;
  targetMoveTransform->SetLocalPosition(startPos);
  if (tweenRunner_ == nullptr || duration <= 0.0f) {
    targetMoveTransform->SetLocalPosition(endPos);
    return;
  }
  auto& tween = Velmora::Platform::TweenLocalPosition(*tweenRunner_, *targetMoveTransform, endPos, duration);
  tween.SetEase(easeType);
  // Held weakly, so a finished tween needs no clearing here.
  panTween_ = tween.shared_from_this();
}

void InGameCameraController::ZoomCamera(float targetZoomFactor, float duration, Ease easeType) {
  // Two zooms at once would both write the factor every frame.
  if (auto running = zoomTween_.lock()) running->Kill();
  // Read after the running zoom is stopped, so the new one goes on from the factor in force.
  const float start = zoomFactor_.Value();
  SetZoomFactor(start);
  if (tweenRunner_ == nullptr || duration <= 0.0f) {
    SetZoomFactor(targetZoomFactor);
    return;
  }
  auto& tween =
      tweenRunner_->To([this] { return zoomFactor_.Value(); },
                       [this](const float& value) { SetZoomFactor(value); }, targetZoomFactor, duration);
  tween.From(start).SetEase(easeType);
  std::weak_ptr<Velmora::Platform::Component> self = shared_from_this();
  // The getter and setter hold a plain this. The weak reference lets the tween notice that the
  // component is gone without keeping it alive.
  tween.SetAlive([self] {
    auto alive = self.lock();
    return alive != nullptr && !alive->IsDestroyed();
  });
  zoomTween_ = tween.shared_from_this();
}

// Goes one step closer. The steps are expected from widest to closest: with 1, 0.5 and 0, a
// threshold of 0.1 and a zoom of 0.5, the first step not above 0.6 is index 1, so the target is 0.
void InGameCameraController::IncreaseZoomLevel() {
  if (zoomSteps.empty()) return;
  const int last = static_cast<int>(zoomSteps.size()) - 1;
  const float zoom = zoomFactor_.Value();
  currentZoomStep_ = 0;
  float target = zoomSteps[std::min(1, last)];
  for (int i = 0; i <= last; ++i) {
    // The threshold makes a step that the zoom has just fallen short of or passed count as the
    // current one, so a press does not spend itself on a tiny move.
    if (zoomSteps[i] <= zoom + zoomSkipThreshold) {
      currentZoomStep_ = i;
      // At the closest step the target is that step again.
      target = zoomSteps[std::min(i + 1, last)];
      break;
    }
  }
  ZoomCamera(target, zoomSpeed, Ease::Linear);
}

// The mirror of IncreaseZoomLevel, searching from the closest step: with the same numbers, the
// first step not below 0.4 is again index 1, and the target is 1.
void InGameCameraController::DecreaseZoomLevel() {
  if (zoomSteps.empty()) return;
  const int last = static_cast<int>(zoomSteps.size()) - 1;
  const float zoom = zoomFactor_.Value();
  currentZoomStep_ = last;
  float target = zoomSteps[std::max(last - 1, 0)];
  for (int j = last; j >= 0; --j) {
    if (zoomSteps[j] >= zoom - zoomSkipThreshold) {
      currentZoomStep_ = j;
      target = zoomSteps[std::max(j - 1, 0)];
      break;
    }
  }
  ZoomCamera(target, zoomSpeed, Ease::Linear);
}

void InGameCameraController::HandleOnTapped(const Velmora::Platform::TapGesture& /*sender*/,
                                            const Velmora::Platform::TapEventArgs& args) {
  lastPos_ = args.ScreenPosition;
  if (targetCamera == nullptr || OverTheUi(lastPos_)) return;
  const Velmora::Platform::Ray ray = targetCamera->ScreenPointToRay(lastPos_);
  const float length = targetCamera->FarClipPlane() - targetCamera->NearClipPlane();
  // Every collider along the ray is hit, triggers included, so one tap can click several objects.
  Velmora::Platform::Physics::RaycastAll(World(), ray, length, selectableLayerMask,
                                         Velmora::Platform::QueryTriggerInteraction::Collide, hits_);
  // A click may destroy objects or move colliders: take the objects first, and keep them alive.
  std::vector<std::shared_ptr<Velmora::Platform::SceneObject>> targets;
  targets.reserve(hits_.size());
  for (const auto& hit : hits_)
    if (hit.collider != nullptr && hit.collider->IsAttached())
      targets.push_back(hit.collider->GameObject().SharedFromThis());
  for (const auto& target : targets) {
    // The click on an earlier target may have destroyed this one.
    if (target->IsDestroyed()) continue;
    Velmora::Platform::PointerEventData eventData;
    eventData.clickCount = 1;
    eventData.dragging = false;
    eventData.position = lastPos_;
    eventData.pressPosition = lastPos_;
    Velmora::Platform::ExecuteEvents::Execute<Velmora::Platform::IPointerClickHandler>(
        *target, eventData, &Velmora::Platform::IPointerClickHandler::OnPointerClick);
  }
  World().Service<Velmora::Platform::DebugLines>().DrawRay(ray.origin, ray.direction * length,
                                                           DebugRayColour);
}

bool InGameCameraController::OverTheUi(glm::vec2 screenPosition) {
  // A tap on a button is the button's, not also the machine's behind it.
  Velmora::Platform::PointerEventData probe;
  probe.position = screenPosition;
  World().Service<Velmora::Platform::EventSystem>().RaycastAll(probe, uiHits_);
  // Hits from a physics raycaster are scene objects; a hit from any other module counts as UI.
  return std::any_of(uiHits_.begin(), uiHits_.end(), [](const Velmora::Platform::RaycastResult& hit) {
    return dynamic_cast<const Velmora::Platform::PhysicsRaycaster*>(hit.module) == nullptr;
  });
}

void InGameCameraController::HandleOnTransformed(const Velmora::Platform::ScreenTransformGesture& /*sender*/,
                                                 const Velmora::Platform::TransformEventArgs& args) {
  if (disableTouch_) return;
  // Two or more pointers only zoom and never pan. Fingers moving apart give a DeltaScale above 1
  // and so a smaller factor: 1.1 with a sensitivity of 1 takes 0.5 to 0.4.
  if (args.NumPointers >= 2) {
    SetZoomFactor(std::clamp(zoomFactor_.Value() + (1.0f - args.DeltaScale) * zoomSensitivity, 0.0f, 1.0f));
    return;
  }
  Pan(args.DeltaPosition);
}

void InGameCameraController::HandleOnPinch(float factor) {
  if (disableTouch_) return;
  // A positive factor widens the view, a negative one brings it closer.
  SetZoomFactor(std::clamp(zoomFactor_.Value() + zoomSensitivity * factor, 0.0f, 1.0f));
}

void InGameCameraController::HandleOnDrag(glm::vec2 delta) {
  if (disableTouch_) return;
  Pan(delta);
}

void InGameCameraController::Pan(glm::vec2 delta) {
  if (targetMoveTransform == nullptr) return;
  const int height = World().GetScreen().height;
  // Makes a drag over the same share of the screen move the camera equally far on any resolution:
  // with a reference height of 1920 and a screen of 960, a delta of 10 counts as 20.
  if (referenceScreenHeight > 0.0f && height > 0) delta *= referenceScreenHeight / static_cast<float>(height);
  // Negated so that the scene follows the finger; vertical movement on the screen becomes z.
  const glm::vec3 offset{-delta.x * dragSensitivity_.x, 0.0f, -delta.y * dragSensitivity_.y};
  // Turned by the transform's own rotation, so the drag stays aligned with a rotated view.
  const glm::vec3 turned = targetMoveTransform->LocalRotation() * offset;
  MoveToPoint(targetMoveTransform->LocalPosition() + turned, false);
}

void InGameCameraController::Update() {
  auto& input = World().Service<Velmora::Platform::InputSystem>();
  const float notches = input.MouseScrollDelta().y;
  if (notches == 0.0f || disableTouch_) return;
  // A wheel over a list scrolls the list.
  const auto* pointer =
      World().Service<Velmora::Platform::EventSystem>().Pointer(Velmora::Platform::InputSystem::MouseId);
  // Looks for a scroll handler for the object under the mouse; finding one leaves the wheel to it.
  if (pointer != nullptr &&
      Velmora::Platform::ExecuteEvents::GetEventHandler<Velmora::Platform::IScrollHandler>(
          pointer->pointerCurrentRaycast.gameObject) != nullptr)
    return;
  // Away from the player zooms in, as a pinch that spreads.
  SetZoomFactor(std::clamp(zoomFactor_.Value() - notches * wheelZoomStep, 0.0f, 1.0f));
}

void InGameCameraController::LateUpdate() { ChooseSnapshot(); }

// Runs every frame and asks for one of three mixes: music when zoomed out, the small world while
// the manager in view has its active effect running, machines otherwise.
void InGameCameraController::ChooseSnapshot() {
  if (deejay_ == nullptr) return;
  if (zoomFactor_.Value() >= SnapshotZoomLimit || targetMoveTransform == nullptr) {
    deejay_->TransitionToBGM();
    return;
  }
  const glm::vec3 p = targetMoveTransform->LocalPosition();
  // z = 1 or more gives 0 or less, above the top floor; z = 0.5 and z = -2 both give floor 1, and
  // z = -2.5 gives floor 2.
  const int floor = static_cast<int>(std::ceil((1.0f - p.z) / FloorDepth));

  std::shared_ptr<Mintwell::NodeFactory> factory;
  // A collection that throws is treated like one without an active factory; the sound then stays
  // as it was.
  try {
    factory = nodeFactoryCollection_ != nullptr ? nodeFactoryCollection_->ActiveFactory() : nullptr;
  } catch (const std::exception&) {
    factory = nullptr;
  }
  if (factory == nullptr) {
    ReportOnce("The camera finds no active node factory to pick the sound of the view");
    return;
  }
  // The floor in view, else the elevator or the cart beside it above the top floor. The stage
  // names its nodes freely, so they are found by their place in the graph.
  std::shared_ptr<Mintwell::BaseNode> node;
  // Floors count from 1 here, mine shafts from 0.
  if (floor > 0) {
    // A floor not yet connected has no manager: the machines are heard.
    node = Mintwell::NodeFactoryUtility::FindMineShaftNode(*factory, floor - 1);
  } else {
    node = p.x < CartFromX ? std::shared_ptr<Mintwell::BaseNode>(
                                 Mintwell::NodeFactoryUtility::FindElevatorWorkerNode(*factory))
                           : Mintwell::NodeFactoryUtility::FindWarehouseCompositeNode(*factory);
    // Unlike an unconnected floor, a missing elevator or cart node is reported, and the mix is
    // left unchanged.
    if (node == nullptr) {
      ReportOnce(std::string("The camera finds no ") + (p.x < CartFromX ? ElevatorNodeId : CartNodeId) +
                 " node in the active stage");
      return;
    }
  }
  // A node without a manager, or with one of another type, ends up with the machine sound.
  const auto manager =
      node != nullptr ? std::dynamic_pointer_cast<Mintwell::Manager>(node->ActiveManager()) : nullptr;
  if (manager != nullptr && manager->ActiveEffectIsRunning())
    deejay_->TransitionToSmallWorld();
  else
    deejay_->TransitionToMachine();
}

void InGameCameraController::ReportOnce(const std::string& what) {
  // The set remembers each message, since a check made every frame would otherwise fill the log.
  if (reported_.insert(what).second) Log::Error(what);
}

void InGameCameraController::OnApplicationPause(bool paused) {
  // Cancels on return, so a gesture begun before the pause does not carry on with outdated
  // pointers.
  if (!paused && transformGesture != nullptr) transformGesture->Cancel();
}

void InGameCameraController::OnApplicationFocus(bool focused) {
  if (focused && transformGesture != nullptr) transformGesture->Cancel();
}

void InGameCameraController::OnDestroy() {
  // Shared owners can keep the object in memory after this call, so handlers and tweens are
  // stopped here and not left to the destructor.
  gestureSubscriptions_.Dispose();
  KillTweens();
}

void InGameCameraController::KillTweens() {
  // The lock yields null for a tween that no longer exists.
  if (auto zoom = zoomTween_.lock()) zoom->Kill();
  if (auto pan = panTween_.lock()) pan->Kill();
}

void InGameCameraController::LoadSettingAt(size_t index) {
  // An index out of range leaves the current setting in place.
  if (index < settings.size()) LoadSetting(settings[index]);
}

// Overwrites the first entry with the same name; without a match nothing is stored.
void InGameCameraController::SaveCurrentSetting() {
  for (auto& setting : settings)
    if (setting.name == currentSetting.name) {
      setting = currentSetting;
      return;
    }
}

// Reads the poses from the live transforms, so adjustments made in the scene are captured; an
// unset camera or look-at point leaves its fields at their defaults.
void InGameCameraController::AddCurrentSettingToList() {
  InGameCameraSetting added;
  added.dragSensitivity = dragSensitivity_;
  added.fieldOfViewMinMax = glm::vec2{0.0f};
  if (cameraLookAt != nullptr) added.lookAtPosition = cameraLookAt->LocalPosition();
  if (targetCamera != nullptr) {
    added.camPosition = targetCamera->GetTransform().LocalPosition();
    added.camRotation = targetCamera->GetTransform().LocalEulerAngles();
  }
  settings.push_back(std::move(added));
}

}  // namespace Velmora::Grillhaus
