#pragma once
// Pictures found by name when the component is injected, with the kit's own shapes until then
// or when there is no such picture. KitIcon: the icon `name` of icon folder `folder`, else a
// glyph of the kit's own (tinted with the ink of the button it sits on), else nothing. KitSkin:
// the nine-slice picture `name` of the folder SkinFolder for a kit surface (a white or grey
// picture the theme's colours tint, 128 pixels square at two pixels a unit, sliced at its
// radius), else the kit's rounded shape.
#include <optional>
#include <string>

#include "Platform/Gui/UIBehaviour.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/Shapes.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
}

namespace Velmora::UI::Kit {

struct Icon {
  std::string folder;
  std::string name;
  std::optional<Shapes::Glyph> glyph;  // the picture until there is one by name
};

class KitIcon : public Platform::Gui::UIBehaviour, public IContainerInjectable {
 public:
  // Shows the icon's fallback on the image on this object.
  void SetIcon(Icon icon);
  const Icon& GetIcon() const { return icon_; }
  void InjectFrom(Platform::DiContainer& container) override;
  void Inject(const Grillhaus::Scenes::Common::Elements::IIconProvider* icons);
  // Whether it shows its own picture (found by name) rather than the fallback.
  bool HasPicture() const { return hasPicture_; }

 private:
  Icon icon_;
  bool hasPicture_ = false;
};

class KitSkin : public Platform::Gui::UIBehaviour, public IContainerInjectable {
 public:
  static constexpr const char* SkinFolder = "Kit";

  // The picture's name and the radius (reference units) its corners keep.
  void SetSkin(std::string name, float radius);
  void InjectFrom(Platform::DiContainer& container) override;
  void Inject(const Grillhaus::Scenes::Common::Elements::IIconProvider* icons);

 private:
  std::string name_;
  float radius_ = 0.0f;
};

}  // namespace Velmora::UI::Kit
