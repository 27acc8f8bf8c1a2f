/*
 * Finds a canvas's place in the tree by walking up the scene parents, reads the sorting order from
 * there, and enters or leaves the GUI system as the canvas is enabled or disabled.
 */
#include "Platform/Gui/Canvas.h"

#include "Platform/Gui/GuiSystem.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::Gui {

Canvas* Canvas::ParentCanvas() const {
  for (SceneObject* o = GameObject().Parent(); o != nullptr; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  while (Canvas* parent = root->ParentCanvas()) root = parent;
  return root;
}

int Canvas::EffectiveSortingOrder() const {
  const Canvas* canvas = this;
  // Stops at the first override or at the root: order 5 without override under a root of order 2
  // gives 2.
  while (!canvas->overrideSorting_) {
    const Canvas* parent = canvas->ParentCanvas();
    if (parent == nullptr) break;
    canvas = parent;
  }
  return canvas->sortingOrder_;
}

void Canvas::OnEnable() {
  if (GuiSystem* system = System()) {
    enableSerial_ = system->NextCanvasSerial();
    system->Register(*this);
  }
}

void Canvas::OnDisable() {
  if (GuiSystem* system = System()) system->Unregister(*this);
}

}  // namespace Velmora::Platform::Gui
