#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "../../GameSave/Store/SaveTestFolder.h"

extern char** environ;

namespace Velmora::Grillhaus::Testing {
namespace {

// The game itself, headless, on a save folder of its own; its output comes through a pipe.
class GameExecutable {
 public:
  explicit GameExecutable(const std::string& dataHome) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    output_ = pipeEnds[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string text = *variable;
      if (text.rfind("XDG_DATA_HOME=", 0) != 0 && text.rfind("HOME=", 0) != 0) variables.push_back(text);
    }
    variables.push_back("XDG_DATA_HOME=" + dataHome);
    variables.push_back("HOME=" + dataHome);
    std::vector<char*> environment;
    for (auto& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = VELMORA_GAME_EXECUTABLE;
    std::string headless = "--headless", seconds = "--seconds", day = "86400";
    char* arguments[] = {program.data(), headless.data(), seconds.data(), day.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, arguments, environment.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
  }
  ~GameExecutable() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
  }

  bool Started() const { return pid_ > 0; }
  // Reads until the output holds `text`; false when the output ends first or after `patience`.
  bool ReadUntil(const std::string& text, std::chrono::seconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (text_.find(text) == std::string::npos)
      if (!ReadSome(end)) return false;
    return true;
  }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // Reads the rest of the output, then the exit status; -1 when the game did not exit by itself.
  int Wait() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (ReadSome(end)) {
    }
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return -1;
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& Output() const { return text_; }

 private:
  // False at the end of the output or at `end`.
  bool ReadSome(std::chrono::steady_clock::time_point end) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd ready{output_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t read = ::read(output_, buffer, sizeof buffer);
    if (read <= 0) return false;
    text_.append(buffer, static_cast<size_t>(read));
    return true;
  }

  pid_t pid_ = -1;
  int output_ = -1;
  bool exited_ = false;
  std::string text_;
};

// A stop from outside (a session ending, a service manager) saves and exits as a closed window does.
TEST(GameSignalTest, SigtermSavesOnceAndExitsZero) {
  GameSave::Testing::SaveTestFolder home;
  GameExecutable game(home.Path());
  ASSERT_TRUE(game.Started());
  // The log is not buffered, the game's own lines are.
  ASSERT_TRUE(game.ReadUntil("Scene Loaded: Main", std::chrono::seconds(180))) << game.Output();
  game.Signal(SIGTERM);
  ASSERT_EQ(game.Wait(), 0) << game.Output();
  const std::string& output = game.Output();
  const auto asked = output.find("Asked to stop (SIGTERM).");
  ASSERT_NE(asked, std::string::npos) << output;
  EXPECT_NE(output.find("Quit: the game was saved", asked), std::string::npos) << output;
  EXPECT_TRUE(std::filesystem::exists(home.Path() + "/Grillhaus/player.savegame"));
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
