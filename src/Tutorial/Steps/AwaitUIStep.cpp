/*
 * Shows the delay view, if there is one, then waits; negative Milliseconds count as 0.
 */
#include "Tutorial/Steps/AwaitUIStep.h"

#include <algorithm>

#include "Platform/Tasks/Waits.h"

namespace Velmora::Tutorial {

Platform::Task<void> AwaitUIStep::Run() {
  if (view_) view_->Show(true, immediateIn);
  co_await Platform::Delay(std::max<int64_t>(Milliseconds, 0));
}

}  // namespace Velmora::Tutorial
