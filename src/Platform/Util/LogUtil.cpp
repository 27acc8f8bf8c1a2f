/*
 * Sends warnings, errors and exception messages through one writer to standard output and discards
 * the rest; the context pointer is ignored throughout.
 */
#include "Platform/Util/LogUtil.h"

#include <cstdio>

namespace Velmora::Platform {

namespace {

void WriteLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  // Flushing at once keeps lines from waiting in the buffer.
  std::fflush(stdout);
}

}  // namespace

void LogUtil::Log(std::string_view, const void*) {}
void LogUtil::LogLine(std::string_view) {}
void LogUtil::LogWarning(std::string_view message, const void*) { WriteLine(message); }
void LogUtil::LogError(std::string_view message, const void*) { WriteLine(message); }
void LogUtil::LogException(const std::exception& error, const void*) { WriteLine(error.what()); }

}  // namespace Velmora::Platform
