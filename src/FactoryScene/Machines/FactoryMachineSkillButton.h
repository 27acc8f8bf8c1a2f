#pragma once
// The 3D skill button on a machine: raised and clickable when the manager's skill is ready,
// pressed with a running glow while it runs, pressed and silent while it cools down.
#include <memory>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class MeshRenderer;
class SceneObject;
class Sequence;
class Texture;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class FactoryMachineSkillButton : public Platform::Component {
 public:
  static constexpr float PressedHeight = 0.03f;
  static constexpr float RaisedHeight = 0.26f;

  Platform::SceneObject* button = nullptr;
  Platform::MeshRenderer* iconMeshRenderer = nullptr;
  Platform::MeshRenderer* onEffectMeshRenderer = nullptr;
  // The click sound; enabled exactly while a click would fire the skill. Without one assigned,
  // the button takes the click sound on its own object at its start.
  Platform::Component* triggerSFX = nullptr;

  ~FactoryMachineSkillButton() override;

  void Inject(Platform::TweenRunner* runner) { runner_ = runner; }

  void SetActive(bool isActive);
  void SetIcon(std::shared_ptr<Platform::Texture> texture);
  void SetButtonOnOff(bool isOn, bool cooldown);
  // The glow's texture offset back to (0, 0).
  void Reset();
  bool GlowRunning() const { return sequence_ != nullptr; }

 protected:
  // Each button gets its own icon and glow materials: the icon and the glow's offset are its own.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void KillGlow();

  Platform::TweenRunner* runner_ = nullptr;
  Platform::NotCopied<Platform::Sequence*> sequence_;
};

}  // namespace Velmora::Grillhaus
