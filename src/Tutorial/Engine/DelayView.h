#pragma once
// The overlay of waits: while shown it takes every tap, unless told not to.
#include "UI/Views/View.h"

namespace Velmora::Tutorial {

class DelayView : public UI::View {
 public:
  void SetBlockRaycast(bool enable);
};

}  // namespace Velmora::Tutorial
