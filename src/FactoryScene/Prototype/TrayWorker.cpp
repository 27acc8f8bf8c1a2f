/*
 * Turns one progress number into a tray's pose. Init must come first: it stores the data, resets
 * the rows and splits the run into eight shares, even phases moving and odd ones working at a
 * station. Progress finds the phase p falls in and the part t of it that is done, then calls
 * DoMoving or ProcessStepLerp. Positions are worked out afresh from p, but row looks carry over
 * between stations, so a run goes forward from a fresh Init.
 */
#include "FactoryScene/Prototype/TrayWorker.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Util/RandomUtil.h"

using Velmora::Platform::RandomUtil;
using Velmora::Platform::SceneObject;

namespace {

constexpr glm::vec3 Left{-1, 0, 0};

void SetOn(SceneObject* object, bool on) {
  if (object != nullptr) object->SetActive(on);
}

}  // namespace

// --- TrayModelContent ---

void TrayModelContent::Show(bool trayOn, bool crushedOn, bool chickenOn, bool nuggetsOn, bool coloredOn) {
  SetOn(tray, trayOn);
  SetOn(trayCrushed, crushedOn);
  SetOn(chicken, chickenOn);
  SetOn(nuggets, nuggetsOn);
  SetOn(coloredNuggets, coloredOn);
}

void TrayModelContent::ShowChicken() { Show(true, false, true, false, false); }
void TrayModelContent::ShowNuggets() { Show(false, true, false, true, false); }
void TrayModelContent::ShowColoredNuggets() { Show(false, true, false, false, true); }
void TrayModelContent::ShowEmpty() { Show(true, false, false, false, false); }
void TrayModelContent::ShowNothing() { Show(false, false, false, false, false); }

void TrayModelContent::Process(int mId) {
  switch (mId) {
    case 0:
      ShowChicken();
      break;
    case 1:
      ShowNuggets();
      break;
    case 2:
      ShowColoredNuggets();
      break;
    default:
      break;
  }
}

void TrayModelContent::SetupModles() {
  // A draw of 0.75 gives 9 - 6 = 3 degrees, or 183 when flipped. Chicken and nuggets share the
  // yaw, so the product keeps its direction when the look changes.
  float yaw = RandomUtil::value() * 12.0f - 6.0f;
  if (RandomUtil::Range(0, 2) == 1) yaw += 180.0f;
  if (chicken != nullptr) chicken->GetTransform().SetLocalEulerAngles({0, yaw, 0});
  if (nuggets != nullptr) nuggets->GetTransform().SetLocalEulerAngles({0, yaw, 0});
  if (chicken != nullptr) chicken->GetTransform().SetLocalScale(glm::vec3(0.6f + RandomUtil::value() * 0.3f));
}

void TrayModelContent::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  visit(tray, trayCrushed, chicken, nuggets, coloredNuggets);
}

// --- TrayWorker ---

void TrayWorker::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  visit(trayTrans, animationContent);
}

void TrayWorker::Init(const TrayWorkerData& data, const std::vector<glm::vec3>& keyPoints) {
  // Checked before anything is changed, so a failed call leaves the tray as it was.
  if (keyPoints.size() < KeyPointCount)
    throw Velmora::Platform::ArgumentException("A tray needs at least five key points");
  data_ = data;
  State = WorkerState::MovingToPlace;
  totalProgress = 0;
  GetTransform().SetLocalPosition({5.9518f, 0.23f, 0});
  if (animationContent != nullptr) animationContent->SetLocalPosition(glm::vec3(0));
  SetupModels();
  SetupPoints(keyPoints);
}

void TrayWorker::SetupModels() {
  for (size_t i = 0; i < trayTrans.size(); ++i) {
    TrayModelContent* row = trayTrans[i];
    row->GetTransform().SetLocalPosition({data_.rowInterval * static_cast<float>(i), 0, 0});
    row->traySize = data_.traySize;
    row->trayInterval = data_.trayInterval;
    row->numOfPorductPerRow = data_.numOfPorductPerRow;
    row->maxPorductPerRow = data_.maxPorductPerRow;
    row->SetupModles();
    row->GameObject().SetActive(false);
    row->ShowNothing();
  }
}

