/*
 * Runs a SceneLoader against a real SceneWorld and DiContainer to pin down load and unload order,
 * scene lookup, failing builders and asynchronous loads. The fixture registers small scenes whose
 * installer and builder both write to one shared journal, so events from the container side and
 * the object side land in a single list and their relative order can be compared. Loads accept a
 * short name or a full path, and the default mode replaces what is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

using namespace Velmora::Platform;

namespace {

// Held through shared_ptr by the fixture, installers, services and components, because teardown
// code still writes to it and no single holder can be relied on to outlive the rest.
struct LoadJournal {
  std::vector<std::string> lines;
};

// A scene service that notes when its container starts and ends it.
struct SceneService : IInitializable, IDisposable {
  explicit SceneService(std::shared_ptr<LoadJournal> j, std::string n)
      : journal(std::move(j)), name(std::move(n)) {}
  void Initialize() override { journal->lines.push_back(name + " service up"); }
  void Dispose() override { journal->lines.push_back(name + " service down"); }
  std::shared_ptr<LoadJournal> journal;
  std::string name;
};

// Reads its object's name inside OnDestroy, so the journal line also depends on the owner still
// being reachable at that moment.
struct Noting : Component {
  explicit Noting(std::shared_ptr<LoadJournal> j) : journal(std::move(j)) {}
  std::shared_ptr<LoadJournal> journal;
  void OnDestroy() override { journal->lines.push_back(GameObject().Name() + " destroyed"); }
};

class SceneInstaller : public Installer {
 public:
  SceneInstaller(std::shared_ptr<LoadJournal> journal, std::string name)
      : journal_(std::move(journal)), name_(std::move(name)) {}
  // Nothing in these tests resolves SceneService, so the "service up" line depends on NonLazy
  // creating it with the container, and both lines depend on WithLifecycle hooking up Initialize
  // and Dispose.
  void InstallBindings(DiContainer& c) override {
    // Local copies let the factory capture values instead of this, so it stays usable even if the
    // installer is gone when the container runs it.
    auto journal = journal_;
    auto name = name_;
    c.Bind<SceneService>()
        .To([journal, name](DiContainer&) { return std::make_shared<SceneService>(journal, name); })
        .AsSingle()
        .NonLazy()
        .WithLifecycle();
  }

 private:
  std::shared_ptr<LoadJournal> journal_;
  std::string name_;
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() {
    for (const char* path : {"Init", "Scenes/Empty", "Scenes/Main"}) {
      // Keeps what follows the last slash: "Scenes/Main" finds 6 and cuts from 7, giving "Main".
      // "Init" has no slash, so find_last_of returns npos, and npos + 1 wraps to 0, which keeps
      // the whole string.
      std::string name = std::string(path).substr(std::string(path).find_last_of('/') + 1);
      // The builder captures this and runs at load time, not here, so the fixture must outlive
      // every load. The name is copied because it is local to the loop.
      loader_.Register(path,
                       [this, name](Scene& scene, DiContainer& container) {
                         auto root = scene.CreateObject(name + "Root");
                         root->AddComponent<Noting>(journal_);
                         // The builder sees the scene's own bindings.
                         EXPECT_TRUE(container.HasBinding<SceneService>());
                       },
                       {std::make_shared<SceneInstaller>(journal_, name)});
    }
    // A scene may have no builder and no installers. The final false keeps it out of the build
    // list while it can still be loaded by name.
    loader_.Register("Debug", nullptr, {}, false);
  }

  // Declaration order matters: the journal must exist before the constructor body hands it out,
  // and loader_ is built from world_ and project_, so it comes last and is destroyed first.
  std::shared_ptr<LoadJournal> journal_ = std::make_shared<LoadJournal>();
  DiContainer project_;
  SceneWorld world_;
  SceneLoader loader_{world_, project_};
};

// Objects go before their container, so a component can still use scene services in OnDestroy, and
// the old scene is completely gone before the new container starts. Main is still loaded when the
// journal is compared, hence no "Main service down" line.
TEST_F(SceneLoaderTest, SingleModeUnloadsObjectsThenTheContainerBeforeLoading) {
  loader_.LoadScene("Init");
  auto main = loader_.LoadScene("Scenes/Main");
  EXPECT_EQ(journal_->lines, (std::vector<std::string>{"Init service up", "InitRoot destroyed",
                                                       "Init service down", "Main service up"}));
  EXPECT_EQ(loader_.SceneCount(), 1);
  EXPECT_EQ(world_.ActiveScene(), main.get());
  EXPECT_EQ(main->Name(), "Main");
  EXPECT_EQ(main->Path(), "Scenes/Main");
  EXPECT_EQ(loader_.GetSceneByName("Init"), nullptr);
}

// The shared pointers held here keep the Scene and object instances readable after unloading,
// which is what lets IsLoaded and IsDestroyed be asked at the end.
TEST_F(SceneLoaderTest, AdditiveScenesStayUntilUnloadedAndPersistentObjectsOutliveAll) {
  auto main = loader_.LoadScene("Main");
  auto kept = main->CreateObject("Services");
  // Detaches the object from the fate of its scene: the later single load of Init unloads Main,
  // yet the object survives and the world still finds it.
  world_.DontDestroyOnLoad(*kept);
  auto extra = loader_.LoadScene("Empty", LoadSceneMode::Additive);
  EXPECT_EQ(loader_.SceneCount(), 2);
  EXPECT_EQ(world_.ActiveScene(), main.get());  // additive loads leave the active scene
  EXPECT_TRUE(loader_.UnloadScene("Empty"));
  EXPECT_FALSE(extra->IsLoaded());
  // Unloading a scene that is no longer loaded reports false instead of throwing.
  EXPECT_FALSE(loader_.UnloadScene("Empty"));
  loader_.LoadScene("Init");
  EXPECT_FALSE(main->IsLoaded());
  EXPECT_FALSE(kept->IsDestroyed());
  EXPECT_EQ(world_.Find("Services"), kept.get());
}

// Build indices follow registration order: Init is 0, Scenes/Empty 1 and Scenes/Main 2.
TEST_F(SceneLoaderTest, TheBuildListCountsRegisteredScenesInOrder) {
  EXPECT_EQ(loader_.SceneCountInBuildSettings(), 3);
  EXPECT_EQ(loader_.GetBuildIndexByScenePath("Scenes/Main"), 2);
  // The result -1 has two causes: Debug is registered but outside the list, while Scenes/Intro is
  // unknown. Only loading tells them apart, since the unknown one throws.
  EXPECT_EQ(loader_.GetBuildIndexByScenePath("Debug"), -1);
  EXPECT_EQ(loader_.GetBuildIndexByScenePath("Scenes/Intro"), -1);
  EXPECT_THROW(loader_.LoadScene("Scenes/Intro"), ArgumentException);
  // A path can be registered only once; the second attempt throws rather than replacing the first.
  EXPECT_THROW(loader_.Register("Init", nullptr), ArgumentException);
  EXPECT_EQ(loader_.LoadScene("Debug")->BuildIndex(), -1);
}

// The builder creates an object before it throws, so there is something to roll back. Loading
// additively shows that the failure removes just the new scene and leaves Main loaded, and that
// the builder's own exception type reaches the caller.
TEST_F(SceneLoaderTest, ABuilderThatThrowsLeavesNoHalfLoadedScene) {
  loader_.Register("Broken", [](Scene& scene, DiContainer&) {
    scene.CreateObject("half");
    throw InvalidOperationException("bad content");
  });
  loader_.LoadScene("Main");
  EXPECT_THROW(loader_.LoadScene("Broken", LoadSceneMode::Additive), InvalidOperationException);
  EXPECT_EQ(loader_.SceneCount(), 1);
  EXPECT_EQ(world_.Find("half"), nullptr);
}

// The call itself loads nothing: the scene count is still 0 and the work is finished by frames of
// the loop.
TEST_F(SceneLoaderTest, AnAsyncLoadEndsInALaterFrameWithTheScene) {
  GameLoop loop;
  int loadedEvents = 0;
  auto sub = loader_.SceneLoaded.Subscribe([&](Scene&, LoadSceneMode) { ++loadedEvents; });
  Task<std::shared_ptr<Scene>> task = loader_.LoadSceneAsync("Scenes/Main");
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(loader_.SceneCount(), 0);
  // Bounded to three frames so that a load that never ends fails the assertion below instead of
  // hanging the test run.
  for (int frame = 0; frame < 3 && !task.IsCompleted(); ++frame) loop.Frame(0.016);
  // ASSERT rather than EXPECT, so Result is not read from an unfinished task.
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result()->Name(), "Main");
  EXPECT_EQ(loadedEvents, 1);
}

}  // namespace
