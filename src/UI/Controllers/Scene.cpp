/*
 * Keeps one root controller running per scene and sends the application to the background when
 * Escape is released.
 */
#include "UI/Controllers/Scene.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Loop/GameLoop.h"

namespace Velmora::UI {

void SceneRoot::Inject(Controller::Factory& controllerFactory, const Platform::InputSystem* input,
                       Platform::GameLoop* loop) {
  controllerFactory_ = &controllerFactory;
  input_ = input;
  loop_ = loop;
}

std::shared_ptr<Controller> SceneRoot::ChangeView(const ControllerType& type) {
  if (controllerFactory_ == nullptr)
    throw Platform::InvalidOperationException("scene root has no controller factory");
  if (currentViewController_) {
    // The old controller ends before the new one is made, so two never tick together; if Create
    // throws, the scene is left with no current controller.
    currentViewController_->Dispose();
    currentViewController_.reset();
  }
  currentViewController_ = controllerFactory_->Create(type);
  currentViewController_->Start();
  return currentViewController_;
}

void SceneRoot::Update() {
  // GetKeyUp reacts to the release, so holding the key down does not repeat it.
  if (input_ != nullptr && input_->GetKeyUp(Platform::KeyCode::Escape)) HandleEscape();
}

void SceneRoot::MoveApplicationToBackground() {
  if (loop_ != nullptr) loop_->MoveToBackground();
}

}  // namespace Velmora::UI
