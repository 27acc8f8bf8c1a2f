#pragma once
// A pending asynchronous wait that the game loop checks once per frame (frame yields, delays,
// condition waits). It lives in the waiting coroutine's frame; the loop only points at it.

namespace Velmora::Platform {

class LoopWait {
 public:
  // Checked once per frame on the main thread. Returns true when the wait is over; it may
  // already have resumed its coroutine, so the loop does not touch it afterwards.
  virtual bool Poll() = 0;
  // The loop is going away: end the wait as cancelled.
  virtual void Abandon() = 0;

 protected:
  ~LoopWait() = default;
};

}  // namespace Velmora::Platform
