/*
 * Checks which graphics a screen point hits, in what order, and how clicks follow from that. Tests
 * place images on one or more canvases, ask the GUI system for the graphics under a point, and
 * compare their names from front to back. Between queries they switch sorting, groups, masks or
 * activity, and most such changes must show in the next query without a frame. Some tests also
 * look at the draw items, since clips and holes have to match what input sees. The last test
 * builds its own world to check the lifetime of the GUI system.
 */
#include "GuiFixture.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/Unmask.h"

namespace Velmora::Platform::Gui {
namespace {

class RaycastTest : public GuiFixture {
 protected:
  Image& MakeImage(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    return MakeBox(parent, name, position, size).GameObject().AddComponent<Image>();
  }

  // Names of the graphics under the point, front-most first.
  std::vector<std::string> HitsAt(Vector2 point) {
    std::vector<Graphic*> hits;
    gui_.RaycastGraphics(point, hits);
    std::vector<std::string> names;
    for (Graphic* g : hits) names.push_back(g->GameObject().Name());
    return names;
  }

  using Names = std::vector<std::string>;
};

TEST_F(RaycastTest, HigherSortingOrderIsInFrontWhateverTheCreationOrder) {
  Canvas& top = MakeCanvas("Top", 10);
  Canvas& bottom = MakeCanvas("Bottom", 0);
  MakeImage(top.GameObject(), "TopImage", {500, 500}, {200, 200});
  MakeImage(bottom.GameObject(), "BottomImage", {500, 500}, {200, 200});
  MakeImage(bottom.GameObject(), "BottomLater", {550, 500}, {200, 200});
  // Within a canvas the later sibling is in front. The two lower images span 400 to 600 and 450 to
  // 650, so x = 640 lies in the later one alone.
  EXPECT_EQ(HitsAt({500, 500}), (Names{"TopImage", "BottomLater", "BottomImage"}));
  EXPECT_EQ(HitsAt({640, 500}), (Names{"BottomLater"}));
  EXPECT_EQ(HitsAt({100, 100}), Names{});

  // Order 20 now beats 10, and the query must notice it without a frame.
  bottom.SetSortingOrder(20);
  EXPECT_EQ(HitsAt({500, 500}).front(), "BottomLater");
}

// On a tie the canvas that came later is in front. MakeCanvas updates the GUI system after each
// canvas, which fixes that order, and the images are created the other way round to show that
// their age does not decide.
TEST_F(RaycastTest, EqualSortingOrdersKeepTheOrderTheCanvasesCameOn) {
  Canvas& first = MakeCanvas("First", 20004);
  Canvas& second = MakeCanvas("Second", 20004);
  MakeImage(second.GameObject(), "B", {500, 500}, {100, 100});
  MakeImage(first.GameObject(), "A", {500, 500}, {100, 100});
  EXPECT_EQ(HitsAt({500, 500}), (Names{"B", "A"}));
}

TEST_F(RaycastTest, GroupsTargetsCanvasesAndInactiveObjects) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& panel = MakeBox(canvas.GameObject(), "Panel", {500, 500}, {400, 400});
  auto& group = panel.GameObject().AddComponent<CanvasGroup>();
  // Positions count from the parent's lower-left corner. The panel starts at 300, so 200 inside it
  // is 500 on screen, the point tested throughout.
  MakeImage(panel.GameObject(), "Inner", {200, 200}, {100, 100});
  Image& back = MakeImage(canvas.GameObject(), "Back", {500, 500}, {50, 50});
  // Created after the panel, this image would be in front of it; index 0 moves it behind.
  back.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(HitsAt({500, 500}), (Names{"Inner", "Back"}));

  group.SetBlocksRaycasts(false);
  EXPECT_EQ(HitsAt({500, 500}), (Names{"Back"}));
  // Each switch is put back before the next one is tried, so that a missing hit has one cause.
  group.SetBlocksRaycasts(true);

