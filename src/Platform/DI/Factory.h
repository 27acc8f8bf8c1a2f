#pragma once
// A factory for objects that need run-time arguments besides their container dependencies.
// Bind it with DiContainer::BindFactory; game types usually derive a nested `Factory` from it:
//   struct Factory : Platform::Factory<Worker, int> { using Platform::Factory<Worker, int>::Factory; };
#include <functional>
#include <memory>
#include <utility>

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/TypeName.h"

namespace Velmora::Platform {

class DiContainer;

template <class T, class... Args>
class Factory {
 public:
  using Product = T;
  using Base = Factory;  // the contract consumers may ask for, pooled or not
  using Function = std::function<std::shared_ptr<T>(DiContainer&, Args...)>;

  // The container is the one the factory is bound in; it must outlive the factory.
  Factory(DiContainer& container, Function make) : container_(&container), make_(std::move(make)) {}
  virtual ~Factory() = default;
  Factory(const Factory&) = delete;
  Factory& operator=(const Factory&) = delete;

  virtual std::shared_ptr<T> Create(Args... args) {
    auto product = make_(*container_, std::forward<Args>(args)...);
    if (!product) throw InvalidOperationException("The factory of " + TypeName<T>() + " made nothing");
    return product;
  }

 protected:
  Factory() = default;  // for pools, which override Create

 private:
  DiContainer* container_ = nullptr;
  Function make_;
};

}  // namespace Velmora::Platform
