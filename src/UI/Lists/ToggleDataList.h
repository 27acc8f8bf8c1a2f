#pragma once
// A data list whose items each carry a toggle: every change of an item's toggle becomes the list's
// SelectionChanged (the datum when it turned on, T's default when it turned off). With a toggle
// group at most one item is on. Select and GetSelectedItems search the list's own subtree.
#include <vector>

#include "Platform/Gui/Toggle.h"
#include "UI/Lists/DataList.h"

namespace Velmora::UI {

template <class T>
class ToggleDataListItem : public DataListItem<T> {
 public:
  Platform::Gui::UIEvent<bool> OnValueChanged;

  Platform::Gui::Toggle* GetToggle() const { return toggle_.Get(); }
  void SetToggle(Platform::Gui::Toggle* toggle) { toggle_.Set(toggle); }
  bool On() const {
    auto* toggle = toggle_.Get();
    return toggle != nullptr && toggle->IsOn();
  }
  void SetOn(bool on) {
    if (auto* toggle = toggle_.Get()) toggle->SetIsOn(on);
  }
  void SetToggleGroup(Platform::Gui::ToggleGroup* group) {
    if (auto* toggle = toggle_.Get()) toggle->SetGroup(group);
  }

 protected:
  void Start() override {
    if (auto* toggle = toggle_.Get())
      this->KeepUntilDestroyed(toggle->OnValueChanged.Subscribe(
          [this, toggle](bool on) { HandleToggleOnValueChanged(*toggle, on); }));
  }
  virtual void HandleToggleOnValueChanged(Platform::Gui::Toggle& /*sender*/, bool on) {
    OnValueChanged.Invoke(on);
  }
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(toggle_); }

  Platform::Gui::ComponentRef<Platform::Gui::Toggle> toggle_;
};

template <class TItem, class T>
class ToggleDataList : public DataList<TItem, T> {
  using Base = DataList<TItem, T>;

 public:
  struct SelectionChangedEventArgs {
    T Data;
    bool On;
  };
  using Predicate = typename Base::Predicate;

  Platform::NotCopied<Platform::Event<ToggleDataList&, const SelectionChangedEventArgs&>> SelectionChanged;

  void SetToggleGroup(Platform::Gui::ToggleGroup* group) { toggleGroup_.Set(group); }

  TItem& Add(const T& data) override {
    TItem& item = Base::Add(data);
    item.SetToggleGroup(toggleGroup_.Get());
    item.KeepUntilDestroyed(item.OnValueChanged.Subscribe(
        this->Guarded([this, &item](bool on) { HandleToggleOnValueChanged(item, on); })));
    return item;
  }
  using Base::Filter;
  void Filter(Predicate predicate) override {
    Base::Filter(std::move(predicate));
    Select(nullptr);
  }
  // None: every item off. Otherwise the first item whose datum matches and whose own object is
  // switched on is turned on; the others are left as they are.
  virtual void Select(Predicate predicate) {
    std::vector<TItem*> items;
    this->GameObject().GetComponentsInChildren(items, true);
    for (TItem* item : items) {
      if (!predicate) {
        item->SetOn(false);
      } else if (predicate(item->Data()) && item->GameObject().ActiveSelf()) {
        item->SetOn(true);
        return;
      }
    }
  }
  // The data of the shown items that are on, in hierarchy order.
  std::vector<T> GetSelectedItems() const {
    std::vector<TItem*> items;
    this->GameObject().GetComponentsInChildren(items, false);
    std::vector<T> selected;
    for (TItem* item : items)
      if (item->On()) selected.push_back(item->Data());
    return selected;
  }

 protected:
  virtual void HandleToggleOnValueChanged(TItem& sender, bool on) {
    if (!SelectionChanged.HasSubscribers()) return;
    SelectionChanged.Invoke(*this, SelectionChangedEventArgs{on ? sender.Data() : T{}, on});
  }
  void ForEachRef(const Platform::RefVisitor& visit) override {
    Base::ForEachRef(visit);
    visit(toggleGroup_);
  }

 private:
  Platform::Gui::ComponentRef<Platform::Gui::ToggleGroup> toggleGroup_;
};

}  // namespace Velmora::UI
