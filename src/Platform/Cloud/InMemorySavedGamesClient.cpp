/*
 * Acts as a saved-games service over a map from file name to metadata and data, and runs each
 * callback before the method returns. Listing and opening need a sign-in; reading and committing
 * instead need metadata marked open, as the open call hands out. Fails counts the service calls
 * and uses up scripted failures. Put, Data and Metadata reach the map directly, past sign-in and
 * scripted failures.
 */
#include "Platform/Cloud/InMemorySavedGamesClient.h"

#include "Platform/Time/UtcClock.h"

namespace Velmora::Platform {

InMemorySavedGamesClient::InMemorySavedGamesClient(std::shared_ptr<IUtcClock> clock)
    : clock_(std::move(clock)) {}

bool InMemorySavedGamesClient::Fails(SavedGamesOperation operation) {
  // Counted before the outcome is known, so failed calls show in Calls too.
  ++calls_[operation];
  // An operation not seen before starts at zero. After FailNext with 2, two calls fail and the
  // third goes through.
  int& left = failures_[operation];
  if (left == 0) return false;
  --left;
  return true;
}

void InMemorySavedGamesClient::FailNext(SavedGamesOperation operation, int times) {
  // Adds to what is still pending: FailNext with 1 and then with 2 fails the next three calls.
  failures_[operation] += times;
}

int InMemorySavedGamesClient::Calls(SavedGamesOperation operation) const {
  const auto found = calls_.find(operation);
  return found == calls_.end() ? 0 : found->second;
}

void InMemorySavedGamesClient::Authenticate(std::function<void(int status)> done) {
  // A failed attempt also ends a sign-in that was in force.
  authenticated_ = !Fails(SavedGamesOperation::Authenticate);
  done(authenticated_ ? SavedGameStatusSuccess : FailureStatus);
}

void InMemorySavedGamesClient::FetchAllSavedGames(
    std::function<void(int status, std::vector<SavedGameMetadata> saves)> done) {
  // While signed out, Fails is not reached, so the call is not counted and a scripted failure
  // stays pending.
  if (!authenticated_ || Fails(SavedGamesOperation::Fetch)) return done(FailureStatus, {});
  std::vector<SavedGameMetadata> saves;
  for (const auto& [name, saved] : saves_) saves.push_back(saved.metadata);
  done(SavedGameStatusSuccess, std::move(saves));
}

void InMemorySavedGamesClient::OpenWithAutomaticConflictResolution(
    const std::string& filename, std::function<void(int status, SavedGameMetadata)> done) {
  if (!authenticated_ || Fails(SavedGamesOperation::Open)) return done(FailureStatus, {});
  // An existing save is left as it is; a new one starts with no data, an empty description and the
  // current time.
  auto [entry, made] = saves_.try_emplace(filename);
  if (made) entry->second.metadata = SavedGameMetadata{filename, "", clock_->UtcNow(), false};
  SavedGameMetadata opened = entry->second.metadata;
  // Only the returned copy is marked open. The stored metadata stays closed, and so do the
  // listings made from it.
  opened.isOpen = true;
  done(SavedGameStatusSuccess, opened);
}

void InMemorySavedGamesClient::ReadBinaryData(
    const SavedGameMetadata& opened, std::function<void(int status, std::vector<uint8_t> data)> done) {
  const auto found = saves_.find(opened.filename);
  // Fails comes first here, so the call is counted even when the metadata is not open or the save
  // does not exist.
  if (Fails(SavedGamesOperation::Read) || !opened.isOpen || found == saves_.end())
    return done(FailureStatus, {});
  done(SavedGameStatusSuccess, found->second.data);
}

void InMemorySavedGamesClient::CommitUpdate(const SavedGameMetadata& opened, const std::string& description,
                                            const std::vector<uint8_t>& data,
                                            std::function<void(int status, SavedGameMetadata)> done) {
  const auto found = saves_.find(opened.filename);
  if (Fails(SavedGamesOperation::Commit) || !opened.isOpen || found == saves_.end())
    return done(FailureStatus, {});
  found->second.data = data;
  // The stored and returned metadata are closed, so the returned one is refused by a further read
  // or commit.
  found->second.metadata = SavedGameMetadata{opened.filename, description, clock_->UtcNow(), false};
  done(SavedGameStatusSuccess, found->second.metadata);
}

void InMemorySavedGamesClient::Put(const std::string& filename, std::vector<uint8_t> data) {
  // Replaces the whole entry, so an earlier description is lost.
  saves_[filename] = Saved{SavedGameMetadata{filename, "", clock_->UtcNow(), false}, std::move(data)};
}

std::optional<std::vector<uint8_t>> InMemorySavedGamesClient::Data(const std::string& filename) const {
  const auto found = saves_.find(filename);
  // No value means there is no such save; one that was opened but never committed gives an empty
  // vector.
  if (found == saves_.end()) return std::nullopt;
  return found->second.data;
}

std::optional<SavedGameMetadata> InMemorySavedGamesClient::Metadata(const std::string& filename) const {
  const auto found = saves_.find(filename);
  if (found == saves_.end()) return std::nullopt;
  return found->second.metadata;
}

}  // namespace Velmora::Platform
