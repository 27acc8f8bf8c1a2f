#pragma once
// The dependency-injection container. Registration is explicit:
//   container.Bind<IFoo>().To<Foo>([](DiContainer& c) { return std::make_shared<Foo>(c.Resolve<IBar>());
//   }).AsSingle(); container.Bind<IFoo, IBar>().To<Foo>().AsSingle();      // one Foo under both contracts
//   container.Bind<Clock>().AsSingle().WithLifecycle().WithExecutionOrder(-10);
// A child container (one per scene) resolves what it does not bind from its parent.
// Start makes the non-lazy objects and runs Initialize; Tick runs every frame; Dispose (or
// the destructor) ends the children first, then the work tied to Lifetime(), then runs Dispose
// on what this container made.
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/DI/Binding.h"
#include "Platform/DI/Factory.h"
#include "Platform/DI/Installer.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/DI/TypeName.h"
#include "Platform/Tasks/CancellationToken.h"

namespace Velmora::Platform {

class DiContainer {
 public:
  DiContainer();
  ~DiContainer();
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  // A scene container; this container ends it, at the latest, when this one ends.
  std::unique_ptr<DiContainer> CreateChild();
  DiContainer* Parent() const { return parent_; }

  template <class... Contracts>
  BindingBuilder<Contracts...> Bind() {
    static_assert(sizeof...(Contracts) > 0, "bind at least one contract");
    using First = std::tuple_element_t<0, std::tuple<Contracts...>>;
    return BindingBuilder<Contracts...>(AddBinding(TypeName<First>()));
  }

  // Binds TFactory (a Factory<T, Args...> or a class derived from it) as single, also under
  // its Factory<T, Args...> base.
  template <class TFactory>
  ConcreteBinding<TFactory> BindFactory(typename TFactory::Function make) {
    return Bind<TFactory, typename TFactory::Base>()
        .To([make = std::move(make)](DiContainer& c) { return std::make_shared<TFactory>(c, make); })
        .AsSingle();
  }

  // Binds TPool (a MemoryPool<T, Args...> or derived) as single, also under its Factory<T, Args...>
  // base, filled with initialSize objects when the container starts (or when first resolved).
  template <class TPool>
  ConcreteBinding<TPool> BindMemoryPool(int initialSize, typename TPool::ItemFunction make) {
    return Bind<TPool, typename TPool::Base>()
        .To([initialSize, make = std::move(make)](DiContainer& c) {
          return std::make_shared<TPool>(c, initialSize, make);
        })
        .AsSingle()
        .NonLazy();
  }

  void Install(Installer& installer) { installer.InstallBindings(*this); }
  template <class TInstaller, class... A>
  void Install(A&&... args) {
    TInstaller installer(std::forward<A>(args)...);
    Install(installer);
  }

  // Exactly one binding must match (here or in an ancestor); a missing binding throws
  // KeyNotFoundException, several throw InvalidOperationException.
  template <class T>
  std::shared_ptr<T> Resolve() {
    return std::static_pointer_cast<T>(Find(typeid(T), TypeName<T>(), nullptr, true));
  }
  template <class T>
  std::shared_ptr<T> ResolveId(const std::string& id) {
    return std::static_pointer_cast<T>(Find(typeid(T), TypeName<T>(), &id, true));
  }
  // nullptr when nothing is bound.
  template <class T>
  std::shared_ptr<T> TryResolve() {
    return std::static_pointer_cast<T>(Find(typeid(T), TypeName<T>(), nullptr, false));
  }
  template <class T>
  std::shared_ptr<T> TryResolveId(const std::string& id) {
    return std::static_pointer_cast<T>(Find(typeid(T), TypeName<T>(), &id, false));
  }
  // Every binding without id, the ancestors' first, each in binding order.
  template <class T>
  std::vector<std::shared_ptr<T>> ResolveAll() {
    std::vector<std::shared_ptr<T>> result;
    for (auto& object : FindAll(typeid(T), TypeName<T>()))
      result.push_back(std::static_pointer_cast<T>(object));
    return result;
  }
  // Whether this container or an ancestor binds T (for installers that bind only what is missing).
  template <class T>
  bool HasBinding() const {
    return Has(typeid(T), nullptr);
  }
  template <class T>
  bool HasBindingId(const std::string& id) const {
    return Has(typeid(T), &id);
  }

  // Makes the non-lazy objects, then runs Initialize of the objects bound as IInitializable in
  // ascending execution order, ties in binding order. Bindings added later get no Initialize.
  void Start();
  // Ticks the objects bound as ITickable, in the same order. Children are ticked by their owner.
  void Tick();
  // Ends the children (newest first), cancels Lifetime(), then runs Dispose of the objects bound
  // as IDisposable:
  // descending execution order, ties newest first. A throwing Dispose is logged and the rest
  // still run. Every binding is dropped; later resolves throw. Runs once.
  void Dispose();
  // Disposes the object with this container (at once when the container has ended).
  void AddDisposable(std::shared_ptr<IDisposable> object);
  // Cancelled when the container starts to end: after its children's, before its Dispose steps,
  // while it still resolves. Work its objects start (waits, flows, timers) takes this token, so
  // the work ends with the container instead of resuming into objects that are gone.
  CancellationToken Lifetime() const { return lifetime_.Token(); }

  bool Started() const { return started_; }
  bool Ended() const { return ended_; }

 private:
  struct Made {
    std::shared_ptr<IDisposable> object;
    const detail::Binding* binding;  // null for AddDisposable
    int executionOrder;
    size_t sequence;
  };
  struct Step;
  using SingleKey = std::pair<std::type_index, std::string>;

  detail::Binding& AddBinding(std::string contractName);
  std::vector<detail::Binding*> Matches(std::type_index type, const std::string* id);
  detail::Erased Find(std::type_index type, const std::string& name, const std::string* id, bool required);
  std::vector<detail::Erased> FindAll(std::type_index type, const std::string& name);
  bool Has(std::type_index type, const std::string* id) const;
  detail::Erased Provide(detail::Binding& binding, std::type_index type);
  detail::Erased Instance(detail::Binding& binding);
  detail::Erased Make(detail::Binding& binding);
  void Record(const detail::Binding& binding, const detail::Erased& object);
  bool DisposesRecord(const Made& made) const;
  SingleKey KeyOf(const detail::Binding& binding) const;
  void ThrowIfEnded(const std::string& what) const;

  DiContainer* parent_ = nullptr;
  std::vector<DiContainer*> children_;
  std::vector<std::unique_ptr<detail::Binding>> bindings_;
  std::map<SingleKey, detail::Erased> singles_;
  std::vector<SingleKey> singleOrder_;
  std::vector<Made> made_;
  std::vector<std::shared_ptr<ITickable>> tickables_;
  size_t sequence_ = 0;
  CancellationTokenSource lifetime_;
  bool started_ = false;
  bool ended_ = false;
};

}  // namespace Velmora::Platform
