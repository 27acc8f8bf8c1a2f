/*
 * Turns recorded bindings into objects, hands them out under the requested contract and ends them
 * in a fixed order. A resolve goes through Find or FindAll to Matches, then Provide, which casts
 * what Instance gives it; Instance calls Make when its scope has nothing to share. While a factory
 * runs, its binding sits on makingStack, which Matches and the error texts read. Record notes the
 * disposable objects, and Dispose picks its steps from those notes.
 */
#include "Platform/DI/DiContainer.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Platform {
namespace {

// The bindings being made right now, outermost first, across containers: it gives the
// consumer of WhenInjectedInto, the chain in error messages and cycle detection.
thread_local std::vector<const detail::Binding*> makingStack;

// Popping in the destructor keeps the stack right when a factory throws, so later resolves see no
// stale consumer.
struct MakingScope {
  explicit MakingScope(const detail::Binding& binding) { makingStack.push_back(&binding); }
  ~MakingScope() { makingStack.pop_back(); }
  MakingScope(const MakingScope&) = delete;
  MakingScope& operator=(const MakingScope&) = delete;
};

std::string MakingChain() {
  std::string chain;
  for (const auto* binding : makingStack) {
    if (!chain.empty()) chain += " -> ";
    chain += binding->concreteName;
  }
  return chain;
}

std::string WhileMaking() {
  return makingStack.empty() ? std::string() : " (while making " + MakingChain() + ")";
}

std::string WithIdText(const std::string* id) { return id ? " with id \"" + *id + "\"" : std::string(); }

}  // namespace

struct DiContainer::Step {
  int executionOrder;
  size_t bindingOrder;
  detail::Erased object;
};

DiContainer::DiContainer() = default;

DiContainer::~DiContainer() {
  Dispose();
  // The callers own the children, so one may outlive this container and must not keep a pointer to
  // it.
  for (auto* child : children_) child->parent_ = nullptr;
  if (parent_) std::erase(parent_->children_, this);
}

std::unique_ptr<DiContainer> DiContainer::CreateChild() {
  ThrowIfEnded("create a child container");
  auto child = std::make_unique<DiContainer>();
  child->parent_ = this;
  children_.push_back(child.get());
  return child;
}

detail::Binding& DiContainer::AddBinding(std::string contractName) {
  ThrowIfEnded("bind " + contractName);
  auto binding = std::make_unique<detail::Binding>();
  binding->order = bindings_.size();
  binding->contractName = std::move(contractName);
  // Held by pointer so that the reference returned here, which the fluent builders keep, stays
  // valid when the vector grows.
  bindings_.push_back(std::move(binding));
  return *bindings_.back();
}

void DiContainer::ThrowIfEnded(const std::string& what) const {
  if (ended_) throw InvalidOperationException("Cannot " + what + ": the container has ended");
}

// A binding for one consumer hides the general ones while that consumer is being made.
std::vector<detail::Binding*> DiContainer::Matches(std::type_index type, const std::string* id) {
  // Only the innermost binding counts: when Foo's factory resolves IBar, Foo is on top, so IBar
  // bindings limited to Foo are chosen.
  const std::type_index* consumer =
      makingStack.empty() || !makingStack.back()->concrete ? nullptr : &*makingStack.back()->concrete;
  std::vector<detail::Binding*> general, forConsumer;
  for (auto& binding : bindings_) {
    if (!binding->Has(type)) continue;
    // Named and unnamed bindings do not mix: a lookup with an id needs that very id, one without
    // skips bindings that have one.
    if (id ? binding->id != *id : binding->id.has_value()) continue;
    if (!binding->consumer)
      general.push_back(binding.get());
    else if (consumer && *consumer == *binding->consumer)
      forConsumer.push_back(binding.get());
  }
  return forConsumer.empty() ? general : forConsumer;
}

detail::Erased DiContainer::Find(std::type_index type, const std::string& name, const std::string* id,
                                 bool required) {
  ThrowIfEnded("resolve " + name);
  // The nearest container with a match wins, so a child's binding hides its parent's, and two
  // matches in the child throw even if the parent has exactly one.
  for (DiContainer* container = this; container; container = container->parent_) {
    const auto matches = container->Matches(type, id);
    if (matches.size() > 1)
      throw InvalidOperationException("Found " + std::to_string(matches.size()) + " bindings of " + name +
                                      WithIdText(id) + " where one was expected" + WhileMaking());
    // The owning container provides, not the one asked, so a parent's single is stored and
    // disposed by the parent even when a child resolves it.
    if (matches.size() == 1) return container->Provide(*matches.front(), type);
  }
  if (!required) return nullptr;
  throw KeyNotFoundException("No binding of " + name + WithIdText(id) + WhileMaking());
}

