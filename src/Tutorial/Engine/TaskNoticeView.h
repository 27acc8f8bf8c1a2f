#pragma once
// A task notice as an overlay of its own: the notice slides in from beside the screen with its
// text and the unfinished mark, and as the view goes it shows the completed mark.
#include <memory>
#include <string>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "UI/Kit/Theme.h"
#include "UI/Views/View.h"

namespace Velmora::Tutorial {

class TaskNoticeView : public UI::View {
 public:
  // Where the notice waits beside the screen while hidden, in its parent's units.
  static constexpr float HiddenX = Velmora::UI::Kit::Theme::SlideAway;

  void SetParts(Platform::Gui::RectTransform* notice, Platform::Gui::Text* text, Platform::Gui::Image* symbol,
                std::shared_ptr<const Platform::Sprite> completed);
  void SetText(std::string text);
  void Dispose(bool immediate) override;
  using UI::View::Dispose;

 protected:
  Platform::Tween& PlayTween(bool show, bool immediate) override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> noticeTransform_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> text_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> symbolImage_;
  std::shared_ptr<const Platform::Sprite> completedSprite_;
};

}  // namespace Velmora::Tutorial
