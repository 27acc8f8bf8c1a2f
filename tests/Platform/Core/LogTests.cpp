/*
 * Checks what a LogCapture sees of the static Log calls: entries in call order with their levels,
 * an exception turned into message text, and recording that ends with the capture object.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Platform/Core/Log.h"

using namespace Velmora::Platform;

TEST(Log, CaptureRecordsLevelsInOrder) {
  LogCapture capture;
  Log::Information("one");
  Log::Warning("two");
  Log::Error("three");
  Log::Exception(std::runtime_error("boom"), "while saving");
  const auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].level, LogLevel::Information);
  EXPECT_EQ(entries[1].message, "two");
  EXPECT_EQ(entries[2].level, LogLevel::Error);
  EXPECT_EQ(entries[3].message, "while saving: boom");
}

TEST(Log, CaptureStopsRecordingWhenDestroyed) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Information("both");
  }
  Log::Information("outer only");
  // The outer capture holds two entries: one logged while the inner capture was alive, one after
  // it ended.
  EXPECT_EQ(outer.Entries().size(), 2u);
}

TEST(Log, ExceptionPointerLogsMessage) {
  LogCapture capture;
  Log::Exception(std::make_exception_ptr(std::logic_error("bad state")));
  EXPECT_EQ(capture.Messages(LogLevel::Exception), std::vector<std::string>{"bad state"});
}
