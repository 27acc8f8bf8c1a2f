#pragma once
// A component that shows one of several visual states of an element, chosen by index: which
// object is shown, how many of a row, whether a group is shown, a graphic's colour, an image's
// picture, or several of these through a combination. Every step (bool, first, last, next,
// previous) goes through the virtual Switch(int), so each kind's rule applies to all of them.
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class SceneObject;
namespace Gui {
class Graphic;
class Image;
}  // namespace Gui
}  // namespace Velmora::Platform

namespace Velmora::UI {

class ISwitcher {
 public:
  virtual ~ISwitcher() = default;
  virtual int CurrentIndex() const = 0;
  virtual int NumOfOptions() const = 0;
  virtual void Switch(int idx) = 0;
};

class Switcher : public Platform::Component, public ISwitcher {
 public:
  // Called on every assignment of the current index.
  std::function<void(int)> OnSwitch;
  // Swaps the options the boolean switch picks.
  bool invarse = false;

  int CurrentIndex() const override { return currentIdx_; }
  // The starting index, as a scene sets it; nothing is switched.
  void SetStartIndex(int idx) { currentIdx_ = idx; }

  int NumOfOptions() const override { return 0; }
  virtual void Switch(bool on);
  // Too large an index wraps to 0 (assigned twice); smaller ones, negatives too, are kept.
  void Switch(int idx) override;
  virtual void First();
  virtual void Last();
  virtual void Next();
  virtual void Previous();

 protected:
  void SetCurrentIndex(int idx);

  int currentIdx_ = 0;
};

// Scene objects a switcher shows and hides; copies point at the copies of the objects.
class SwitchedObjects {
 public:
  void Set(const std::vector<Platform::SceneObject*>& objects);
  int Size() const { return static_cast<int>(objects_.size()); }
  // Switches object i on exactly when on(i); gone objects are skipped.
  void Apply(const std::function<bool(int)>& on) const;
  void Remap(const Platform::CloneMap& map);

 private:
  std::vector<std::weak_ptr<Platform::SceneObject>> objects_;
};

// The kinds that switch scene objects on and off; copies point at the copies of the objects.
class ObjectsSwitcherBase : public Switcher {
 public:
  void SetContents(const std::vector<Platform::SceneObject*>& objects) { contents_.Set(objects); }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(contents_); }

  SwitchedObjects contents_;
};

class ObjectSwitcher : public ObjectsSwitcherBase {
 public:
  int NumOfOptions() const override { return contents_.Size(); }
  using Switcher::Switch;
  void Switch(int idx) override;
};

// Index k shows the first k objects; the index is clamped, never wrapped.
class ObjectCountSwitcher : public ObjectsSwitcherBase {
 public:
  int NumOfOptions() const override { return contents_.Size() + 1; }
  using Switcher::Switch;
  void Switch(int idx) override;
};

// Two options whatever the number of objects: all off at 0, all on above.
class ObjectOnOffSwitcher : public ObjectsSwitcherBase {
 public:
  int NumOfOptions() const override { return 2; }
  using Switcher::Switch;
  void Switch(int idx) override;
};

class GraphicColorSwitcher : public Switcher {
 public:
  std::vector<Platform::Gui::Color> colors;
  bool ignoreAlpha = false;

  void SetTargetGraphic(Platform::Gui::Graphic* graphic) { targetGraphic_.Set(graphic); }
  // The target; the graphic on the switcher's own object when none is set.
  Platform::Gui::Graphic* Graphic() const;
  int NumOfOptions() const override { return static_cast<int>(colors.size()); }
  using Switcher::Switch;
  // An index with no colour (negative, or any with no colours) throws ArgumentOutOfRangeException.
  void Switch(int idx) override;
  // Authoring aid: appends the target's present colour.
  void AddCurrentCollorToOption();

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(targetGraphic_); }

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Graphic> targetGraphic_;
};

class ImageSpriteSwitcher : public Switcher {
 public:
  std::vector<std::shared_ptr<const Platform::Sprite>> sprites;

  Platform::Gui::Image* TargetImage() const;
  void SetTargetImage(Platform::Gui::Image* image) { targetImage_.Set(image); }
  int NumOfOptions() const override { return static_cast<int>(sprites.size()); }
  using Switcher::Switch;
  // A negative index throws ArgumentOutOfRangeException; one past the pictures changes nothing.
  void Switch(int idx) override;
  void AddCurrentSpriteToOption();

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(targetImage_); }

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Image> targetImage_;
};

// Switches every member, in order, to its own index after the combination's wrap.
class SwitcherCombo : public Switcher {
 public:
  void SetSwitches(const std::vector<Switcher*>& switches);
  int NumOfOptions() const override;
  using Switcher::Switch;
  void Switch(int idx) override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::vector<Platform::Gui::ComponentRef<Switcher>> switches_;
};

}  // namespace Velmora::UI
