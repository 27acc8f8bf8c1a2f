/*
 * Turns an index into a visual state: objects on or off, a colour, a sprite, or several switchers
 * moved together. Apart from the counting kind, the overrides let the base store and wrap the
 * index first, then apply CurrentIndex() rather than their argument. OnSwitch fires while the
 * index is being stored, so its listener runs before the visuals change.
 */
#include "UI/Switchers/Switcher.h"

#include <algorithm>
#include <string>

#include "Platform/Core/Exceptions.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/Image.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::UI {

void Switcher::SetCurrentIndex(int idx) {
  currentIdx_ = idx;
  if (OnSwitch) OnSwitch(idx);
}

// Normally true picks option 1 and false option 0; with invarse set, true picks 0 and false 1.
void Switcher::Switch(bool on) { Switch(on != invarse ? 1 : 0); }

void Switcher::Switch(int idx) {
  SetCurrentIndex(idx);
  // The count comes from the derived class. With 3 options, index 5 is stored and reported first,
  // then replaced by 0 and reported again, so a listener must tolerate an out-of-range value.
  if (CurrentIndex() >= NumOfOptions()) SetCurrentIndex(0);
}

void Switcher::First() { Switch(0); }
void Switcher::Last() { Switch(NumOfOptions() - 1); }

void Switcher::Next() {
  const int n = NumOfOptions();
  Switch(n > 0 ? (CurrentIndex() + 1) % n : 0);
}

void Switcher::Previous() {
  const int n = NumOfOptions();
  // A C++ remainder keeps the sign: from 0 with 3 options, -1 % 3 is -1, and adding 3 before the
  // second remainder gives 2.
  Switch(n > 0 ? ((CurrentIndex() - 1) % n + n) % n : 0);
}

void SwitchedObjects::Set(const std::vector<Platform::SceneObject*>& objects) {
  objects_.clear();
  // A null entry keeps its slot as an empty pointer, so the objects after it keep their indices.
  for (auto* object : objects)
    objects_.push_back(object != nullptr ? object->SharedFromThis() : std::weak_ptr<Platform::SceneObject>());
}

void SwitchedObjects::Apply(const std::function<bool(int)>& on) const {
  for (int i = 0; i < Size(); ++i)
    if (auto object = objects_[static_cast<size_t>(i)].lock(); object && !object->IsDestroyed())
      object->SetActive(on(i));
}

void SwitchedObjects::Remap(const Platform::CloneMap& map) {
  const Platform::RefVisitor visit(map);
  visit(objects_);
}

void ObjectSwitcher::Switch(int idx) {
  Switcher::Switch(idx);
  contents_.Apply([this](int i) { return i == CurrentIndex(); });
}

void ObjectCountSwitcher::Switch(int idx) {
  // Skips the base wrap: with 3 objects, 5 becomes 3 and shows them all, where wrapping would hide
  // them all.
  SetCurrentIndex(std::clamp(idx, 0, contents_.Size()));
  contents_.Apply([this](int i) { return i < CurrentIndex(); });
}

void ObjectOnOffSwitcher::Switch(int idx) {
  Switcher::Switch(idx);
  // An index of 2 or more has been wrapped to 0 by now, so it turns the group off.
  contents_.Apply([this](int) { return CurrentIndex() > 0; });
}

Platform::Gui::Graphic* GraphicColorSwitcher::Graphic() const {
  if (auto* graphic = targetGraphic_.Get()) return graphic;
  return IsAttached() ? GetComponent<Platform::Gui::Graphic>() : nullptr;
}

void GraphicColorSwitcher::Switch(int idx) {
  Switcher::Switch(idx);
  const int i = CurrentIndex();
  // By the time this throws, the index has already been stored and reported.
  if (i < 0 || i >= NumOfOptions())
    throw Platform::ArgumentOutOfRangeException("No colour at index " + std::to_string(i));
  auto* graphic = Graphic();
  if (graphic == nullptr) return;
  Platform::Gui::Color color = colors[static_cast<size_t>(i)];
  // Keeps the graphic's present transparency, so the switch changes only its hue and brightness.
  if (ignoreAlpha) color.a = graphic->GetColor().a;
  graphic->SetColor(color);
}

void GraphicColorSwitcher::AddCurrentCollorToOption() {
  if (auto* graphic = Graphic()) colors.push_back(graphic->GetColor());
}

Platform::Gui::Image* ImageSpriteSwitcher::TargetImage() const {
  if (auto* image = targetImage_.Get()) return image;
  return IsAttached() ? GetComponent<Platform::Gui::Image>() : nullptr;
}

void ImageSpriteSwitcher::Switch(int idx) {
  Switcher::Switch(idx);
  const int i = CurrentIndex();
  if (i < 0) throw Platform::ArgumentOutOfRangeException("No picture at index " + std::to_string(i));
  // After the base wrap this holds only when there are no sprites.
  if (i >= NumOfOptions()) return;
  if (auto* image = TargetImage()) image->SetSprite(sprites[static_cast<size_t>(i)]);
}

void ImageSpriteSwitcher::AddCurrentSpriteToOption() {
  if (auto* image = TargetImage()) sprites.push_back(image->GetSprite());
}

void SwitcherCombo::SetSwitches(const std::vector<Switcher*>& switches) {
  switches_.clear();
  for (auto* s : switches) switches_.emplace_back().Set(s);
}

// The largest member sets the range. With members of 2 and 4 options, index 3 is valid here, and a
// member of 2 that uses the base wrap falls back to 0.
int SwitcherCombo::NumOfOptions() const {
  int most = 0;
  for (const auto& s : switches_)
    if (auto* member = s.Get()) most = std::max(most, member->NumOfOptions());
  return most;
}

void SwitcherCombo::Switch(int idx) {
  Switcher::Switch(idx);
  for (const auto& s : switches_)
    if (auto* member = s.Get()) member->Switch(CurrentIndex());
}

void SwitcherCombo::ForEachRef(const Platform::RefVisitor& visit) { visit(switches_); }

}  // namespace Velmora::UI
