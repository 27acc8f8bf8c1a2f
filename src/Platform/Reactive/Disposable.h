#pragma once
// A move-only handle that runs its action once: on Dispose() or when destroyed.
// Subscriptions and timers hand one out; keep it for as long as they should last.
#include <functional>

namespace Velmora::Platform {

// [[nodiscard]]: dropping the handle ends the subscription on the spot, which is rarely meant.
class [[nodiscard]] Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> action);
  static Disposable Empty() { return Disposable(); }

  Disposable(Disposable&& other) noexcept;
  Disposable& operator=(Disposable&& other) noexcept;  // disposes what it held first
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;
  ~Disposable();

  // Runs the action the first time only; later calls do nothing.
  void Dispose();

 private:
  std::function<void()> action_;
};

}  // namespace Velmora::Platform
