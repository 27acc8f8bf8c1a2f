#pragma once
// Compares a drawn picture with a stored one in the tests' data folder. Channels may differ by a
// tolerance; a few pixels (edges where the software rasteriser may round differently) may differ
// more. A failed comparison writes the picture and the difference into the test's build folder,
// whatever the working folder; with VELMORA_UPDATE_SCREENSHOTS set the picture becomes the stored one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::Platform {

struct ScreenshotTolerance {
  int channel = 6;              // per channel, 0 to 255
  double outlierShare = 0.002;  // share of pixels allowed past it
};

::testing::AssertionResult MatchesScreenshot(const std::string& name, int width, int height,
                                             const std::vector<std::uint8_t>& rgba,
                                             ScreenshotTolerance tolerance = {});

// The pixel at x, y from the bottom left as 0xRRGGBBAA.
std::uint32_t PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y);

}  // namespace Velmora::Platform
