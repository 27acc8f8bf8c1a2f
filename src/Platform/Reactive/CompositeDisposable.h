#pragma once
// Holds the subscriptions of one owner and ends them together, in the order they were added.
#include <vector>

#include "Platform/Reactive/Disposable.h"

namespace Velmora::Platform {

class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(CompositeDisposable&&) noexcept = default;
  CompositeDisposable& operator=(CompositeDisposable&& other) noexcept;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable();

  // After Dispose() an added item is disposed at once, so late subscriptions cannot leak.
  void Add(Disposable item);
  // Disposes every item in order; the composite stays disposed.
  void Dispose();
  // Disposes every item in order; the composite stays usable.
  void Clear();

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsDisposed() const { return disposed_; }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

}  // namespace Velmora::Platform
