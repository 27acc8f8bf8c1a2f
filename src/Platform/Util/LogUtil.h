#pragma once
// The utility library's log helpers. They bypass the engine log on purpose: informational
// lines are dropped, warnings and errors go to standard output as one line each.
#include <exception>
#include <string_view>

namespace Velmora::Platform {

class LogUtil {
 public:
  static void Log(std::string_view message, const void* context = nullptr);
  static void LogLine(std::string_view message);
  static void LogWarning(std::string_view message, const void* context = nullptr);
  static void LogError(std::string_view message, const void* context = nullptr);
  // Writes the error's message.
  static void LogException(const std::exception& error, const void* context = nullptr);
};

}  // namespace Velmora::Platform
