#pragma once
// Counts the users of one shared resource (a loaded bundle, an audio clip, a pool of effects)
// so that its owner can give it up when the last user is gone. The count starts at 1: the
// maker is the first user. Each further user calls Retain, each user that is done calls
// Release; the release that brings the count to 0 runs Dispose, once.
#include <cstdint>
#include <utility>

namespace Velmora::Grillhaus {

class IReferable {
 public:
  virtual ~IReferable() = default;
  virtual int32_t ReferenceCount() const = 0;
  virtual void Release() = 0;
  virtual void Retain() = 0;
};

class Referable : public IReferable {
 public:
  Referable() = default;
  ~Referable() override = default;
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;

  int32_t ReferenceCount() const final { return referenceCount_; }
  // A holder that has been given up cannot be used again: InvalidOperationException.
  void Retain() final;
  // A release past the last user is logged and changes nothing, so a resource is never
  // given up twice and the count never goes below 0.
  void Release() final;
  bool IsDisposed() const { return disposed_; }

  // Runs when the last user releases; empty here.
  virtual void Dispose() {}

 private:
  int32_t referenceCount_ = 1;
  bool disposed_ = false;
};

// A counted holder of one object. Owners that only need the count use it as it is and look
// at ReferenceCount (or IsDisposed) after a Release; owners that must act at 0 derive from it
// and override Dispose.
template <class T>
class ReferableOf : public Referable {
 public:
  explicit ReferableOf(T object) : object_(std::move(object)) {}

  const T& Object() const { return object_; }

 private:
  T object_;
};

}  // namespace Velmora::Grillhaus
