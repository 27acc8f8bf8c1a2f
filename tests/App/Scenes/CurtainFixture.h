/*
 * Wires the loop, world, tween runner, loader and curtain controller in the constructor, so a test
 * registers scenes, asks for a change and then steps time by hand. Loads and log entries collect
 * in vectors that the tests read afterwards.
 */
#pragma once
// A loop-driven world with a scene loader, the process-wide loading curtain on a persistent
// object, and a log that keeps what it is sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Scenes/LoadingViewController.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::SceneManagement::Testing {

class CurtainFixture : public ::testing::Test {
 protected:
  CurtainFixture() {
    world_.Attach(loop_);
    runner_.Attach(loop_);
    loader_.Attach(loop_);
    // The sink captures this fixture, so the destructor has to remove it before the log can write
    // to a destroyed object.
    logToken_ = Platform::Log::AddSink([this](const Platform::LogEntry& entry) { log_.push_back(entry); });
    view_ = &CreateLoadingView(world_);
    // The view gets its tween settings and runner before the controller is built on it.
    view_->Inject(nullptr, settings_, runner_);
    sceneManager_ = std::make_shared<SceneManager>(loader_);
    curtain_ = std::make_shared<LoadingViewController>(nullptr, frames_.AsObservable(), view_, sceneManager_);
    // The empty scene's builder does nothing, so passing through it isn't noted among the loads.
    loader_.Register(LoadingViewController::EmptyScenePath, [](Platform::Scene&, Platform::DiContainer&) {});
  }
  ~CurtainFixture() override { Platform::Log::RemoveSink(logToken_); }

  // A scene whose builder notes its loads.
  void AddScene(const std::string& path) {
    loader_.Register(path,
                     [this, path](Platform::Scene&, Platform::DiContainer&) { loads_.push_back(path); });
  }
  void Frames(double seconds, double step = 0.1) {
    // The small margin absorbs rounding: ten steps of 0.1 add up to just under 1, and without it
    // one second would run eleven frames.
    for (double t = 0; t < seconds - 1e-9; t += step) loop_.Frame(step);
  }
  // Matches the exact level and any part of the message.
  bool Logged(Platform::LogLevel level, const std::string& part) const {
    for (const auto& entry : log_)
      if (entry.level == level && entry.message.find(part) != std::string::npos) return true;
    return false;
  }

  Platform::GameLoop loop_;
  Platform::SceneWorld world_;
  Platform::DiContainer project_;
  Platform::SceneLoader loader_{world_, project_};
  Platform::TweenRunner runner_;
  std::shared_ptr<UI::TweenSettings> settings_ = std::make_shared<UI::TweenSettings>();
  // The controller's own frame stream. Frames() steps the loop and doesn't push to this, so a test
  // must do that itself.
  Platform::Subject<Platform::Unit> frames_;
  LoadingView* view_ = nullptr;
  std::shared_ptr<SceneManager> sceneManager_;
  std::shared_ptr<LoadingViewController> curtain_;
  std::vector<std::string> loads_;
  std::vector<Platform::LogEntry> log_;
  int logToken_ = 0;
};

}  // namespace Velmora::SceneManagement::Testing
