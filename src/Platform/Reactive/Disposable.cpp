#include "Platform/Reactive/Disposable.h"

#include <utility>

namespace Velmora::Platform {

Disposable::Disposable(std::function<void()> action) : action_(std::move(action)) {}

Disposable::Disposable(Disposable&& other) noexcept : action_(std::exchange(other.action_, nullptr)) {}

Disposable& Disposable::operator=(Disposable&& other) noexcept {
  if (this != &other) {
    Dispose();
    action_ = std::exchange(other.action_, nullptr);
  }
  return *this;
}

Disposable::~Disposable() { Dispose(); }

void Disposable::Dispose() {
  // Take the action out before running it: it may dispose this handle again or destroy its owner.
  auto action = std::exchange(action_, nullptr);
  if (action) action();
}

}  // namespace Velmora::Platform
