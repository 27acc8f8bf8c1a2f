#pragma once
// The root component of a scene: when it starts it makes and starts the scene's first controller,
// ChangeView replaces the running root controller, and releasing the back key (Escape) moves the
// application to the background. The installer hands it its factory, the input and the loop to quit.
#include <memory>

#include "Platform/Scene/Component.h"
#include "UI/Controllers/Controller.h"

namespace Velmora::Platform {
class GameLoop;
class InputSystem;
}  // namespace Velmora::Platform

namespace Velmora::UI {

class IScene {
 public:
  virtual ~IScene() = default;
  virtual std::shared_ptr<Controller> ChangeView(const ControllerType& type) = 0;
  template <class TView>
  std::shared_ptr<TView> ChangeView() {
    return std::static_pointer_cast<TView>(ChangeView(ControllerType::Of<TView>()));
  }
};

// The part of Scene<TInitView> that does not know the first controller's type.
class SceneRoot : public Platform::Component, public IScene {
 public:
  void Inject(Controller::Factory& controllerFactory, const Platform::InputSystem* input,
              Platform::GameLoop* loop);

  using IScene::ChangeView;
  // Disposes the running root controller, then makes (resolve, initialise, register) and starts
  // the new one.
  std::shared_ptr<Controller> ChangeView(const ControllerType& type) override;
  const std::shared_ptr<Controller>& CurrentViewController() const { return currentViewController_; }

  virtual void HandleEscape() { MoveApplicationToBackground(); }
  // On the desktop the window minimises; the game keeps running.
  void MoveApplicationToBackground();

 protected:
  void Update() override;

 private:
  Controller::Factory* controllerFactory_ = nullptr;
  const Platform::InputSystem* input_ = nullptr;
  Platform::GameLoop* loop_ = nullptr;
  std::shared_ptr<Controller> currentViewController_;
};

template <class TInitView>
class Scene : public SceneRoot {
 protected:
  void Start() override { ChangeView<TInitView>(); }
};

}  // namespace Velmora::UI
