#pragma once
// Runs a piece's own Initialize and Dispose as the container's steps, for the pieces that have
// them without implementing the container's step interfaces.
#include <memory>
#include <utility>

#include "Platform/DI/Lifecycle.h"

namespace Velmora::Mintwell {

template <class T>
class LifecycleOf final : public Velmora::Platform::IInitializable, public Velmora::Platform::IDisposable {
 public:
  explicit LifecycleOf(std::shared_ptr<T> piece) : piece_(std::move(piece)) {}
  void Initialize() override {
    if constexpr (requires(T & t) { t.Initialize(); }) piece_->Initialize();
  }
  void Dispose() override {
    if constexpr (requires(T & t) { t.Dispose(); }) piece_->Dispose();
  }

 private:
  std::shared_ptr<T> piece_;
};

}  // namespace Velmora::Mintwell