  // A group below that ignores its parents takes input again.
  auto& inner = *panel.GameObject().Find("Inner");
  group.SetBlocksRaycasts(false);
  // This group stays on the object for the rest of the test, so the panel's blocking flag no
  // longer decides for it.
  inner.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
  EXPECT_EQ(HitsAt({500, 500}), (Names{"Inner", "Back"}));
  group.SetBlocksRaycasts(true);

  inner.GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(HitsAt({500, 500}), (Names{"Back"}));
  inner.GetComponent<Image>()->SetRaycastTarget(true);

  panel.GameObject().SetActive(false);
  EXPECT_EQ(HitsAt({500, 500}), (Names{"Back"}));
  panel.GameObject().SetActive(true);

  canvas.SetEnabled(false);
  EXPECT_EQ(HitsAt({500, 500}), Names{});
}

TEST_F(RaycastTest, NestedCanvasOffHidesItsTreeAndOverrideSortsApart) {
  Canvas& root = MakeCanvas("Root", 5);
  // Stretched over the whole root, so positions inside it equal positions on the root canvas.
  auto& nestedObject = MakeElement(root.GameObject(), "Nested", {0, 0}, {1, 1}).GameObject();
  auto& nested = nestedObject.AddComponent<Canvas>();
  MakeImage(nestedObject, "InNested", {500, 500}, {100, 100});
  MakeImage(root.GameObject(), "AfterNested", {500, 500}, {100, 100});
  // Without its own sorting the nested canvas takes its place among its siblings, and the image
  // after it is in front.
  EXPECT_EQ(HitsAt({500, 500}), (Names{"AfterNested", "InNested"}));

  // With the override its order of 6 is compared with the root's 5, so its tree moves in front of
  // later siblings.
  nested.SetOverrideSorting(true);
  nested.SetSortingOrder(6);
  EXPECT_EQ(HitsAt({500, 500}), (Names{"InNested", "AfterNested"}));

  nested.SetEnabled(false);
  EXPECT_EQ(HitsAt({500, 500}), (Names{"AfterNested"}));
}

TEST_F(RaycastTest, MasksClipHitsToTheirRectangle) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& viewport = MakeBox(canvas.GameObject(), "Viewport", {500, 500}, {200, 200});
  viewport.GameObject().AddComponent<RectMask>();
  // The item is centred at 500 on screen and 600 wide, from 200 to 800, while the mask lets
  // through only 400 to 600.
  MakeImage(viewport.GameObject(), "Item", {100, 100}, {600, 100});
  EXPECT_EQ(HitsAt({500, 500}), (Names{"Item"}));
  EXPECT_EQ(HitsAt({700, 500}), Names{});  // the item reaches there but the mask does not
  ASSERT_EQ(gui_.DrawItems().size(), 1u);
  EXPECT_TRUE(gui_.DrawItems()[0].clipped);
  // The clip is the viewport's screen rectangle as x, y, width and height, the same bounds that
  // limited the hits.
  EXPECT_EQ(gui_.DrawItems()[0].clip, (Rect{400, 400, 200, 200}));
}

