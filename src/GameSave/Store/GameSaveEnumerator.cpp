/*
 * Walks a folder and stops only at regular files with the save suffix. Errors opening or advancing
 * the directory reset entries_ to the end iterator, so a listing ends early instead of throwing.
 */
#include "GameSave/Store/GameSaveEnumerator.h"

namespace Velmora::GameSave {

GameSaveEnumerator::Iterator::Iterator(const std::string& folder) {
  std::error_code error;
  entries_ = std::filesystem::directory_iterator(folder, error);
  if (error) entries_ = {};
  SkipToSave();
}

GameSaveEnumerator::Iterator& GameSaveEnumerator::Iterator::operator++() {
  std::error_code error;
  entries_.increment(error);
  if (error) entries_ = {};
  SkipToSave();
  return *this;
}

void GameSaveEnumerator::Iterator::SkipToSave() {
  std::error_code error;
  for (; entries_ != std::filesystem::directory_iterator(); entries_.increment(error)) {
    if (error) {
      entries_ = {};
      break;
    }
    const std::string path = entries_->path().string();
    // A failed status check skips just this entry, as the next increment overwrites the error.
    if (path.ends_with(".savegame") && entries_->is_regular_file(error)) {
      current_ = path;
      return;
    }
  }
  current_.clear();
}

}  // namespace Velmora::GameSave
