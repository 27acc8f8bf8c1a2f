#pragma once
// A text that shows a time span through a composite format and can count it down once per
// second by itself. The owner sets a new time when its own schedule says so: the count goes
// below zero rather than stop.
#include <string>

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/IScheduler.h"
#include "Platform/Time/TimeSpan.h"

namespace Velmora::Mintwell {

class CountdownText {
 public:
  // The one-second ticks come from `scheduler`, which must outlive this text.
  explicit CountdownText(Velmora::Platform::IScheduler& scheduler);
  CountdownText(const CountdownText&) = delete;
  CountdownText& operator=(const CountdownText&) = delete;
  // Ends a running countdown with the text's object.
  virtual ~CountdownText();

  // The component starts: shows the time, and counts down when autoCountdown is set.
  void Start();
  void SetTime(Velmora::Platform::TimeSpan time);
  // A second call while counting keeps the one running subscription.
  void StartCountdown();
  void StopCountdown();
  void CountdownTickSecond();
  // Writes `format` applied to `time` into the text element; FormatException for a bad format.
  virtual void UpdateText();

  bool Countingdown() const { return countingdown_; }
  // What the text element shows.
  const std::string& Text() const { return text_; }

  // Argument 0 is the time span.
  std::string format = "{0:hh\\:mm\\:ss}";
  Velmora::Platform::TimeSpan time;
  bool autoCountdown = true;

 protected:
  std::string text_;

 private:
  Velmora::Platform::IScheduler& scheduler_;
  bool countingdown_ = false;
  Velmora::Platform::Disposable countdownDisposable_;
};

// `format` with each "{0}" or "{0:spanFormat}" replaced by the span's text; "{{" and "}}" are
// braces. FormatException for any other placeholder or an unmatched brace.
std::string FormatTimeSpan(const std::string& format, const Velmora::Platform::TimeSpan& span);

}  // namespace Velmora::Mintwell
