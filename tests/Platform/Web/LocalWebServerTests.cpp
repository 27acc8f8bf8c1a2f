/*
 * Drives requests against an in-process server frame by frame. Addresses are first registered to
 * succeed or fail, then each request is sent and the loop is run until its task has finished.
 */
#include <gtest/gtest.h>

#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Web/LocalWebServer.h"

using namespace Velmora::Platform;

TEST(LocalWebServerTest, BodiesArriveInChunksWithProgressAndFailuresCarryTheErrorText) {
  GameLoop loop;
  HeadlessDriver driver(loop);
  auto server = std::make_shared<LocalWebServer>();
  // Ten bytes in chunks of four arrive as 4, 8 and 10, which gives the reports 0.4, 0.8 and 1.0
  // after the opening 0.
  server->SetChunkSize(4);
  server->Serve("http://local/a", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  server->Fail("http://local/b", 503);
  server->FailNetwork("http://local/c", "Cannot connect to destination host");

  auto a = server->Create("http://local/a", 90);
  std::vector<float> reports;
  auto sent = a->SendAsync([&](float f) { reports.push_back(f); });
  driver.RunFrames(10);
  ASSERT_TRUE(sent.IsCompleted());
  // Rethrows the error if the request failed.
  sent.Result();
  EXPECT_EQ(a->Stream().size(), 10u);
  EXPECT_EQ(reports, (std::vector<float>{0.0f, 0.4f, 0.8f, 1.0f}));

  const std::pair<const char*, const char*> failures[] = {
      {"http://local/b", "HTTP/1.1 503 Service Unavailable"},
      {"http://local/c", "Cannot connect to destination host"},
      {"http://local/none", "HTTP/1.1 404 Not Found"},
  };
  for (const auto& [url, message] : failures) {
    SCOPED_TRACE(url);
    auto request = server->Create(url, 90);
    auto task = request->SendAsync(nullptr);
    driver.RunFrames(2);
    ASSERT_TRUE(task.IsFaulted());
    try {
      task.Result();
    } catch (const WebRequestException& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
  // Completed and failed requests alike must leave the count.
  EXPECT_EQ(server->InFlight(), 0);
}
