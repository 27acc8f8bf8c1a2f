#pragma once
// Dims the screen but for highlights over a fixed place or over the objects at some paths; the
// first tap on any of them ends the step. The tap is not passed on to what lies below.
#include <string>
#include <vector>

#include "Platform/Gui/Geometry.h"
#include "Tutorial/Engine/HighlightView.h"
#include "Tutorial/Engine/Step.h"

namespace Velmora::Tutorial {

class HighlightStep : public CopyableStep<HighlightStep, Step<HighlightView>> {
 public:
  Platform::Task<void> Run() override;

  Platform::Gui::Vector2 anchoredPosition{0.0f, 0.0f};
  Platform::Gui::Vector2 size{0.0f, 0.0f};
  std::vector<std::string> Paths;
  bool Pointer = false;
};

}  // namespace Velmora::Tutorial
