/*
 * Turns SIGTERM and SIGINT into a quit request on one loop for as long as the object lives, then
 * restores the earlier handlers.
 */
#include "Platform/Loop/QuitSignals.h"

#include <atomic>
#include <csignal>
#include <iterator>

#include "Platform/Core/Exceptions.h"
#include "Platform/Loop/GameLoop.h"

namespace Velmora::Platform {

namespace {

constexpr int Handled[] = {SIGTERM, SIGINT};

std::atomic<GameLoop*> asked{nullptr};
std::atomic<int> received{0};
struct sigaction previous[std::size(Handled)];

static_assert(std::atomic<GameLoop*>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the handler may touch only lock-free atomics");

// Runs at an arbitrary point of the program, so it only stores to atomics and takes no lock; the
// quit itself happens in the next Frame call.
extern "C" void OnQuitSignal(int signal) {
  received.store(signal);
  if (GameLoop* loop = asked.load()) loop->RequestQuit();
}

}  // namespace

QuitSignals::QuitSignals(GameLoop& loop) {
  GameLoop* none = nullptr;
  // Claims the slot before installing anything, so a second object throws without overwriting the
  // saved handlers.
  if (!asked.compare_exchange_strong(none, &loop))
    throw InvalidOperationException("The quit signals are already handled for another loop");
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(Handled); ++i) sigaction(Handled[i], &action, &previous[i]);
}

QuitSignals::~QuitSignals() {
  for (size_t i = 0; i < std::size(Handled); ++i) sigaction(Handled[i], &previous[i], nullptr);
  // Cleared after the handlers are restored, which also lets another loop claim the slot.
  asked.store(nullptr);
}

int QuitSignals::Received() { return received.load(); }

}  // namespace Velmora::Platform
