#pragma once
// The camera rig of the factory: one-finger pan and two-finger pinch zoom inside a drag box
// taken from the floor stack, stepped zoom and scripted pans and zooms for the screens and the
// tutorial, taps turned into pointer clicks on every selectable object under the finger, and
// after each frame the mixer snapshot chosen by what is in view.
//
// All positions and boxes are in the local space of the rig's root (this component's object);
// the moving part is a direct child of it. Zoom runs from 0 (closest) to 1 (widest).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Input/PointerEventData.h"
#include "Platform/Maths/Bounds.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/Component.h"
#include "Platform/Spatial/Physics.h"
#include "Platform/Tweens/Ease.h"
#include "UI/Widgets/UICameraController.h"

namespace Velmora::Platform {
class Camera;
class ScreenTransformGesture;
class TapGesture;
class Transform;
class Tween;
class TweenRunner;
struct TapEventArgs;
struct TransformEventArgs;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class NodeFactoryCollection;
}

namespace Velmora::Grillhaus {

class Deejay;
class SceneBuilder;

// A named camera set-up of the rig.
struct InGameCameraSetting {
  std::string name;
  // World units per screen unit of finger movement at zoom 1, and at zoom 0.
  glm::vec2 dragSensitivity{0.0f};
  glm::vec2 zoomInDragSensitivity{0.0f};
  // At zoom 0 its centre's z and its extents' x and z widen the pan area.
  Velmora::Platform::Bounds zoomInBounds;
  glm::vec3 lookAtPosition{0.0f};
  glm::vec3 camPosition{0.0f};
  glm::vec3 camRotation{0.0f};
  // Vertical field of view at zoom 0 (x) and at zoom 1 (y).
  glm::vec2 fieldOfViewMinMax{60.0f, 60.0f};
};

class InGameCameraController : public Velmora::Platform::Component, public UI::IInGameCameraController {
 public:
  // The rig's root object: "InGameCamera/cam_point/Camera" leads to the camera.
  static constexpr const char* RigObjectName = "InGameCamera";
  static constexpr const char* ElevatorNodeId = "elevator";
  static constexpr const char* CartNodeId = "cart";

  InGameCameraController() = default;
  ~InGameCameraController() override;

  // The tween runner steps the scripted pans and zooms.
  void Inject(SceneBuilder* sceneBuilder, std::shared_ptr<Deejay> deejay,
              std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection,
              Velmora::Platform::TweenRunner* tweenRunner);

  // Once, while the stage is set up: subscribes the gestures, places the rig at the origin
  // point, loads the current setting, takes the pan area from the floor stack and goes to the top.
  void Init(Velmora::Platform::Transform& cameraOriginPoint);

  void LoadSetting(const InGameCameraSetting& setting);
  void SetZoomFactor(float factor);
  void SetBounds(const Velmora::Platform::Bounds& bounds);
  // The pan area from the floor stack's two drag points (after the stack grew).
  void ResetDragBounds();
  void UpdateListenerPosition();

  // Clamped into the pan area; `center` puts x at 0.
  void MoveToPoint(glm::vec3 newPos, bool center);
  void MoveToTop();
  void MoveToBottom();

  // Scripted moves: not clamped to the pan area.
  void PanCamera(glm::vec3 endPos, float duration, Velmora::Platform::Ease easeType);
  void PanCamera(glm::vec3 startPos, glm::vec3 endPos, float duration, Velmora::Platform::Ease easeType);
  // A new zoom ends the one still running.
  void ZoomCamera(float targetZoomFactor, float duration, Velmora::Platform::Ease easeType);
  void IncreaseZoomLevel();
  void DecreaseZoomLevel();

  void HandleOnTapped(const Velmora::Platform::TapGesture& sender,
                      const Velmora::Platform::TapEventArgs& args);
  void HandleOnTransformed(const Velmora::Platform::ScreenTransformGesture& sender,
                           const Velmora::Platform::TransformEventArgs& args);
  void HandleOnPinch(float factor);
  void HandleOnDrag(glm::vec2 delta);

