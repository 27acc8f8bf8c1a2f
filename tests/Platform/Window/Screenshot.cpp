/*
 * Judges a drawn RGBA picture against a stored PNG and packs single pixels into numbers for exact
 * checks. A comparison loads the stored picture, checks its size, and only then counts the pixels
 * that are too far off. Each way it can fail saves the drawn picture first, so the message can
 * name its path.
 */
#include "Screenshot.h"

#include <cstdlib>
#include <filesystem>

#include "Platform/Graphics/Texture.h"

namespace Velmora::Platform {

std::uint32_t PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  // Bytes are widened before the shift, as a plain int would overflow at 24 bits. Bytes 51, 102,
  // 153, 255 give 0x336699ff.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

::testing::AssertionResult MatchesScreenshot(const std::string& name, int width, int height,
                                             const std::vector<std::uint8_t>& rgba,
                                             ScreenshotTolerance tolerance) {
  const std::string stored = std::string(VELMORA_TEST_DIR) + "/data/" + name + ".png";
  const Texture2D actual(name, width, height, rgba);
  // Only the variable's presence counts, not its value, and nothing is compared in this mode.
  if (std::getenv("VELMORA_UPDATE_SCREENSHOTS") != nullptr) {
    std::error_code ignored;  // a first picture of a new test makes its folder
    std::filesystem::create_directories(std::filesystem::path(stored).parent_path(), ignored);
    if (!actual.SavePng(stored)) return ::testing::AssertionFailure() << "cannot write " << stored;
    return ::testing::AssertionSuccess() << "stored " << stored;
  }
  const std::string output = std::string(VELMORA_TEST_OUTPUT_DIR) + "/";
  const std::string actualPath = output + name + "-actual.png";
  std::shared_ptr<Texture2D> expected;
  try {
    expected = Texture2D::LoadPng(stored);
  } catch (const std::exception& error) {
    actual.SavePng(actualPath);
    return ::testing::AssertionFailure() << error.what() << "; the picture drawn is in " << actualPath;
  }
  // Must come before the loop, which reads both pictures at the same offsets.
  if (expected->Width() != width || expected->Height() != height) {
    actual.SavePng(actualPath);
    return ::testing::AssertionFailure()
           << "the stored picture is " << expected->Width() << " x " << expected->Height()
           << ", the drawn one " << width << " x " << height << " (in " << actualPath << ")";
  }
  std::vector<std::uint8_t> difference(rgba.size());
  std::size_t outliers = 0;
  int worst = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    int pixelWorst = 0;
    for (std::size_t c = 0; c < 4; ++c)
      pixelWorst = std::max(pixelWorst, std::abs(int{rgba[i + c]} - int{expected->Pixels()[i + c]}));
    worst = std::max(worst, pixelWorst);
    // A pixel counts once however many channels are off: with the default tolerance 6 passes and 7
    // is an outlier.
    if (pixelWorst > tolerance.channel) ++outliers;
    // Differences in red over black, so small ones still show.
    difference[i] = static_cast<std::uint8_t>(std::min(255, pixelWorst * 8));
    difference[i + 3] = 255;
  }
  // The cast rounds down: at 320 x 240 a share of 0.002 gives 153.6, so 153 pixels may differ.
  const auto allowed = static_cast<std::size_t>(tolerance.outlierShare * width * height);
  if (outliers <= allowed) return ::testing::AssertionSuccess();
  const std::string differencePath = output + name + "-difference.png";
  actual.SavePng(actualPath);
  Texture2D(name, width, height, difference).SavePng(differencePath);
  return ::testing::AssertionFailure()
         << outliers << " pixels differ from " << stored << " by more than " << tolerance.channel
         << " (at most " << allowed << " may; the worst by " << worst << "); see " << actualPath << " and "
         << differencePath;
}

}  // namespace Velmora::Platform
