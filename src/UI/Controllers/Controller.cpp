/*
 * Drives a controller's tick through a frame subscription held only while it is switched on, and
 * lets the factory hand out controllers already initialised.
 */
#include "UI/Controllers/Controller.h"

namespace Velmora::UI {

Controller::Controller(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames)
    : container_(container), frames_(std::move(frames)) {}

Controller::~Controller() = default;

void Controller::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (active) {
    disposable_.emplace(frames_.Subscribe([this](const Platform::Unit&) { Tick(); }));
  } else if (disposable_) {
    disposable_->Dispose();
    disposable_.reset();
  }
}

void Controller::Dispose() {
  // A controller replaced by its scene is still registered with the container, so a second Dispose
  // must find nothing left and return.
  if (!disposable_) return;
  disposable_->Dispose();
  disposable_.reset();
}

std::shared_ptr<Controller> Controller::Factory::Create(const ControllerType& type) {
  auto controller = type.resolve(*container_);
  Register(controller);
  return controller;
}

void Controller::Factory::Register(const std::shared_ptr<Controller>& controller) {
  controller->Initialize();
  container_->AddDisposable(controller);
}

}  // namespace Velmora::UI
