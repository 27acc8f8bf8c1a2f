// The whole model written through the store and read into the model of a fresh container, as a
// new process would; then read after the content set changed under the save.
#include <gtest/gtest.h>

#include "../Store/SaveTestFolder.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Managers/ManagerCollection.h"
#include "GameSave/Formats/ControllerSaveConverters.h"
#include "ModelProcess.h"
#include "Platform/Core/Log.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"

namespace Velmora::GameSave::Testing {
namespace {

namespace M = Velmora::Mintwell;
using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;

class ModelRoundTrip : public ::testing::Test {
 protected:
  // Plays a state in one process and returns the exported save with the listing of that state.
  std::pair<std::vector<uint8_t>, std::vector<std::string>> SavedGame() {
    ModelProcess first(folder_.Path(), loop_);
    first.Play();
    auto store = first.Store("Player");
    first.WriteAll(*store);
    return {store->ExportBytes(), first.Describe()};
  }

  SaveTestFolder folder_;
  std::shared_ptr<Velmora::Platform::GameLoop> loop_ = std::make_shared<Velmora::Platform::GameLoop>();
};

TEST_F(ModelRoundTrip, AFreshProcessReadsBackEveryMember) {
  const auto [bytes, saved] = SavedGame();
  ModelProcess second(folder_.Path(), loop_);
  ASSERT_NE(second.Describe(), saved) << "a fresh process starts from the design data";
  auto store = second.Store("Player");
  store->ImportBytes(bytes);
  LogCapture log;
  second.ReadAll(*store);
  EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{});
  const auto restored = second.Describe();
  ASSERT_EQ(restored.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(restored[i], saved[i]);
}

TEST_F(ModelRoundTrip, TheReadControllerIsTheLiveOne) {
  const auto [bytes, saved] = SavedGame();
  ModelProcess second(folder_.Path(), loop_);
  auto store = second.Store("Player");
  store->ImportBytes(bytes);
  const auto adBoost = second.Get<M::AdBoostController>();
  const auto value = store->Read("AdBoost");
  EXPECT_EQ(value.As<std::shared_ptr<M::AdBoostController>>(), adBoost);

  SimulationSaveConverter converter(second.Get<M::SimulationController>());
  EXPECT_TRUE(converter.CanSerialize(TypeOf<std::shared_ptr<M::SimulationControllerImpl>>()));
  EXPECT_EQ(converter.Serialize(SaveValue::From(second.Get<M::SimulationController>())).typeName,
            "Velmora.Mintwell.SimulationControllerImpl, Mintwell");
}

TEST_F(ModelRoundTrip, AContentChangeUnderTheSaveWarnsAndKeepsTheRest) {
  const auto [bytes, saved] = SavedGame();
  ModelProcess second(folder_.Path(), loop_);
  const std::string stage = second.StageIds().front();
  auto& nodes = dynamic_cast<M::NodeFactory&>(*second.Get<M::NodeFactoryCollection>()->Item(stage));
  // A floor the new content no longer has, and one the save does not know.
  ASSERT_TRUE(nodes.nodes.Remove("WorkerComposite_02"));
  auto added = std::make_shared<M::ProductionSourceNode>(nullptr);
  added->SetNodeID("NewSource");
  added->SetStageID(stage);
  nodes.nodes.Add("NewSource", added);

  auto store = second.Store("Player");
  store->ImportBytes(bytes);
  LogCapture log;
  second.ReadAll(*store);
  const auto warnings = log.Messages(LogLevel::Warning);
  ASSERT_FALSE(warnings.empty());
  for (const auto& warning : warnings) {
    EXPECT_EQ(warning,
              "--- Warning, Matching Node not found during serialization : " + stage + ".WorkerComposite_02");
  }
  EXPECT_EQ(added->Level(), 0);
  // Links that named the removed floor read back with that end unset.
  auto restored = second.Describe();
  EXPECT_NE(
      std::find_if(restored.begin(), restored.end(),
                   [](const std::string& line) { return line.find("Source_02>-@") != std::string::npos; }),
      restored.end());
  // Everything else is as saved: only the removed floor, its source and the added node differ.
  auto mentions = [&](const std::string& line) {
    for (const char* changed : {"WorkerComposite_02", "Source_02", "NewSource"}) {
      if (line.find(changed) != std::string::npos) return true;
    }
    return false;
  };
  std::vector<std::string> expected;
  for (const auto& line : saved) {
    if (!mentions(line)) expected.push_back(line);
  }
  std::erase_if(restored, mentions);
  ASSERT_EQ(restored.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(restored[i], expected[i]);
}

TEST_F(ModelRoundTrip, ABadRecordLeavesTheLiveModelAsItWas) {
  const auto [bytes, saved] = SavedGame();
  // The same record with one node naming a stage the content set does not have.
  std::vector<uint8_t> broken;
  {
    ModelProcess other(folder_.Path(), loop_);
    other.Play(1);
    auto& nodes =
        dynamic_cast<M::NodeFactory&>(*other.Get<M::NodeFactoryCollection>()->Item(other.StageIds().front()));
    nodes["WorkerComposite_01"]->SetStageID("no_such_stage");
    auto store = other.Store("Broken");
    other.WriteKey(*store, "SimState");
    broken = store->ExportBytes();
  }
  ModelProcess second(folder_.Path(), loop_);
  auto store = second.Store("Player");
  store->ImportBytes(bytes);
  second.ReadKey(*store, "Inventory");
  const auto before = second.Describe();
  store->ImportBytes(broken);
  EXPECT_THROW(second.ReadKey(*store, "SimState"), MessagePackSerializationException);
  EXPECT_EQ(second.Describe(), before);
}

}  // namespace
}  // namespace Velmora::GameSave::Testing
