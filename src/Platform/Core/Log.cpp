/*
 * Delivers each log line to the registered sinks and, unless muted, to stderr. The public calls
 * build their text and end in Write, which holds the registry's mutex while it runs the sinks and
 * prints. LogCapture is itself a sink: it stores entries under a mutex of its own and can raise
 * the mute count for as long as it lives.
 */
#include "Platform/Core/Log.h"

#include <cstdio>
#include <map>

namespace Velmora::Platform {
namespace {

struct SinkRegistry {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextToken = 1;
  // A count and not a flag, so captures can overlap: with two muting ones alive, ending one leaves
  // 1 and stderr stays silent.
  int mutedDefault = 0;
};

SinkRegistry& Registry() {
  static SinkRegistry registry;
  return registry;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Information:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Exception:
      return "exception";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

}  // namespace

void Log::Information(std::string_view message) { Write(LogLevel::Information, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Exception(const std::exception& error, std::string_view context) {
  std::string text(context);
  if (!text.empty()) text += ": ";
  text += error.what();
  Write(LogLevel::Exception, text);
}

void Log::Exception(std::exception_ptr error, std::string_view context) {
  try {
    // Rethrowing is how the type behind the pointer is found. A null pointer logs nothing.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Exception(e, context);
  } catch (...) {
    std::string text(context);
    if (!text.empty()) text += ": ";
    Write(LogLevel::Exception, text + "unknown exception");
  }
}

int Log::AddSink(Sink sink) {
  auto& registry = Registry();
  std::lock_guard lock(registry.mutex);
  // Tokens count up and are not reused, so removing a sink twice cannot hit a later one. The map
  // is ordered by token, so sinks run in the order they were added.
  const int token = registry.nextToken++;
  registry.sinks.emplace(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  auto& registry = Registry();
  // Write holds this lock while it calls sinks, so once this returns the removed sink is no longer
  // running.
  std::lock_guard lock(registry.mutex);
  registry.sinks.erase(token);
}

void Log::Write(LogLevel level, std::string_view message) {
  auto& registry = Registry();
  std::lock_guard lock(registry.mutex);
  const LogEntry entry{level, std::string(message)};
  // The mutex is not recursive, so a sink must not log, or add or remove sinks.
  for (auto& [token, sink] : registry.sinks) sink(entry);
  if (registry.mutedDefault == 0) {
    // The length is passed along because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  }
}

LogCapture::LogCapture(bool muteDefault) {
  // The sink keeps a pointer to this object, which is why a capture must stay at one address.
  // Locks are taken in the order registry, then mutex_.
  token_ = Log::AddSink([this](const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
  });
  if (muteDefault) {
    std::lock_guard lock(Registry().mutex);
    ++Registry().mutedDefault;
    muted_ = true;
  }
}

LogCapture::~LogCapture() {
  // The sink goes first, so no thread can still be adding to entries_ when the members are
  // destroyed.
  Log::RemoveSink(token_);
  if (muted_) {
    std::lock_guard lock(Registry().mutex);
    --Registry().mutedDefault;
  }
}

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller can go through it while other threads keep logging.
  return entries_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& entry : entries_)
    if (entry.level == level) out.push_back(entry.message);
  return out;
}

// The match is case-sensitive, and an empty fragment matches as soon as one entry exists.
bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& entry : entries_)
    if (entry.message.find(fragment) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace Velmora::Platform
