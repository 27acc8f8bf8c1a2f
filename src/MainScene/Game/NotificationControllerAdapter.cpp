/*
 * Passes each call on to the model's notification controller, with the times unchanged and no
 * state of its own besides the pointer.
 */
#include "MainScene/Game/NotificationControllerAdapter.h"

#include "Economy/Notifications/NotificationController.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

NotificationControllerAdapter::NotificationControllerAdapter(
    std::shared_ptr<Mintwell::NotificationController> notifications)
    : notifications_(std::move(notifications)) {
  // Tests the member, because the parameter has already been moved from and is null here. After
  // this the methods can use the pointer without testing it.
  if (!notifications_) throw Platform::ArgumentNullException("notifications");
}

void NotificationControllerAdapter::AddBarrierUnlockCompleteNotification(
    const Platform::DateTime& completeTime) {
  notifications_->AddBarrierUnlockCompleteNotification(completeTime);
}

void NotificationControllerAdapter::ClearBarrierUnlockCompleteNotification() {
  notifications_->ClearBarrierUnlockCompleteNotification();
}

void NotificationControllerAdapter::AddBoostExpireNotification(const Platform::DateTime& expireTime) {
  notifications_->AddBoostExpireNotification(expireTime);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene
