#pragma once
// One step of a tutorial: a small authored asset whose class decides what it does. The engine
// never runs the asset itself: every run works on a fresh copy that the container fills, so an
// asset can run any number of times and keeps nothing between runs.
#include <memory>
#include <string>
#include <utility>

#include "Platform/DI/DiContainer.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Tutorial {

template <class TView = void>
class Step;

template <>
class Step<void> {
 public:
  virtual ~Step() = default;

  // The asset's own name (the log and the objectives list read it).
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // A new copy of this asset with the same authored fields, not yet injected.
  virtual std::shared_ptr<Step<>> Copy() const = 0;
  // Takes what the step needs from the container; steps that start further steps keep it.
  virtual void Inject(Platform::DiContainer& container) { container_ = &container; }
  // Ends when the step is done.
  virtual Platform::Task<void> Run() = 0;
  // Ends what the step still shows or waits on. The engine calls it once, however the run ended.
  virtual void Dispose() {}

  Platform::DiContainer* Container() const { return container_; }

  // Show and hide the step's overlay without its transition.
  bool immediateIn = false;
  bool immediateOut = false;

 private:
  std::string name_;
  Platform::DiContainer* container_ = nullptr;
};

// A step with an overlay: each copy gets a new view from the container (the views are bound
// transient) and its disposal hides and destroys that view.
template <class TView>
class Step : public Step<> {
 public:
  void Inject(Platform::DiContainer& container) override {
    Step<>::Inject(container);
    view_ = container.Resolve<TView>();
  }
  void Dispose() override {
    if (view_) view_->Dispose(immediateOut);
  }

 protected:
  std::shared_ptr<TView> view_;
};

// Gives a step class its Copy from its copy constructor: `class FooStep : public
// CopyableStep<FooStep, Step<FooView>>`.
template <class Derived, class Base = Step<>>
class CopyableStep : public Base {
 public:
  std::shared_ptr<Step<>> Copy() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

// Runs a step copy, keeping the copy alive for as long as its run has not ended (a step that
// goes on after its disposal must not outlive its own object).
Platform::Task<void> RunStep(std::shared_ptr<Step<>> step);
// Disposes through the main thread: at once when already on it.
void DisposeStep(const std::shared_ptr<Step<>>& step);

}  // namespace Velmora::Tutorial
