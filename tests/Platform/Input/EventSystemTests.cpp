/*
 * Sends pointer input through the event system and compares the order of the callbacks with an
 * expected journal. Raycasters report which objects lie under the pointer, the event system picks
 * one by raycaster priority and then depth, and receivers on that object or an ancestor write
 * their name and event to the shared journal. Taking the journal empties it, so later checks in a
 * test see only newer events. Because the whole sequence is compared, an extra, missing or
 * reordered callback fails a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Input/EventSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

using namespace Velmora::Platform;

namespace {

using Journal = std::vector<std::string>;

// A raycaster over screen rectangles, each object at a depth; stands in for a UI or a scene_.
class RectRaycaster : public IRaycaster {
 public:
  // Holds a plain pointer, so the object must stay alive as long as its rectangle can be hit.
  struct Rect {
    SceneObject* object;
    glm::vec2 min, max;
    int depth;
  };
  explicit RectRaycaster(int priority = 0) : priority_(priority) {}
  void Add(SceneObject& object, glm::vec2 min, glm::vec2 max, int depth) {
    rects_.push_back({&object, min, max, depth});
  }
  // Appends each rectangle that holds the point, edges included, in the order they were added and
  // without sorting. Activity is not checked either; choosing among the hits is left to the event
  // system. The index counts hits, not rectangles.
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) override {
    int index = 0;
    for (const Rect& r : rects_)
      if (data.position.x >= r.min.x && data.position.x <= r.max.x && data.position.y >= r.min.y &&
          data.position.y <= r.max.y) {
        RaycastResult hit;
        hit.gameObject = r.object;
        hit.depth = r.depth;
        hit.index = index++;
        out.push_back(hit);
      }
  }
  int SortOrderPriority() const override { return priority_; }

 private:
  int priority_;
  std::vector<Rect> rects_;
};

// Handles each of these events and changes nothing, so the journal shows what was delivered and in
// which order. The journal is held by pointer and must outlive the component.
class Receiver : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IScrollHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  explicit Receiver(Journal& log) : journal_(&log) {}
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  // The count is part of the entry, so \"click1\" and \"click2\" tell a single click from a double
  // one.
  void OnPointerClick(PointerEventData& e) override { Log("click" + std::to_string(e.clickCount)); }
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  void OnDrag(PointerEventData&) override { Log("drag"); }
  void OnEndDrag(PointerEventData&) override { Log("end"); }
  void OnDrop(PointerEventData&) override { Log("drop"); }
  void OnScroll(PointerEventData&) override { Log("scroll"); }
  void OnPointerEnter(PointerEventData&) override { Log("enter"); }
  void OnPointerExit(PointerEventData&) override { Log("exit"); }

 private:
  void Log(const std::string& what) { journal_->push_back(GameObject().Name() + "." + what); }
  Journal* journal_;
};

// Has no down or enter handler, which allows a press to be tested on an object that can only be
// clicked.
class ClickOnly : public Component, public IPointerClickHandler {
 public:
  explicit ClickOnly(Journal& log) : journal_(&log) {}
  void OnPointerClick(PointerEventData&) override { journal_->push_back(GameObject().Name() + ".click"); }

 private:
  Journal* journal_;
};

class EventSystemTest : public ::testing::Test {
 protected:
  EventSystemTest() {
    events_.AddRaycaster(ui_);
    events_.AddRaycaster(world3d_);
    // "back" and "front" overlap on [0,100]; front_ is drawn over back_.
    back_ = scene_->CreateObject("back");
    front_ = scene_->CreateObject("front");
    back_->AddComponent<Receiver>(journal_);
    front_->AddComponent<Receiver>(journal_);
    ui_.Add(*back_, {0, 0}, {100, 100}, 1);
    ui_.Add(*front_, {50, 50}, {100, 100}, 2);
  }
  // Returns the entries so far and leaves an empty journal behind.
  Journal Take() { return std::exchange(journal_, {}); }

  // Members are destroyed in reverse order: the event system goes before the raycasters it was
  // given, and the journal goes last, after the world whose receivers point to it.
  Journal journal_;
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  RectRaycaster ui_{10};
  RectRaycaster world3d_{0};
  EventSystem events_;
  std::shared_ptr<SceneObject> back_, front_;
};

TEST_F(EventSystemTest, ATapGoesToTheFrontMostObjectOnly) {
  // The point lies in both rectangles, and depth 2 beats depth 1.
  events_.PointerDown(0, {60, 60});
  events_.PointerUp(0, {60, 60});
  // Pointer 0 leaves the object as soon as it is released, so a tap ends with an exit.
  EXPECT_EQ(Take(), (Journal{"front.enter", "front.down", "front.up", "front.click1", "front.exit"}));
  events_.PointerDown(0, {10, 10});
  events_.PointerUp(0, {10, 10});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.up", "back.click1", "back.exit"}));
}

TEST_F(EventSystemTest, InactiveAndDisabledObjectsLetThePointerThrough) {
  // The raycaster still reports the inactive object, so it is the event system that passes over it
  // and takes the one behind.
  front_->SetActive(false);
  events_.PointerDown(0, {60, 60});
  events_.PointerUp(0, {60, 60});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.up", "back.click1", "back.exit"}));
  front_->SetActive(true);
  front_->GetComponent<Receiver>()->SetEnabled(false);
  events_.PointerDown(0, {60, 60});
  events_.PointerUp(0, {60, 60});
  // The front_ object is still hit, so nothing behind it hears the tap: disabled receivers take nothing.
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, AHigherPriorityRaycasterWinsOverTheScene) {
  auto machine = scene_->CreateObject("machine");
  machine->AddComponent<Receiver>(journal_);
  // Its depth of 100 is far above the 1 and 2 of the UI objects, so the tap at (10, 10) shows that
  // raycaster priority is compared before depth.
  world3d_.Add(*machine, {0, 0}, {200, 200}, 100);
  events_.PointerDown(0, {150, 150});
  events_.PointerUp(0, {150, 150});
  EXPECT_EQ(Take(),
            (Journal{"machine.enter", "machine.down", "machine.up", "machine.click1", "machine.exit"}));
  events_.PointerDown(0, {10, 10});
  events_.PointerUp(0, {10, 10});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.up", "back.click1", "back.exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestReceiverAbove) {
  // The label has no receiver of its own. It is the frontmost hit at depth 3, and its events climb
  // to the parent.
  auto label = front_->CreateChild("label");
  auto button = scene_->CreateObject("button");
  button->AddComponent<ClickOnly>(journal_);
  auto icon = button->CreateChild("icon");
  ui_.Add(*label, {60, 60}, {70, 70}, 3);
  ui_.Add(*icon, {200, 200}, {210, 210}, 3);
  events_.PointerDown(0, {65, 65});
  events_.PointerUp(0, {65, 65});
  EXPECT_EQ(Take(), (Journal{"front.enter", "front.down", "front.up", "front.click1", "front.exit"}));
  // Without a down receiver the click receiver takes the press.
  events_.PointerDown(0, {205, 205});
  events_.PointerUp(0, {205, 205});
  // Down, up and enter find no handler on the icon or the button, so the click is the only entry.
  EXPECT_EQ(Take(), (Journal{"button.click"}));
}

TEST_F(EventSystemTest, ADragPastTheThresholdEndsInADropInsteadOfAClick) {
  events_.PointerDown(0, {10, 10});
  events_.PointerMove(0, {15, 10});  // below the threshold: no drag yet
  // The move first updates what is under the pointer, hence exit and enter before the drag begins.
  // The dragged object keeps receiving drag, up and end, while the drop goes to the object now
  // under the pointer, before the end.
  events_.PointerMove(0, {60, 60});
  events_.PointerUp(0, {60, 60});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.exit", "front.enter", "back.begin", "back.drag",
                             "back.up", "front.drop", "back.end", "front.exit"}));
}

TEST_F(EventSystemTest, ReleasingOverAnotherObjectIsNoClick) {
  // A threshold this high keeps the move from becoming a drag, so a missing click can only come
  // from the change of object.
  events_.SetDragThreshold(1000);
  events_.PointerDown(0, {10, 10});
  events_.PointerMove(0, {60, 60});
  events_.PointerUp(0, {60, 60});
  EXPECT_EQ(Take(),
            (Journal{"back.enter", "back.down", "back.exit", "front.enter", "back.up", "front.exit"}));
}

TEST_F(EventSystemTest, QuickSecondClicksCountUpAndScrollGoesUnderThePointer) {
  // The second press comes 0.1 after the first and raises the count to 2; the third comes 0.9
  // later and starts again at 1.
  events_.SetCurrentTime(1.0);
  events_.PointerDown(-1, {10, 10});
  events_.PointerUp(-1, {10, 10});
  events_.SetCurrentTime(1.1);
  events_.PointerDown(-1, {10, 10});
  events_.PointerUp(-1, {10, 10});
  events_.SetCurrentTime(2.0);
  events_.PointerDown(-1, {10, 10});
  events_.PointerUp(-1, {10, 10});
  // Pointer -1 stays over the object between clicks, so there is one enter for all three.
  // Scrolling elsewhere moves that hover first, which gives the exit and enter before the scroll.
  events_.Scroll({60, 60}, {0, 1});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.up", "back.click1", "back.down", "back.up",
                             "back.click2", "back.down", "back.up", "back.click1", "back.exit", "front.enter",
                             "front.scroll"}));
}

TEST_F(EventSystemTest, AnObjectDestroyedWhilePressedHearsNothingMore) {
  events_.PointerDown(0, {60, 60});
  // The fixture's shared pointer still holds the object, so the raycaster's plain pointer to it
  // remains valid during the release.
  world_.DestroyImmediate(*front_);
  events_.PointerUp(0, {60, 60});
  EXPECT_EQ(Take(), (Journal{"front.enter", "front.down"}));  // no up or click on a destroyed object
}

TEST_F(EventSystemTest, DisablingEndsPressedPointersAndIgnoresInput) {
  events_.PointerDown(0, {10, 10});
  // Disabling completes the press like a release on the spot, including its click and exit. The
  // second press then adds nothing.
  events_.SetEnabled(false);
  events_.PointerDown(0, {10, 10});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.up", "back.click1", "back.exit"}));
}

}  // namespace
