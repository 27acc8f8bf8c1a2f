#pragma once
// Components that publish the pointer events of their object as streams: PointerClickTrigger
// for clicks (a collider's tap target), EventTrigger for any kinds listed in its entries.
#include <vector>

#include "Platform/Input/EventHandlers.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {

class PointerClickTrigger : public Component, public IPointerClickHandler {
 public:
  Observable<PointerEventData> OnPointerClickAsObservable() const { return clicks_.AsObservable(); }
  void OnPointerClick(PointerEventData& eventData) override { clicks_.OnNext(eventData); }

 protected:
  void OnDestroy() override { clicks_.OnCompleted(); }

 private:
  NotCopied<Subject<PointerEventData>> clicks_;
};

enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  Drag,
  Drop,
  Scroll,
  InitializePotentialDrag,
  BeginDrag,
  EndDrag
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    NotCopied<Subject<PointerEventData>> callback;  // a copy lists the same kinds, with streams of its own
  };

  // Every event of a kind goes to each entry of that kind, in entry order.
  std::vector<Entry> triggers;

  void OnPointerEnter(PointerEventData& e) override { Raise(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Raise(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override {
    Raise(EventTriggerType::InitializePotentialDrag, e);
  }
  void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Raise(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Raise(EventTriggerType::Scroll, e); }

 private:
  void Raise(EventTriggerType type, PointerEventData& eventData);
};

}  // namespace Velmora::Platform
