/*
 * Sizes the tween runner if there is one, then starts the scene load as a task that Start does not
 * wait for.
 */
#include "App/Boot/Preload.h"

#include "App/Boot/InitViewController.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus {

void Preload::Start() {
  if (tweens_ != nullptr) tweens_->SetCapacity(TweenCapacity, SequenceCapacity);
  Platform::Forget(LoadSceneAsync());
}

Platform::Task<void> Preload::LoadSceneAsync() {
  // Copied before the first wait, so the later steps no longer read the component.
  auto* loader = loader_;
  co_await Platform::NextFrame();
  co_await Platform::NextFrame();
  co_await loader->LoadSceneAsync(BootScenes::Init, Platform::LoadSceneMode::Single);
}

}  // namespace Velmora::Grillhaus
