#pragma once
#include <cstdint>

namespace Velmora::Mintwell {

// One bit per role of a line machine.
enum class NodeType : int32_t { None = 0, Warehouse = 1, Elevator = 2, Mine = 4 };

enum class BackgroundSimMode : int32_t { IdleCash = 0, InstantCash = 1 };

}  // namespace Velmora::Mintwell
