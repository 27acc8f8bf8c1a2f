#include "MainScene/Panels/MessagePrompt.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/Sequence.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Tweening/TweenAwaiter.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

MessagePrompt::Factory::Factory(MessagePrompt& promptTemplate, Platform::SceneObject& parent,
                                Platform::TweenRunner& runner)
    : parent_(parent.weak_from_this()), runner_(&runner) {
  template_.Set(&promptTemplate);
}

std::shared_ptr<MessagePrompt> MessagePrompt::Factory::Create(std::string text) {
  for (auto& made : made_)
    if (auto* prompt = made.Get()) prompt->Dismiss();
  made_.clear();
  auto* promptTemplate = template_.Get();
  auto parent = parent_.lock();
  if (promptTemplate == nullptr || !parent)
    throw Platform::InvalidOperationException("The message prompt template is gone");
  auto copy = UI::InstantiateInjected(nullptr, promptTemplate->GameObject(), parent.get());
  auto* prompt = copy->GetComponent<MessagePrompt>();
  prompt->runner_ = runner_;
  prompt->text_ = text;
  if (auto* message = prompt->messageText_.Get()) message->SetText(text);
  if (auto* group = prompt->canvasGroup_.Get()) group->SetAlpha(0.0f);
  copy->SetActive(true);
  made_.emplace_back();
  made_.back().Set(prompt);
  return std::static_pointer_cast<MessagePrompt>(prompt->shared_from_this());
}

void MessagePrompt::SetParts(Platform::Gui::CanvasGroup* canvasGroup, Platform::Gui::Text* messageText) {
  canvasGroup_.Set(canvasGroup);
  messageText_.Set(messageText);
}

Platform::Task<void> MessagePrompt::ShowAsync() {
  if (runner_ == nullptr) throw Platform::InvalidOperationException("The message prompt has no tween runner");
  auto& runner = *runner_;
  auto& sequence = runner.CreateSequence();
  if (auto* group = canvasGroup_.Get()) {
    std::weak_ptr<Component> alive = group->weak_from_this();
    const auto fade = [&runner, group, alive](float to) -> Platform::Tween& {
      auto& tween = runner.To([group] { return group->Alpha(); },
                              [group](const float& a) { group->SetAlpha(a); }, to, FadeDuration);
      tween.SetAlive([alive] { return !alive.expired(); });
      return tween;
    };
    sequence.Append(fade(1.0f));
    sequence.AppendInterval(ShowDuration);
    sequence.Append(fade(0.0f));
  } else {
    sequence.AppendInterval(ShowDuration);
  }
  std::weak_ptr<Component> self = weak_from_this();
  showing_ = std::static_pointer_cast<Platform::Tween>(sequence.shared_from_this());
  co_await Tweening::GetAwaiter(sequence);
  // Shown to the end or dismissed: either way the prompt goes.
  if (auto prompt = self.lock(); prompt && !prompt->IsDestroyed()) prompt->GameObject().Destroy();
}

void MessagePrompt::Dismiss() {
  if (auto showing = showing_.lock(); showing && showing->IsActive()) {
    showing->Kill();
    return;
  }
  if (!IsDestroyed()) GameObject().Destroy();
}

void MessagePrompt::ForEachRef(const Platform::RefVisitor& visit) { visit(canvasGroup_, messageText_); }

void ShowMessagePrompt(Platform::Factory<MessagePrompt, std::string>* factory, const std::string& text) {
  if (factory != nullptr) Platform::Forget(factory->Create(text)->ShowAsync());
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
