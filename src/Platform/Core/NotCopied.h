#pragma once
// State that belongs to one object and never to its copies (subscriptions, caches, live handles,
// pools), so that the owner's copy constructor can be the defaulted one:
//
//   NotCopied<CompositeDisposable> subscriptions_;  // a copy starts with none
//   NotCopied<int, -1> slot_;                        // a copy starts at -1
//
// A new or copied one holds T{Initial...}: value-initialised unless initial arguments are given.
// Give them there, not as a member initialiser, or a copy would not see them. They are integers
// or enumerators (`NotCopied<float, -1>`): not every compiler we build with takes floating-point
// template arguments. A move keeps the state (a vector of owners that grows keeps each one's),
// and assignment assigns. The wrapper reads as a T: a class type is its base, any other type
// converts to T&.
// The copy constructor is explicit, so `auto x = member_;` (or a lambda's `[x = member_]`) does
// not compile into a silently empty copy: name the type, `T x = member_;`.
#include <type_traits>

namespace Velmora::Platform {

template <class T, auto... Initial>
class NotCopied : public T {
 public:
  static_assert(!std::is_final_v<T>, "NotCopied wraps a class by deriving from it");
  NotCopied() : T{Initial...} {}
  explicit NotCopied(const NotCopied& /*other*/) : NotCopied() {}
  NotCopied(NotCopied&&) = default;
  NotCopied& operator=(const NotCopied&) = default;
  NotCopied& operator=(NotCopied&&) = default;
  using T::operator=;
};

template <class T, auto... Initial>
requires(!std::is_class_v<T>) class NotCopied<T, Initial...> {
 public:
  NotCopied() = default;
  explicit NotCopied(const NotCopied& /*other*/) {}
  NotCopied(NotCopied&&) = default;
  NotCopied& operator=(const NotCopied&) = default;
  NotCopied& operator=(NotCopied&&) = default;
  NotCopied& operator=(T value) {
    value_ = value;
    return *this;
  }
  operator T&() { return value_; }
  operator const T&() const { return value_; }
  T operator->() const requires std::is_pointer_v<T> { return value_; }

 private:
  T value_{Initial...};
};

}  // namespace Velmora::Platform