  // Blocks the finger pan and pinch, whichever handler they arrive by.
  void SetDisableTouch(bool disable) { disableTouch_ = disable; }
  bool DisableTouch() const { return disableTouch_; }
  Velmora::Platform::Camera* GetTargetCamera() const override { return targetCamera; }
  // Screens watch it; only the camera sets it.
  Velmora::Platform::ReadOnlyReactiveProperty<float> ZoomFactor() const { return zoomFactor_.AsReadOnly(); }
  const Velmora::Platform::Bounds& SceneBounds() const { return sceneBounds_; }
  const Velmora::Platform::Bounds& DragBounds() const { return dragBounds_; }
  glm::vec2 DragSensitivity() const { return dragSensitivity_; }
  int CurrentZoomStep() const { return currentZoomStep_; }
  glm::vec2 LastPos() const { return lastPos_; }

  // Editor commands.
  void LoadSetting1() { LoadSettingAt(0); }
  void LoadSetting2() { LoadSettingAt(1); }
  void LoadSetting3() { LoadSettingAt(2); }
  void LoadSetting4() { LoadSettingAt(3); }
  void SaveCurrentSetting();
  void AddCurrentSettingToList();

  // Set when the scene is authored.
  std::vector<InGameCameraSetting> settings;
  // The set-up in force; LoadSetting replaces it with a copy.
  InGameCameraSetting currentSetting;
  Velmora::Platform::Camera* targetCamera = nullptr;
  // When unset, the first one on the rig or below it.
  Velmora::Platform::ScreenTransformGesture* transformGesture = nullptr;
  Velmora::Platform::TapGesture* tapGesture = nullptr;
  int selectableLayerMask = Velmora::Platform::AllLayers;
  Velmora::Platform::Transform* targetMoveTransform = nullptr;
  Velmora::Platform::Transform* audioListenerTransform = nullptr;
  Velmora::Platform::Transform* cameraLookAt = nullptr;
  float zoomSensitivity = 0.1f;
  std::vector<float> zoomSteps{1.0f, 0.5f, 0.0f};
  float zoomSpeed = 0.2f;
  float zoomSkipThreshold = 0.05f;
  // When set, finger movement is measured in pixels of a screen this tall, so that the factory
  // keeps up with the finger in a window of any size.
  float referenceScreenHeight = 0.0f;
  // Zoom-factor change per notch of the mouse wheel, which stands in for the pinch.
  float wheelZoomStep = 0.1f;

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  void LoadSettingAt(size_t index);
  void ApplyZoomToLens();
  void Pan(glm::vec2 delta);
  bool OverTheUi(glm::vec2 screenPosition);
  void ChooseSnapshot();
  void ReportOnce(const std::string& what);
  void KillTweens();

  SceneBuilder* sceneBuilder_ = nullptr;
  std::shared_ptr<Deejay> deejay_;
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection_;
  Velmora::Platform::TweenRunner* tweenRunner_ = nullptr;

  glm::vec2 dragSensitivity_{0.0f};
  Velmora::Platform::Bounds sceneBounds_;
  Velmora::Platform::Bounds dragBounds_;
  bool disableTouch_ = false;
  Velmora::Platform::ReactiveProperty<float> zoomFactor_{1.0f};
  int currentZoomStep_ = 0;
  glm::vec2 lastPos_{0.0f};

  Velmora::Platform::CompositeDisposable gestureSubscriptions_;
  std::weak_ptr<Velmora::Platform::Tween> zoomTween_;
  std::weak_ptr<Velmora::Platform::Tween> panTween_;
  std::vector<Velmora::Platform::RaycastHit> hits_;
  std::vector<Velmora::Platform::RaycastResult> uiHits_;
  // A missing node or factory is told once, not every frame.
  std::set<std::string> reported_;
};

}  // namespace Velmora::Grillhaus
