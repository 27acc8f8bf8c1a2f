/*
 * Wires the process's parts together in dependency order and takes them apart again. The
 * constructor attaches the world, tweens, GUI and loader to one shared loop, then installs and
 * starts the container and registers the scenes, which Boot relies on. The destructor ends users
 * before what they use.
 */
#include "MainScene/Installers/GameProcess.h"

#include "MainScene/Installers/GameScenes.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Input/EventSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus {

GameProcess::GameProcess(Installers::ProjectInstaller::Environment environment)
    : loop_(environment.model.loop),
      world_(std::make_unique<Platform::SceneWorld>()),
      tweens_(std::make_shared<Platform::TweenRunner>()),
      container_(std::make_unique<Platform::DiContainer>()) {
  if (!loop_) throw Platform::ArgumentException("GameProcess needs the model's loop");
  world_->Attach(*loop_);
  tweens_->Attach(*loop_);
  gui_ = std::make_unique<Platform::Gui::GuiSystem>(*world_);
  gui_->SetEventSystem(&world_->Service<Platform::EventSystem>());
  gui_->Attach(*loop_);
  loader_ = std::make_unique<Platform::SceneLoader>(*world_, *container_);
  loader_->Attach(*loop_);
  // These have to be filled in before the environment is moved into the install step, which is
  // where the container's bindings get them.
  environment.world = world_.get();
  environment.loader = loader_.get();
  environment.tweens = tweens_;
  Installers::InstallProjectContext(*container_, std::move(environment));
  container_->Start();
  GameScenes::Register(*loader_, *world_);
}

GameProcess::~GameProcess() {
  // Pending waits, worker jobs and their continuations end first, while everything they may
  // touch still lives; what the containers' ends start ends cancelled at once.
  loop_->Shutdown();
  container_->Dispose();
  // The loader was built on the world and the container, and the GUI on the world, so both go
  // before either of those is freed.
  loader_.reset();
  gui_.reset();
  tweens_->KillAll();
  world_->Detach();
  world_.reset();
  container_.reset();
}

void GameProcess::Boot() { loader_->LoadScene(GameScenes::Preload); }

}  // namespace Velmora::Grillhaus
