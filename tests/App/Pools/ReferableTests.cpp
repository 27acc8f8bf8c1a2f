/*
 * Checks reference counting on a shared holder: the count starts at one, the release that brings
 * it to zero disposes the object, and from then on releasing does nothing while retaining throws.
 */
#include <gtest/gtest.h>

#include <string>

#include "App/Pools/Referable.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Grillhaus {
namespace {

// Counts disposals instead of freeing anything, so a second one would show.
class CountingHolder : public ReferableOf<std::string> {
 public:
  explicit CountingHolder(std::string name) : ReferableOf(std::move(name)) {}
  void Dispose() override { ++disposals; }
  int disposals = 0;
};

TEST(ReferableTest, TheLastReleaseDisposesOnceAndLaterReleasesChangeNothing) {
  Platform::LogCapture log(true);
  CountingHolder holder("clip");
  EXPECT_EQ(holder.ReferenceCount(), 1);
  EXPECT_EQ(holder.Object(), "clip");

  // Goes from 1 to 2 and back, so the first release isn't the last.
  holder.Retain();
  holder.Release();
  EXPECT_EQ(holder.ReferenceCount(), 1);
  EXPECT_EQ(holder.disposals, 0);

  holder.Release();
  EXPECT_EQ(holder.ReferenceCount(), 0);
  EXPECT_EQ(holder.disposals, 1);
  EXPECT_TRUE(holder.IsDisposed());

  // An extra release (a user that released twice) must not give the resource up again.
  holder.Release();
  EXPECT_EQ(holder.ReferenceCount(), 0);
  EXPECT_EQ(holder.disposals, 1);
  EXPECT_THROW(holder.Retain(), Platform::InvalidOperationException);
}

}  // namespace
}  // namespace Velmora::Grillhaus
