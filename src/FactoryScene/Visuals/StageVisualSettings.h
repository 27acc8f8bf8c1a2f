#pragma once
// The look of one stage (its asset name is the stage's visual settings id): the product model,
// the settings of its storages and of the floor workers, the elevator car and the carts, which
// those views read when they are made, and the colour of its floors' walls.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "FactoryScene/Visuals/ViewSettings.h"
#include "Platform/Assets/DataAsset.h"
#include "Simulation/Data/DataAsset.h"

namespace Velmora::Grillhaus {

struct ProductionWorkerViewSettings {
  float WalkSpeed = 1.0f;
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
  // The colour of the floors' back walls ("WallColor", "#rrggbb").
  glm::vec4 WallColor{0.96f, 0.64f, 0.38f, 1.0f};
};

class StageVisualSettingsDataAsset : public Mintwell::DataAsset<StageVisualSettings> {
 public:
  using Mintwell::DataAsset<StageVisualSettings>::DataAsset;
};

}  // namespace Velmora::Grillhaus
