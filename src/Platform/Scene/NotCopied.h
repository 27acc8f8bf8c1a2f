#pragma once
// State of a component that a copy (Instantiate) does not take over: the copy starts with a
// value-initialised T, so the component's own copy constructor stays the compiler's.
namespace Velmora::Platform {

template <class T>
class NotCopied {
 public:
  NotCopied() = default;
  NotCopied(const NotCopied&) {}
  NotCopied& operator=(const NotCopied&) { return *this; }

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace Velmora::Platform
