/*
 * Runs VisualEffectManager on small effect bundles that the fixture writes to a temporary folder.
 * The tests follow an effect from loading, which counts references per name, through playing and
 * following a target, to its return to the pool. Playing needs frames: Frame first advances the
 * world and then signals the manager. Two further tests look at placing an effect on a rectangle
 * and at the messages for bad templates.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../../Support/TaskPump.h"
#include "App/Bundles/AssetBundleManager.h"
#include "App/Effects/VisualEffect.h"
#include "App/Effects/VisualEffectManager.h"
#include "App/Effects/VisualEffectTemplate.h"
#include "Platform/Core/Log.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Web/LocalWebServer.h"

using namespace Velmora::Platform;
using namespace Velmora::Grillhaus;
namespace fs = std::filesystem;

namespace {

// A short effect that ends by itself: five particles at time 0 that live 0.3 s, with no loop and
// no further emission.
const char* kBurst =
    R"({"kind": "particle", "particle": {"duration": 0.2, "loop": false, "startLifetime": 0.3,
  "rateOverTime": 0, "bursts": [{"time": 0, "count": 5}]}})";
// Loops without end, so it can leave the playing list only after being stopped. The locked
// rotation is what the follow test checks.
const char* kLocked = R"({"kind": "group", "lockRotation": true, "children": [
  {"kind": "particle", "particle": {"duration": 1, "loop": true, "rateOverTime": 10}}]})";
// Has no particles at all, so it counts as inactive from the start.
const char* kEmpty = R"({"kind": "group"})";

// The members are built in the order they are declared and lean on each other: the scene needs the
// world, the parent needs the scene, and the bundle manager needs root_. effects_ comes last, so
// it is destroyed before everything it uses.
class VisualEffectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, json] : std::vector<std::pair<std::string, std::string>>{
             {"effects/burst", kBurst}, {"effects/locked", kLocked}, {"effects/empty", kEmpty}}) {
      // The entry is named after the last part of the bundle name: "effects/burst" holds
      // "burst.prefab".
      const std::string asset = fs::path(name).filename().string() + ".prefab";
      const auto bytes = BundleFile::Write(
          BundleContents{name, {BundleEntry{asset, "VisualEffectTemplate", {json.begin(), json.end()}}}});
      const fs::path file = root_ / "AssetBundles" / name;
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    effects_ = std::make_shared<VisualEffectManager>(bundles_, VisualEffectPoolSettings{}, parent_,
                                                     frames_.AsObservable());
  }
  void TearDown() override { fs::remove_all(root_); }

  void Frame(float seconds) {
    world_.Frame(seconds);
    frames_.OnNext(Unit{});
  }
  // Pumps the loop until the task has settled and then asks for its result. The ASSERT leaves just
  // this helper, so the calling test goes on after a failure here.
  void Run(Task<void> task) {
    ASSERT_TRUE(Velmora::Testing::Settle(loop_, task));
    task.Result();
  }

  GameLoop loop_;
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  std::shared_ptr<SceneObject> parent_ = scene_->CreateObject("VisualEffectParent");
  fs::path root_ = fs::temp_directory_path() / ("effects-" + std::to_string(getpid()));
  std::shared_ptr<AssetBundleManager> bundles_ = std::make_shared<AssetBundleManager>(
      std::make_shared<LocalWebServer>(), std::make_shared<StoredSettings>(),
      AssetBundleManager::Settings{root_, "b"});
  Subject<Unit> frames_;
  std::shared_ptr<VisualEffectManager> effects_;
};

TEST_F(VisualEffectManagerTest, OnePoolPerNameWhateverTheCaseAndItsBundleStaysAsLong) {
  // Case is ignored, so the two spellings share one pool with a count of 2, while the pool itself
  // holds a single reference to the bundle. The missing name does not stop the others from
  // loading.
  effects_->Load({"effects/Burst", "EFFECTS/BURST", "effects/missing"});
  EXPECT_EQ(effects_->ReferenceCount("effects/burst"), 2);
  EXPECT_EQ(bundles_->ReferenceCount("effects/burst"), 1);
  // One of two loads is given back, so the pool and its bundle stay. The bundle is released below,
  // when the count reaches 0.
  effects_->Unload({"effects/burst"});
  EXPECT_EQ(effects_->ReferenceCount("effects/burst"), 1);
  EXPECT_EQ(bundles_->ReferenceCount("effects/burst"), 1);
  effects_->Unload({"effects/burst", "effects/missing"});
  EXPECT_EQ(effects_->ReferenceCount("effects/burst"), 0);
  EXPECT_EQ(bundles_->ReferenceCount("effects/burst"), 0);
}

TEST_F(VisualEffectManagerTest, AnEffectNotLoadedIsReportedAndDoesNotPlay) {
  LogCapture log;
  EXPECT_EQ(effects_->Play("effects/missing", glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(log.Contains("Visual effect 'effects/missing' is not loaded"));
}

TEST_F(VisualEffectManagerTest, AnEffectGoesBackToItsPoolOnceItIsNoLongerActive) {
  effects_->Load({"effects/burst", "effects/empty"});
  // Play still returns the effect, although it is already back in its pool and switched off.
  VisualEffect* empty = effects_->Play("effects/empty", glm::vec3(0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->GameObject().ActiveSelf()) << "inactive at once, so back at once";
  EXPECT_EQ(effects_->PlayingCount(), 0);

  VisualEffect* burst = effects_->Play("effects/burst", glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(burst->Active());
  // At most 40 frames of 0.05 s, which is 2 seconds and well beyond the burst's own life.
  for (int i = 0; i < 40 && effects_->PlayingCount() > 0; ++i) Frame(0.05f);
  EXPECT_EQ(effects_->PlayingCount(), 0);
  EXPECT_FALSE(burst->GameObject().ActiveSelf());
  // Getting the same pointer proves that the finished copy was taken from the pool and no second
  // one was made.
  EXPECT_EQ(effects_->Play("effects/burst", glm::vec3(0), glm::quat(1, 0, 0, 0)), burst)
      << "the copy is reused";
}

TEST_F(VisualEffectManagerTest, AFollowedTargetIsTrackedAndItsLossStopsTheEffect) {
  Run(effects_->LoadAsync({"effects/locked", "effects/LOCKED"}));
  EXPECT_EQ(effects_->ReferenceCount("effects/locked"), 2);
  EXPECT_EQ(bundles_->ReferenceCount("effects/locked"), 1) << "overlapping loads keep one bundle reference";

  auto target = scene_->CreateObject("target");
  // Given a transform in place of a position, the manager keeps the effect at the target; the new
  // position arrives with the next Frame.
  VisualEffect* effect = effects_->Play("effects/locked", target->GetTransform());
  ASSERT_NE(effect, nullptr);
  const glm::quat before = effect->GetTransform().Rotation();
  target->GetTransform().SetPosition({5, 0, 0});
  target->GetTransform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
  Frame(0.05f);
  EXPECT_EQ(effect->GetTransform().Position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(effect->GetTransform().Rotation(), before) << "a locked rotation stays";

  // The test's own pointer has to go as well, or it would keep the destroyed object alive. The
  // manager learns of the loss in the next Frame and stops the emission.
  world_.Destroy(*target);
  target.reset();
  Frame(0.05f);
  EXPECT_TRUE(effect->Active()) << "stopped, its particles still run out";
  // The template loops, so reaching 0 within these 200 frames, or 10 seconds, is possible only
  // because the effect was stopped.
  for (int i = 0; i < 200 && effects_->PlayingCount() > 0; ++i) Frame(0.05f);
  EXPECT_EQ(effects_->PlayingCount(), 0);
}

TEST_F(VisualEffectManagerTest, ARectangleEffectWithoutACameraKeepsItsAnchors) {
  auto object = scene_->CreateObject("ui effect");
  auto& rect = object->AddComponent<Gui::RectTransform>();
  rect.SetAnchorMin({0.2f, 0.3f});
  auto& effect = object->AddComponent<VisualEffect>();
  // With no camera there is nothing to project the world position with, so the anchors must keep
  // the values set above.
  effect.SetPosition({10, 10, 10}, nullptr);
  EXPECT_EQ(rect.AnchorMin(), Gui::Vector2(0.2f, 0.3f));
}

TEST(VisualEffectTemplateTest, BadTemplatesAreRefusedNamingWhatIsWrong) {
  // Each template is paired with a part of its message. A nested fault names its place, as in
  // "children[0].particle". A colour with a text among its four values gets the same complaint as
  // one with three numbers.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "is not JSON"},
      {R"({"kind": "sparkle"})", "\"kind\" must be"},
      {R"({"kind": "group", "children": [{"kind": "particle", "particle": {"duration": "long"}}]})",
       "children[0].particle: \"duration\" is not a number"},
      {R"({"kind": "particle", "particle": {"colorAtEnd": [1, 1, "red", 1]}})",
       "\"colorAtEnd\" needs 4 numbers"},
      {R"({"kind": "particle", "particle": {"startColor": [1, 1, 1]}})", "\"startColor\" needs 4 numbers"},
  };
  for (const auto& [json, message] : cases) {
    SCOPED_TRACE(json);
    try {
      VisualEffectTemplate::FromJson("fx", json);
      // Reached when the template was accepted. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE();
    } catch (const FormatException& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
