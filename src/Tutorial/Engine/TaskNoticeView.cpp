/*
 * Drives a notice that slides while its view fades. SetParts hands over the scene parts and the
 * completed sprite, PlayTween joins the slide to the base view's tween, and Dispose swaps the
 * symbol once the base disposal has begun. Each part is read through its reference and skipped
 * when it is null, so a notice without a text or symbol still works.
 */
#include "Tutorial/Engine/TaskNoticeView.h"

#include <utility>

#include "Platform/Tweens/TweenRunner.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Tutorial {

void TaskNoticeView::SetParts(Platform::Gui::RectTransform* notice, Platform::Gui::Text* text,
                              Platform::Gui::Image* symbol,
                              std::shared_ptr<const Platform::Sprite> completed) {
  noticeTransform_.Set(notice);
  text_.Set(text);
  symbolImage_.Set(symbol);
  completedSprite_ = std::move(completed);
}

void TaskNoticeView::SetText(std::string text) {
  if (auto* label = text_.Get()) label->SetText(std::move(text));
}

void TaskNoticeView::Dispose(bool immediate) {
  UI::View::Dispose(immediate);
  // Comes after the base call, so the completed mark belongs to the leaving notice and is not seen
  // while the task is still open.
  if (auto* symbol = symbolImage_.Get()) symbol->SetSprite(completedSprite_);
}

Platform::Tween& TaskNoticeView::PlayTween(bool show, bool immediate) {
  auto& runner = Runner();
  auto& sequence = runner.CreateSequence();
  sequence.Append(UI::View::PlayTween(show, immediate));
  if (auto* notice = noticeTransform_.Get()) {
    // The slide's lambdas hold a bare pointer to the notice. This weak pointer does not keep the
    // notice alive, but tells the tween when it has gone, so the lambdas are not run on a
    // destroyed object.
    std::weak_ptr<Platform::Component> alive = notice->weak_from_this();
    // The slide keeps its length when the fade is immediate.
    auto& slide = runner.To([notice] { return notice->AnchoredPosition().x; },
                            [notice](const float& x) {
                              // The position is read again on each call so that only x changes and
                              // y keeps its current value.
                              auto position = notice->AnchoredPosition();
                              position.x = x;
                              notice->SetAnchoredPosition(position);
                            },
                            show ? 0.0f : HiddenX, Settings().DefaultFadeInOutDuration);
    slide.SetAlive([alive] { return !alive.expired(); });
    slide.SetEase(Settings().DefaultFadeInOutEaseType);
    sequence.Join(slide);
  }
  return sequence;
}

void TaskNoticeView::ForEachRef(const Platform::RefVisitor& visit) {
  UI::View::ForEachRef(visit);
  visit(noticeTransform_, text_, symbolImage_);
}

}  // namespace Velmora::Tutorial
