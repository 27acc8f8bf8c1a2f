/*
 * Forwards the flag to the view's canvas group; without a group nothing changes.
 */
#include "Tutorial/Engine/DelayView.h"

#include "Platform/Gui/CanvasGroup.h"

namespace Velmora::Tutorial {

void DelayView::SetBlockRaycast(bool enable) {
  if (auto* group = GetCanvasGroup()) group->SetBlocksRaycasts(enable);
}

}  // namespace Velmora::Tutorial
