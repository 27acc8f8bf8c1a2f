#pragma once
// Removing the barrier that closes a floor of the active stage: starting the paid countdown,
// cutting it short (with super cash at once, or by a watched video), and completing the
// removal once the countdown has ended.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/Operations/OperationEvents.h"
#include "App/Operations/Refusal.h"
#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {
class AnalyticsEventController;
class DataManager;
class GameTimeManager;
class InventoryManager;
class NodeBarrierController;
class NodeFactoryCollection;
class NotificationController;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus::Operations {

struct BarrierQuote {
  std::string stageId;
  std::string nodeId;
  Velmora::Platform::BigInteger cost;
  std::string currency;
  // Start: the countdown's length. Speed-up: what is left of it afterwards. In milliseconds.
  int64_t duration = 0;
  // Speed-up by video: the time a video takes off the countdown.
  int64_t cut = 0;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

class BarrierOperations {
 public:
  // The notification controller may be none: no reminder is scheduled then.
  BarrierOperations(std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                    std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                    std::shared_ptr<Mintwell::DataManager> dataManager,
                    std::shared_ptr<Mintwell::NodeBarrierController> nodeBarrierController,
                    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                    std::shared_ptr<Mintwell::AnalyticsEventController> analyticsEventController,
                    std::shared_ptr<Mintwell::GameTimeManager> gameTimeManager,
                    std::shared_ptr<Mintwell::NotificationController> notificationController,
                    std::shared_ptr<OperationEvents> events);

  BarrierQuote QuoteBarrierRemovalStart(const std::string& nodeId) const;
  BarrierQuote StartBarrierRemoval(const std::string& nodeId);
  BarrierQuote QuoteBarrierSpeedUp(const std::string& nodeId, BarrierSpeedUpKind kind) const;
  BarrierQuote SpeedUpBarrier(const std::string& nodeId, BarrierSpeedUpKind kind);
  BarrierQuote QuoteBarrierRemoval(const std::string& nodeId) const;
  BarrierQuote RemoveBarrier(const std::string& nodeId);

 private:
  void ScheduleReminder(int64_t remaining);

  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::NodeBarrierController> nodeBarrierController_;
  std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  std::shared_ptr<Mintwell::AnalyticsEventController> analyticsEventController_;
  std::shared_ptr<Mintwell::GameTimeManager> gameTimeManager_;
  std::shared_ptr<Mintwell::NotificationController> notificationController_;
  std::shared_ptr<OperationEvents> events_;
};

}  // namespace Velmora::Grillhaus::Operations
