/*
 * Declares the formatter that carries a shared reminders record through MessagePack in both
 * directions, behind the generic formatter interface.
 */
#pragma once
// The saved reminders: [[key, title, text, fire time, intent, repeat ticks], ...].
#include <memory>

#include "Economy/Notifications/NotificationReminders.h"
#include "GameSave/Formats/Formatter.h"

namespace Velmora::GameSave {

class NotificationRemindersFormatter final
    : public IMessagePackFormatter<std::shared_ptr<Velmora::Mintwell::NotificationReminders>> {
 public:
  void Serialize(MessagePackWriter& writer,
                 const std::shared_ptr<Velmora::Mintwell::NotificationReminders>& value,
                 const MessagePackSerializerOptions& options) override;
  // Nil gives a null pointer; other input gives a newly allocated record, so an existing one is
  // never updated in place.
  std::shared_ptr<Velmora::Mintwell::NotificationReminders> Deserialize(
      MessagePackReader& reader, const MessagePackSerializerOptions& options) override;
};

}  // namespace Velmora::GameSave
