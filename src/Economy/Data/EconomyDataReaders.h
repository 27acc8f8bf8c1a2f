#pragma once
// Readers of the economy's design kinds and settings for the asset store (format: data/README.md).
#include "Platform/Assets/AssetStore.h"

namespace Velmora::Mintwell {

void RegisterEconomyDataKinds(Velmora::Platform::AssetStore& store);

}  // namespace Velmora::Mintwell
