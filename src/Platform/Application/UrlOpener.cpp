/*
 * Starts xdg-open as a child process and waits for it, so OpenURL blocks until that child ends.
 */
#include "Platform/Application/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;  // NOLINT(readability-identifier-naming)

namespace Velmora::Platform {

bool SystemUrlOpener::OpenURL(const std::string& url) {
  std::string program = "xdg-open";
  // A copy, because argv takes pointers to writable characters and url is const.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace Velmora::Platform
