/*
 * Checks how the game window's place is chosen and remembered. A table of cases gives
 * WindowPlacement::Fit one usable display area each, with or without a stored rectangle, and a
 * plain test takes a rectangle through Save and Load. The PrintTo overloads serve the failure
 * messages, which then show sizes and case names instead of raw bytes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "Platform/Settings/StoredSettings.h"
#include "Platform/Window/WindowPlacement.h"

namespace Velmora::Platform {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in WindowRect's namespace
// and not move into the unnamed one.
void PrintTo(const WindowRect& r, std::ostream* os) {
  *os << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

namespace {

struct FitCase {
  std::string name;
  WindowRect usable;
  std::optional<WindowRect> stored;
  WindowRect expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class WindowFitTest : public ::testing::TestWithParam<FitCase> {};

// The game wants a 720 x 1280 portrait window.
TEST_P(WindowFitTest, OpensWhereItWasOrAsLargeAsFitsAndCentred) {
  const FitCase& c = GetParam();
  EXPECT_EQ(WindowPlacement::Fit(720, 1280, c.usable, c.stored), c.expected);
}

// At 693 high the width is 720 * 693 / 1280 = 389.8, cut to 389, and x is (1280 - 389) / 2 =
// 445.5, cut to 445. On 1280 x 720 the same sums give 405 and 437. A stored place that is kept is
// not reshaped: 500 x 900 is not quite 9:16.
INSTANTIATE_TEST_SUITE_P(
    Displays, WindowFitTest,
    ::testing::Values(
        FitCase{"TallDisplayTakesTheWholeSize", {0, 0, 1440, 2560}, std::nullopt, {360, 640, 720, 1280}},
        // A landscape laptop screen below its top panel: still portrait, shrunk to its height.
        FitCase{"LandscapeDisplayShrinksItKeepingItsShape",
                {0, 27, 1280, 693},
                std::nullopt,
                {445, 27, 389, 693}},
        FitCase{"StoredPlaceOnTheDisplayIsKept",
                {0, 0, 1920, 1080},
                WindowRect{100, 50, 500, 900},
                {100, 50, 500, 900}},
        // A display that went away, or grew smaller, leaves the stored place off screen.
        FitCase{"StoredPlaceOffTheDisplayIsFittedAnew",
                {0, 0, 1280, 720},
                WindowRect{1500, 50, 500, 900},
                {437, 0, 405, 720}},
        FitCase{
            "DamagedStoredSizeIsFittedAnew", {0, 0, 1280, 720}, WindowRect{0, 0, 0, -5}, {437, 0, 405, 720}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(WindowPlacementTest, ThePlaceIsKeptInTheStoredSettingsAcrossRuns) {
  StoredSettings settings;
  // Before the first save the answer is no value, not a zero rectangle.
  EXPECT_EQ(WindowPlacement::Load(settings), std::nullopt);
  WindowPlacement::Save(settings, {12, 34, 560, 780});
  EXPECT_EQ(WindowPlacement::Load(settings), (WindowRect{12, 34, 560, 780}));
}

}  // namespace
}  // namespace Velmora::Platform
