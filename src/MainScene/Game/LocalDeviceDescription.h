#pragma once
// What this machine says of itself for the start-up report: the system's name and release, the
// processors and memory. Graphics details stay empty: the report is sent before a window may exist.
#include "MainScene/Game/FactoryScreenServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

class LocalDeviceDescription final : public IDeviceDescriptionSource {
 public:
  DeviceDescription Read() const override;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene
