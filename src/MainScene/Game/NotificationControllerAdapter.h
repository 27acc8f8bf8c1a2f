/*
 * Lets code that knows only the INotificationController interface schedule and clear notifications
 * in the model.
 */
#pragma once
// The factory screen's notifications scheduled through the model's notification controller.
#include <memory>

#include "MainScene/Game/FactoryScreenServices.h"

namespace Velmora::Mintwell {
// A declaration is enough for a shared_ptr member, so users of this header do not pull in the
// model's header.
class NotificationController;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

class NotificationControllerAdapter final : public INotificationController {
 public:
  // Throws ArgumentNullException on null.
  explicit NotificationControllerAdapter(std::shared_ptr<Mintwell::NotificationController> notifications);

  void AddBarrierUnlockCompleteNotification(const Platform::DateTime& completeTime) override;
  void ClearBarrierUnlockCompleteNotification() override;
  void AddBoostExpireNotification(const Platform::DateTime& expireTime) override;

 private:
  // Never null once constructed; shared, so the controller lives at least as long as the adapter.
  std::shared_ptr<Mintwell::NotificationController> notifications_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene
