#pragma once
// The engine log: one process-wide sink list. Without a sink lines go to stderr.
// Tests install a LogCapture to assert on what was logged.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform {

enum class LogLevel { Information, Warning, Error, Exception };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Information(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // Logs the exception's message (what()), prefixed by the context when given.
  static void Exception(const std::exception& error, std::string_view context = {});
  static void Exception(std::exception_ptr error, std::string_view context = {});

  // Returns a token for RemoveSink. Sinks run on the calling thread under a lock.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);

 private:
  static void Write(LogLevel level, std::string_view message);
};

// Records every log line while alive; the default stderr output is kept unless muted.
class LogCapture {
 public:
  explicit LogCapture(bool muteDefault = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int token_;
  bool muted_ = false;
};

}  // namespace Velmora::Platform
