/*
 * Requests a preload for each entry of All, in order, through the given controller.
 */
#include "Economy/Videos/PlacementIds.h"

#include "Economy/Videos/ZephraMediationController.h"

namespace Velmora::Mintwell {

void PlacementIds::PreloadAds(ZephraMediationController& mediation) {
  for (const char* placement : All) mediation.PreloadAd(placement);
}

}  // namespace Velmora::Mintwell
