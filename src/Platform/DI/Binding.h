#pragma once
// The fluent part of DiContainer::Bind: which contracts, which concrete class or object,
// and how it is shared. Bindings are recorded when Bind is called, so binding order is call order.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/DI/TypeName.h"

namespace Velmora::Platform {

class DiContainer;

namespace detail {

using Erased = std::shared_ptr<void>;  // points at the concrete object

enum class Scope {
  Transient,  // a new object for every resolve
  Single,     // one object per concrete class and id in the container, shared by its bindings
  Cached,     // one object for this binding alone
  Instance,   // a given object
};

struct Contract {
  std::type_index type;
  std::function<Erased(const Erased&)> cast;  // concrete -> contract, same ownership
};

struct Binding {
  size_t order = 0;
  std::vector<Contract> contracts;
  std::string contractName;  // the first contract, for messages
  std::optional<std::type_index> concrete;
  std::string concreteName;
  std::function<Erased(DiContainer&)> make;
  std::function<IDisposable*(const Erased&)> asDisposable;
  std::vector<std::function<void(DiContainer&, const Erased&)>> onInstantiated;
  Scope scope = Scope::Transient;
  std::optional<std::string> id;
  std::optional<std::type_index> consumer;
  int executionOrder = 0;
  bool nonLazy = false;
  Erased object;          // Cached and Instance
  bool recorded = false;  // Instance: counted as made

  bool Has(std::type_index type) const {
    for (const auto& contract : contracts)
      if (contract.type == type) return true;
    return false;
  }
};

template <class C, class Contract>
void AddContract(Binding& binding) {
  static_assert(std::is_base_of_v<Contract, C> || std::is_same_v<Contract, C>,
                "the concrete class must derive from every contract it is bound to");
  if (binding.Has(typeid(Contract))) return;
  binding.contracts.push_back({typeid(Contract), [](const Erased& object) -> Erased {
                                 return std::static_pointer_cast<Contract>(
                                     std::static_pointer_cast<C>(object));
                               }});
}

template <class C>
void SetConcrete(Binding& binding) {
  binding.concrete = typeid(C);
  binding.concreteName = TypeName<C>();
  binding.asDisposable = [](const Erased& object) -> IDisposable* {
    if constexpr (std::is_base_of_v<IDisposable, C>)
      return static_cast<C*>(object.get());
    else
      return nullptr;
  };
}

}  // namespace detail

// Modifiers of a binding whose concrete class C is known.
template <class C>
class ConcreteBinding {
 public:
  explicit ConcreteBinding(detail::Binding& binding) : binding_(&binding) {}

  ConcreteBinding& AsSingle() { return SetScope(detail::Scope::Single); }
  ConcreteBinding& AsCached() { return SetScope(detail::Scope::Cached); }
  ConcreteBinding& AsTransient() { return SetScope(detail::Scope::Transient); }

  // A named binding, found by ResolveId only.
  ConcreteBinding& WithId(std::string id) {
    binding_->id = std::move(id);
    return *this;
  }

  // Order of the Initialize, Tick and Dispose steps; lower runs first (Dispose: last), ties in binding order.
  ConcreteBinding& WithExecutionOrder(int order) {
    binding_->executionOrder = order;
    return *this;
  }

  // Made when the container starts instead of on first resolve.
  ConcreteBinding& NonLazy() {
    binding_->nonLazy = true;
    return *this;
  }

  // Also binds whichever of IInitializable, ITickable and IDisposable C implements, so the
  // container runs its steps. C++ cannot list a class's other interfaces: name them in Bind.
  ConcreteBinding& WithLifecycle() {
    if constexpr (std::is_base_of_v<IInitializable, C>) detail::AddContract<C, IInitializable>(*binding_);
    if constexpr (std::is_base_of_v<ITickable, C>) detail::AddContract<C, ITickable>(*binding_);
    if constexpr (std::is_base_of_v<IDisposable, C>) detail::AddContract<C, IDisposable>(*binding_);
    return *this;
  }

  // Visible only to resolves made while the container makes a Consumer.
  template <class Consumer>
  ConcreteBinding& WhenInjectedInto() {
    binding_->consumer = typeid(Consumer);
    return *this;
  }

  // Runs once for every object this binding makes, before it is handed out.
  ConcreteBinding& OnInstantiated(std::function<void(DiContainer&, C&)> callback) {
    binding_->onInstantiated.push_back(
        [callback = std::move(callback)](DiContainer& container, const detail::Erased& object) {
          callback(container, *std::static_pointer_cast<C>(object));
        });
    return *this;
  }

 private:
  ConcreteBinding& SetScope(detail::Scope scope) {
    if (binding_->scope != detail::Scope::Instance) binding_->scope = scope;
    return *this;
  }

  detail::Binding* binding_;
};

// What Bind<Contracts...>() returns: choose the concrete class, a factory function or an object.
template <class... Contracts>
class BindingBuilder {
  using First = std::tuple_element_t<0, std::tuple<Contracts...>>;

 public:
  explicit BindingBuilder(detail::Binding& binding) : binding_(&binding) {}

  // Made with C(DiContainer&) when C has that constructor, otherwise with C(). A class with
  // neither can still be bound this way as single beside a binding that knows how to make it.
  template <class C>
  ConcreteBinding<C> To() {
    if constexpr (std::is_constructible_v<C, DiContainer&> || std::is_default_constructible_v<C>) {
      return To<C>([](DiContainer& container) {
        if constexpr (std::is_constructible_v<C, DiContainer&>)
          return std::make_shared<C>(container);
        else
          return std::make_shared<C>();
      });
    } else {
      Prepare<C>();
      return ConcreteBinding<C>(*binding_);
    }
  }

  // Made by make(container), which resolves the dependencies: To<Foo>([](DiContainer& c) {...}).
  template <class C = void, class F>
  auto To(F make) {
    using Made = typename std::invoke_result_t<F&, DiContainer&>::element_type;
    using Concrete = std::conditional_t<std::is_void_v<C>, Made, C>;
    static_assert(std::is_base_of_v<Concrete, Made> || std::is_same_v<Concrete, Made>,
                  "the factory function must make the concrete class");
    Prepare<Concrete>();
    binding_->make = [make = std::move(make)](DiContainer& container) -> detail::Erased {
      std::shared_ptr<Concrete> object = make(container);
      return object;
    };
    return ConcreteBinding<Concrete>(*binding_);
  }

  // Binds an object that already exists.
  template <class C>
  ConcreteBinding<C> FromInstance(std::shared_ptr<C> object) {
    if (!object) throw ArgumentException("FromInstance of " + binding_->contractName + " got no object");
    Prepare<C>();
    binding_->scope = detail::Scope::Instance;
    binding_->object = std::move(object);
    return ConcreteBinding<C>(*binding_);
  }

  // Binds a copy of a value (a path, a setting).
  template <class V>
  requires std::is_same_v<std::decay_t<V>, First> ConcreteBinding<First> FromInstance(V&& value) {
    return FromInstance(std::make_shared<First>(std::forward<V>(value)));
  }

  // Shortcuts for a class bound as itself: Bind<Foo>().AsSingle().
  ConcreteBinding<First> AsSingle() { return To<First>().AsSingle(); }
  ConcreteBinding<First> AsCached() { return To<First>().AsCached(); }
  ConcreteBinding<First> AsTransient() { return To<First>().AsTransient(); }

 private:
  template <class C>
  void Prepare() {
    detail::SetConcrete<C>(*binding_);
    (detail::AddContract<C, Contracts>(*binding_), ...);
  }

  detail::Binding* binding_;
};

}  // namespace Velmora::Platform
