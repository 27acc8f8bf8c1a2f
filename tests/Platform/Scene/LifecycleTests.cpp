/*
 * Pins down when component hooks run and in what order, by recording them in a journal of strings
 * and comparing it with the expected sequence. A test adds recorders to objects, drives the world
 * by frames, fixed steps or a game loop, and takes the journal between steps. The cases cover
 * waking and starting, enabling and disabling, deferred and immediate destruction, closing a
 * scene, pause and quit, and hooks that change the tree or throw while a phase is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
  // Keeps a pointer to the caller's journal, so recorders share one list and their entries
  // interleave in call order. The journal has to outlive the recorder.
  explicit Recorder(std::vector<std::string>& log) : journal_(&log) {}
  Recorder(const Recorder&) = default;
  std::function<void()> onStart;
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  // The hook is journaled before the callback runs, so the entry is there even if the callback
  // throws or destroys objects. Update does the same.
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
  // Reads the owner's name at each call, so the owner must still be reachable in every hook,
  // OnDestroy included.
  void Log(const char* hook) { journal_->push_back(GameObject().Name() + "." + hook); }
  std::vector<std::string>* journal_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Empties the journal as it returns it, so each expectation covers only what happened since the
  // previous call. Some tests call it just to drop the entries made during setup.
  std::vector<std::string> Take() { return std::exchange(journal_, {}); }
  // Declared before world_, so it is destroyed after it, and recorders the world still holds never
  // point to a dead journal.
  std::vector<std::string> journal_;
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main", "Scenes/Main");
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, AddingToAnActiveObjectWakesAtOnceAndStartsBeforeTheFirstUpdate) {
  auto a = scene_->CreateObject("a");
  a->AddComponent<Recorder>(journal_);
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
  world_.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
  // Fixed steps are driven separately from frames here. Start ran in the first frame and does not
  // come again.
  world_.FixedStep();
  world_.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivatedParentFirst) {
  auto parent = scene_->CreateObject("p");
  parent->SetActive(false);
  auto child = parent->CreateChild("c");
  parent->AddComponent<Recorder>(journal_);
  child->AddComponent<Recorder>(journal_);
  world_.Frame(0.016);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());

  parent->SetActive(true);
  // Each object is woken and enabled before its child is reached, instead of all Awake calls
  // running first. The later phases do the opposite and finish one hook for all objects before the
  // next.
  EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable"}));
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"p.OnEnable", "c.OnEnable"}));  // Awake runs once
  // Start has waited through the switching on and off: it belongs to the first frame in which the
  // object is active, not to the activation.
  world_.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentsGetNoUpdatesAndStartWaitsForTheirEnable) {
  auto a = scene_->CreateObject("a");
  auto& r = a->AddComponent<Recorder>(journal_);
  r.SetEnabled(false);
  world_.Frame(0.016);
  // The recorder was enabled when added, so OnEnable had already run and disabling it is answered
  // by OnDisable. The frame itself adds nothing.
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  EXPECT_FALSE(r.IsActiveAndEnabled());
  r.SetEnabled(true);
  world_.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEndsChildrenToo) {
  auto parent = scene_->CreateObject("p");
  auto child = parent->CreateChild("c");
  parent->AddComponent<Recorder>(journal_);
  child->AddComponent<Recorder>(journal_);
  // A reference to the callback inside the component, not a copy, so the assignment below changes
  // what the parent's Update does.
  auto& r = parent->GetComponent<Recorder>()->onUpdate;
  r = [&] { parent->Destroy(); };
  world_.Frame(0.016);
  // Destroying during Update only marks the parent: both objects still finish Update and
  // LateUpdate. At the end of the frame, OnDisable runs for the whole subtree before the first
  // OnDestroy.
  EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start",
                             "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                             "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  // The test's own shared pointer keeps the object's memory alive, so it can still be asked about
  // its state after it has left the scene.
  EXPECT_TRUE(parent->IsDestroyed());
  EXPECT_EQ(scene_->RootCount(), 0);
  EXPECT_EQ(parent->GetScene(), nullptr);
  world_.Frame(0.016);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, NeverActiveObjectsAreDestroyedWithoutHooks) {
  auto a = scene_->CreateObject("a");
  a->SetActive(false);
  a->AddComponent<Recorder>(journal_);
  world_.DestroyImmediate(*a);
  // The recorder never woke, so there is no Awake for an OnDestroy to match.
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ComponentsDestroyedBeforeTheirFirstFrameAreLetGoAtOnce) {
  auto a = scene_->CreateObject("a");
  // Weak pointers show whether the components are really freed. Both still wait for Start, so a
  // waiting list that owned them would keep them alive.
  std::weak_ptr<Component> onObject = a->AddComponent<Recorder>(journal_).shared_from_this();
  auto b = scene_->CreateObject("b");
  Recorder& alone = b->AddComponent<Recorder>(journal_);
  std::weak_ptr<Component> destroyedAlone = alone.shared_from_this();
  world_.DestroyImmediate(*a);
  // The reference named alone dangles after this call; only the weak pointer may be used.
  world_.DestroyImmediate(alone);
  // Drops the test's hold on the object, which would otherwise keep its component alive. No such
  // step is needed for b, whose recorder was destroyed by itself.
  a.reset();
  EXPECT_TRUE(onObject.expired());
  EXPECT_TRUE(destroyedAlone.expired());
  Take();
  world_.Frame(0.016);  // the start pass skips the emptied places
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, AStartThatDestroysALaterComponentSkipsItsStart) {
  auto a = scene_->CreateObject("a");
  auto b = scene_->CreateObject("b");
  Recorder& first = a->AddComponent<Recorder>(journal_);
  b->AddComponent<Recorder>(journal_);
  // Both components are waiting for Start when the frame begins, so the start pass must cope with
  // an entry that dies while it is running.
  first.onStart = [&] { world_.DestroyImmediate(*b); };
  Take();
  world_.Frame(0.016);
  const Journal journal = Take();
  // Counts instead of comparing the whole journal, because b's destruction adds its own entries.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Start"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Start"), 1);
}

TEST_F(LifecycleTest, ClosingASceneEndsItsObjectsAndLeavesOthers) {
  auto other = world_.CreateScene("Other");
  auto a = scene_->CreateObject("a");
  auto kept = scene_->CreateObject("kept");
  auto b = other->CreateObject("b");
  a->AddComponent<Recorder>(journal_);
  kept->AddComponent<Recorder>(journal_);
  b->AddComponent<Recorder>(journal_);
  // Moves the object to the persistent scene, so closing its old scene does not reach it.
  world_.DontDestroyOnLoad(*kept);
  Take();
  world_.CloseScene(*scene_);
  EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(scene_->IsLoaded());
  // The closed scene had been the active one; the remaining loaded scene takes over.
  EXPECT_EQ(world_.ActiveScene(), other.get());
  EXPECT_EQ(kept->GetScene(), &world_.PersistentScene());
  EXPECT_THROW(scene_->CreateObject("late"), InvalidOperationException);
  world_.Frame(0.016);
  // Start was still pending for both survivors, and they run in the order their components were
  // added, across scenes.
  EXPECT_EQ(Take(),
            (Journal{"kept.Start", "b.Start", "kept.Update", "b.Update", "kept.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, PauseAndQuitReachOnlyActiveEnabledComponents) {
  auto a = scene_->CreateObject("a");
  auto off = scene_->CreateObject("off");
  a->AddComponent<Recorder>(journal_);
  off->AddComponent<Recorder>(journal_);
  off->SetActive(false);
  Take();
  world_.SetPaused(true);
  world_.SetPaused(false);
  world_.Quit();
  EXPECT_EQ(Take(), (Journal{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateFirstUpdateNextFrame) {
  auto a = scene_->CreateObject("a");
  auto b = scene_->CreateObject("b");
  auto& r = a->AddComponent<Recorder>(journal_);
  r.onUpdate = [&] {
    // The callback runs every frame, so the check keeps it from adding a second recorder in the
    // next one.
    if (b->GetComponent<Recorder>() == nullptr) b->AddComponent<Recorder>(journal_);
  };
  world_.Frame(0.016);
  // The new component wakes at once, in the middle of a's Update, but it gets neither Update nor
  // LateUpdate in this frame, although LateUpdate has yet to run.
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable",
                             "a.LateUpdate"}));
  world_.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  auto a = scene_->CreateObject("a");
  auto& r = a->AddComponent<Recorder>(journal_);
  Take();
  world_.Destroy(r);
  EXPECT_NE(a->GetComponent<Recorder>(), nullptr);  // until the end of the frame
  // Carries out the pending destruction without running a frame, so no Start or Update entries mix
  // into the journal.
  world_.FlushDestroyed();
  EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  // The transform is what remains. An object cannot be without one, so destroying it is refused.
  EXPECT_EQ(a->Components().size(), 1u);
  EXPECT_THROW(world_.Destroy(a->GetTransform()), InvalidOperationException);
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
  LogCapture capture(true);
  auto a = scene_->CreateObject("a");
  auto b = scene_->CreateObject("b");
  // The exception leaves Start after the hook was journaled. It stops neither b's Start nor a's
  // own later Update, and a single log entry carries its message.
  a->AddComponent<Recorder>(journal_).onStart = [] { throw InvalidOperationException("boom"); };
  b->AddComponent<Recorder>(journal_);
  Take();
  world_.Frame(0.016);
  EXPECT_EQ(Take(), (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_NE(capture.Entries()[0].message.find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, AttachedToTheGameLoopTheWorldRunsWithItsPhases) {
  GameLoop loop(0.02);
  world_.Attach(loop);
  auto a = scene_->CreateObject("a");
  a->AddComponent<Recorder>(journal_);
  Take();
  // The frame is as long as one fixed step, so exactly one FixedUpdate runs. Start comes ahead of
  // it, not just ahead of Update.
  loop.Frame(0.02);
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  EXPECT_DOUBLE_EQ(world_.Time().deltaTime, 0.02);
  // Pausing the loop reaches the components through the attached world; the test does not call the
  // world's SetPaused.
  loop.Pause(true);
  EXPECT_EQ(Take(), (Journal{"a.Pause"}));
  // After detaching, the loop's frames no longer drive this world.
  world_.Detach();
  loop.Frame(0.02);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