std::vector<detail::Erased> DiContainer::FindAll(std::type_index type, const std::string& name) {
  ThrowIfEnded("resolve " + name);
  std::vector<detail::Erased> result = parent_ ? parent_->FindAll(type, name) : std::vector<detail::Erased>{};
  for (auto* binding : Matches(type, nullptr)) result.push_back(Provide(*binding, type));
  return result;
}

bool DiContainer::Has(std::type_index type, const std::string* id) const {
  for (const auto& binding : bindings_)
    if (binding->Has(type) && (id ? binding->id == *id : !binding->id.has_value())) return true;
  return parent_ && parent_->Has(type, id);
}

// Resolve casts the untyped result straight to T, which is only right because the contract's cast
// has already moved the pointer to the T part.
detail::Erased DiContainer::Provide(detail::Binding& binding, std::type_index type) {
  const auto object = Instance(binding);
  for (const auto& contract : binding.contracts)
    if (contract.type == type) return contract.cast(object);
  throw InvalidCastException("The binding of " + binding.concreteName +
                             " does not serve the requested contract");
}

// Needs a concrete class. AsSingle is reachable only after one was set, so searches through
// bindings_ must test for Single scope first.
DiContainer::SingleKey DiContainer::KeyOf(const detail::Binding& binding) const {
  return {*binding.concrete, binding.id.value_or(std::string())};
}

detail::Erased DiContainer::Instance(detail::Binding& binding) {
  switch (binding.scope) {
    case detail::Scope::Instance:
      if (!binding.recorded) {
        binding.recorded = true;
        Record(binding, binding.object);
      }
      return binding.object;
    case detail::Scope::Cached:
      if (!binding.object) binding.object = Make(binding);
      return binding.object;
    case detail::Scope::Single: {
      const auto key = KeyOf(binding);
      if (auto it = singles_.find(key); it != singles_.end()) return it->second;
      // The first single binding of the class decides how the shared object is made.
      auto& first = **std::find_if(bindings_.begin(), bindings_.end(), [&](const auto& other) {
        return other->scope == detail::Scope::Single && KeyOf(*other) == key;
      });
      // Its callbacks and execution order apply too, not those of later bindings: with orders 5
      // and 1, the shared object is disposed at 5.
      auto object = Make(first);
      if (auto it = singles_.find(key); it != singles_.end())
        return it->second;  // made meanwhile by a callback
      singles_.emplace(key, object);
      // The map is sorted by key, so the order of making is kept here for Dispose to undo.
      singleOrder_.push_back(key);
      return object;
    }
    case detail::Scope::Transient:
      return Make(binding);
  }
  return nullptr;
}

detail::Erased DiContainer::Make(detail::Binding& binding) {
  if (!binding.make)
    throw InvalidOperationException(binding.concrete
                                        ? "No way to make " + binding.concreteName +
                                              ": give To a factory function" + WhileMaking()
                                        : "The binding of " + binding.contractName +
                                              " has no concrete class, factory or object" + WhileMaking());
  // Foo needing Bar needing Foo arrives here with Foo and Bar on the stack and reports Foo -> Bar
  // -> Foo instead of recursing without end.
  if (std::find(makingStack.begin(), makingStack.end(), &binding) != makingStack.end())
    throw InvalidOperationException("Circular dependency: " + MakingChain() + " -> " + binding.concreteName);
  detail::Erased object;
  {
    MakingScope scope(binding);
    object = binding.make(*this);
  }
  if (!object)
    throw InvalidOperationException("The factory of " + binding.concreteName + " made nothing" +
                                    WhileMaking());
  for (const auto& callback : binding.onInstantiated) callback(*this, object);
  // Dependencies made by the factory or callbacks already hold lower sequence numbers, so at equal
  // execution order this object is disposed before them. A throwing callback leaves no record.
  Record(binding, object);
  return object;
}

// Remembers what may need a Dispose step. Transients are kept only when bound as IDisposable,
// so the container does not hold every object it ever made.
void DiContainer::Record(const detail::Binding& binding, const detail::Erased& object) {
  IDisposable* disposable = binding.asDisposable(object);
  if (!disposable) return;
  if (binding.scope == detail::Scope::Transient && !binding.Has(typeid(IDisposable))) return;
  // The aliasing constructor points at the IDisposable part but shares ownership of the whole
  // object, keeping it alive until the container ends.
  made_.push_back(
      {std::shared_ptr<IDisposable>(object, disposable), &binding, binding.executionOrder, sequence_++});
}

