#include "UI/Kit/KitIcon.h"

#include <map>
#include <memory>

#include "Platform/DI/DiContainer.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/Image.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Theme.h"

namespace Velmora::UI::Kit {

void KitIcon::SetIcon(Icon icon) {
  icon_ = std::move(icon);
  hasPicture_ = false;
  if (auto* image = GameObject().GetComponent<Platform::Gui::Image>())
    image->SetSprite(icon_.glyph ? Shapes::GlyphSprite(*icon_.glyph) : Shapes::Blank());
}

void KitIcon::InjectFrom(Platform::DiContainer& container) {
  const auto icons = container.TryResolve<Grillhaus::Scenes::Common::Elements::IIconProvider>();
  Inject(icons.get());
}

void KitIcon::Inject(const Grillhaus::Scenes::Common::Elements::IIconProvider* icons) {
  if (icons == nullptr || icon_.name.empty()) return;
  auto sprite = icons->GetResources(icon_.name, icon_.folder);
  auto* image = GameObject().GetComponent<Platform::Gui::Image>();
  if (!sprite || image == nullptr) return;
  image->SetSprite(std::move(sprite));
  image->SetColor(Theme::IconTint);
  hasPicture_ = true;
}

void KitSkin::SetSkin(std::string name, float radius) {
  name_ = std::move(name);
  radius_ = radius;
}

void KitSkin::InjectFrom(Platform::DiContainer& container) {
  const auto icons = container.TryResolve<Grillhaus::Scenes::Common::Elements::IIconProvider>();
  Inject(icons.get());
}

void KitSkin::Inject(const Grillhaus::Scenes::Common::Elements::IIconProvider* icons) {
  if (icons == nullptr || name_.empty()) return;
  // Hundreds of surfaces share a few pictures: each is read and sliced once.
  static std::map<std::string, std::shared_ptr<const Platform::Sprite>> sliced;
  const auto found = sliced.find(name_);
  std::shared_ptr<const Platform::Sprite> sprite;
  if (found != sliced.end()) {
    sprite = found->second;
  } else {
    if (auto picture = icons->GetResources(name_, SkinFolder)) {
      constexpr float PixelsPerUnit = 2.0f;
      const float border = std::min(radius_ * PixelsPerUnit, picture->Rect().width / 2.0f - 1.0f);
      sprite =
          std::make_shared<Platform::Sprite>(name_, picture->GetTexture(), picture->Rect(), picture->Pivot(),
                                             picture->PixelsPerUnit() * PixelsPerUnit, glm::vec4(border));
    }
    sliced[name_] = sprite;
  }
  auto* image = GameObject().GetComponent<Platform::Gui::Image>();
  if (sprite && image != nullptr) image->SetSprite(sprite);
}

}  // namespace Velmora::UI::Kit
