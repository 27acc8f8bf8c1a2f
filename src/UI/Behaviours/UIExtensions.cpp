/*
 * Lists a transform's children and copies an image's look. The list is a snapshot of non-owning
 * pointers: a caller may reparent the children while walking it, but must not use it after they
 * are destroyed.
 */
#include "UI/Behaviours/UIExtensions.h"

#include "Platform/Gui/Image.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::UI {

std::vector<Platform::Transform*> GetChildren(const Platform::Transform& transform) {
  std::vector<Platform::Transform*> children;
  for (int i = 0; i < transform.ChildCount(); ++i) children.push_back(&transform.GetChild(i));
  return children;
}

Platform::Gui::Image& CloneImage(const Platform::Gui::Image& source, Platform::SceneObject& destination) {
  auto* image = destination.GetComponent<Platform::Gui::Image>();
  if (image == nullptr) image = &destination.AddComponent<Platform::Gui::Image>();
  // This also applies to an image that was already there, so the copy does not catch pointer
  // events meant for the button.
  image->SetRaycastTarget(false);
  image->SetSprite(source.GetSprite());
  image->SetColor(source.GetColor());
  image->SetMaterial(source.GetMaterial());
  image->SetType(source.GetType());
  image->SetFillCenter(source.FillCenter());
  image->SetFillMethod(source.GetFillMethod());
  image->SetFillOrigin(source.FillOrigin());
  image->SetFillAmount(source.FillAmount());
  image->SetFillClockwise(source.FillClockwise());
  image->SetPreserveAspect(source.PreserveAspect());
  return *image;
}

}  // namespace Velmora::UI
