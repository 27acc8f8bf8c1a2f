#pragma once
// A UI element that draws: a colour, a mesh built from its rectangle (rebuilt only when
// something that shapes it changed) and whether pointer hits may land on it. A cross fade tints
// the graphic over time without rebuilding the mesh; the renderer multiplies vertex colour, the
// fade tint and the canvas groups' alpha.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Platform {
class Camera;
class Material;
class Texture;
}  // namespace Velmora::Platform

namespace Velmora::Platform::Gui {

class Canvas;

struct UIVertex {
  Vector2 position;  // in the rectangle's local space
  Vector2 uv;
  Color color;
};

struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;  // triangles

  void Clear();
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Lower-left, upper-left, upper-right, lower-right.
  void AddQuad(const UIVertex& ll, const UIVertex& ul, const UIVertex& ur, const UIVertex& lr);
  void AddRect(const Rect& position, const Rect& uv, const Color& color);
};

// A component that can refuse pointer hits on its object's graphic at some points.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

class Graphic : public UIBehaviour {
 public:
  Color GetColor() const { return color_; }
  void SetColor(const Color& color);
  // How the renderer draws it; none for the default UI material.
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // The nearest enabled canvas at or above the object.
  Canvas* GetCanvas() const;
  // Position in its canvas's draw order from the last pass, -1 when it was not drawn.
  int Depth() const { return depth_; }

  // Moves the tint to `target` over `duration` seconds (at once for 0). Without useAlpha the
  // alpha stays; without useRgb only the alpha moves.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                      bool useRgb = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  Color FadeColor() const { return fade_; }
  bool IsFading() const { return fadeDuration_ > 0; }
  // Advances a running cross fade; the UI system calls it each frame.
  void StepFade(float deltaTime, float unscaledDeltaTime);

  // The geometry, rebuilt first when it is out of date.
  const UIMesh& Mesh();
  bool IsVerticesDirty() const { return verticesDirty_; }
  // Moves each time the geometry is rebuilt, so a renderer can keep what it made of it.
  uint64_t MeshVersion() const { return meshVersion_; }
  virtual const Texture* MainTexture() const { return nullptr; }

  void SetVerticesDirty() { verticesDirty_ = true; }
  void SetLayoutDirty();
  void SetAllDirty();

  // Whether a pointer at the screen point lands on the graphic: inside its rectangle and let
  // through by every raycast filter on its object.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

 protected:
  friend class GuiSystem;
  virtual void OnPopulateMesh(UIMesh& mesh);
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;

 private:
  Color color_;
  std::shared_ptr<Material> material_;
  bool raycastTarget_ = true;
  int depth_ = -1;
  bool verticesDirty_ = true;
  uint64_t meshVersion_ = 0;
  UIMesh mesh_;
  Color fade_;
  Color fadeFrom_;
  Color fadeTo_;
  float fadeDuration_ = 0;
  float fadeElapsed_ = 0;
  bool fadeUnscaled_ = false;
};

}  // namespace Velmora::Platform::Gui
