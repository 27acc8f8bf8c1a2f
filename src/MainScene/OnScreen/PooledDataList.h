#pragma once
// A widget list that makes its items in advance and reuses them: Clear gives every pooled item
// no datum (an item without one hides itself), Add hands the next pooled item its datum and
// grows the pool by one only when every item is in use. Items keep their place in the pool, so
// the i-th position of a placement goes to the i-th item in use.
#include <glm/vec2.hpp>
#include <vector>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

// Moves items[i] to positions[i] (in the parent's space) only when there is one position per item.
template <class TItem>
void PlaceEachItem(const std::vector<TItem*>& items, const std::vector<glm::vec2>& positions) {
  if (positions.size() != items.size()) return;
  for (size_t i = 0; i < items.size(); ++i)
    if (auto* rect = Platform::Gui::RectTransform::Of(items[i]->GameObject()))
      rect->SetAnchoredPosition(positions[i]);
}

template <class TBase, class TItem, class T>
class PooledDataList : public TBase {
 public:
  explicit PooledDataList(int poolSize) : poolSize_(poolSize) {}

  TItem& Add(const T& data) override {
    EnsurePool();
    if (count_ < pool_.size()) {
      if (TItem* item = pool_[count_].Get()) {
        ++count_;
        item->SetData(data);
        return *item;
      }
    }
    TItem& item = TBase::Add(data);
    Platform::Gui::ComponentRef<TItem> ref;
    ref.Set(&item);
    pool_.insert(pool_.begin() + static_cast<std::ptrdiff_t>(count_), ref);
    ++count_;
    return item;
  }

  void Clear() override {
    EnsurePool();
    for (auto& ref : pool_)
      if (TItem* item = ref.Get()) item->SetData(T{});
    count_ = 0;
  }

  // The items in use, in pool order.
  std::vector<TItem*> ActiveItems() const {
    std::vector<TItem*> items;
    for (size_t i = 0; i < count_ && i < pool_.size(); ++i)
      if (TItem* item = pool_[i].Get()) items.push_back(item);
    return items;
  }
  size_t ActiveCount() const { return count_; }
  size_t PooledCount() const { return pool_.size(); }

  // Moves the i-th item in use to positions[i] (in the parent's space); fewer positions than
  // items in use leave every item where it is.
  void UpdateItemAnchorPosition(const std::vector<glm::vec2>& positions) {
    if (positions.size() < count_) return;
    const auto items = ActiveItems();
    for (size_t i = 0; i < items.size(); ++i)
      if (auto* rect = Platform::Gui::RectTransform::Of(items[i]->GameObject()))
        rect->SetAnchoredPosition(positions[i]);
  }
  void UpdateItemSize(float x, float y) {
    for (auto& ref : pool_)
      if (TItem* item = ref.Get())
        if (auto* rect = Platform::Gui::RectTransform::Of(item->GameObject())) rect->SetSizeDelta({x, y});
  }

 protected:
  // First use: whatever the scene left under the list goes, and the pool is made.
  void EnsurePool() {
    if (prepared_) return;
    prepared_ = true;
    TItem* templ = this->GetItem(T{});
    for (TItem* item : TBase::GetItems()) {
      if (item == templ) continue;
      item->GameObject().SetParent(nullptr, true);
      item->GameObject().Destroy();
    }
    for (int i = 0; i < poolSize_; ++i) {
      TItem& item = TBase::Add(T{});
      Platform::Gui::ComponentRef<TItem> ref;
      ref.Set(&item);
      pool_.push_back(ref);
    }
    count_ = 0;
  }

 private:
  int poolSize_;
  // A copy makes a pool of its own on first use.
  Platform::NotCopied<bool> prepared_;
  Platform::NotCopied<size_t> count_;
  Platform::NotCopied<std::vector<Platform::Gui::ComponentRef<TItem>>> pool_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
