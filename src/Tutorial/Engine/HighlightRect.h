#pragma once
// One highlight's frame: it keeps its rectangle over its target after each frame. A UI target
// lends its place, size and pivot; a scene object its point on the screen through the camera.
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Platform {
class Camera;
class Transform;
}  // namespace Velmora::Platform

namespace Velmora::Tutorial {

class HighlightRect : public Platform::Gui::UIBehaviour {
 public:
  static constexpr Platform::Gui::Vector2 CENTER{0.5f, 0.5f};

  Platform::Camera* GetCamera() const { return camera_.Get(); }
  void SetCamera(Platform::Camera* camera) { camera_.Set(camera); }
  // Stores the target and fits at once.
  void SetTarget(Platform::Transform* target);
  void FitTo(Platform::Transform* target);

 protected:
  void LateUpdate() override;
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(camera_, target_); }

 private:
  Platform::Gui::ComponentRef<Platform::Camera> camera_;
  Platform::Gui::ComponentRef<Platform::Transform> target_;
};

}  // namespace Velmora::Tutorial
