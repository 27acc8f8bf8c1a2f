/*
 * Counts a resource's users down to a single Dispose; after that a retain throws, while a release
 * only warns.
 */
#include "App/Pools/Referable.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Grillhaus {

void Referable::Retain() {
  if (disposed_) throw Platform::InvalidOperationException("Retain of a resource that was already given up");
  ++referenceCount_;
}

void Referable::Release() {
  if (disposed_) {
    Platform::Log::Warning("Release of a resource that was already given up; ignored");
    return;
  }
  --referenceCount_;
  if (referenceCount_ > 0) return;
  // Set before Dispose, so a Release made from inside it is ignored.
  disposed_ = true;
  Dispose();
}

}  // namespace Velmora::Grillhaus
