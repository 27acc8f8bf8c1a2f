#pragma once
// One element of a data list: keeps its datum and redraws itself on every assignment, then
// raises DataChanged (also when the same datum comes again).
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Scene/Component.h"

namespace Velmora::UI {

template <class T>
class DataListItem : public Platform::Component {
 public:
  // A copy keeps the datum; its events and subscriptions start empty.
  Platform::NotCopied<Platform::Event<DataListItem&>> DataChanged;

  virtual const T& Data() const { return data_; }
  virtual void SetData(const T& data) {
    data_ = data;
    Refresh();
    InvokeDataChanged();
  }
  virtual void Refresh() {}
  // The default sort's comparison: below 0 when this item goes first.
  virtual int CompareTo(const DataListItem& other) const = 0;

  // Ends `subscription` with the item: lists route the item's events through here.
  void KeepUntilDestroyed(Platform::Disposable subscription) { lifetime_.Add(std::move(subscription)); }

 protected:
  void InvokeDataChanged() { DataChanged.Invoke(*this); }
  // Changes the datum without a redraw or an event.
  void StoreData(T data) { data_ = std::move(data); }
  void OnDestroy() override { lifetime_.Dispose(); }

 private:
  T data_{};
  Platform::NotCopied<Platform::CompositeDisposable> lifetime_;
};

}  // namespace Velmora::UI
