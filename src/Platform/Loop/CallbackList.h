#pragma once
// The subscriber list behind the loop's phases: calls in subscription order, skips entries
// disposed meanwhile, and leaves entries added during a call for the next one. A handler that
// throws is logged and the others still run. The handles may outlive the list.
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Reactive/Disposable.h"

namespace Velmora::Platform::Detail {

template <class... Args>
class BasicCallbackList : public std::enable_shared_from_this<BasicCallbackList<Args...>> {
 public:
  explicit BasicCallbackList(std::string_view name) : name_(name) {}

  Disposable Add(std::function<void(Args...)> handler) {
    auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
    entries_.push_back(entry);
    std::weak_ptr<BasicCallbackList> weakList = this->shared_from_this();
    std::weak_ptr<Entry> weakEntry = entry;
    return Disposable([weakList, weakEntry] {
      auto e = weakEntry.lock();
      if (!e) return;
      e->active = false;
      if (auto list = weakList.lock()) list->Remove(e);
    });
  }

  void Invoke(Args... args) {
    auto keepAlive = this->shared_from_this();  // a handler may destroy the list's owner
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      std::shared_ptr<Entry> entry = entries_[i];
      if (!entry->active) continue;
      try {
        entry->handler(args...);
      } catch (...) {
        Log::Exception(std::current_exception(), name_);
      }
    }
    // Compact only at the outermost call, so a nested call never shifts an outer walk.
    if (--depth_ == 0 && dirty_) Compact();
  }

  std::size_t Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->active; }));
  }

 private:
  struct Entry {
    std::function<void(Args...)> handler;
    bool active;
  };

  // Outside a call the entry goes at once, and with it what its handler holds: a pause or quit
  // handler may otherwise keep a whole ended scene alive until the app next pauses. During a
  // call it goes when the outermost call ends.
  void Remove(const std::shared_ptr<Entry>& entry) {
    if (depth_ > 0) {
      dirty_ = true;
      return;
    }
    std::erase(entries_, entry);
  }

  // The removed entries are let go only once the list is whole again: their handlers' captures
  // may dispose further entries of this list as they go.
  void Compact() {
    dirty_ = false;
    const auto dead =
        std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return e->active; });
    std::vector<std::shared_ptr<Entry>> removed(std::make_move_iterator(dead),
                                                std::make_move_iterator(entries_.end()));
    entries_.erase(dead, entries_.end());
  }

  std::string_view name_;
  std::vector<std::shared_ptr<Entry>> entries_;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace Velmora::Platform::Detail
