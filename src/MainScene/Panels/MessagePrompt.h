#pragma once
// A short message over the screen (a toast): it fades in, stays two seconds and goes. A new
// prompt dismisses the ones shown before it, so only the latest message is read.
#include <memory>
#include <string>
#include <vector>

#include "Platform/DI/Factory.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {
class Tween;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class MessagePrompt : public Platform::Component {
 public:
  static constexpr float FadeDuration = 0.25f;
  static constexpr float ShowDuration = 2.0f;

  // Makes prompts from a template under a parent.
  class Factory : public Platform::Factory<MessagePrompt, std::string> {
   public:
    Factory(MessagePrompt& promptTemplate, Platform::SceneObject& parent, Platform::TweenRunner& runner);
    // Dismisses every prompt made before and returns a new one holding `text`.
    std::shared_ptr<MessagePrompt> Create(std::string text) override;

   private:
    Platform::Gui::ComponentRef<MessagePrompt> template_;
    std::weak_ptr<Platform::SceneObject> parent_;
    Platform::TweenRunner* runner_;
    std::vector<Platform::Gui::ComponentRef<MessagePrompt>> made_;
  };

  void SetParts(Platform::Gui::CanvasGroup* canvasGroup, Platform::Gui::Text* messageText);
  const std::string& Text() const { return text_; }

  // Fades in, waits, fades out and destroys the prompt; ends then, or when it is dismissed.
  Platform::Task<void> ShowAsync();
  // Ends the prompt now.
  void Dismiss();

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::CanvasGroup> canvasGroup_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> messageText_;
  Platform::TweenRunner* runner_ = nullptr;
  std::string text_;
  Platform::NotCopied<std::weak_ptr<Platform::Tween>> showing_;
};

// Shows `text` as a toast without waiting for it; nothing without a factory.
void ShowMessagePrompt(Platform::Factory<MessagePrompt, std::string>* factory, const std::string& text);

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
