/*
 * Formats a remaining time into the text component on the same object and counts it down in whole
 * seconds. SetTime writes the text at once and drops any fraction of a second collected before.
 * Each later frame adds its game time to that fraction, and the text is rewritten only when a full
 * second has built up.
 */
#include "MetaScreens/Views/Elements/FactoryCountDownText.h"

#include <algorithm>
#include <cstdint>

#include "Economy/Timers/CountdownText.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

using Velmora::Platform::TimeSpan;

void FactoryCountDownText::SetTime(TimeSpan value) {
  time = value;
  pending_ = 0.0;
  UpdateText();
}

void FactoryCountDownText::UpdateText() {
  auto* text = GameObject().GetComponent<Velmora::Platform::Gui::Text>();
  if (text == nullptr) return;
  try {
    text->SetText(Mintwell::FormatTimeSpan(format, time));
  } catch (const Velmora::Platform::FormatException&) {
    text->SetText(format);
  }
}

std::string FactoryCountDownText::Text() const {
  const auto* text = GameObject().GetComponent<Velmora::Platform::Gui::Text>();
  return text != nullptr ? text->GetText() : std::string();
}

std::string CountDownFormatFor(TimeSpan left) {
  // For 25 hours the day format gives "1d 01:00:00", where the shorter one would give "01:00:00".
  return left >= TimeSpan::FromDays(1) ? "{0:d\\d\\ hh\\:mm\\:ss}" : "{0:hh\\:mm\\:ss}";
}

void FactoryCountDownText::Start() { UpdateText(); }

void FactoryCountDownText::Update() {
  if (!autoCountdown || time.Ticks() <= 0) return;
  double& pending = pending_;
  pending += World().Time().deltaTime;
  if (pending < 1.0) return;
  // With 2.3 seconds pending, 2 come off the time and 0.3 stays for later frames, so a slow frame
  // loses nothing.
  const auto seconds = static_cast<int64_t>(pending);
  pending -= static_cast<double>(seconds);
  time = TimeSpan::FromTicks(std::max<int64_t>(0, time.Ticks() - seconds * TimeSpan::TicksPerSecond));
  UpdateText();
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
