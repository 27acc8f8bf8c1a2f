/*
 * Turns a reminders record into nested MessagePack arrays and back. Writing gives each reminder
 * six positional elements with no field names, so Deserialize relies on the same order. A null
 * record becomes nil, and reading collects the whole list before handing it to a newly made
 * record.
 */
#include "GameSave/Formats/NotificationRemindersFormatter.h"

#include <string_view>
#include <vector>

namespace Velmora::GameSave {

using Velmora::Notifications::PendingReminder;

void NotificationRemindersFormatter::Serialize(
    MessagePackWriter& writer, const std::shared_ptr<Velmora::Mintwell::NotificationReminders>& value,
    const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  const auto& reminders = value->reminders();
  // The outer array has one member, the list. Two reminders give [[r1, r2]]: a header of 1, then a
  // header of 2, then two six-element arrays.
  writer.WriteArrayHeader(1);
  writer.WriteArrayHeader(static_cast<uint32_t>(reminders.size()));
  for (const PendingReminder& reminder : reminders) {
    writer.WriteArrayHeader(6);
    writer.Write(std::string_view(reminder.key));
    writer.Write(std::string_view(reminder.title));
    writer.Write(std::string_view(reminder.text));
    writer.Write(reminder.fireTime);
    writer.Write(std::string_view(reminder.intent));
    writer.Write(reminder.intervalTicks);
  }
}

std::shared_ptr<Velmora::Mintwell::NotificationReminders> NotificationRemindersFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions&) {
  if (reader.IsNil()) return nullptr;
  auto record = std::make_shared<Velmora::Mintwell::NotificationReminders>();
  std::vector<PendingReminder> reminders;
  // An empty outer array skips the read, so the result is a record with no reminders, while nil
  // gives a null pointer.
  if (reader.ArrayLength() > 0) {
    const MessagePackReader list = reader.Element(0);
    for (uint32_t i = 0; i < list.ArrayLength(); ++i) {
      const MessagePackReader item = list.Element(i);
      PendingReminder reminder;
      reminder.key = item.Element(0).ReadString();
      reminder.title = item.Element(1).ReadString();
      reminder.text = item.Element(2).ReadString();
      reminder.fireTime = item.Element(3).ReadDateTime();
      reminder.intent = item.Element(4).ReadString();
      reminder.intervalTicks = item.Element(5).ReadInt64();
      reminders.push_back(std::move(reminder));
    }
  }
  record->SetReminders(std::move(reminders));
  return record;
}

}  // namespace Velmora::GameSave
