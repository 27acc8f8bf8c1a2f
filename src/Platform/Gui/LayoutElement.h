/*
 * Stores size values set from outside and hands them to the layout queries through the element
 * interface. The setters go through one helper that marks the layout dirty only on a real change,
 * and so do enabling and disabling, since both alter which values count.
 */
#pragma once
// Sizes an object reports to the layout group it is in, over what its other components report
// (priority 1 by default); -1 leaves a value to them. It can also take the object out of layout.
#include "Platform/Gui/Layout.h"
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Platform::Gui {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool IgnoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) { Set(ignoreLayout_, value); }
  float MinWidth() const override { return minWidth_; }
  void SetMinWidth(float value) { Set(minWidth_, value); }
  float MinHeight() const override { return minHeight_; }
  void SetMinHeight(float value) { Set(minHeight_, value); }
  float PreferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float value) { Set(preferredWidth_, value); }
  float PreferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float value) { Set(preferredHeight_, value); }
  float FlexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float value) { Set(flexibleWidth_, value); }
  float FlexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float value) { Set(flexibleHeight_, value); }
  int LayoutPriority() const override { return layoutPriority_; }
  // The default of 1 beats the 0 of layout groups, so a width of 50 set here replaces a group's
  // 120 instead of being merged with it.
  void SetLayoutPriority(int value) { Set(layoutPriority_, value); }

  // The values are stored ready to read, so there is nothing to calculate.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}

  void SetDirty();

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  // Setting an equal value returns early, so repeating it every frame queues no rebuild.
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  bool ignoreLayout_ = false;
  // Negative values are skipped by the size queries, whereas 0 would count as a set size.
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

}  // namespace Velmora::Platform::Gui
