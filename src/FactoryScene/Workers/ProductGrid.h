#pragma once
// The grid of packed product models that a storage pile and the elevator's stack are built as:
// layers of columns by rows, bottom up, every model hidden until a step animator shows it.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "FactoryScene/Products/ProductModelContent.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Grillhaus {

struct ProductGridLayout {
  int32_t count = 24;
  glm::vec3 offset{0.28f, 0.076f, 0.22f};
  glm::ivec2 layerSize{1, 1};
};

// The local position of model `index` of the grid (layer, then column, then row).
glm::vec3 ProductGridPosition(const ProductGridLayout& layout, int32_t index);

// Makes the models under `parent`, in grid order, shown packed and hidden. A layer size with no
// cells makes none.
std::vector<Velmora::Platform::SceneObject*> BuildProductGrid(
    const ProductGridLayout& layout, ProductModelContent::Factory& productModelFactory,
    Velmora::Platform::SceneObject& parent);

}  // namespace Velmora::Grillhaus
