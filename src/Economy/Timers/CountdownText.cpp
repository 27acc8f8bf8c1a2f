/*
 * Turns a time span into display text and, while counting, lowers that span by one second per
 * scheduler tick. Start, SetTime and the tick all go through UpdateText, which rebuilds the text
 * from format and time. Writing those public fields directly therefore shows nothing until the
 * next such call. FormatTimeSpan does the parsing and keeps no state.
 */
#include "Economy/Timers/CountdownText.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/Timer.h"

namespace Velmora::Mintwell {

using Velmora::Platform::FormatException;
using Velmora::Platform::TimeSpan;

CountdownText::CountdownText(Velmora::Platform::IScheduler& scheduler) : scheduler_(scheduler) {}

CountdownText::~CountdownText() { countdownDisposable_.Dispose(); }

void CountdownText::Start() {
  UpdateText();
  if (autoCountdown) StartCountdown();
}

void CountdownText::SetTime(TimeSpan value) {
  time = value;
  UpdateText();
}

void CountdownText::StartCountdown() {
  if (countingdown_) return;
  // The callback captures a bare this, so the subscription must end before the object does.
  countdownDisposable_ =
      Velmora::Platform::Interval(1.0, scheduler_).Subscribe([this](int64_t) { CountdownTickSecond(); });
  countingdown_ = true;
}

void CountdownText::StopCountdown() {
  countdownDisposable_.Dispose();
  countingdown_ = false;
}

void CountdownText::CountdownTickSecond() {
  // Takes off a fixed second, however late the tick came.
  time -= TimeSpan::FromTicks(TimeSpan::TicksPerSecond);
  UpdateText();
}

void CountdownText::UpdateText() { text_ = FormatTimeSpan(format, time); }

std::string FormatTimeSpan(const std::string& format, const TimeSpan& span) {
  std::string result;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        result += '}';
        ++i;
        continue;
      }
      throw FormatException("Unmatched '}' at " + std::to_string(i) + " in the format \"" + format + "\"");
    }
    if (c != '{') {
      result += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      result += '{';
      ++i;
      continue;
    }
    const size_t close = format.find('}', i);
    if (close == std::string::npos) {
      throw FormatException("Unmatched '{' at " + std::to_string(i) + " in the format \"" + format + "\"");
    }
    // For "{0:hh}" at i = 0, close is 5 and item is "0:hh", so "hh" goes to the span.
    const std::string item = format.substr(i + 1, close - i - 1);
    if (item == "0") {
      result += span.ToString();
    } else if (item.starts_with("0:")) {
      result += span.ToString(item.substr(2));
    } else {
      throw FormatException("The format \"" + format + "\" has the placeholder {" + item +
                            "}; only argument 0, the time, is given");
    }
    // The loop's own increment then steps past the closing brace, which would otherwise throw as
    // unmatched.
    i = close;
  }
  return result;
}

}  // namespace Velmora::Mintwell
