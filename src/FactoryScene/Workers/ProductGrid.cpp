/*
 * Computes where each cell of a product grid lies and fills a parent with one hidden, packed model
 * per cell. The index is what ties the two steps together: a model's place in the returned list is
 * also its grid index, bottom layer first. Callers can therefore uncover a pile from the ground up
 * by walking the list in order.
 */
#include "FactoryScene/Workers/ProductGrid.h"

#include "FactoryScene/Products/ProductModelContent.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {

// With a layerSize of 2 by 3, index 8 lies in layer 1 (8 / 6), with 2 left over, so column 0 and
// row 2. A zero size yields 0 instead of dividing by it.
glm::vec3 ProductGridPosition(const ProductGridLayout& layout, int32_t index) {
  const int32_t cells = layout.layerSize.x * layout.layerSize.y;
  const int32_t layer = cells > 0 ? index / cells : 0;
  const int32_t inLayer = cells > 0 ? index % cells : 0;
  const int32_t column = layout.layerSize.y > 0 ? inLayer / layout.layerSize.y : 0;
  const int32_t row = layout.layerSize.y > 0 ? inLayer % layout.layerSize.y : 0;
  const glm::vec3 half{layout.offset.x / 2, 0, layout.offset.z / 2};
  return half + glm::vec3(-static_cast<float>(column) * layout.offset.x,
                          static_cast<float>(layer) * layout.offset.y,
                          -static_cast<float>(row) * layout.offset.z);
}

std::vector<Velmora::Platform::SceneObject*> BuildProductGrid(
    const ProductGridLayout& layout, ProductModelContent::Factory& productModelFactory,
    Velmora::Platform::SceneObject& parent) {
  std::vector<Velmora::Platform::SceneObject*> models;
  const int32_t cells = layout.layerSize.x * layout.layerSize.y;
  if (cells <= 0 || layout.count <= 0) return models;
  // Whole layers only: a count that does not fill its last layer leaves that layer out.
  const int32_t total = (layout.count / cells) * cells;
  models.reserve(static_cast<size_t>(total));
  for (int32_t i = 0; i < total; ++i) {
    auto product = productModelFactory.Create();
    // A factory that yields nothing ends the build, so the list may be shorter than total but
    // never holds a null.
    if (!product) break;
    auto& object = product->GameObject();
    object.SetParent(&parent, false);
    object.GetTransform().SetLocalPositionAndRotation(ProductGridPosition(layout, i), glm::quat(1, 0, 0, 0));
    product->ShowPacked();
    object.SetActive(false);
    models.push_back(&object);
  }
  return models;
}

}  // namespace Velmora::Grillhaus
