#pragma once
// The handler list behind subjects, events and properties. Delivery walks the handlers in
// subscription order; a handler disposed during delivery is skipped from then on, and one added
// during delivery waits for the next value. Removal is deferred while a delivery runs so the
// walk never sees the list shift under it.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Reactive/Disposable.h"

namespace Velmora::Platform::Detail {

template <class Handler>
class SubscriberList : public std::enable_shared_from_this<SubscriberList<Handler>> {
 public:
  struct Entry {
    Handler handler;
    bool active = true;
  };

  Disposable Add(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{std::move(handler)});
    entries_.push_back(entry);
    std::weak_ptr<SubscriberList> list = this->shared_from_this();
    std::weak_ptr<Entry> weakEntry = entry;
    return Disposable([list, weakEntry] {
      auto e = weakEntry.lock();
      if (!e) return;
      if (auto l = list.lock()) l->Remove(*e);
      e->active = false;
    });
  }

  template <class Call>
  void ForEach(Call&& call) {
    auto self = this->shared_from_this();  // a handler may destroy the list's owner
    ++delivering_;
    struct Done {
      SubscriberList& list;
      ~Done() {
        if (--list.delivering_ == 0 && list.dirty_) list.Compact();
      }
    } done{*this};
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      std::shared_ptr<Entry> entry = entries_[i];
      if (entry->active) call(entry->handler);
    }
  }

  bool HasAny() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->active; });
  }

  // Detaches every handler and returns them, for a last call such as completion.
  std::vector<std::shared_ptr<Entry>> TakeAll() {
    std::vector<std::shared_ptr<Entry>> taken;
    for (auto& e : entries_) {
      if (e->active) taken.push_back(e);
      e->active = false;
    }
    if (delivering_ > 0) {
      dirty_ = true;
    } else {
      entries_.clear();
    }
    return taken;
  }

 private:
  void Remove(Entry& entry) {
    entry.active = false;
    if (delivering_ > 0) {
      dirty_ = true;
      return;
    }
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == &entry; });
    if (it != entries_.end()) entries_.erase(it);
  }

  void Compact() {
    dirty_ = false;
    std::erase_if(entries_, [](const auto& e) { return !e->active; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  int delivering_ = 0;
  bool dirty_ = false;
};

}  // namespace Velmora::Platform::Detail
