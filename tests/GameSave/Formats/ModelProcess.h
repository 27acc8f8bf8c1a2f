#pragma once
// One process's model, assembled as the process-wide container holds it, with the game's resolver
// and the controller converters: a state to save, the saved keys in their order, and a text
// listing of everything the saved records hold, member by member, to compare two processes.
#include <memory>
#include <string>
#include <vector>

#include "GameSave/Formats/GeneratedResolver.h"
#include "GameSave/Store/EncryptedGameSave.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Time/UtcClock.h"

namespace Velmora::GameSave::Testing {

class ModelProcess {
 public:
  ModelProcess(std::string saveFolder, std::shared_ptr<Velmora::Platform::GameLoop> loop);
  ~ModelProcess();
  ModelProcess(const ModelProcess&) = delete;
  ModelProcess& operator=(const ModelProcess&) = delete;

  template <class T>
  std::shared_ptr<T> Get() {
    return container_->Resolve<T>();
  }
  Velmora::Platform::DiContainer& Container() { return *container_; }

  // A played state: raised machines, hired managers, simulations of every stage, money, boosts,
  // countdowns, barriers and prestige. `stages` limits it to the first stages (0: all).
  void Play(size_t stages = 0);
  std::vector<std::string> StageIds();

  std::unique_ptr<EncryptedGameSave> Store(const std::string& name);
  // The saved keys in the order a load restores them, as the save manager writes and reads them.
  static const std::vector<std::string>& Keys();
  void WriteAll(GameSaveRef& store);
  void ReadAll(GameSaveRef& store);
  void WriteKey(GameSaveRef& store, const std::string& key);
  void ReadKey(GameSaveRef& store, const std::string& key);

  // One line per saved member of the model.
  std::vector<std::string> Describe();

 private:
  std::shared_ptr<Velmora::Platform::GameLoop> loop_;
  std::string saveFolder_;
  std::shared_ptr<Velmora::Platform::ManualUtcClock> utc_;
  std::shared_ptr<Velmora::Platform::RecordingBackendAnalytics> backend_;
  std::shared_ptr<Velmora::Platform::RecordingSocialAppEvents> social_;
  std::shared_ptr<Velmora::Platform::RecordingFirebaseAnalytics> firebase_;
  std::unique_ptr<Velmora::Platform::DiContainer> container_;
  std::shared_ptr<GeneratedResolver> resolver_;
};

}  // namespace Velmora::GameSave::Testing