TEST_F(RaycastTest, UnmaskCutsAHoleThatInputPassesThrough) {
  Canvas& screen = MakeCanvas("Screen", 0);
  Canvas& overlay = MakeCanvas("Overlay", 100);
  MakeImage(screen.GameObject(), "Target", {300, 300}, {100, 100});
  Image& dim = MakeImage(overlay.GameObject(), "Dim", {540, 960}, {1080, 1920});
  // Until it gets a target the hole is a small box at the lower-left corner of the dimming image,
  // so the point at 300 is still covered.
  auto& hole = MakeBox(dim.GameObject(), "Hole", {0, 0}, {10, 10});
  auto& unmask = hole.GameObject().AddComponent<Unmask>();
  EXPECT_EQ(HitsAt({300, 300}).front(), "Dim");

  unmask.SetFitTarget(screen.GameObject().Find("Target")->GetComponent<Image>()->GetRectTransform());
  // The hole takes over the target's rectangle, 250 to 350 both ways. Inside it the image above no
  // longer catches input; x = 360 is just outside.
  EXPECT_EQ(HitsAt({300, 300}), (Names{"Target"}));
  EXPECT_EQ(HitsAt({360, 300}), (Names{"Dim"}));
  gui_.CollectDrawLists();
  // The overlay has the higher sorting order, so its image is the last item drawn.
  const DrawItem& dimItem = gui_.DrawItems().back();
  ASSERT_EQ(dimItem.holeCount, 1u);
  // An item holds no rectangles itself but a start index and a count into the list that Holes()
  // returns.
  EXPECT_EQ(gui_.Holes()[dimItem.holeBegin], (Rect{250, 250, 100, 100}));

  // The hole follows its target each frame.
  screen.GameObject().Find("Target")->GetComponent<Image>()->GetRectTransform()->SetAnchoredPosition(
      {800, 800});
  // The refit happens during a frame, so without this call the hole would still be at the old
  // place.
  Frame();
  EXPECT_EQ(HitsAt({300, 300}), (Names{"Dim"}));
  EXPECT_EQ(HitsAt({800, 800}), (Names{"Target"}));
}

TEST_F(RaycastTest, EventSystemClicksTheFrontMostButtonOnly) {
  Canvas& back = MakeCanvas("Back", 0);
  Canvas& front = MakeCanvas("Front", 1);
  auto& backButton = MakeBox(back.GameObject(), "BackButton", {500, 500}, {200, 200}).GameObject();
  backButton.AddComponent<Image>();
  // The click handlers capture these counters by reference, so the counters must outlive the last
  // tap.
  int backClicks = 0, frontClicks = 0;
  auto b = backButton.AddComponent<Button>().OnClick.Subscribe([&] { ++backClicks; });
  auto& frontButton = MakeBox(front.GameObject(), "FrontButton", {550, 500}, {100, 100}).GameObject();
  frontButton.AddComponent<Image>();
  auto f = frontButton.AddComponent<Button>().OnClick.Subscribe([&] { ++frontClicks; });
  // Both buttons lie under x = 550, but the back one must not receive this click. At x = 420 only
  // the back button, from 400 to 600, is hit.
  Tap({550, 500});
  Tap({420, 500});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);
  // A click needs the release over what was pressed.
  events_.PointerDown(0, {550, 500});
  // Released far from both buttons, so the press is dropped and the count stays at 1.
  events_.PointerUp(0, {10, 10});
  EXPECT_EQ(frontClicks, 1);
}

}  // namespace
}  // namespace Velmora::Platform::Gui

namespace Velmora::Platform::Gui {
namespace {

// Uses a world of its own, because the fixture's world already has a GUI system and a second one
// is refused.
TEST(GuiSystemWorld, OneSystemPerWorldThatFindsCanvasesMadeBeforeIt) {
  SceneWorld world;
  auto scene = world.CreateScene("UI");
  auto object = scene->CreateObject("Canvas");
  object->AddComponent<RectTransform>();
  object->AddComponent<Canvas>();
  auto image = object->CreateChild("Image");
  image->AddComponent<RectTransform>();
  image->AddComponent<Image>();
  {
    // The inner block ends this system's life before the world's, and lets the test check
    // afterwards that the world no longer has one registered.
    GuiSystem gui(world);
    EXPECT_EQ(GuiSystem::For(world), &gui);
    EXPECT_THROW(GuiSystem second(world), InvalidOperationException);
    // The canvas was made before the system existed, so it has to be found by looking through the
    // world and not through a notice of its creation.
    gui.Update();
    std::vector<Graphic*> hits;
    gui.RaycastGraphics({540, 960}, hits);
    EXPECT_EQ(hits.size(), 1u);
  }
  EXPECT_EQ(GuiSystem::For(world), nullptr);
}

}  // namespace
}  // namespace Velmora::Platform::Gui
