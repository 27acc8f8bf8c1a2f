#pragma once
// The look of one stage (its asset name is the stage's visual settings id): the product model
// and the settings of its storages and of the floor workers, the elevator car and the carts,
// which those views read when they are made.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "Platform/Assets/DataAsset.h"
#include "Simulation/Data/DataAsset.h"

namespace Velmora::Grillhaus {

struct StorageViewSettings {
  int32_t StorageStep = 24;  // models in a full pile
  glm::vec3 Offset{0.28f, 0.076f, 0.22f};
  glm::ivec2 LayerSize{1, 1};  // columns by rows of one layer
  int32_t DisplayCapacity = 10000;
  int32_t MinStep = 1;
};

struct ProductionWorkerViewSettings {
  float WalkSpeed = 1.0f;
};

struct TransportWorkerViewSettings {
  int32_t CapacityStep = 24;  // models in a full car
  glm::vec3 Offset{0.28f, 0.076f, 0.22f};
  glm::ivec2 LayerSize{1, 1};
  float MinSendingTime = 0.2f;  // seconds of packing asked for at least
  int32_t MinStep = 1;
};

struct WarehouseWorkerViewSettings {
  float WalkSpeed = 1.0f;
};

class StageVisualSettings : public Velmora::Platform::DataAsset {
 public:
  // The name of the product model set the product factory builds from.
  std::string ProductModelPrefab;
  StorageViewSettings StorageVisualSettings;
  ProductionWorkerViewSettings ProductionWorkerSettings;
  TransportWorkerViewSettings TransportWorkerSettings;
  WarehouseWorkerViewSettings WarehouseWorkerSettings;
};

class StageVisualSettingsDataAsset : public Mintwell::DataAsset<StageVisualSettings> {
 public:
  using Mintwell::DataAsset<StageVisualSettings>::DataAsset;
};

}  // namespace Velmora::Grillhaus
