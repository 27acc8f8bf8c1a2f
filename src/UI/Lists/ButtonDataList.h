#pragma once
// A data list whose items each carry one button: a click on an item's button becomes the list's
// ItemClicked with the item's datum at the moment of the click. Only items made by Add are
// routed to the list; an item hears its button once it has started.
#include "Platform/Gui/Button.h"
#include "UI/Lists/DataList.h"

namespace Velmora::UI {

template <class T>
class ButtonDataListItem : public DataListItem<T> {
 public:
  Platform::Gui::UIEvent<> OnClick;

  Platform::Gui::Button* GetButton() const { return button_.Get(); }
  void SetButton(Platform::Gui::Button* button) { button_.Set(button); }

  // Raises OnClick, as a click of the button does.
  virtual void HandleOnClick() { OnClick.Invoke(); }

 protected:
  void Start() override {
    if (auto* button = button_.Get())
      this->KeepUntilDestroyed(button->OnClick.Subscribe([this] { HandleOnClick(); }));
  }
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(button_); }

  Platform::Gui::ComponentRef<Platform::Gui::Button> button_;
};

template <class TItem, class T>
class ButtonDataList : public DataList<TItem, T> {
 public:
  struct ItemClickedEventArgs {
    T Data;
  };

  Platform::NotCopied<Platform::Event<ButtonDataList&, const ItemClickedEventArgs&>> ItemClicked;

  TItem& Add(const T& data) override {
    TItem& item = DataList<TItem, T>::Add(data);
    item.KeepUntilDestroyed(
        item.OnClick.Subscribe(this->Guarded([this, &item] { HandleButtonOnClick(item); })));
    return item;
  }

 protected:
  virtual void HandleButtonOnClick(TItem& sender) {
    if (!ItemClicked.HasSubscribers()) return;
    ItemClicked.Invoke(*this, ItemClickedEventArgs{sender.Data()});
  }
};

}  // namespace Velmora::UI
