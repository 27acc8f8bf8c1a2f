#pragma once
// A data list that never destroys its items: Clear and Remove switch them off and keep them, and
// Add reuses the most recently kept one before it makes another. It keeps its own ordered record
// of the items in use; Count() and the indexer still see only the shown items under the parent.
#include <stack>
#include <vector>

#include "UI/Lists/DataList.h"

namespace Velmora::UI {

template <class T>
class PoolDataListItem : public DataListItem<T> {
 public:
 protected:
  void Start() override {}
  virtual void HandleOnClick() {}
};

template <class TItem, class T>
class PoolDataList : public DataList<TItem, T> {
  using Base = DataList<TItem, T>;

 public:
  using Predicate = typename Base::Predicate;
  using Comparer = typename Base::Comparer;

  int ItemCount() const { return static_cast<int>(items_.size()); }
  // The item in use at `index`, none outside the range.
  TItem* GetItem(int index) const {
    return index >= 0 && index < ItemCount() ? items_[static_cast<size_t>(index)] : nullptr;
  }

  TItem& Add(const T& data) override {
    TItem* item = nullptr;
    while (item == nullptr && !inactive_.empty()) {
      TItem* top = inactive_.top();
      inactive_.pop();
      if (Alive(top)) item = top;
    }
    if (item != nullptr) {
      item->SetData(data);
      item->GameObject().SetActive(true);
    } else {
      item = &Base::Add(data);
      handles_.push_back(item->weak_from_this());
    }
    items_.push_back(item);
    return *item;
  }
  void Clear() override {
    for (TItem* item : items_) Recycle(*item);
    items_.clear();
    this->RefreshLayout();
  }
  using Base::Filter;
  void Filter(Predicate predicate) override {
    for (TItem* item : items_)
      if (Alive(item)) item->GameObject().SetActive(predicate(item->Data()));
    this->RefreshLayout();
  }
  void Remove(Predicate predicate) override {
    const std::vector<TItem*> copy = items_;
    for (size_t i = 0; i < copy.size(); ++i)
      if (Alive(copy[i]) && predicate(copy[i]->Data())) {
        Recycle(*copy[i]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    this->RefreshLayout();
  }
  using Base::Sort;
  void Sort(Comparer comparer) override {
    std::sort(items_.begin(), items_.end(), [&](TItem* a, TItem* b) { return comparer(*a, *b) < 0; });
    for (TItem* item : items_) {
      if (this->reverseSortingOrder_)
        item->GetTransform().SetAsFirstSibling();
      else
        item->GetTransform().SetAsLastSibling();
    }
  }
  void Refresh() override {
    for (TItem* item : items_) item->Refresh();
    this->RefreshLayout();
  }
  std::vector<TItem*> GetItems() override { return items_; }

 private:
  // Whether an item the list made still exists (the screen may have destroyed it).
  bool Alive(TItem* item) const {
    for (const auto& handle : handles_)
      if (auto locked = handle.lock(); locked.get() == item) return !locked->IsDestroyed();
    return false;
  }
  void Recycle(TItem& item) {
    item.GameObject().SetActive(false);
    inactive_.push(&item);
  }

  // A copy starts with nothing in use: the template's items are its own.
  Platform::NotCopied<std::stack<TItem*>> inactive_;
  Platform::NotCopied<std::vector<TItem*>> items_;
  Platform::NotCopied<std::vector<std::weak_ptr<Platform::Component>>> handles_;
};

}  // namespace Velmora::UI
