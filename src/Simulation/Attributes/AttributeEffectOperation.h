#pragma once
#include <cstdint>

namespace Velmora::Mintwell {

// Add and Divide are declared for design data but an attribute set refuses to compute them.
enum class AttributeEffectOperation : int32_t { Add = 0, Multiply = 1, Divide = 2, Override = 3 };

}  // namespace Velmora::Mintwell
