/*
 * Keeps the entries in a list for their order and a hash index of list iterators for lookup, both
 * in a shared State beside the event subjects. A change updates list and index first and then
 * sends its event, followed by the count for an add, a remove or a clear that removed something.
 * Subscribers therefore read the finished change from inside their callbacks. The mutators hold a
 * local reference to State while sending, so it outlives a dictionary that a subscriber destroys
 * or moves.
 */
#pragma once
// An insertion-ordered dictionary that announces each change to its streams, synchronously and
// after the change: add, remove, replace (old and new value), reset (Clear), and the new count.
#include <concepts>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"

namespace Velmora::Platform {

template <class K, class V>
struct DictionaryAddEvent {
  K Key;
  V Value;
};

template <class K, class V>
struct DictionaryRemoveEvent {
  K Key;
  V Value;
};

template <class K, class V>
struct DictionaryReplaceEvent {
  K Key;
  V OldValue;
  V NewValue;
};

template <class K, class V, class Hash = std::hash<K>>
class ReactiveDictionary {
 public:
  using value_type = std::pair<const K, V>;
  using const_iterator = typename std::list<value_type>::const_iterator;

  ReactiveDictionary() : state_(std::make_shared<State>()) {}
  // A default copy would share state_, and two dictionaries would then change as one.
  ReactiveDictionary(const ReactiveDictionary&) = delete;
  ReactiveDictionary& operator=(const ReactiveDictionary&) = delete;
  // The moved-from dictionary is a fresh empty one; subscriptions follow the entries.
  ReactiveDictionary(ReactiveDictionary&& other) noexcept
      : state_(std::exchange(other.state_, std::make_shared<State>())) {}
  // Subscribers to this dictionary's former streams stay with the old state and do not hear
  // changes to the entries moved in. The other side gets a new State because the methods use
  // state_ without a null check.
  ReactiveDictionary& operator=(ReactiveDictionary&& other) noexcept {
    if (this != &other) state_ = std::exchange(other.state_, std::make_shared<State>());
    return *this;
  }

  int Count() const { return static_cast<int>(state_->entries.size()); }
  bool ContainsKey(const K& key) const { return state_->index.contains(key); }

  // On a miss the output value is left untouched.
  bool TryGetValue(const K& key, V& value) const {
    auto it = state_->index.find(key);
    if (it == state_->index.end()) return false;
    value = it->second->second;
    return true;
  }

  // Throws KeyNotFoundException naming the key when it is absent.
  const V& Item(const K& key) const {
    auto it = state_->index.find(key);
    if (it == state_->index.end())
      throw KeyNotFoundException("The given key '" + Describe(key) + "' was not present in the dictionary.");
    return it->second->second;
  }

  // Replaces the value of an existing key (a replace event even when equal), or adds the key.
  void SetItem(const K& key, V value) {
    auto it = state_->index.find(key);
    if (it == state_->index.end()) {
      Insert(key, std::move(value));
      return;
    }
    auto state = state_;
    V old = std::exchange(it->second->second, std::move(value));
    // The event carries copies of the key and new value, so it stays whole if a subscriber removes
    // the entry. The entry keeps its place in the order and no count is sent.
    state->replace.OnNext(DictionaryReplaceEvent<K, V>{key, std::move(old), it->second->second});
  }

  // Throws ArgumentException when the key exists.
  void Add(const K& key, V value) {
    if (state_->index.contains(key)) {
      throw ArgumentException("An item with the same key has already been added. Key: " + Describe(key));
    }
    Insert(key, std::move(value));
  }

  bool Remove(const K& key) {
    auto state = state_;  // a subscriber may destroy this dictionary
    auto it = state->index.find(key);
    if (it == state->index.end()) return false;
    auto entry = it->second;
    state->index.erase(it);
    // The event must outlive the node, so the key is copied and the value moved out before the
    // erase. The key argument is not read after the lookup, so it may refer to the entry's own
    // key.
    DictionaryRemoveEvent<K, V> removed{entry->first, std::move(entry->second)};
    state->entries.erase(entry);
    state->remove.OnNext(removed);
    // The size is read after the remove event has run. If a subscriber to that event adds an entry
    // to a dictionary that went from 3 to 2, the count stream reports 3 twice and never 2.
    state->countChanged.OnNext(static_cast<int>(state->entries.size()));
    return true;
  }

  // Removes every entry: a reset event, then the count when there were entries.
  void Clear() {
    auto state = state_;
    const bool hadEntries = !state->entries.empty();
    state->index.clear();
    state->entries.clear();
    state->reset.OnNext(Unit{});
    if (hadEntries) state->countChanged.OnNext(static_cast<int>(state->entries.size()));
  }

  // Walks in insertion order; a key removed and added again moves to the end.
  const_iterator begin() const { return state_->entries.begin(); }
  const_iterator end() const { return state_->entries.end(); }

  // Returns a copy, so a caller can change the dictionary while looping over the result.
  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(state_->entries.size());
    for (const auto& [key, value] : state_->entries) keys.push_back(key);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    values.reserve(state_->entries.size());
    for (const auto& [key, value] : state_->entries) values.push_back(value);
    return values;
  }

  Observable<DictionaryAddEvent<K, V>> ObserveAdd() const { return state_->add.AsObservable(); }
  Observable<DictionaryRemoveEvent<K, V>> ObserveRemove() const { return state_->remove.AsObservable(); }
  Observable<DictionaryReplaceEvent<K, V>> ObserveReplace() const { return state_->replace.AsObservable(); }
  Observable<Unit> ObserveReset() const { return state_->reset.AsObservable(); }

  // The new count after each change; with notifyCurrentCount a subscriber first gets the current count.
  Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
    if (!notifyCurrentCount) return state_->countChanged.AsObservable();
    // The count is read when someone subscribes, not when this method is called, so each
    // subscriber starts with the count of its own moment.
    return Observable<int>::Create([state = state_](Observer<int> observer) {
      observer.OnNext(static_cast<int>(state->entries.size()));
      return state->countChanged.Subscribe(std::move(observer));
    });
  }

 private:
  // The key must be absent, as both callers check: the index would keep its old entry while the
  // list gained a second one.
  void Insert(const K& key, V value) {
    auto state = state_;
    state->entries.emplace_back(key, std::move(value));
    auto entry = std::prev(state->entries.end());
    state->index.emplace(key, entry);
    state->add.OnNext(DictionaryAddEvent<K, V>{entry->first, entry->second});
    state->countChanged.OnNext(static_cast<int>(state->entries.size()));
  }

  // Serves the exception messages only. The last branch lets key types that have no text form
  // compile.
  static std::string Describe(const K& key) {
    if constexpr (std::convertible_to<const K&, std::string>) {
      return std::string(key);
    } else if constexpr (requires(std::ostream & os) { os << key; }) {
      std::ostringstream text;
      text << key;
      return text.str();
    } else {
      return "(key)";
    }
  }

  struct State {
    std::list<value_type> entries;
    // List iterators stay valid while other entries come and go, so the index needs no repair
    // after a change.
    std::unordered_map<K, typename std::list<value_type>::iterator, Hash> index;
    Subject<DictionaryAddEvent<K, V>> add;
    Subject<DictionaryRemoveEvent<K, V>> remove;
    Subject<DictionaryReplaceEvent<K, V>> replace;
    Subject<Unit> reset;
    Subject<int> countChanged;
  };

  std::shared_ptr<State> state_;
};

}  // namespace Velmora::Platform
