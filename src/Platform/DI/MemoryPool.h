#pragma once
// A pool of objects made in advance. Spawn hands out an inactive object (reset with the
// arguments through IPoolable), Despawn takes it back. As a Factory, Create is Spawn, so a
// consumer does not need to know whether its factory is pooled.
#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/Factory.h"
#include "Platform/DI/TypeName.h"

namespace Velmora::Platform {

// Products that implement this are reset on every Spawn and told when they go back.
template <class... Args>
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void OnSpawned(Args... args) = 0;
  virtual void OnDespawned() = 0;
};

// How pools grow past their initial size; bind one in the container to change the default.
struct MemoryPoolSettings {
  bool canGrow = true;
  int maxSize = INT_MAX;
};

template <class T, class... Args>
class MemoryPool : public Factory<T, Args...> {
 public:
  using ItemFunction = std::function<std::shared_ptr<T>(DiContainer&)>;

  // Growth follows the MemoryPoolSettings bound in the container, or the defaults.
  MemoryPool(DiContainer& container, int initialSize, ItemFunction make)
      : MemoryPool(container, initialSize, std::move(make), SettingsOf(container)) {}
  MemoryPool(DiContainer& container, int initialSize, ItemFunction make, MemoryPoolSettings settings)
      : container_(container), make_(std::move(make)), settings_(settings) {
    if (initialSize < 0 || initialSize > settings_.maxSize)
      throw ArgumentException("Initial size " + std::to_string(initialSize) + " of the pool of " +
                              TypeName<T>() + " is outside 0 to " + std::to_string(settings_.maxSize));
    inactive_.reserve(initialSize);
    for (int i = 0; i < initialSize; ++i) inactive_.push_back(MakeItem());
  }

  std::shared_ptr<T> Spawn(Args... args) {
    std::shared_ptr<T> item;
    if (!inactive_.empty()) {
      item = std::move(inactive_.back());
      inactive_.pop_back();
    } else {
      if (!settings_.canGrow || NumTotal() >= settings_.maxSize)
        throw InvalidOperationException("The pool of " + TypeName<T>() + " is empty and may not grow past " +
                                        std::to_string(NumTotal()));
      item = MakeItem();
    }
    active_.emplace(item.get(), item);
    if constexpr (std::is_base_of_v<IPoolable<Args...>, T>)
      static_cast<IPoolable<Args...>&>(*item).OnSpawned(std::forward<Args>(args)...);
    return item;
  }

  std::shared_ptr<T> Create(Args... args) override { return Spawn(std::forward<Args>(args)...); }

  // Returning an object twice, or one from elsewhere, would hand it out twice later.
  void Despawn(const std::shared_ptr<T>& item) {
    if (!item || active_.erase(item.get()) == 0)
      throw InvalidOperationException("Despawn of a " + TypeName<T>() + " that is not active in this pool");
    if constexpr (std::is_base_of_v<IPoolable<Args...>, T>)
      static_cast<IPoolable<Args...>&>(*item).OnDespawned();
    inactive_.push_back(item);
  }

  int NumActive() const { return static_cast<int>(active_.size()); }
  int NumInactive() const { return static_cast<int>(inactive_.size()); }
  int NumTotal() const { return NumActive() + NumInactive(); }

 private:
  static MemoryPoolSettings SettingsOf(DiContainer& container) {
    const auto settings = container.TryResolve<MemoryPoolSettings>();
    return settings ? *settings : MemoryPoolSettings{};
  }

  std::shared_ptr<T> MakeItem() {
    auto item = make_(container_);
    if (!item) throw InvalidOperationException("The pool of " + TypeName<T>() + " made nothing");
    return item;
  }

  DiContainer& container_;
  ItemFunction make_;
  MemoryPoolSettings settings_;
  std::vector<std::shared_ptr<T>> inactive_;
  std::unordered_map<const T*, std::shared_ptr<T>> active_;  // held so a lost object is still counted
};

}  // namespace Velmora::Platform
