/*
 * Finishes captured values and replays staged writes, whose conversion was begun by the store's
 * Capture and ends in its Put.
 */
#include "GameSave/Store/GameSaveRef.h"

namespace Velmora::GameSave {

SerializedValue CapturedValue::Finish() && {
  if (finish != nullptr) value.bytes = finish(std::move(value.bytes));
  finish = nullptr;
  return std::move(value);
}

void StagedWrites::Write(GameSaveRef& store, const std::string& key, const SaveValue& value) {
  if (value.IsNull()) return Delete(key);
  entries_.push_back(Entry{key, store.Capture(value)});
}

void StagedWrites::Delete(const std::string& key) { entries_.push_back(Entry{key, std::nullopt}); }

void StagedWrites::ApplyTo(GameSaveRef& store) && {
  // Repeated keys are replayed too, so the last one wins; if a Put throws, earlier ones stay
  // applied.
  for (Entry& entry : entries_) {
    if (entry.value) {
      store.Put(entry.key, std::move(*entry.value));
    } else {
      store.Delete(entry.key);
    }
  }
  entries_.clear();
}

}  // namespace Velmora::GameSave
