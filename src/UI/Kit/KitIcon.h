#pragma once
// Pictures found by name when the component is injected, with the kit's own shapes until then or
// when there is no such picture. KitIcon: the icon `name` of icon folder `folder`, else a glyph of
// the kit's own (tinted with the ink of the button it sits on), else nothing. KitSkin: the art of
// a kit surface, a picture of icon folder SkinFolder that carries its own colours and nine-slice
// border, shown untinted instead of the kit's tinted shape.
#include <memory>
#include <optional>
#include <string>

#include "Platform/Gui/UIBehaviour.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/Shapes.h"

namespace Velmora::Platform {
class Sprite;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
}

namespace Velmora::UI::Kit {

using IconProvider = Grillhaus::Scenes::Common::Elements::IIconProvider;

struct Icon {
  std::string folder;
  std::string name;
  std::optional<Shapes::Glyph> glyph;  // the picture until there is one by name
};

inline constexpr const char* SkinFolder = "Kit";

// The kit's art of that name, read once per provider and name; none when there is none.
std::shared_ptr<const Platform::Sprite> FindSkin(const IconProvider& icons, const std::string& name);

class KitIcon : public Platform::Gui::UIBehaviour, public IContainerInjectable {
 public:
  // Shows the icon's fallback on the image on this object.
  void SetIcon(Icon icon);
  const Icon& GetIcon() const { return icon_; }
  void InjectFrom(Platform::DiContainer& container) override;
  void Inject(const IconProvider* icons);
  // Whether it shows its own picture (found by name) rather than the fallback.
  bool HasPicture() const { return hasPicture_; }

 private:
  Icon icon_;
  bool hasPicture_ = false;
};

class KitSkin : public Platform::Gui::UIBehaviour, public IContainerInjectable {
 public:
  // `height`: the height the surface is drawn at, for art whose ends must stay round (pills);
  // 0 keeps the art's own scale.
  void SetSkin(std::string name, float height = 0.0f);
  const std::string& Name() const { return name_; }
  void InjectFrom(Platform::DiContainer& container) override;
  void Inject(const IconProvider* icons);
  bool HasArt() const { return hasArt_; }

 private:
  std::string name_;
  float height_ = 0.0f;
  bool hasArt_ = false;
};

}  // namespace Velmora::UI::Kit
