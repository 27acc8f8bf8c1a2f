#pragma once
// A controller owns the logic of one screen: a plain object made by the container, which ticks
// once per rendered frame while Active. Initialize switches it off, Start on, Dispose ends the
// tick for good (Active keeps its value).
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "Platform/DI/DiContainer.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

namespace Velmora::UI {

class IController : public Platform::IInitializable,
                    public Platform::ITickable,
                    public Platform::IDisposable {
 public:
  virtual void Start() = 0;
};

struct ControllerType;

class Controller : public IController {
 public:
  // `frames` fires once per rendered frame (the loop's EveryUpdate).
  Controller(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames);
  ~Controller() override;
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  virtual bool Active() const { return active_; }
  virtual void SetActive(bool active);
  void Initialize() override { SetActive(false); }
  void Start() override { SetActive(true); }
  void Tick() override {}
  void Dispose() override;

  // Resolves, initialises and registers for disposal with the container the controllers of
  // one scene.
  class Factory {
   public:
    explicit Factory(Platform::DiContainer& container) : container_(&container) {}
    // A type the container cannot make fails with its resolution error; nothing is registered.
    template <class T>
    std::shared_ptr<T> Create() {
      auto controller = container_->Resolve<T>();
      Register(controller);
      return controller;
    }
    // The same for a type known only at run time.
    std::shared_ptr<Controller> Create(const ControllerType& type);

   private:
    void Register(const std::shared_ptr<Controller>& controller);
    Platform::DiContainer* container_;
  };

 protected:
  Platform::DiContainer* Container() const { return container_; }

 private:
  Platform::DiContainer* container_;
  Platform::Observable<Platform::Unit> frames_;
  std::optional<Platform::Disposable> disposable_;
  bool active_ = false;
};

// A controller type as a value: what navigation stacks and tab bars are configured with.
struct ControllerType {
  std::type_index type;
  std::shared_ptr<Controller> (*resolve)(Platform::DiContainer&);

  template <class T>
  static ControllerType Of() {
    static_assert(std::is_base_of_v<Controller, T>);
    return {typeid(T),
            [](Platform::DiContainer& c) -> std::shared_ptr<Controller> { return c.Resolve<T>(); }};
  }
  // Whether `controller` is exactly of this type (not a subclass).
  bool Is(const Controller& controller) const { return std::type_index(typeid(controller)) == type; }
};

}  // namespace Velmora::UI
