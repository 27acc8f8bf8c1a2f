/*
 * Checks the scene root that owns the current controller and reacts to the back key. Controllers
 * write their life-cycle calls to one shared journal, so the tests can compare exact order across
 * several controllers. The first world frame starts the root, which makes its first controller;
 * ChangeView then replaces it. World, input and loop are driven by hand, one frame at a time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/DI/DiContainer.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "UI/Controllers/Scene.h"

using namespace Velmora;
using namespace Velmora::UI;

namespace {

// Shared by all logged controllers and outliving each test, so the fixture clears it before use.
std::vector<std::string> journal;

// The number makes each instantiation a type of its own, which the container can bind separately,
// and it prefixes the journal entries. Each note is written before the base call, so the journal
// shows the order in which calls were entered.
template <int N>
class Logged : public Controller {
 public:
  explicit Logged(Platform::Observable<Platform::Unit> frames) : Controller(nullptr, std::move(frames)) {}
  void Initialize() override { Note("init"), Controller::Initialize(); }
  void Start() override { Note("start"), Controller::Start(); }
  void Dispose() override { Note("dispose"), Controller::Dispose(); }

 private:
  void Note(const char* what) { journal.push_back(std::to_string(N) + ":" + what); }
};
using First = Logged<1>;
using Second = Logged<2>;

class FirstScene : public UI::Scene<First> {};

class SceneRootTest : public ::testing::Test {
 protected:
  SceneRootTest() {
    journal.clear();
    BindTransient<First>();
    BindTransient<Second>();
    root_ = &scene_->CreateObject("SceneRoot")->AddComponent<FirstScene>();
    root_->Inject(factory_, &input_, &loop_);
  }
  // Transient binding gives a new controller on each request, so asking for Second twice really
  // replaces one instance with another.
  template <class T>
  void BindTransient() {
    container_.Bind<T>()
        .template To<T>(
            [this](Platform::DiContainer&) { return std::make_shared<T>(frames_.AsObservable()); })
        .AsTransient();
  }

  // Declaration order matters here: the factory takes the container, and the scene and the input
  // system take the world, so each must come after what it uses.
  Platform::Subject<Platform::Unit> frames_;
  Platform::DiContainer container_;
  Controller::Factory factory_{container_};
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Test");
  Platform::InputSystem input_{world_};
  Platform::GameLoop loop_;
  FirstScene* root_ = nullptr;
};

TEST_F(SceneRootTest, StartsItsFirstControllerAndChangeViewDisposesTheOldOneBeforeMakingTheNext) {
  world_.Frame(0.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"1:init", "1:start"}));
  journal.clear();
  // The same type is requested twice to show that a change to the current type still disposes the
  // old controller and makes a new one.
  root_->ChangeView<Second>();
  auto second = root_->ChangeView<Second>();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"1:dispose", "2:init", "2:start", "2:dispose", "2:init", "2:start"}));
  EXPECT_EQ(root_->CurrentViewController(), second);
  EXPECT_TRUE(second->Active());
  journal.clear();
  container_.Dispose();  // every made controller was registered; a second dispose is harmless
  // Disposal runs from the newest controller to the oldest: the current Second, the replaced
  // Second, then First.
  EXPECT_EQ(journal, (std::vector<std::string>{"2:dispose", "2:dispose", "1:dispose"}));
}

TEST_F(SceneRootTest, ReleasingTheBackKeyMovesTheAppToTheBackgroundWithoutQuitting) {
  int backgrounded = 0;
  auto subscription = loop_.SubscribeMoveToBackground([&] { ++backgrounded; });
  world_.Frame(0.0);
  // A new input frame is begun before each key event, so press and release are seen in separate
  // frames. The press alone must not trigger anything.
  input_.BeginFrame();
  input_.KeyDown(Platform::KeyCode::Escape);
  world_.Frame(0.0);
  EXPECT_EQ(backgrounded, 0);
  input_.BeginFrame();
  input_.KeyUp(Platform::KeyCode::Escape);
  world_.Frame(0.0);
  EXPECT_EQ(backgrounded, 1);
  EXPECT_FALSE(loop_.IsQuitting());
  EXPECT_FALSE(loop_.IsPaused());
}

TEST_F(SceneRootTest, AnUnboundControllerFailsAndKeepsNothing) {
  world_.Frame(0.0);
  // Nothing is bound for number 3, so making it throws. The old controller must not remain as
  // current after the failed change.
  EXPECT_ANY_THROW(root_->ChangeView<Logged<3>>());
  EXPECT_EQ(root_->CurrentViewController(), nullptr);
}

}  // namespace
