#pragma once
// The pointer-event receivers a component can implement. The event system delivers each event
// to every active and enabled component of the chosen object that implements the receiver.
#include "Platform/Input/PointerEventData.h"

namespace Velmora::Platform {

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};

#define VELMORA_POINTER_HANDLER(Interface, Method)        \
  class Interface : public virtual IEventSystemHandler {  \
   public:                                                \
    virtual void Method(PointerEventData& eventData) = 0; \
  };

VELMORA_POINTER_HANDLER(IPointerEnterHandler, OnPointerEnter)
VELMORA_POINTER_HANDLER(IPointerExitHandler, OnPointerExit)
VELMORA_POINTER_HANDLER(IPointerDownHandler, OnPointerDown)
VELMORA_POINTER_HANDLER(IPointerUpHandler, OnPointerUp)
VELMORA_POINTER_HANDLER(IPointerClickHandler, OnPointerClick)
VELMORA_POINTER_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag)
VELMORA_POINTER_HANDLER(IBeginDragHandler, OnBeginDrag)
VELMORA_POINTER_HANDLER(IDragHandler, OnDrag)
VELMORA_POINTER_HANDLER(IEndDragHandler, OnEndDrag)
VELMORA_POINTER_HANDLER(IDropHandler, OnDrop)
VELMORA_POINTER_HANDLER(IScrollHandler, OnScroll)

#undef VELMORA_POINTER_HANDLER

}  // namespace Velmora::Platform
