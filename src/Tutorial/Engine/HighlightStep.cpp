/*
 * Shows the dimming view, adds the highlights and ends when the first of their buttons is tapped.
 * Without a view, or with no highlight made, it ends instead of waiting for a tap that cannot
 * come.
 */
#include "Tutorial/Engine/HighlightStep.h"

#include <utility>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tasks/WhenAll.h"
#include "Tutorial/Engine/SceneLookup.h"

namespace Velmora::Tutorial {

Platform::Task<void> HighlightStep::Run() {
  if (!view_) co_return;
  view_->Show(true, immediateIn);
  // The screen below settles its layout first.
  co_await Platform::NextFrame();
  co_await Platform::NextFrame();
  std::vector<Platform::Task<void>> taps;
  const auto wait = [&taps](Platform::Gui::Button* highlight) {
    if (highlight != nullptr) taps.push_back(highlight->OnClickAsync());
  };
  // The fixed place counts only when no paths are given and the size is not zero on both axes.
  if (Paths.empty() && (size.x != 0.0f || size.y != 0.0f))
    wait(view_->AddHighlight(anchoredPosition, size, Pointer));
  for (const auto& path : Paths) {
    auto* object = FindActiveObject(Container(), path);
    // Stops at the first path not found: if the second of three is missing, only the first is
    // highlighted.
    if (object == nullptr) break;
    wait(view_->AddHighlight(&object->GetTransform(), Pointer, size));
  }
  // Nothing found to highlight: nothing to wait for.
  if (taps.empty()) co_return;
  co_await Platform::WhenAny(std::move(taps));
}

}  // namespace Velmora::Tutorial