// Decided at the end, because a single may be made through a binding without IDisposable while
// another of the same class and id has it. Other scopes count only their own contracts.
bool DiContainer::DisposesRecord(const Made& made) const {
  if (!made.binding || made.binding->Has(typeid(IDisposable))) return true;
  if (made.binding->scope != detail::Scope::Single) return false;
  const auto key = KeyOf(*made.binding);
  return std::any_of(bindings_.begin(), bindings_.end(), [&](const auto& other) {
    return other->scope == detail::Scope::Single && KeyOf(*other) == key && other->Has(typeid(IDisposable));
  });
}

void DiContainer::Start() {
  ThrowIfEnded("start");
  if (started_) throw InvalidOperationException("The container has already started");
  started_ = true;
  // By index: making an object may add bindings (an OnInstantiated step binding a pool).
  size_t madeNonLazy = 0;
  for (; madeNonLazy < bindings_.size(); ++madeNonLazy)
    if (bindings_[madeNonLazy]->nonLazy) Instance(*bindings_[madeNonLazy]);

  std::vector<Step> initialize, tick;
  std::unordered_set<const void*> seenInitialize, seenTick;
  for (size_t i = 0; i < bindings_.size(); ++i) {
    auto& binding = *bindings_[i];
    // Catches non-lazy bindings added during this loop: if the first pass stopped at 5, one added
    // now gets index 5 and is made here.
    if (i >= madeNonLazy && binding.nonLazy) Instance(binding);
    const bool initializable = binding.Has(typeid(IInitializable));
    const bool tickable = binding.Has(typeid(ITickable));
    if (!initializable && !tickable) continue;
    const auto object = Instance(binding);
    // The concrete object's address identifies it, so one single under two bindings gets one
    // Initialize, placed by the earlier binding's execution order.
    if (initializable && seenInitialize.insert(object.get()).second)
      initialize.push_back({binding.executionOrder, binding.order, Provide(binding, typeid(IInitializable))});
    if (tickable && seenTick.insert(object.get()).second)
      tick.push_back({binding.executionOrder, binding.order, Provide(binding, typeid(ITickable))});
  }
  const auto byOrder = [](const Step& a, const Step& b) { return a.executionOrder < b.executionOrder; };
  // Entries arrive in binding order and a stable sort keeps it for ties: orders 0, -10, 0 run as
  // second, first, third.
  std::stable_sort(initialize.begin(), initialize.end(), byOrder);
  std::stable_sort(tick.begin(), tick.end(), byOrder);
  for (auto& step : tick) tickables_.push_back(std::static_pointer_cast<ITickable>(step.object));
  for (auto& step : initialize) std::static_pointer_cast<IInitializable>(step.object)->Initialize();
}

void DiContainer::Tick() {
  for (size_t i = 0; i < tickables_.size(); ++i) tickables_[i]->Tick();
}

void DiContainer::AddDisposable(std::shared_ptr<IDisposable> object) {
  if (!object) throw ArgumentException("AddDisposable needs an object");
  if (ended_) {
    object->Dispose();
    return;
  }
  made_.push_back({std::move(object), nullptr, 0, sequence_++});
}

void DiContainer::Dispose() {
  if (ended_) return;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->Dispose();
  lifetime_.Cancel();
  // Objects bound as instances count as made when bound, even if nobody resolved them.
  for (auto& binding : bindings_)
    if (binding->scope == detail::Scope::Instance && binding->Has(typeid(IDisposable))) Instance(*binding);
  // From here on resolves throw and AddDisposable disposes at once, so the steps below cannot add
  // to made_.
  ended_ = true;

  std::vector<Made> steps;
  for (auto& made : made_)
    if (DisposesRecord(made)) steps.push_back(made);
  // Orders 10, 0, 0 with sequences 0, 1, 2 run as sequences 0, 2, 1. Sequences are unique, so no
  // ties remain.
  std::sort(steps.begin(), steps.end(), [](const Made& a, const Made& b) {
    return a.executionOrder != b.executionOrder ? a.executionOrder > b.executionOrder
                                                : a.sequence > b.sequence;
  });
  for (auto& step : steps) {
    try {
      step.object->Dispose();
    } catch (...) {
      Log::Exception(
          std::current_exception(),
          "Dispose of " + (step.binding ? step.binding->concreteName : std::string("an added object")));
    }
  }

  // Let go in reverse order of making, so destructors see their dependencies alive.
  steps.clear();
  // These share ownership with singles_, so they must let go first, or erasing a single below
  // would not destroy it.
  tickables_.clear();
  made_.clear();
  while (!singleOrder_.empty()) {
    singles_.erase(singleOrder_.back());
    singleOrder_.pop_back();
  }
  while (!bindings_.empty()) bindings_.pop_back();
}

}  // namespace Velmora::Platform
