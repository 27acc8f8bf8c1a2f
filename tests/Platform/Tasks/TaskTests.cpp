#include "Platform/Tasks/Task.h"

#include <gtest/gtest.h>

using namespace Velmora::Platform;

namespace {

Task<int> Answer() { co_return 42; }

TEST(Task, SynchronousResult) {
  auto task = Answer();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 42);
}

}  // namespace
