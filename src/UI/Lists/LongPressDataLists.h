#pragma once
// Button and toggle lists whose items also report a long press of their control (a
// LongPressButton2 or LongPressToggle) as the list's ItemLongPressed with the item's datum.
#include "UI/Behaviours/LongPress.h"
#include "UI/Lists/ButtonDataList.h"
#include "UI/Lists/ToggleDataList.h"

namespace Velmora::UI {

template <class T>
class LongPressButtonDataListItem : public ButtonDataListItem<T> {
 public:
  Platform::Gui::UIEvent<> OnLongPress;

 protected:
  void Start() override {
    ButtonDataListItem<T>::Start();
    if (auto* button = dynamic_cast<LongPressButton2*>(this->GetButton()))
      this->KeepUntilDestroyed(button->onLongPress.Subscribe([this] { OnLongPress.Invoke(); }));
  }
};

template <class T>
class LongPressToggleDataListItem : public ToggleDataListItem<T> {
 public:
  Platform::Gui::UIEvent<> OnLongPress;

 protected:
  void Start() override {
    ToggleDataListItem<T>::Start();
    if (auto* toggle = dynamic_cast<LongPressToggle*>(this->GetToggle()))
      this->KeepUntilDestroyed(toggle->onLongPress.Subscribe([this] { OnLongPress.Invoke(); }));
  }
};

// The long-press wiring shared by both lists, over the button or the toggle list.
template <class TBase, class TItem, class T>
class LongPressDataList : public TBase {
 public:
  struct ItemLongPressedEventArgs {
    T Data;
  };

  Platform::NotCopied<Platform::Event<LongPressDataList&, const ItemLongPressedEventArgs&>> ItemLongPressed;

  TItem& Add(const T& data) override {
    TItem& item = TBase::Add(data);
    item.KeepUntilDestroyed(
        item.OnLongPress.Subscribe(this->Guarded([this, &item] { HandleToggleOnLongPress(item); })));
    return item;
  }

 protected:
  virtual void HandleToggleOnLongPress(TItem& sender) {
    if (!ItemLongPressed.HasSubscribers()) return;
    ItemLongPressed.Invoke(*this, ItemLongPressedEventArgs{sender.Data()});
  }
};

template <class TItem, class T>
using LongPressButtonDataList = LongPressDataList<ButtonDataList<TItem, T>, TItem, T>;
template <class TItem, class T>
using LongPressToggleDataList = LongPressDataList<ToggleDataList<TItem, T>, TItem, T>;

}  // namespace Velmora::UI
