/*
 * Runs the layout components on real scene objects and compares the resulting rectangles with sums
 * worked by hand. Most tests build a group with children, run Frame() so that the GUI system does
 * its layout pass, and then read the children's rectangles. The aspect ratio, forced rebuild and
 * priority tests read their results without a frame. Group tests measure in the group's own space,
 * whose origin is its centre. Tests with text count on 10 units of width per character at font
 * size 20.
 */
#include "GuiFixture.h"
#include "Platform/Gui/Fitters.h"
#include "Platform/Gui/LayoutElement.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/Text.h"

namespace Velmora::Platform::Gui {
namespace {

class LayoutTest : public GuiFixture {
 protected:
  LayoutTest() : canvas_(MakeCanvas("Canvas")) {}

  // A group object 1000 wide and 200 high at the canvas_'s lower left.
  template <class Group>
  Group& MakeGroup() {
    // With its pivot in the centre the group spans -500 to 500 and -100 to 100 in its own space,
    // which is where the negative positions in the tests come from.
    auto& rect = MakeBox(canvas_.GameObject(), "Group", {500, 100}, {1000, 200});
    return rect.GameObject().AddComponent<Group>();
  }

  // The 10 x 10 box is only a starting size, which a group replaces during layout. Just the widths
  // are set on the element, so it gives the vertical axis no sizes of its own.
  LayoutElement& Child(SceneObject& parent, const std::string& name, float min, float preferred,
                       float flexible) {
    auto& rect = MakeBox(parent, name, {0, 0}, {10, 10});
    auto& element = rect.GameObject().AddComponent<LayoutElement>();
    element.SetMinWidth(min);
    element.SetPreferredWidth(preferred);
    element.SetFlexibleWidth(flexible);
    return element;
  }

  // Gives the child's rectangle in its parent's space: the pivot position plus the rectangle's
  // offset from the pivot. A child 200 wide with its pivot at -390 has an offset of -100 and so
  // starts at -490.
  static Rect Local(const LayoutElement& e) {
    const auto& rect = *e.GetRectTransform();
    const auto p = rect.LocalPosition();
    return {p.x + rect.GetRect().x, p.y + rect.GetRect().y, rect.GetRect().width, rect.GetRect().height};
  }

