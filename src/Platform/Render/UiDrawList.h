#pragma once
// The 2D draw list of one frame: vertices in screen pixels (origin at the lower left), triangle
// indices, and commands that each draw a range of indices with one texture and an optional
// clip rectangle. A command without a texture draws its vertices' colours only.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "Platform/Gui/Geometry.h"

namespace Velmora::Platform {

class Texture;

// How a vertex reads the command's texture.
enum class UiFill : std::uint8_t {
  Color = 0,      // vertex colour only: fills share a batch with any texture
  Texture = 1,    // texture times vertex colour
  AlphaMask = 2,  // the texture's first channel as coverage (glyph pages), times vertex colour
};

struct UiDrawVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  std::uint32_t color = 0xffffffffu;  // RGBA, 8 bits each, red in the lowest byte
  UiFill fill = UiFill::Color;
  std::uint8_t padding[3]{};
};

struct UiDrawCommand {
  const Texture* texture = nullptr;
  bool clipped = false;
  Gui::Rect clip;  // screen pixels, when clipped
  std::uint32_t indexOffset = 0;
  std::uint32_t indexCount = 0;
};

struct UiDrawList {
  std::vector<UiDrawVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

// Packs a 0-to-1 colour, clamped, as the draw list stores it.
std::uint32_t PackColor(const Gui::Color& color);

}  // namespace Velmora::Platform
