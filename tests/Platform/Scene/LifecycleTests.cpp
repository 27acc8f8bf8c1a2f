#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

using namespace Velmora::Platform;

namespace {

// Records every hook as "<object>.<hook>" in one shared journal.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& journal) : journal_(&journal) {}
  Recorder(const Recorder&) = default;
  std::function<void()> onStart;
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    Log("Start");
    if (onStart) onStart();
  }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Log("Quit"); }

 private:
  void Log(const char* hook) { journal_->push_back(GameObject().Name() + "." + hook); }
  std::vector<std::string>* journal_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  std::vector<std::string> journal;
  SceneWorld world;
  std::shared_ptr<Scene> scene = world.CreateScene("Main", "Scenes/Main");
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, AddingToAnActiveObjectWakesAtOnceAndStartsBeforeTheFirstUpdate) {
  auto a = scene->CreateObject("a");
  a->AddComponent<Recorder>(journal);
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
  world.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
  world.FixedStep();
  world.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivatedParentFirst) {
  auto parent = scene->CreateObject("p");
  parent->SetActive(false);
  auto child = parent->CreateChild("c");
  parent->AddComponent<Recorder>(journal);
  child->AddComponent<Recorder>(journal);
  world.Frame(0.016);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable"}));
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"p.OnEnable", "c.OnEnable"}));  // Awake runs once
  world.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentsGetNoUpdatesAndStartWaitsForTheirEnable) {
  auto a = scene->CreateObject("a");
  auto& r = a->AddComponent<Recorder>(journal);
  r.SetEnabled(false);
  world.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  EXPECT_FALSE(r.IsActiveAndEnabled());
  r.SetEnabled(true);
  world.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEndsChildrenToo) {
  auto parent = scene->CreateObject("p");
  auto child = parent->CreateChild("c");
  parent->AddComponent<Recorder>(journal);
  child->AddComponent<Recorder>(journal);
  auto& r = parent->GetComponent<Recorder>()->onUpdate;
  r = [&] { parent->Destroy(); };
  world.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start",
                             "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                             "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_TRUE(parent->IsDestroyed());
  EXPECT_EQ(scene->RootCount(), 0);
  EXPECT_EQ(parent->GetScene(), nullptr);
  world.Frame(0.016);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, NeverActiveObjectsAreDestroyedWithoutHooks) {
  auto a = scene->CreateObject("a");
  a->SetActive(false);
  a->AddComponent<Recorder>(journal);
  world.DestroyImmediate(*a);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ClosingASceneEndsItsObjectsAndLeavesOthers) {
  auto other = world.CreateScene("Other");
  auto a = scene->CreateObject("a");
  auto kept = scene->CreateObject("kept");
  auto b = other->CreateObject("b");
  a->AddComponent<Recorder>(journal);
  kept->AddComponent<Recorder>(journal);
  b->AddComponent<Recorder>(journal);
  world.DontDestroyOnLoad(*kept);
  Take();
  world.CloseScene(*scene);
  EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(scene->IsLoaded());
  EXPECT_EQ(world.ActiveScene(), other.get());
  EXPECT_EQ(kept->GetScene(), &world.PersistentScene());
  EXPECT_THROW(scene->CreateObject("late"), InvalidOperationException);
  world.Frame(0.016);
  EXPECT_EQ(Take(),
            (Journal{"kept.Start", "b.Start", "kept.Update", "b.Update", "kept.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, PauseAndQuitReachOnlyActiveEnabledComponents) {
  auto a = scene->CreateObject("a");
  auto off = scene->CreateObject("off");
  a->AddComponent<Recorder>(journal);
  off->AddComponent<Recorder>(journal);
  off->SetActive(false);
  Take();
  world.SetPaused(true);
  world.SetPaused(false);
  world.Quit();
  EXPECT_EQ(Take(), (Journal{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateFirstUpdateNextFrame) {
  auto a = scene->CreateObject("a");
  auto b = scene->CreateObject("b");
  auto& r = a->AddComponent<Recorder>(journal);
  r.onUpdate = [&] {
    if (b->GetComponent<Recorder>() == nullptr) b->AddComponent<Recorder>(journal);
  };
  world.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable",
                             "a.LateUpdate"}));
  world.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto a = scene->CreateObject("a");
  auto& r = a->AddComponent<Recorder>(journal);
  Take();
  world.Destroy(r);
  EXPECT_NE(a->GetComponent<Recorder>(), nullptr);  // until the end of the frame
  world.FlushDestroyed();
  EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(a->Components().size(), 1u);
  EXPECT_THROW(world.Destroy(a->GetTransform()), InvalidOperationException);
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
  LogCapture capture(true);
  auto a = scene->CreateObject("a");
  auto b = scene->CreateObject("b");
  a->AddComponent<Recorder>(journal).onStart = [] { throw InvalidOperationException("boom"); };
  b->AddComponent<Recorder>(journal);
  Take();
  world.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_NE(capture.Entries()[0].message.find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, AttachedToTheGameLoopTheWorldRunsWithItsPhases) {
  GameLoop loop(0.02);
  world.Attach(loop);
  auto a = scene->CreateObject("a");
  a->AddComponent<Recorder>(journal);
  Take();
  loop.Frame(0.02);
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  EXPECT_DOUBLE_EQ(world.Time().deltaTime, 0.02);
  loop.Pause(true);
  EXPECT_EQ(Take(), (Journal{"a.Pause"}));
  world.Detach();
  loop.Frame(0.02);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
