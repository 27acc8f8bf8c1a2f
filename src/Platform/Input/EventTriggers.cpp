#include "Platform/Input/EventTriggers.h"

namespace Velmora::Platform {

void EventTrigger::Raise(EventTriggerType type, PointerEventData& eventData) {
  // An entry added by a subscriber hears the next event, not this one.
  const size_t count = triggers.size();
  for (size_t i = 0; i < count && i < triggers.size(); ++i)
    if (triggers[i].eventID == type) triggers[i].callback.OnNext(eventData);
}

}  // namespace Velmora::Platform
