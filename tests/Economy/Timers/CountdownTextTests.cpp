/*
 * Checks the countdown label in two parts: the formatting of a time span through a .NET-style
 * pattern, and the ticking of the text on a manual scheduler. SetTime or the time field gives the
 * value, Start begins counting unless autoCountdown is off, and StartCountdown and StopCountdown
 * switch it by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Economy/Timers/CountdownText.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/ManualScheduler.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::ManualScheduler;
using Velmora::Platform::TimeSpan;

TEST(CountdownTextTest, FormatsTheTimeAsArgumentZero) {
  struct Case {
    const char* format;
    TimeSpan time;
    const char* text;
  };
  // The hh part shows the hours within the day, so 2 days 01:02:03 prints as 01:02:03 unless the
  // format asks for days. Doubled braces print a single brace.
  const Case cases[] = {
      {"{0:hh\\:mm\\:ss}", TimeSpan(1, 2, 3), "01:02:03"},
      {"{0:hh\\:mm\\:ss}", TimeSpan(2, 1, 2, 3), "01:02:03"},
      {"Next in {0:mm\\:ss}!", TimeSpan(0, 4, 5), "Next in 04:05!"},
      {"{0:d\\d\\ hh\\h}", TimeSpan(2, 5, 0, 0), "2d 05h"},
      {"{{{0:ss}}}", TimeSpan(0, 0, 7), "{07}"},
      {"{0}", TimeSpan(0, 5, 0), "00:05:00"},
      {"no time", TimeSpan(0, 5, 0), "no time"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTimeSpan(c.format, c.time), c.text) << c.format;
  }
  // Bad formats are a wrong argument index, an unclosed brace, a stray closing brace and an index
  // that is not a number.
  for (const char* bad : {"{1}", "{0:hh", "time}", "{x}"}) {
    EXPECT_THROW(FormatTimeSpan(bad, TimeSpan()), Velmora::Platform::FormatException) << bad;
  }
}

TEST(CountdownTextTest, CountsDownOncePerSecondFromStart) {
  ManualScheduler scheduler;
  CountdownText text(scheduler);
  text.SetTime(TimeSpan(0, 0, 3));
  text.Start();
  EXPECT_TRUE(text.Countingdown());

  scheduler.AdvanceBy(0.999);
  EXPECT_EQ(text.Text(), "00:00:03");
  scheduler.AdvanceBy(0.001);
  EXPECT_EQ(text.Text(), "00:00:02");
  // Four more ticks take 2 s down to -2 s, as the text does not stop at zero by itself.
  scheduler.AdvanceBy(4);
  EXPECT_EQ(text.time, TimeSpan(0, 0, -2));  // the owner decides what follows zero

  text.StopCountdown();
  scheduler.AdvanceBy(5);
  EXPECT_EQ(text.time, TimeSpan(0, 0, -2));
  EXPECT_FALSE(text.Countingdown());
}

TEST(CountdownTextTest, WithoutAutoCountdownTheTextWaitsForItsOwner) {
  ManualScheduler scheduler;
  CountdownText text(scheduler);
  text.autoCountdown = false;
  text.time = TimeSpan(0, 10, 0);
  text.Start();
  scheduler.AdvanceBy(30);
  EXPECT_EQ(text.Text(), "00:10:00");

  text.SetTime(TimeSpan(0, 1, 0));
  EXPECT_EQ(text.Text(), "00:01:00");
  text.StartCountdown();
  text.StartCountdown();  // still one subscription
  scheduler.AdvanceBy(3);
  EXPECT_EQ(text.Text(), "00:00:57");
}

TEST(CountdownTextTest, ADestroyedTextStopsCounting) {
  ManualScheduler scheduler;
  auto text = std::make_unique<CountdownText>(scheduler);
  text->Start();
  // The scheduler outlives the text, so destruction has to remove the pending tick, or it would
  // run on a dead object.
  text.reset();
  scheduler.AdvanceBy(3);
  EXPECT_EQ(scheduler.PendingCount(), 0);
}

}  // namespace
}  // namespace Velmora::Mintwell
