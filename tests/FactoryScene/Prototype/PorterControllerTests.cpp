/*
 * Runs porters through their controllers: one controller creates its workers from a template, the
 * other is given a transporter by hand. In both cases the fields are set first, a frame lets the
 * controller set its porters up, and further frames play the runs. High speeds keep a run to a
 * fraction of a second, so a few seconds of stepped time cover several loops.
 */
#include <gtest/gtest.h>

#include "FactoryScene/Prototype/PorterControllers.h"
#include "FactoryScene/Prototype/ProductionLine.h"
#include "PrototypeFixture.h"

namespace {

using Velmora::Visual3D::BasePorter;

class PorterControllerTest : public Velmora::Testing::PrototypeFixture {};

TEST_F(PorterControllerTest, SellWorkersStandSideBySideAndEachRunsItsLoopOfRuns) {
  auto templates = scene_->CreateObject("Templates");
  // The template hangs under an inactive parent, so it does not take part in the scene as a worker
  // itself.
  templates->SetActive(false);
  auto prefab = templates->CreateChild("Worker");
  prefab->AddComponent<SellLineWorker>();
  auto start = scene_->CreateObject("Start");
  auto collect = scene_->CreateObject("Collect");
  collect->GetTransform().SetPosition({10, 0, 0});
  auto& controller = scene_->CreateObject("Controller")->AddComponent<SellLineWorkerController>();
  controller.Inject(&loop_.Scheduler(), &runner_);
  controller.workerPrefab = prefab.get();
  controller.originStartPoint = &start->GetTransform();
  controller.originCollectPoint = &collect->GetTransform();
  controller.numOfWorkers = 3;
  controller.movingSpeed = 100;  // 0.1 s a walk
  controller.loadingSpeed = 1;   // 0.1 s a load
  controller.loop = 2;
  // The workers exist after this frame, and their first run is still far from its end, so the
  // subscriptions below miss no report.
  Run(0.02);
  ASSERT_EQ(controller.transporters.size(), 3u);
  std::vector<int> runs(3, 0);
  // Declared after runs and so destroyed before it, while the counters that the callbacks write to
  // still exist.
  std::vector<Velmora::Platform::Disposable> watches;
  for (auto* worker : controller.transporters)
    watches.push_back(
        worker->unloadSubmit.Subscribe([&runs](BasePorter&, const BasePorter::UnloadSumbitEventArgs& args) {
          ++runs[static_cast<size_t>(args.id)];
        }));
  // The three workers stand one unit apart in z, centred on the start point's line.
  const float zs[] = {1, 0, -1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(controller.transporters[i]->unloadPoint.z, zs[i], 1e-5) << i;
    EXPECT_EQ(controller.transporters[i]->GameObject().Name(), "Sell Worker " + std::to_string(i));
  }
  // Two walks and two loads of 0.1 s make a run of about 0.4 s, so three runs fit well within 3 s
  // and the workers have stopped by then.
  Run(3);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(runs[i], 3) << i << ": the first run and two more";
    EXPECT_FALSE(controller.transporters[i]->IsSimulating()) << i;
  }
}

TEST_F(PorterControllerTest, ATransporterToursOncePerSimulateUnlessEndless) {
  auto node = scene_->CreateObject("Node");
  node->GetTransform().SetPosition({5, 0, 0});
  auto& store = node->AddComponent<ProductionLineStorageNode>();
  store.storage = 1000000;
  auto& controller = scene_->CreateObject("Controller")->AddComponent<TransportLineController>();
  auto porter = scene_->CreateObject("Transporter");
  auto& transporter = porter->AddComponent<Transporter>();
  transporter.Inject(&loop_.Scheduler(), &runner_);
  transporter.startStation = &controller.GetTransform();
  transporter.maxStorage = 100;
  transporter.loadingSpeed = 1;
  transporter.movingSpeed = 100;
  controller.transporters.push_back(&transporter);
  controller.targettedStorageNode = {&store};
  controller.originalMovingSpeed = 100;
  controller.originalLoadingSpeed = 1;
  controller.maxCapacityPerNode = 100;
  // The frame passes the controller's one target node on to the transporter, which then has one
  // measured leg.
  Run(0.02);
  EXPECT_EQ(transporter.nodesDistance.size(), 1u);
  controller.Simulate();
  Run(2);
  EXPECT_EQ(store.GetStorageCount(), 1000000 - 100) << "one tour";
  controller.loop = -1;
  controller.Simulate();
  Run(2);
  // A visit takes at most 100, so falling below 999500 needs at least five more visits after the
  // first tour.
  EXPECT_LT(store.GetStorageCount(), 1000000 - 500) << "touring again after each unload";
  // The transporter was created at the top of the scene; the controller has made it its own child.
  EXPECT_EQ(transporter.GetTransform().Parent(), &controller.GetTransform());
}

}  // namespace
