#pragma once
// A data list whose items each carry several buttons: a click becomes the list's ItemClicked with
// the item's datum and the button's index. A button whose event entry is empty is not heard.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Gui/Button.h"
#include "Platform/Tasks/Task.h"
#include "UI/Lists/DataList.h"

namespace Velmora::Mintwell {

template <class T>
class MultiButtonDataListItem : public UI::DataListItem<T> {
 public:
  using ClickEvent = Platform::Gui::UIEvent<>;

  // One event per button, same order; an entry may be empty. A copy holds events of its own, each
  // with the persistent listeners of the one it copies.
  class ClickEvents : public std::vector<std::shared_ptr<ClickEvent>> {
   public:
    ClickEvents() = default;
    ClickEvents(const ClickEvents& other) : std::vector<std::shared_ptr<ClickEvent>>() {
      for (const auto& e : other) push_back(e != nullptr ? std::make_shared<ClickEvent>(*e) : nullptr);
    }
    ClickEvents& operator=(const ClickEvents&) = delete;
  };
  ClickEvents OnClickEvents;

  // The buttons by index, each with its own event (empty buttons and events allowed).
  void SetButtons(const std::vector<Platform::Gui::Button*>& buttons, bool withEvents = true) {
    buttons_.clear();
    OnClickEvents.clear();
    for (auto* button : buttons) {
      buttons_.emplace_back().Set(button);
      OnClickEvents.push_back(withEvents ? std::make_shared<ClickEvent>() : nullptr);
    }
  }
  Platform::Gui::Button* GetButton(int idx) const {
    return buttons_.at(CheckIndex(idx, buttons_.size())).Get();
  }
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }

  virtual void HandleOnClick(int idx) {
    const auto& e = OnClickEvents.at(CheckIndex(idx, OnClickEvents.size()));
    if (e != nullptr) e->Invoke();
  }
  // Ends at the next click of that button, whatever is wired; cancelled when it goes first.
  Platform::Task<> GetButtonOnClickAsync(int idx) {
    auto* button = buttons_.at(CheckIndex(idx, buttons_.size())).Get();
    if (button == nullptr)
      throw Platform::InvalidOperationException("No button at index " + std::to_string(idx));
    return button->OnClickAsync();
  }

 protected:
  void Start() override {
    for (size_t i = 0; i < buttons_.size(); ++i)
      if (auto* button = buttons_[i].Get())
        this->KeepUntilDestroyed(
            button->OnClick.Subscribe([this, idx = static_cast<int>(i)] { HandleOnClick(idx); }));
  }
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(buttons_); }

 private:
  static size_t CheckIndex(int idx, size_t size) {
    if (idx < 0 || static_cast<size_t>(idx) >= size)
      throw Platform::ArgumentOutOfRangeException("Index was outside the bounds of the buttons: " +
                                                  std::to_string(idx));
    return static_cast<size_t>(idx);
  }

  std::vector<Platform::Gui::ComponentRef<Platform::Gui::Button>> buttons_;
};

template <class TItem, class T>
class MultiButtonDataList : public UI::DataList<TItem, T> {
 public:
  struct ItemButtonClickedEventArgs {
    T Data;
    int Idx;
  };

  Platform::NotCopied<Platform::Event<MultiButtonDataList&, const ItemButtonClickedEventArgs&>> ItemClicked;

  TItem& Add(const T& data) override {
    TItem& item = UI::DataList<TItem, T>::Add(data);
    for (size_t i = 0; i < item.OnClickEvents.size(); ++i)
      if (const auto& e = item.OnClickEvents[i])
        item.KeepUntilDestroyed(e->Subscribe(
            this->Guarded([this, &item, idx = static_cast<int>(i)] { HandleButtonOnClick(item, idx); })));
    return item;
  }

 protected:
  virtual void HandleButtonOnClick(TItem& sender, int idx) {
    if (!ItemClicked.HasSubscribers()) return;
    ItemClicked.Invoke(*this, ItemButtonClickedEventArgs{sender.Data(), idx});
  }
};

}  // namespace Velmora::Mintwell
