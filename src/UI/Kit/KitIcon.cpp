/*
 * Replaces the fallback look of icons and surfaces with pictures looked up by name. A setter
 * stores what to look for, and a later Inject asks the provider and changes the image on the same
 * object. When the provider, the name, the image or the picture is missing, Inject returns early
 * and leaves the image as it was.
 */
#include "UI/Kit/KitIcon.h"

#include <map>
#include <utility>

#include "Platform/DI/DiContainer.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/Image.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Theme.h"

namespace Velmora::UI::Kit {

std::shared_ptr<const Platform::Sprite> FindSkin(const IconProvider& icons, const std::string& name) {
  // Hundreds of surfaces share a few pictures: each is read once.
  static std::map<std::pair<const IconProvider*, std::string>, std::shared_ptr<const Platform::Sprite>> found;
  const auto key = std::make_pair(&icons, name);
  const auto known = found.find(key);
  if (known != found.end()) return known->second;
  // An empty result is stored too, so a missing name is asked for once per provider.
  auto sprite = icons.GetResources(name, SkinFolder);
  found.emplace(key, sprite);
  return sprite;
}

// Puts the fallback back even after an injection, so HasPicture stays false until the next
// successful Inject.
void KitIcon::SetIcon(Icon icon) {
  icon_ = std::move(icon);
  hasPicture_ = false;
  if (auto* image = GameObject().GetComponent<Platform::Gui::Image>())
    image->SetSprite(icon_.glyph ? Shapes::GlyphSprite(*icon_.glyph) : Shapes::Blank());
}

void KitIcon::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<IconProvider>().get());
}

void KitIcon::Inject(const IconProvider* icons) {
  if (icons == nullptr || icon_.name.empty()) return;
  auto sprite = icons->GetResources(icon_.name, icon_.folder);
  auto* image = GameObject().GetComponent<Platform::Gui::Image>();
  if (!sprite || image == nullptr) return;
  image->SetSprite(std::move(sprite));
  image->SetColor(Theme::IconTint);
  hasPicture_ = true;
}

void KitSkin::SetSkin(std::string name, float height) {
  name_ = std::move(name);
  height_ = height;
}

void KitSkin::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<IconProvider>().get());
}

void KitSkin::Inject(const IconProvider* icons) {
  auto* image = GameObject().GetComponent<Platform::Gui::Image>();
  if (icons == nullptr || name_.empty() || image == nullptr) return;
  auto sprite = FindSkin(*icons, name_);
  if (!sprite) return;
  // Art without a border is stretched whole. With height_ 60, sliced art 120 pixels high gets a
  // multiplier of 2.
  const bool sliced = sprite->Border() != glm::vec4(0.0f);
  image->SetType(sliced ? Platform::Gui::Image::Type::Sliced : Platform::Gui::Image::Type::Simple);
  // A pill keeps half circles at its ends at any height: its border scales with it.
  if (height_ > 0.0f && sliced) image->SetPixelsPerUnitMultiplier(sprite->Rect().height / height_);
  // Border and height are read before this move, which leaves the local pointer empty.
  image->SetSprite(std::move(sprite));
  image->SetColor(Theme::IconTint);
  hasArt_ = true;
}

}  // namespace Velmora::UI::Kit
