/*
 * Keeps the time left as hours, minutes and seconds and writes it through a format into the text
 * element beside it. SetTime and SetTimestamp fill the three fields; a one-second interval then
 * calls Tick, which borrows across them until all are zero and ends the subscription. The clock is
 * read only to turn a timestamp into a duration, so afterwards the display follows the ticks
 * alone. With autoCountdown on, a scheduler must be injected before Start, as StartCountdown
 * throws without one.
 */
#include "App/Localization/CountdownText.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Timer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Util/CompositeFormat.h"

namespace Velmora::Localization {

using Velmora::Platform::DateTime;
using Velmora::Platform::TimeSpan;

void CountdownText::Inject(std::shared_ptr<ILocalizationManager> localizationManager,
                           Velmora::Platform::IScheduler* scheduler,
                           std::shared_ptr<const Velmora::Platform::IUtcClock> clock) {
  localizationManager_ = std::move(localizationManager);
  scheduler_ = scheduler;
  clock_ = std::move(clock);
}

void CountdownText::InjectFrom(Velmora::Platform::DiContainer& container) {
  heldScheduler_ = container.TryResolve<Velmora::Platform::IScheduler>();
  Inject(container.TryResolve<ILocalizationManager>(), heldScheduler_.get(),
         container.TryResolve<Velmora::Platform::IUtcClock>());
}

void CountdownText::SetFormatKey(std::string key) {
  formatKey_ = std::move(key);
  UpdateText();
}

void CountdownText::SetFormatKey(std::string key, std::string newCategory) {
  formatKey_ = std::move(key);
  category = std::move(newCategory);
  UpdateText();
}

void CountdownText::SetTime(long long countdownSeconds) {
  if (countdownSeconds < 0) countdownSeconds = 0;
  // For 7325 seconds: 2 hours, 125 left over, which gives 2 minutes and 5 seconds. Hours are not
  // capped at a day.
  hours_ = countdownSeconds / 3600;
  minutes_ = static_cast<int>(countdownSeconds % 3600 / 60);
  seconds_ = static_cast<int>(countdownSeconds % 3600 % 60);
  UpdateText();
}

void CountdownText::SetTimestamp(DateTime timestamp) {
  // Read once, so the comparison and the subtraction below see the same moment.
  const DateTime now = GetCurrentTime();
  // Whole days count as 24 hours each, so a time two days away reads 48 hours, not 0.
  const long long left = timestamp > now ? (timestamp - now).Ticks() / TimeSpan::TicksPerSecond : 0;
  SetTime(left);
}

DateTime CountdownText::GetCurrentTime() const {
  return clock_ ? clock_->UtcNow() : Velmora::Platform::SystemUtcClock().UtcNow();
}

void CountdownText::StartCountdown() {
  // A second subscription would take two seconds off the display for each one that passes.
  if (counting_) return;
  if (scheduler_ == nullptr) {
    throw Velmora::Platform::InvalidOperationException("A countdown text needs a scheduler to count down");
  }
  subscription_ = Velmora::Platform::Interval(1.0, *scheduler_).Subscribe([this](int64_t) { Tick(); });
  counting_ = true;
}

void CountdownText::StopCountdown() {
  subscription_.Dispose();
  counting_ = false;
}

void CountdownText::Tick() {
  // At 0:00:00 the countdown is over: it stays there instead of reading -1:59:59.
  if (hours_ <= 0 && minutes_ <= 0 && seconds_ <= 0) {
    hours_ = 0;
    minutes_ = 0;
    seconds_ = 0;
    // Reached one tick after the display first shows zero, so Counting() is still true during that
    // last second.
    StopCountdown();
    UpdateText();
    return;
  }
  // Borrows like a written subtraction: 2:00:00 becomes 1:59:59, with seconds and minutes both
  // wrapping to 59.
  if (--seconds_ < 0) {
    seconds_ = 59;
    if (--minutes_ < 0) {
      minutes_ = 59;
      --hours_;
    }
  }
  UpdateText();
}

void CountdownText::UpdateText() {
  const std::string format = !localizationManager_ || formatKey_.empty()
                                 ? defaultFormat
                                 : localizationManager_->Get(formatKey_, category);
  // Plain numbers without leading zeros: five seconds is passed as "5".
  const std::vector<std::string> parts{std::to_string(hours_), std::to_string(minutes_),
                                       std::to_string(seconds_)};
  std::string text;
  try {
    text = Velmora::Platform::FormatComposite(format, parts);
  } catch (const Velmora::Platform::FormatException& error) {
    Velmora::Platform::Log::Warning("The countdown format " + category + "/" + formatKey_ +
                                    " is no valid format: " + error.what());
    // A malformed translated format costs a warning and its wording, but the time is still shown.
    text = Velmora::Platform::FormatComposite(defaultFormat, parts);
  }
  if (auto* element = GameObject().GetComponent<Velmora::Platform::Gui::Text>())
    element->SetText(std::move(text));
}

void CountdownText::Start() {
  UpdateText();
  if (autoCountdown) StartCountdown();
}

// The interval's callback captures this object, so it must not outlive it.
void CountdownText::OnDestroy() { StopCountdown(); }

}  // namespace Velmora::Localization
