#pragma once
// SIGTERM and SIGINT ask the game to quit as closing its window does: the handler only asks the
// loop (GameLoop::RequestQuit), which quits at the start of its next frame, so the quit save runs
// once, on the main thread. One instance at a time; the handlers it replaced come back when it ends.
namespace Velmora::Platform {

class GameLoop;

class QuitSignals {
 public:
  // InvalidOperationException while another instance lives.
  explicit QuitSignals(GameLoop& loop);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The last of the two signals that arrived while an instance lived, or 0.
  static int Received();
};

}  // namespace Velmora::Platform
