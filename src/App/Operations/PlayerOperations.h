#pragma once
// Every player operation, with the events they raise. Screens, the driver, tutorial steps and
// debug menus take what they call from here; none keeps a rule of its own.
#include <memory>

namespace Velmora::Grillhaus::Operations {

class BarrierOperations;
class LevelUpOperations;
class ManagerOperations;
class OperationEvents;
class OutfitOperations;
class ResearchOperations;
class RewardOperations;
class ShopOperations;
class StageOperations;

struct PlayerOperations {
  std::shared_ptr<OperationEvents> events;
  std::shared_ptr<LevelUpOperations> levelUps;
  std::shared_ptr<BarrierOperations> barriers;
  std::shared_ptr<StageOperations> stages;
  std::shared_ptr<ManagerOperations> managers;
  std::shared_ptr<RewardOperations> rewards;
  std::shared_ptr<ShopOperations> shop;
  std::shared_ptr<ResearchOperations> research;
  std::shared_ptr<OutfitOperations> outfits;
};

}  // namespace Velmora::Grillhaus::Operations
