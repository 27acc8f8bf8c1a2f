/*
 * Covers trays on a production line at several levels: one tray moved by a progress value, a line
 * that feeds a pool of trays into a store, the store's tilting bin, and a line whose trays run
 * timed legs. The fixture builds one inactive tray template that the tests copy or hand to a line
 * as its prefab. Progress is set directly in the tray tests, whereas the line tests let frames
 * drive it and look at the lists at known times.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <numeric>

#include "FactoryScene/Prototype/ProductionLine.h"
#include "FactoryScene/Prototype/TrayWorker.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/TweenRunner.h"
#include "PrototypeFixture.h"

namespace {

using Velmora::Platform::SceneObject;

// A world on a stepped clock with a tray template of three rows.
class TrayLineTest : public Velmora::Testing::PrototypeFixture {
 protected:
  // The template's parent is inactive, so the template stays out of the running scene while copies
  // are made from it. Each row gets its own five look objects, so one row can change its look
  // while the others keep theirs.
  TrayLineTest() {
    templates_ = scene_->CreateObject("Templates");
    templates_->SetActive(false);
    auto trayObject = templates_->CreateChild("Tray");
    tray_ = &trayObject->AddComponent<TrayWorker>();
    auto content = trayObject->CreateChild("Content");
    tray_->animationContent = &content->GetTransform();
    for (int i = 0; i < 3; ++i) {
      auto rowObject = content->CreateChild("Row");
      auto& row = rowObject->AddComponent<TrayModelContent>();
      row.tray = rowObject->CreateChild("tray").get();
      row.trayCrushed = rowObject->CreateChild("trayCrushed").get();
      row.chicken = rowObject->CreateChild("chicken").get();
      row.nuggets = rowObject->CreateChild("nuggets").get();
      row.coloredNuggets = rowObject->CreateChild("coloredNuggets").get();
      tray_->trayTrans.push_back(&row);
    }
  }

  // Five key points along x, 3 apart.
  static std::vector<glm::vec3> Line() { return {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}, {12, 0, 0}}; }
  // The tray is a copy with its own rows, so changing it leaves the template as it was. The
  // reference outlives the local handle and relies on the world keeping the object.
  TrayWorker& LiveTray() {
    auto copy = world_.Instantiate(tray_->GameObject(), nullptr);
    auto& tray = *copy->GetComponent<TrayWorker>();
    copy->SetActive(true);
    tray.Init(TrayWorkerData{}, Line());
    return tray;
  }
  // Compares the three food looks together, so a leftover old look fails as surely as a missing
  // new one. The two tray shapes are not looked at.
  static bool Looks(const TrayModelContent& row, bool chicken, bool nuggets, bool colored) {
    return row.chicken->ActiveSelf() == chicken && row.nuggets->ActiveSelf() == nuggets &&
           row.coloredNuggets->ActiveSelf() == colored;
  }

  std::shared_ptr<SceneObject> templates_;
  TrayWorker* tray_ = nullptr;
};

TEST_F(TrayLineTest, ThePhasesShareTheRunAndEachStationTakesAnEighth) {
  auto& tray = LiveTray();
  // Odd indexes are the stations, with 1 placing, 3 crushing and 5 colouring; even indexes are the
  // moves.
  for (int i = 1; i < TrayWorker::PhaseCount; i += 2) EXPECT_FLOAT_EQ(tray.normalized[i], 0.125f) << i;
  EXPECT_NEAR(std::accumulate(tray.normalized.begin(), tray.normalized.end(), 0.0f), 1.0f, 1e-5);
  EXPECT_THROW(tray.Init(TrayWorkerData{}, {{0, 0, 0}, {1, 0, 0}}), Velmora::Platform::ArgumentException);
}

TEST_F(TrayLineTest, ProgressMovesTheTrayAndWorksItsRowsStationByStation) {
  auto& tray = LiveTray();
  const auto& n = tray.normalized;
  // Half of the first move is half of the 3 units to the second key point, hence x = 1.5.
  tray.Progress(n[0] / 2);
  EXPECT_EQ(tray.State, TrayWorker::WorkerState::MovingToPlace);
  EXPECT_NEAR(tray.GetTransform().Position().x, 1.5f, 1e-4);
  // The factor 0.999 stops just short of the phase's end, so the state is still that of the
  // station while its last row is already done.
  tray.Progress(n[0] + n[1] * 0.999f);  // the end of placing: every row has its chicken
  EXPECT_EQ(tray.State, TrayWorker::WorkerState::Placing);
  for (auto* row : tray.trayTrans) EXPECT_TRUE(Looks(*row, true, false, false));
  std::vector<std::pair<int, float>> crushes;
  // Set after placing, so the list holds reports from the crushing step alone.
  tray.onProcess = [&crushes](int step, float t) { crushes.emplace_back(step, t); };
  const float crushStart = n[0] + n[1] + n[2];
  // The rows take a third of the phase each: 3 x 0.6 = 1.8 means row 0 is done and row 1 is 0.8
  // through. The reported value runs to 2 per row, so 0.8 becomes 1.6, and a value above 1 shows
  // the crushed look.
  tray.Progress(crushStart + n[3] * 0.6f);  // two rows crushed, the third under the crusher
  EXPECT_EQ(tray.State, TrayWorker::WorkerState::Crushing);
  EXPECT_TRUE(Looks(*tray.trayTrans[0], false, true, false));
  EXPECT_TRUE(Looks(*tray.trayTrans[1], false, true, false));
  ASSERT_EQ(crushes.size(), 1u);
  EXPECT_EQ(crushes[0].first, 1);
  EXPECT_NEAR(crushes[0].second, 1.6f, 1e-3) << "2 x (3 x 0.6 - 1): past half, the crushed row shows";
  const float colourStart = crushStart + n[3] + n[4];
  tray.Progress(colourStart + n[5] * 0.999f);
  for (auto* row : tray.trayTrans) EXPECT_TRUE(Looks(*row, false, false, true));
  // Taken at the colouring station. Reaching 1 does not move the tray on to the last key point;
  // the progress value keeps counting while the position stays.
  const glm::vec3 before = tray.GetTransform().Position();
  tray.Progress(1.0f);
  tray.Progress(1.5f);
  EXPECT_FLOAT_EQ(tray.totalProgress, 1.5f);
  EXPECT_EQ(tray.GetTransform().Position(), before) << "from 1 on the tray keeps its last pose";
}

TEST_F(TrayLineTest, TheLineAddsATrayPerSecondWhileItHasIdleOnesAndStoresEachFinishedTray) {
  auto lineObject = scene_->CreateObject("Line");
  auto& line = lineObject->AddComponent<ProductionLine>();
  auto& store = scene_->CreateObject("Store")->AddComponent<ProductionLineStorageNode>();
  for (const glm::vec3& p : Line()) {
    auto point = lineObject->CreateChild("Point");
    point->GetTransform().SetPosition(p);
    line.testPoints.push_back(&point->GetTransform());
  }
  // Points, prefab, pool size and store are all in place before the first frame, in which the line
  // builds its pool and sends the first tray.
  line.trayPrefab = tray_;
  line.m_numOfTrayToAdd = 3;
  line.productionLineStorageNode = &store;
  Run(0.1);
  EXPECT_EQ(line.idleTrays.size() + line.workingTrays.size(), 3u);
  EXPECT_EQ(line.workingTrays.size(), 1u) << "the first tray comes with the first step";
  Run(1.0);
  EXPECT_EQ(line.workingTrays.size(), 2u);
  // At 3.1 s the pool is used up, so no further tray can be added until one finishes, and the
  // store is still empty.
  Run(2.0);
  EXPECT_EQ(line.workingTrays.size(), 3u);
  EXPECT_TRUE(line.idleTrays.empty());
  EXPECT_EQ(store.storage, 0);
  Run(7.0);  // 10.1 s: the first tray has finished its run
  // One finished tray is worth 100 products. The tray itself goes back into circulation, so
  // working and idle trays still add up to 3.
  EXPECT_EQ(store.storage, 100);
  EXPECT_EQ(store.GetStorageCount(), 100);
  EXPECT_EQ(line.workingTrays.size() + line.idleTrays.size(), 3u) << "the pool neither grows nor shrinks";
  // The progress list runs parallel to the working trays, so both have to grow and shrink
  // together.
  EXPECT_EQ(line.trayProgresses.size(), line.workingTrays.size());
}

TEST_F(TrayLineTest, TheBinTiltsOutInAQuarterSecondWithoutADurationAndBackByWhatItHolds) {
  auto& store = scene_->CreateObject("Store")->AddComponent<ProductionLineStorageNode>();
  auto binObject = scene_->CreateObject("Bin");
  auto& bin = binObject->AddComponent<CollectBinOut>();
  bin.binObject = &binObject->CreateChild("Tilting")->GetTransform();
  bin.Inject(&runner_);
  store.collectBin = &bin;
  store.Inject(&loop_.Scheduler(), &runner_);
  store.AddProduct(1500);
  Run(0.04);
  store.PlayUnloadAnimation(0);
  EXPECT_FLOAT_EQ(bin.rotateDuration, 0.25f);
  Run(0.3);
  // Euler angles are read back between 0 and 360, so -15 appears as 345.
  EXPECT_NEAR(bin.binObject->LocalEulerAngles().z, 345.0f, 1e-2) << "rolled out to -15";
  store.PlayUnloadAnimation(3);
  // A given duration is halved, 3 to 1.5, whereas 0 falls back to the quarter second seen above.
  EXPECT_FLOAT_EQ(bin.rotateDuration, 1.5f);
  store.PlayTurnBackAnimation();
  EXPECT_FLOAT_EQ(bin.rotateDuration, 2.0f) << "1500 / 1000 / 1 + 0.5";
  store.PassToTransporter(1500);
  store.PlayTurnBackAnimation();
  // With all 1500 handed over the stored part of the sum is 0, which leaves the fixed 0.5 s.
  EXPECT_FLOAT_EQ(bin.rotateDuration, 0.5f);
}

TEST_F(TrayLineTest, TimedTraysRunTheirLegsAndLeaveTheListsWhenDestroyed) {
  auto lineObject = scene_->CreateObject("TimedLine");
  auto& line = lineObject->AddComponent<T_PL>();
  line.Inject(&loop_.Scheduler(), &runner_);
  auto point = [&](float x) {
    auto p = lineObject->CreateChild("Point");
    p->GetTransform().SetPosition({x, 0, 0});
    return &p->GetTransform();
  };
  // The points lie 2 units apart, yet the legs take different times, so each leg's duration is
  // checked by itself.
  line.startPoint = point(0);
  line.pointA = point(2);
  line.pointB = point(4);
  line.pointC = point(6);
  line.pointFinish = point(8);
  line.trayAnimationPrefab = tray_;
  Run(0.02);
  EXPECT_FLOAT_EQ(line.tA, 1);
  EXPECT_FLOAT_EQ(line.tA2B, 2);
  EXPECT_NEAR(line.tB2C, 4.0f / 3, 1e-5);
  EXPECT_NEAR(line.tC2F, 2.0f / 3, 1e-5);
  EXPECT_NEAR(line.collectTimeSpacing, 6, 1e-5);
  ASSERT_EQ(line.trays.size(), 1u);
  // Kept for its address: after the second run below this tray is destroyed, and the pointer is
  // compared but not followed.
  TrayWorker* first = line.trays[0];
  // The first two legs take 1 + 2 = 3 s, which puts the tray at x = 4.
  Run(3.0);  // at station B, fitting in
  EXPECT_NEAR(first->GetTransform().Position().x, 4, 0.05);
  EXPECT_EQ(line.traysStates[0], T_PL::PLState::tB);
  Run(3.1);  // past 6 s: the first tray is gone, a second one runs
  ASSERT_EQ(line.trays.size(), 1u);
  EXPECT_NE(line.trays[0], first);
  // The state list loses its entry along with the tray, so an index still means the same tray in
  // both lists.
  EXPECT_EQ(line.traysStates.size(), 1u);
}

}  // namespace
