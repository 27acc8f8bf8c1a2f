#pragma once
// Keeps the UI camera and the particle camera stacked over the factory scene's 3D camera and
// sized to the screen in pixels (one unit a pixel, origin at the bottom-left corner), and hands
// them to the views and effects that draw on them.
#include <memory>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Scene/Component.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::UI {

// What the UI needs of the factory scene's camera controller: the 3D camera.
class IInGameCameraController {
 public:
  virtual ~IInGameCameraController() = default;
  virtual Platform::Camera* GetTargetCamera() const = 0;
};

class UICameraController : public Platform::Component {
 public:
  void Inject(std::shared_ptr<IInGameCameraController> inGameCameraController);
  void SetCameras(Platform::Camera* uiCamera, Platform::Camera* particleCamera);

  void Start() override;
  // Appends both cameras to the base camera's stack again (no check for repeats).
  void AssignCameraOverlayToBaseCamera();
  void AssignCameraOverlayToBaseCamera(Platform::Camera* cam);
  Platform::Camera* GetUICamera() const { return uiCamera_.Get(); }
  Platform::Camera* GetParticleCamera() const { return particleCamera_.Get(); }

 protected:
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<IInGameCameraController> inGameCameraController_;
  Platform::Gui::ComponentRef<Platform::Camera> uiCamera_;
  Platform::Gui::ComponentRef<Platform::Camera> particleCamera_;
  Platform::NotCopied<Platform::Gui::ComponentRef<Platform::Camera>> baseCamera_;
};

}  // namespace Velmora::UI