  Canvas& canvas_;
};

TEST_F(LayoutTest, HorizontalGroupSharesTheRestByFlexibleWeight) {
  auto& group = MakeGroup<HorizontalLayoutGroup>();
  group.SetPadding({10, 30, 5, 5});
  group.SetSpacing(20);
  // Turned off so that the widths follow the children's own flexible weights and the child with
  // weight 0 stays at its preferred 200.
  group.SetChildForceExpandWidth(false);
  auto& fixed = Child(group.GameObject(), "Fixed", 100, 200, 0);
  auto& one = Child(group.GameObject(), "One", 0, 100, 1);
  auto& three = Child(group.GameObject(), "Three", 0, 100, 3);
  Frame();
  // 1000 − 40 padding − 40 spacing − 400 preferred = 520 left: 130 and 390.
  EXPECT_FLOAT_EQ(Local(fixed).width, 200);
  EXPECT_FLOAT_EQ(Local(one).width, 230);
  EXPECT_FLOAT_EQ(Local(three).width, 490);
  // Children laid left to right from the padding, across the full inner height.
  const float left = -500;  // the group's rectangle in its own space starts at −500
  EXPECT_FLOAT_EQ(Local(fixed).x, left + 10);
  EXPECT_FLOAT_EQ(Local(one).x, left + 10 + 200 + 20);
  EXPECT_FLOAT_EQ(Local(three).x, left + 10 + 200 + 20 + 230 + 20);
  // Height 200 less the vertical padding of 5 + 5.
  EXPECT_FLOAT_EQ(Local(fixed).height, 190);
  // The group reports the sums of its children plus padding and two gaps, not its current width of
  // 1000.
  EXPECT_FLOAT_EQ(group.PreferredWidth(), 40 + 40 + 400);
  EXPECT_FLOAT_EQ(group.MinWidth(), 40 + 40 + 100);
}

// The minimums add up to 100 and the preferred widths to 300, so 200 lies halfway and each child
// gets 50 + 0.5 * 100 = 100. The flexible weight of the second child changes nothing while
// preferred sizes are not met.
TEST_F(LayoutTest, NarrowGroupMovesFromPreferredTowardsMinimum) {
  auto& group = MakeGroup<HorizontalLayoutGroup>();
  group.SetChildForceExpandWidth(false);
  group.GetRectTransform()->SetSizeDelta({200, 200});
  auto& a = Child(group.GameObject(), "A", 50, 150, 0);
  auto& b = Child(group.GameObject(), "B", 50, 150, 1);
  Frame();
  EXPECT_FLOAT_EQ(Local(a).width, 100);
  EXPECT_FLOAT_EQ(Local(b).width, 100);
}

TEST_F(LayoutTest, FixedChildrenAreAlignedWhenNothingFlexes) {
  auto& group = MakeGroup<HorizontalLayoutGroup>();
  group.SetChildForceExpandWidth(false);
  group.SetChildAlignment(TextAnchor::MiddleCenter);
  auto& a = Child(group.GameObject(), "A", 0, 100, 0);
  Frame();
  // The child keeps its 100, and centring it on the group's origin puts its left edge at -50.
  EXPECT_FLOAT_EQ(Local(a).x, -50);
}

// The last child must start right where the first one ends, although two siblings stand between
// them in the hierarchy.
TEST_F(LayoutTest, InactiveAndIgnoringChildrenTakeNoSpace) {
  auto& group = MakeGroup<HorizontalLayoutGroup>();
  group.SetChildForceExpandWidth(false);
  auto& a = Child(group.GameObject(), "A", 0, 100, 0);
  auto& hidden = Child(group.GameObject(), "Hidden", 0, 100, 0);
  auto& ignored = Child(group.GameObject(), "Ignored", 0, 100, 0);
  auto& b = Child(group.GameObject(), "B", 0, 100, 0);
  hidden.GameObject().SetActive(false);
  ignored.SetIgnoreLayout(true);
  Frame();
  EXPECT_FLOAT_EQ(Local(b).x, Local(a).x + 100);
}

TEST_F(LayoutTest, VerticalGroupWithTextAndContentSizeFitter) {
  auto& content = MakeBox(canvas_.GameObject(), "Content", {500, 1000}, {100, 0});
  // With the pivot at the top, the top edge stays put and the content grows downwards as the
  // fitter changes its height.
  content.SetPivot({0.5f, 1});
  auto& group = content.GameObject().AddComponent<VerticalLayoutGroup>();
  group.SetSpacing(10);
  group.SetChildForceExpandHeight(false);
  auto& fitter = content.GameObject().AddComponent<ContentSizeFitter>();
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  std::vector<Text*> texts;
  // Heights depend on widths here: the group must give each text its width of 100 before wrapping,
  // and so the line count, is known. "two words here" needs 140, so it breaks after "two words",
  // which takes 90.
  for (const char* words : {"one", "two words here", "three"}) {
    auto& rect = MakeBox(content.GameObject(), words, {0, 0}, {10, 10});
    auto& text = rect.GameObject().AddComponent<Text>();
    text.SetFontSize(20);  // 10 per character, lines 24 high
    text.SetText(words);
    texts.push_back(&text);
  }
  Frame();
  // At a width of 100 "two words here" wraps onto two lines.
  EXPECT_FLOAT_EQ(texts[1]->GetRectTransform()->GetRect().height, 48);
  EXPECT_FLOAT_EQ(content.GetRect().height, 24 + 10 + 48 + 10 + 24);
  EXPECT_FLOAT_EQ(texts[0]->GetRectTransform()->GetRect().width, 100);

  // Changing the text alone must trigger a new layout of the parents on the next frame. Three
  // lines of 24 make 72 for this element, and the fitter passes the growth on to the content.
  texts[2]->SetText("three\nlines\nnow");
  Frame();
  EXPECT_FLOAT_EQ(content.GetRect().height, 24 + 10 + 48 + 10 + 72);
}

TEST_F(LayoutTest, GridFixedColumnsFromTheUpperLeft) {
  auto& group = MakeGroup<GridLayoutGroup>();
  group.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  group.SetConstraintCount(3);
  group.SetCellSize({100, 50});
  group.SetSpacing({10, 5});
  group.SetPadding({20, 20, 10, 10});
  std::vector<LayoutElement*> cells;
  for (int i = 0; i < 5; ++i)
    cells.push_back(&Child(group.GameObject(), "Cell" + std::to_string(i), 0, 0, 0));
  Frame();
  // Five cells in three columns put index 4 in the second column of the second row, one step of
  // 100 + 10 across and 50 + 5 down.
  EXPECT_FLOAT_EQ(Local(*cells[4]).x, -500 + 20 + 110);
  EXPECT_FLOAT_EQ(Local(*cells[4]).YMax(), 100 - 10 - 55);
  EXPECT_FLOAT_EQ(Local(*cells[4]).width, 100);
  // Padding 10 + 10, two rows of 50 and the single gap between them make 125.
  EXPECT_FLOAT_EQ(group.PreferredHeight(), 20 + 50 * 2 + 5);
}

// The ratio is width over height. At ratio 1 in a 400 x 200 parent, fitting is limited by the
// height and enveloping by the width.
TEST_F(LayoutTest, AspectRatioFitterFitsAndEnvelopsTheParent) {
  auto& parent = MakeBox(canvas_.GameObject(), "Parent", {500, 500}, {400, 200});
  auto& child = MakeBox(parent.GameObject(), "Child", {0, 0}, {10, 10});
  auto& fitter = child.GameObject().AddComponent<AspectRatioFitter>();
  fitter.SetAspectRatio(1);
  fitter.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
  EXPECT_EQ(child.GetRect().Size(), (Vector2{200, 200}));
  fitter.SetAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
  EXPECT_EQ(child.GetRect().Size(), (Vector2{400, 400}));
  // This mode keeps the width left by the previous step, 400, so the order matters: ratio 2 then
  // gives a height of 200.
  fitter.SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
  fitter.SetAspectRatio(2);
  EXPECT_EQ(child.GetRect().Size(), (Vector2{400, 200}));
}

TEST_F(LayoutTest, LayoutRunsOnlyForWhatChanged) {
  auto& group = MakeGroup<HorizontalLayoutGroup>();
  Child(group.GameObject(), "A", 0, 100, 0);
  Frame();
  // The count after the first frame is the baseline; two idle frames must leave it as it is.
  const int passes = gui_.LayoutPassCount();
  Frame();
  Frame();
  EXPECT_EQ(gui_.LayoutPassCount(), passes);

  // A new child, or a reordering, is found by the next pass.
  auto& b = Child(group.GameObject(), "B", 0, 100, 0);
  Frame();
  EXPECT_GT(gui_.LayoutPassCount(), passes);
  b.GameObject().SetSiblingIndex(0);
  // Taken after the reordering but before the frame, so the increase checked below comes from the
  // pass inside Frame().
  const int afterAdd = gui_.LayoutPassCount();
  Frame();
  EXPECT_GT(gui_.LayoutPassCount(), afterAdd);
  // Placed first, the child starts at the group's left edge, -500. Behind its sibling of at least
  // 100 it could not start left of -400.
  EXPECT_LT(Local(b).x, -400);
}

TEST_F(LayoutTest, ForcedRebuildNeedsNoFrame) {
  auto& group = MakeGroup<HorizontalLayoutGroup>();
  group.SetChildForceExpandWidth(false);
  auto& a = Child(group.GameObject(), "A", 0, 300, 0);
  // Lays the group out inside the call, for code that needs sizes before the next frame.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*group.GetRectTransform());
  EXPECT_FLOAT_EQ(Local(a).width, 300);
}

TEST_F(LayoutTest, HighestPriorityElementWins) {
  auto& rect = MakeBox(canvas_.GameObject(), "A", {0, 0}, {10, 10});
  auto& text = rect.GameObject().AddComponent<Text>();
  text.SetFontSize(20);
  text.SetText("abcd");  // prefers 40 wide, priority 0
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 40);
  auto& element = rect.GameObject().AddComponent<LayoutElement>();
  element.SetPreferredWidth(25);
  // The element's 25 replaces the text's 40, which shows that priority decides and not the larger
  // value.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 25);
  element.SetMinWidth(30);  // the preferred size never drops below the minimum
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 30);
  // A disabled element drops out of the query, so the text's own width counts again.
  element.SetEnabled(false);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 40);
}

}  // namespace
}  // namespace Velmora::Platform::Gui
