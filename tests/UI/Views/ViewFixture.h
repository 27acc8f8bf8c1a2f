#pragma once
// A world with one scene, a tween runner stepped by hand, and views built on an object that
// carries a canvas and a canvas group.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Views/View.h"

namespace Velmora::UI::Testing {

class ViewFixture : public ::testing::Test {
 protected:
  template <class T = View>
  T& MakeView(const std::string& name, Platform::SceneObject* parent = nullptr) {
    auto object = parent != nullptr ? parent->CreateChild(name) : scene_->CreateObject(name);
    object->AddComponent<Platform::Gui::RectTransform>();
    object->AddComponent<Platform::Gui::Canvas>();
    object->AddComponent<Platform::Gui::CanvasGroup>();
    auto& view = object->AddComponent<T>();
    view.Inject(nullptr, settings_, runner_);
    return view;
  }
  // One frame of `seconds` for the tweens and the world (which runs deferred destroys).
  void Step(float seconds) {
    runner_.Update(seconds, seconds);
    world_.Frame(seconds);
  }

  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Test");
  Platform::TweenRunner runner_;
  std::shared_ptr<TweenSettings> settings_ = std::make_shared<TweenSettings>();
};

}  // namespace Velmora::UI::Testing
