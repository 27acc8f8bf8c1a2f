#pragma once
// A list that shows one item per datum: each item a copy of a template placed under the parent.
// The list keeps no collection: its items are the item components found below the parent at
// the moment of each call. Changes work on all items, hidden ones included; Count() and the
// indexer see only the items whose objects are active in the hierarchy. The base list makes an
// item on every Add and destroys items on Clear and Remove (at the end of the frame).
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Layout.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/DataListItem.h"

namespace Velmora::UI {

template <class TItem, class T>
class DataList : public Platform::Component {
 public:
  using Predicate = std::function<bool(const T&)>;
  // Below 0 when the first goes before the second.
  using Comparer = std::function<int(const TItem&, const TItem&)>;

  void Inject(Platform::DiContainer* container) { container_ = container; }
  // What a scene sets up: the item template, and the rectangle rebuilt after changes.
  void SetTemplate(TItem* item) { dataListItem_.Set(item); }
  void SetLayoutRectTransform(Platform::Gui::RectTransform* rect) { layoutRectTransform_.Set(rect); }

  TItem& operator[](int i) const {
    std::vector<TItem*> shown = Find(false);
    if (i < 0 || i >= static_cast<int>(shown.size()))
      throw Platform::ArgumentOutOfRangeException("Index was outside the bounds of the list: " +
                                                  std::to_string(i));
    return *shown[static_cast<size_t>(i)];
  }
  int Count() const { return static_cast<int>(Find(false).size()); }

  virtual TItem& Add(const T& data) {
    TItem* templ = GetItem(data);
    if (templ == nullptr) throw Platform::InvalidOperationException("The list has no item template");
    auto copy = InstantiateInjected(container_, templ->GameObject(), &Parent().GameObject());
    auto* item = copy->template GetComponent<TItem>();
    if (auto* rect = Platform::Gui::RectTransform::Of(*copy)) {
      rect->SetLocalScale({1.0f, 1.0f, 1.0f});
      rect->SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
      rect->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      rect->ForceUpdateRectTransforms();
    }
    RefreshLayout();
    item->SetData(data);
    return *item;
  }
  virtual void Clear() {
    for (TItem* item : GetItems()) {
      item->GameObject().SetParent(nullptr, true);
      item->GameObject().Destroy();
    }
    RefreshLayout();
  }
  virtual void Filter() {
    Filter([](const T&) { return true; });
  }
  virtual void Filter(Predicate predicate) {
    for (TItem* item : GetItems()) item->GameObject().SetActive(predicate(item->Data()));
    RefreshLayout();
  }
  virtual void Remove(Predicate predicate) {
    for (TItem* item : GetItems())
      if (predicate(item->Data())) {
        item->GameObject().Destroy();
        break;
      }
    RefreshLayout();
  }
  virtual void Sort() {
    Sort([](const TItem& a, const TItem& b) { return a.CompareTo(b); });
  }
  virtual void Sort(Comparer comparer) {
    std::vector<TItem*> items = GetItems();
    std::sort(items.begin(), items.end(), [&](TItem* a, TItem* b) { return comparer(*a, *b) < 0; });
    const int n = static_cast<int>(items.size());
    for (int p = 0; p < n; ++p)
      items[static_cast<size_t>(reverseSortingOrder_ ? n - 1 - p : p)]->GetTransform().SetSiblingIndex(p);
  }
  virtual void Refresh() {
    for (TItem* item : GetItems()) item->Refresh();
    RefreshLayout();
  }
  virtual void RefreshLayout() {
    if (auto* rect = layoutRectTransform_.Get())
      Platform::Gui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  }
  // All items below the parent, hidden ones included, in hierarchy order.
  virtual std::vector<TItem*> GetItems() { return Find(true); }

 protected:
  // The parent, once resolved; the list's own transform when none is set or it is gone.
  Platform::Transform& Parent() const {
    if (auto* parent = parent_.Get()) return *parent;
    parent_.Set(&GetTransform());
    return GetTransform();
  }
  void SetParent(Platform::Transform* parent) { parent_.Set(parent); }
  virtual TItem* GetItem(const T& /*data*/) { return dataListItem_.Get(); }
  TItem* Template() const { return dataListItem_.Get(); }
  Platform::DiContainer* Container() const { return container_; }

  // Routes an item's event to the list for as long as both live.
  template <class Handler>
  auto Guarded(Handler handler) {
    return [list = weak_from_this(), handler = std::move(handler)](auto&&... args) {
      if (auto alive = list.lock(); alive && !alive->IsDestroyed())
        handler(std::forward<decltype(args)>(args)...);
    };
  }

  void ForEachRef(const Platform::RefVisitor& visit) override {
    visit(parent_, dataListItem_, layoutRectTransform_);
  }

  bool reverseSortingOrder_ = false;

 private:
  std::vector<TItem*> Find(bool includeInactive) const {
    std::vector<TItem*> found;
    Parent().GameObject().GetComponentsInChildren(found, includeInactive);
    return found;
  }

  Platform::DiContainer* container_ = nullptr;
  mutable Platform::Gui::ComponentRef<Platform::Transform> parent_;
  Platform::Gui::ComponentRef<TItem> dataListItem_;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> layoutRectTransform_;
};

}  // namespace Velmora::UI
