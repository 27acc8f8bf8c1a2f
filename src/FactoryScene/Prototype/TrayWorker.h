#pragma once
// The animation prototype of a production line: a tray with rows of product travels along key
// points through three stations (placing, crushing, colouring) and a send-off, each row changing
// its look as it is worked. Its pose is a function of one progress value from 0 to 1.
#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class SceneObject;
class Transform;
}  // namespace Velmora::Platform

struct TrayWorkerData {
  float traySize = 0.3f;
  float trayInterval = 0.3f;
  float rowInterval = 0.3f;  // spacing of the rows along x
  int numOfRow = 3;
  int numOfPorductPerRow = 1;
  int maxPorductPerRow = 1;
  float moveWeight = 6;
  float processWeight = 6;
};

// One row of a tray, with a model per look.
class TrayModelContent : public Velmora::Platform::Component {
 public:
  void ShowChicken();
  void ShowNuggets();
  void ShowColoredNuggets();
  void ShowEmpty();
  void ShowNothing();
  // 0 chicken, 1 nuggets, 2 coloured nuggets; anything else leaves the row as it is.
  void Process(int mId);
  // A small random turn of the product, half the time facing the other way, and a random size.
  void SetupModles();

  float traySize = 0.15f;
  float trayInterval = 0.15f;
  int numOfPorductPerRow = 4;
  int maxPorductPerRow = 4;
  Velmora::Platform::SceneObject* tray = nullptr;
  Velmora::Platform::SceneObject* trayCrushed = nullptr;
  Velmora::Platform::SceneObject* chicken = nullptr;
  Velmora::Platform::SceneObject* nuggets = nullptr;
  Velmora::Platform::SceneObject* coloredNuggets = nullptr;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  void Show(bool trayOn, bool crushedOn, bool chickenOn, bool nuggetsOn, bool coloredOn);
};

class TrayWorker : public Velmora::Platform::Component {
 public:
  enum class WorkerState {
    MovingToPlace = 0,
    Placing = 1,
    MovingToCrush = 2,
    Crushing = 3,
    MovingToColor = 4,
    Coloring = 5,
    MoveingToSend = 6,
    Sending = 7
  };
  static constexpr int PhaseCount = 8;
  static constexpr int KeyPointCount = 5;

  // Needs at least five key points (ArgumentException otherwise).
  void Init(const TrayWorkerData& data, const std::vector<glm::vec3>& keyPoints);
  void SetupModels();
  void SetupPoints(const std::vector<glm::vec3>& keyPoints);
  // Poses the tray at progress p; from 1 on it only records p and keeps its last pose.
  void Progress(float p);
  void DoMoving(int state, float t);
  void ProcessStepLerp(int step, float t);
  // Shows row idx as worked by the step: 0 chicken, 1 nuggets, 2 coloured nuggets, 3 nothing.
  void Process(int processId, int idx);

  void ShowChicken();
  void ShowNuggets();
  void ColorAllNuggets();
  void ShowNothing();
  // The first numOfRow rows empty, any others nothing.
  void ShowEmpty();

  const TrayWorkerData& Data() const { return data_; }

  // Raised while a row is worked at the placing (0) and crushing (1) stations, with the share
  // of the row's work done (0 to 2: down and back up).
  std::function<void(int, float)> onProcess;
  WorkerState State = WorkerState::MovingToPlace;
  std::vector<TrayModelContent*> trayTrans;
  Velmora::Platform::Transform* animationContent = nullptr;
  std::array<float, PhaseCount> normalized{};
  float totalDistance = 0;
  float totalProgress = 0;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  TrayWorkerData data_;
  std::vector<glm::vec3> keyPoints_;
};
