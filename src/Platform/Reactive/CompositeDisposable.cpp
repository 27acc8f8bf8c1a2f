#include "Platform/Reactive/CompositeDisposable.h"

#include <utility>

namespace Velmora::Platform {

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) noexcept {
  if (this != &other) {
    Dispose();
    items_ = std::exchange(other.items_, {});
    disposed_ = std::exchange(other.disposed_, false);
  }
  return *this;
}

CompositeDisposable::~CompositeDisposable() { Dispose(); }

void CompositeDisposable::Add(Disposable item) {
  if (disposed_) {
    item.Dispose();
    return;
  }
  items_.push_back(std::move(item));
}

void CompositeDisposable::Dispose() {
  disposed_ = true;
  Clear();
}

void CompositeDisposable::Clear() {
  // Items may add to or dispose this composite while they run, so work on a detached list.
  auto items = std::exchange(items_, {});
  for (auto& item : items) item.Dispose();
}

}  // namespace Velmora::Platform