void TrayWorker::SetupPoints(const std::vector<glm::vec3>& keyPoints) {
  keyPoints_ = keyPoints;
  const float rows = data_.rowInterval * static_cast<float>(data_.numOfRow);
  // Three of the four moves are shortened by rows, hence 3 * rows. With default data and five
  // points at x = 0, 2, 4, 6, 8, rows is 0.9 and the total 8 - 2.7 = 5.3: the first move gets 0.5
  // * 2 / 5.3 = 0.189, the others 0.104 and each station 0.125, together 1.
  totalDistance = glm::distance(keyPoints_.front(), keyPoints_.back()) - 3 * rows;
  const float weights = data_.moveWeight + data_.processWeight;
  const float move = data_.moveWeight / weights;
  const float process = data_.processWeight / weights;
  for (int i = 0; i < PhaseCount; ++i) {
    if (i % 2 == 1) {
      normalized[i] = process * 0.25f;
    } else {
      float d = glm::distance(keyPoints_[i / 2], keyPoints_[i / 2 + 1]);
      if (i > 0) d -= rows;
      normalized[i] = move * d / totalDistance;
    }
  }
}

void TrayWorker::Progress(float p) {
  totalProgress = p;
  if (p >= 1) return;
  float sum = 0;
  int i = 0;
  for (; i < PhaseCount; ++i) {
    sum += normalized[i];
    if (sum > p) break;
  }
  if (i == PhaseCount) i = 0;  // the shares fall short of p: sum stays the full sum
  State = static_cast<WorkerState>(i);
  // sum - normalized[i] is where the phase begins. With shares of 0.189 and 0.125, p = 0.25 lies
  // in phase 1 and t = 0.061 / 0.125 = 0.49. A share of 0 cannot lift sum past p, so the search
  // does not stop on one.
  const float t = (p - (sum - normalized[i])) / normalized[i];
  if (i % 2 == 0)
    DoMoving(i, t);
  else
    ProcessStepLerp(i / 2, t);
}

void TrayWorker::DoMoving(int state, float t) {
  const glm::vec3 from = keyPoints_[state / 2];
  const glm::vec3 to = keyPoints_[state / 2 + 1];
  GetTransform().SetPosition(from + (to - from) * t);
  // The content starts a full rows' length to the left, where the colouring slide ends, and is
  // back at 0 on arrival for the next station.
  const glm::vec3 start = Left * (static_cast<float>(data_.numOfRow) * data_.rowInterval);
  if (animationContent != nullptr) animationContent->SetLocalPosition(start * (1 - t));
}

void TrayWorker::ProcessStepLerp(int step, float t) {
  const int rows = data_.numOfRow;
  // With 3 rows, t = 0.49 gives 1.47: row 0 is done, row 1 is being worked and t2 is 0.94.
  // Finished rows are set again on each call, so a step that jumps over a row within the station
  // still changes it.
  const int idx = static_cast<int>(std::floor(static_cast<float>(rows) * t));
  if (idx >= rows) return;
  for (int row = 0; row < idx; ++row) Process(step, row);
  if (step == 0 || step == 1) {
    const float t2 = 2 * (static_cast<float>(rows) * t - static_cast<float>(idx));
    if (onProcess) onProcess(step, t2);
    if (animationContent != nullptr)
      animationContent->SetLocalPosition(Left * (static_cast<float>(idx) * data_.rowInterval));
    // The look changes past the turning point of the stroke, when the crusher is on its way back.
    if (t2 > 1) Process(step, idx);
  } else if (step == 2 || step == 3) {
    if (animationContent != nullptr)
      animationContent->SetLocalPosition(Left * (static_cast<float>(rows) * data_.rowInterval) * t);
    Process(step, idx);
  }
}

void TrayWorker::Process(int processId, int idx) {
  // numOfRow may exceed the number of row objects; the surplus rows take up time but show nothing.
  if (idx < 0 || idx >= static_cast<int>(trayTrans.size())) return;
  TrayModelContent* row = trayTrans[idx];
  row->GameObject().SetActive(true);
  switch (processId) {
    case 0:
      row->ShowChicken();
      break;
    case 1:
      row->ShowNuggets();
      break;
    case 2:
      row->ShowColoredNuggets();
      break;
    case 3:
      row->ShowNothing();
      break;
    default:
      break;
  }
}

// This and the calls below switch models only: a row that SetupModels made inactive stays hidden
// until Process activates it.
void TrayWorker::ShowChicken() {
  for (auto* row : trayTrans) row->ShowChicken();
}
void TrayWorker::ShowNuggets() {
  for (auto* row : trayTrans) row->ShowNuggets();
}
void TrayWorker::ColorAllNuggets() {
  for (auto* row : trayTrans) row->ShowColoredNuggets();
}
void TrayWorker::ShowNothing() {
  for (auto* row : trayTrans) row->ShowNothing();
}
void TrayWorker::ShowEmpty() {
  for (size_t i = 0; i < trayTrans.size(); ++i) {
    if (static_cast<int>(i) < data_.numOfRow)
      trayTrans[i]->ShowEmpty();
    else
      trayTrans[i]->ShowNothing();
  }
}
