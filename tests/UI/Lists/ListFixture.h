#pragma once
// A world with one scene, a list on its own object and an item template outside it. Items count
// their redraws; Step runs one frame (starts, then the deferred destroys).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Core/Exceptions.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "UI/Lists/DataListItem.h"

namespace Velmora::UI::Testing {

template <class TBase>
class CountingItem : public TBase {
 public:
  CountingItem() = default;
  CountingItem(const CountingItem& other) = default;
  void Refresh() override { ++refreshes; }
  int CompareTo(const DataListItem<int>& other) const override { return this->Data() - other.Data(); }
  int refreshes = 0;
};

class ListFixture : public ::testing::Test {
 protected:
  // The template object, with a rectangle and the item component.
  template <class TItem>
  TItem& MakeTemplate() {
    templateObject_ = scene_->CreateObject("Template");
    templateObject_->AddComponent<Platform::Gui::RectTransform>();
    return templateObject_->AddComponent<TItem>();
  }
  template <class TList>
  TList& MakeList() {
    listObject_ = scene_->CreateObject("List");
    listObject_->AddComponent<Platform::Gui::RectTransform>();
    return listObject_->AddComponent<TList>();
  }
  void Step() { world_.Frame(0.016); }

  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Test");
  std::shared_ptr<Platform::SceneObject> templateObject_;
  std::shared_ptr<Platform::SceneObject> listObject_;
};

}  // namespace Velmora::UI::Testing
