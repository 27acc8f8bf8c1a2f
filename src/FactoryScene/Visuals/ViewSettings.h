#pragma once
// The parts of a stage look the line views read when they are made: the storage piles and the
// elevator car. A view without a stage look uses these defaults.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Velmora::Grillhaus {

struct StorageViewSettings {
  int32_t StorageStep = 24;  // models in a full pile
  glm::vec3 Offset{0.28f, 0.076f, 0.22f};
  glm::ivec2 LayerSize{1, 1};  // columns by rows of one layer
  int32_t DisplayCapacity = 10000;
  int32_t MinStep = 1;
};

struct TransportWorkerViewSettings {
  int32_t CapacityStep = 24;  // models in a full car
  glm::vec3 Offset{0.28f, 0.076f, 0.22f};
  glm::ivec2 LayerSize{1, 1};
  float MinSendingTime = 0.2f;  // seconds of packing asked for at least
  int32_t MinStep = 1;
};

}  // namespace Velmora::Grillhaus
