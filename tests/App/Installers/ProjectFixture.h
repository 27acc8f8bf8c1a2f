/*
 * Assembles the environment that InstallProjectContext needs and hands it a container that tests
 * start themselves. A test calls Install(), may bind more, then calls container_->Start() and
 * reads services through Get(). The loop, clock, settings and outlets kept as members are the very
 * objects the installed services receive, so a test drives or inspects them directly. The global
 * attributes container is process-wide state, so it is reset on both sides of each test.
 */
#pragma once
// The whole process-wide container as the game installs it, headless, on the shipped content set:
// a manual clock, recording outlets, in-memory settings, the save in a temporary folder and the
// build's packed bundles.
#include <gtest/gtest.h>

#include <memory>

#include "../../GameSave/Store/SaveTestFolder.h"
#include "App/Installers/ProjectInstaller.h"
#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Application/UrlOpener.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Platform/Util/RandomUtil.h"
#include "Platform/Web/LocalWebServer.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

#ifndef VELMORA_BUNDLE_ROOT
#define VELMORA_BUNDLE_ROOT "."
#endif

namespace Velmora::Grillhaus::Testing {

class ProjectFixture : public ::testing::Test {
 protected:
  ProjectFixture() { Mintwell::GlobalAttributesContainer::ResetInstance(); }
  // The loader holds a reference to the container, so it goes first. The world and the save folder
  // are plain members, destroyed only after this body, so they still exist while the container and
  // the tweens are torn down.
  ~ProjectFixture() override {
    loader_.reset();
    container_.reset();
    // Hides still fading end while their views live.
    tweens_->KillAll();
    Mintwell::GlobalAttributesContainer::ResetInstance();
  }

  // Each call makes a fresh asset store, web server, random generator and set of recorders, but
  // shares the fixture's members. A test that wants to watch a recorder created here must keep its
  // own pointer and put it in before installing.
  Installers::ProjectInstaller::Environment Environment() {
    Installers::ProjectInstaller::Environment e;
    // The fields are filled by position, so their order must follow the declaration of Settings.
    // The fixed seed 7 keeps random draws repeatable from run to run.
    e.model = Mintwell::ModelInstaller::Settings{VELMORA_DATA_DIR,
                                                 {folder_.Path(), "project-test-key"},
                                                 loop_,
                                                 utc_,
                                                 std::make_shared<Platform::RandomGenerator>(7),
                                                 std::make_shared<Platform::RecordingBackendAnalytics>(),
                                                 std::make_shared<Platform::RecordingSocialAppEvents>(),
                                                 std::make_shared<Platform::RecordingFirebaseAnalytics>(),
                                                 std::make_shared<Platform::ScriptedBackendClient>()};
    e.world = &world_;
    e.loader = loader_.get();
    e.tweens = tweens_;
    e.storedSettings = storedSettings_;
    e.assets = std::make_shared<Platform::AssetStore>(VELMORA_DATA_DIR);
    e.graphics = graphics_;
    e.web = std::make_shared<Platform::LocalWebServer>();
    e.bundles = {VELMORA_BUNDLE_ROOT, "test"};
    e.remoteConfig = remote_;
    e.urlOpener = opener_;
    return e;
  }
  // Installs without starting, which leaves room to bind more before the initialise steps run.
  void Install() { Installers::InstallProjectContext(*container_, Environment()); }

  template <class T>
  std::shared_ptr<T> Get() {
    return container_->Resolve<T>();
  }

  GameSave::Testing::SaveTestFolder folder_;
  std::shared_ptr<Platform::GameLoop> loop_ = std::make_shared<Platform::GameLoop>(0.02);
  std::shared_ptr<Platform::ManualUtcClock> utc_ =
      std::make_shared<Platform::ManualUtcClock>(Platform::DateTime(2026, 3, 14, 12, 0, 0));
  std::shared_ptr<Platform::TweenRunner> tweens_ = std::make_shared<Platform::TweenRunner>();
  std::shared_ptr<Platform::StoredSettings> storedSettings_ = std::make_shared<Platform::StoredSettings>();
  std::shared_ptr<Platform::GraphicsSettings> graphics_ = std::make_shared<Platform::GraphicsSettings>();
  std::shared_ptr<Platform::ScriptedRemoteConfig> remote_ =
      std::make_shared<Platform::ScriptedRemoteConfig>();
  std::shared_ptr<Platform::RecordingUrlOpener> opener_ = std::make_shared<Platform::RecordingUrlOpener>();
  // The world outlives the container: the container's views sit on its objects.
  Platform::SceneWorld world_;
  // Held by pointer so that the destructor can drop it early. It must be declared before loader_
  // and after world_, because members are initialised in declaration order and the loader's
  // initialiser uses both.
  std::unique_ptr<Platform::DiContainer> container_ = std::make_unique<Platform::DiContainer>();
  std::unique_ptr<Platform::SceneLoader> loader_ =
      std::make_unique<Platform::SceneLoader>(world_, *container_);
};

}  // namespace Velmora::Grillhaus::Testing
