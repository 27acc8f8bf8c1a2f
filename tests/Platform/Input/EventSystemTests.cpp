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

// A raycaster over screen rectangles, each object at a depth; stands in for a UI or a scene.
class RectRaycaster : public IRaycaster {
 public:
  struct Rect {
    SceneObject* object;
    glm::vec2 min, max;
    int depth;
  };
  explicit RectRaycaster(int priority = 0) : priority_(priority) {}
  void Add(SceneObject& object, glm::vec2 min, glm::vec2 max, int depth) {
    rects_.push_back({&object, min, max, depth});
  }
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
  explicit Receiver(Journal& journal) : journal_(&journal) {}
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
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

class ClickOnly : public Component, public IPointerClickHandler {
 public:
  explicit ClickOnly(Journal& journal) : journal_(&journal) {}
  void OnPointerClick(PointerEventData&) override { journal_->push_back(GameObject().Name() + ".click"); }

 private:
  Journal* journal_;
};

class EventSystemTest : public ::testing::Test {
 protected:
  EventSystemTest() {
    events.AddRaycaster(ui);
    events.AddRaycaster(world3d);
    // "back" and "front" overlap on [0,100]; front is drawn over back.
    back = scene->CreateObject("back");
    front = scene->CreateObject("front");
    back->AddComponent<Receiver>(journal);
    front->AddComponent<Receiver>(journal);
    ui.Add(*back, {0, 0}, {100, 100}, 1);
    ui.Add(*front, {50, 50}, {100, 100}, 2);
  }
  Journal Take() { return std::exchange(journal, {}); }

  Journal journal;
  SceneWorld world;
  std::shared_ptr<Scene> scene = world.CreateScene("Main");
  RectRaycaster ui{10};
  RectRaycaster world3d{0};
  EventSystem events;
  std::shared_ptr<SceneObject> back, front;
};

TEST_F(EventSystemTest, ATapGoesToTheFrontMostObjectOnly) {
  events.PointerDown(0, {60, 60});
  events.PointerUp(0, {60, 60});
  EXPECT_EQ(Take(), (Journal{"front.enter", "front.down", "front.up", "front.click1", "front.exit"}));
  events.PointerDown(0, {10, 10});
  events.PointerUp(0, {10, 10});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.up", "back.click1", "back.exit"}));
}

TEST_F(EventSystemTest, InactiveAndDisabledObjectsLetThePointerThrough) {
  front->SetActive(false);
  events.PointerDown(0, {60, 60});
  events.PointerUp(0, {60, 60});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.up", "back.click1", "back.exit"}));
  front->SetActive(true);
  front->GetComponent<Receiver>()->SetEnabled(false);
  events.PointerDown(0, {60, 60});
  events.PointerUp(0, {60, 60});
  // The front object is still hit, so nothing behind it hears the tap: disabled receivers take nothing.
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, AHigherPriorityRaycasterWinsOverTheScene) {
  auto machine = scene->CreateObject("machine");
  machine->AddComponent<Receiver>(journal);
  world3d.Add(*machine, {0, 0}, {200, 200}, 100);
  events.PointerDown(0, {150, 150});
  events.PointerUp(0, {150, 150});
  EXPECT_EQ(Take(),
            (Journal{"machine.enter", "machine.down", "machine.up", "machine.click1", "machine.exit"}));
  events.PointerDown(0, {10, 10});
  events.PointerUp(0, {10, 10});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.up", "back.click1", "back.exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestReceiverAbove) {
  auto label = front->CreateChild("label");
  auto button = scene->CreateObject("button");
  button->AddComponent<ClickOnly>(journal);
  auto icon = button->CreateChild("icon");
  ui.Add(*label, {60, 60}, {70, 70}, 3);
  ui.Add(*icon, {200, 200}, {210, 210}, 3);
  events.PointerDown(0, {65, 65});
  events.PointerUp(0, {65, 65});
  EXPECT_EQ(Take(), (Journal{"front.enter", "front.down", "front.up", "front.click1", "front.exit"}));
  // Without a down receiver the click receiver takes the press.
  events.PointerDown(0, {205, 205});
  events.PointerUp(0, {205, 205});
  EXPECT_EQ(Take(), (Journal{"button.click"}));
}

TEST_F(EventSystemTest, ADragPastTheThresholdEndsInADropInsteadOfAClick) {
  events.PointerDown(0, {10, 10});
  events.PointerMove(0, {15, 10});  // below the threshold: no drag yet
  events.PointerMove(0, {60, 60});
  events.PointerUp(0, {60, 60});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.exit", "front.enter", "back.begin", "back.drag",
                             "back.up", "front.drop", "back.end", "front.exit"}));
}

TEST_F(EventSystemTest, ReleasingOverAnotherObjectIsNoClick) {
  events.SetDragThreshold(1000);
  events.PointerDown(0, {10, 10});
  events.PointerMove(0, {60, 60});
  events.PointerUp(0, {60, 60});
  EXPECT_EQ(Take(),
            (Journal{"back.enter", "back.down", "back.exit", "front.enter", "back.up", "front.exit"}));
}

TEST_F(EventSystemTest, QuickSecondClicksCountUpAndScrollGoesUnderThePointer) {
  events.SetCurrentTime(1.0);
  events.PointerDown(-1, {10, 10});
  events.PointerUp(-1, {10, 10});
  events.SetCurrentTime(1.1);
  events.PointerDown(-1, {10, 10});
  events.PointerUp(-1, {10, 10});
  events.SetCurrentTime(2.0);
  events.PointerDown(-1, {10, 10});
  events.PointerUp(-1, {10, 10});
  events.Scroll({60, 60}, {0, 1});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.up", "back.click1", "back.down", "back.up",
                             "back.click2", "back.down", "back.up", "back.click1", "back.exit", "front.enter",
                             "front.scroll"}));
}

TEST_F(EventSystemTest, AnObjectDestroyedWhilePressedHearsNothingMore) {
  events.PointerDown(0, {60, 60});
  world.DestroyImmediate(*front);
  events.PointerUp(0, {60, 60});
  EXPECT_EQ(Take(), (Journal{"front.enter", "front.down"}));  // no up or click on a destroyed object
}

TEST_F(EventSystemTest, DisablingEndsPressedPointersAndIgnoresInput) {
  events.PointerDown(0, {10, 10});
  events.SetEnabled(false);
  events.PointerDown(0, {10, 10});
  EXPECT_EQ(Take(), (Journal{"back.enter", "back.down", "back.up", "back.click1", "back.exit"}));
}

}  // namespace
