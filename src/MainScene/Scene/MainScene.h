#pragma once
// The main scene's root: when it starts it makes and starts the scene's root controller, once the
// installer has named one (the main view's controller).
#include <optional>

#include "UI/Controllers/Scene.h"

namespace Velmora::Grillhaus {

class MainScene : public UI::SceneRoot {
 public:
  void SetRootController(UI::ControllerType type) { rootController_ = type; }
  const std::optional<UI::ControllerType>& RootController() const { return rootController_; }

 protected:
  void Start() override;

 private:
  std::optional<UI::ControllerType> rootController_;
};

}  // namespace Velmora::Grillhaus
