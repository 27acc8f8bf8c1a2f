/*
 * Runs switchers over three child objects and checks the index they end at and which objects are
 * active. Make adds a switcher to the root and logs its assigned indexes through OnSwitch, while
 * Shown spells the active flags as a string. The one-of switcher picks a single object by index;
 * the count switcher's index is the number of objects shown, 0 to 3. Colour, picture and combined
 * switchers are tried on the same root.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "UI/Switchers/Switcher.h"

using namespace Velmora;
using namespace Velmora::UI;

namespace {

class SwitcherTest : public ::testing::Test {
 protected:
  SwitcherTest() : root_(scene_->CreateObject("Root")) {
    for (int i = 0; i < 3; ++i) objects_.push_back(root_->CreateChild("O" + std::to_string(i)).get());
  }
  template <class T>
  T& Make() {
    auto& s = root_->AddComponent<T>();
    s.OnSwitch = [this](int idx) { calls_.push_back(idx); };
    return s;
  }
  // Digit i is objects_[i], so "010" means the middle one alone is on.
  std::string Shown() const {
    std::string shown;
    for (auto* o : objects_) shown += o->ActiveSelf() ? '1' : '0';
    return shown;
  }

  // scene_ is built from world_ and root_ from scene_, so their order must stay.
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Test");
  std::shared_ptr<Platform::SceneObject> root_;
  std::vector<Platform::SceneObject*> objects_;
  std::vector<int> calls_;
};

// A step from a starting index on a switcher over three objects: the index it ends at and which
// objects are on.
struct StepCase {
  const char* name;
  bool count;  // the count switcher, else the one-of switcher
  int start;
  // Takes the base class, so one table can serve both kinds of switcher.
  std::function<void(Switcher&)> step;
  int index;
  const char* shown;
};

class SwitcherSteps : public SwitcherTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SwitcherSteps, EndAtTheirIndexShowingTheirObjects) {
  const StepCase& c = GetParam();
  Switcher* s = nullptr;
  if (c.count) {
    auto& counter = Make<ObjectCountSwitcher>();
    counter.SetContents(objects_);
    s = &counter;
  } else {
    auto& one = Make<ObjectSwitcher>();
    one.SetContents(objects_);
    s = &one;
  }
  s->SetStartIndex(c.start);
  c.step(*s);
  EXPECT_EQ(s->CurrentIndex(), c.index);
  EXPECT_EQ(Shown(), c.shown);
}

// With three objects the one-of switcher turns 3 into 0, but keeps -1 as an index that shows
// nothing. The count switcher has four positions: Switch clamps 7 to 3 and -1 to 0, while Next
// from 3 gives 0 and Previous from 0 gives 3, so stepping wraps where a direct switch does not.
INSTANTIATE_TEST_SUITE_P(
    Steps, SwitcherSteps,
    ::testing::Values(StepCase{"OneShowsOnlyIt", false, 0, [](Switcher& s) { s.Switch(1); }, 1, "010"},
                      StepCase{"OnePastTheEndWraps", false, 0, [](Switcher& s) { s.Switch(3); }, 0, "100"},
                      StepCase{"NegativeShowsNone", false, 0, [](Switcher& s) { s.Switch(-1); }, -1, "000"},
                      StepCase{"NextFromLast", false, 2, [](Switcher& s) { s.Next(); }, 0, "100"},
                      StepCase{"PreviousFromFirst", false, 0, [](Switcher& s) { s.Previous(); }, 2, "001"},
                      StepCase{"CountTwoShowsTwo", true, 0, [](Switcher& s) { s.Switch(2); }, 2, "110"},
                      StepCase{"CountClampsHigh", true, 0, [](Switcher& s) { s.Switch(7); }, 3, "111"},
                      StepCase{"CountClampsNegative", true, 1, [](Switcher& s) { s.Switch(-1); }, 0, "000"},
                      StepCase{"CountLastShowsAll", true, 0, [](Switcher& s) { s.Last(); }, 3, "111"},
                      StepCase{"CountNextFromAll", true, 3, [](Switcher& s) { s.Next(); }, 0, "000"},
                      StepCase{"CountPreviousFromNone", true, 0, [](Switcher& s) { s.Previous(); }, 3,
                               "111"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwitcherTest, TooLargeAnIndexIsAssignedThenWrapped) {
  auto& s = Make<ObjectSwitcher>();
  s.SetContents(objects_);
  s.Switch(3);
  // OnSwitch hears the raw 3 before the wrapped 0, so a listener on this switcher must accept an
  // index past the end.
  EXPECT_EQ(calls_, (std::vector<int>{3, 0}));
  auto& counter = root_->AddComponent<ObjectCountSwitcher>();
  counter.OnSwitch = [this](int idx) { calls_.push_back(idx); };
  counter.SetContents(objects_);
  calls_.clear();
  counter.Switch(7);
  EXPECT_EQ(calls_, (std::vector<int>{3}));  // clamped, assigned once
}

TEST_F(SwitcherTest, TheBooleanSwitchPicksOneAndInvarseSwapsIt) {
  auto& s = Make<ObjectOnOffSwitcher>();
  s.SetContents(objects_);
  s.Switch(true);
  EXPECT_EQ(Shown(), "111");
  s.Switch(false);
  EXPECT_EQ(Shown(), "000");
  // invarse swaps the index a bool picks, not what an index shows: false now gives 1, and 1 still
  // turns everything on.
  s.invarse = true;
  s.Switch(true);
  EXPECT_EQ(s.CurrentIndex(), 0);
  s.Switch(false);
  EXPECT_EQ(s.CurrentIndex(), 1);
  EXPECT_EQ(Shown(), "111");
}

TEST_F(SwitcherTest, AColourSwitchCanKeepTheGraphicsAlpha) {
  root_->AddComponent<Platform::Gui::RectTransform>();
  auto& image = root_->AddComponent<Platform::Gui::Image>();
  // Alpha 0.5 differs from the 1 in both colours below, so the check can tell whose alpha was
  // kept.
  image.SetColor({1, 1, 1, 0.5f});
  auto& s = Make<GraphicColorSwitcher>();
  EXPECT_EQ(s.Graphic(), &image);  // its own object's graphic when none is set
  // There are no colours yet, so even 0 is out of range.
  EXPECT_THROW(s.Switch(0), Platform::ArgumentOutOfRangeException);
  s.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  s.ignoreAlpha = true;
  s.Switch(1);
  EXPECT_EQ(image.GetColor(), (Platform::Gui::Color{0, 1, 0, 0.5f}));
  EXPECT_THROW(s.Switch(-1), Platform::ArgumentOutOfRangeException);
  // Index -1 throws here, unlike in the object switcher, and the failed switch leaves the colour
  // as it was.
  EXPECT_EQ(image.GetColor(), (Platform::Gui::Color{0, 1, 0, 0.5f}));
}

TEST_F(SwitcherTest, APictureSwitcherWithoutPicturesChangesNothing) {
  root_->AddComponent<Platform::Gui::RectTransform>();
  auto& image = root_->AddComponent<Platform::Gui::Image>();
  auto& s = Make<ImageSpriteSwitcher>();
  // An empty list is accepted here, where the colour switcher throws.
  EXPECT_NO_THROW(s.Switch(0));
  EXPECT_EQ(image.GetSprite(), nullptr);
}

TEST_F(SwitcherTest, AComboSwitchesEachMemberByItsOwnRule) {
  auto& two = root_->AddComponent<ObjectOnOffSwitcher>();
  auto& three = root_->AddComponent<ObjectSwitcher>();
  three.SetContents(objects_);
  auto& combo = Make<SwitcherCombo>();
  combo.SetSwitches({&two, &three});
  // The 3 options match the larger member. Switching to 2 fits three, but is past the end for two,
  // which has 0 and 1 and wraps to 0.
  EXPECT_EQ(combo.NumOfOptions(), 3);
  combo.Switch(2);
  EXPECT_EQ(combo.CurrentIndex(), 2);
  EXPECT_EQ(two.CurrentIndex(), 0);
  EXPECT_EQ(three.CurrentIndex(), 2);
}

}  // namespace
