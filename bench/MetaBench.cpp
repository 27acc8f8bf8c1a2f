// The meta game on the largest stage of the content set (stage6, 30 floors): every research node
// installed at its top level, the outfits put on, and one prestige with its reset.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/Economy/MetaModel.h"
#include "Platform/Core/Log.h"

namespace {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;
constexpr const char* kStage = "stage6";

std::unique_ptr<Testing::MetaModel> Model() {
  auto model = std::make_unique<Testing::MetaModel>();
  model->Unlock(kStage);
  return model;
}

// Every node aimed at the largest stage alone, bought to its top level and installed.
void BM_ApplyEveryResearchNode(benchmark::State& state) {
  auto m = Model();
  const auto stage = m->data->StageData()->Item(kStage);
  ResearchController::NodeDataDictionary levels;
  for (const auto& [name, node] : m->research->nodeAssetDict()) {
    if (node->targetType == "stage" || node->targetType == "node") {
      node->targetMap = nullptr;
      node->targetStage = stage;
    }
    const std::string id = ResearchController::GetResearchGraphNodeId(*node);
    levels.Add(id, ResearchNodeData{id, node->upgradeCosts->Count()});
  }
  m->research->SetNodeDataDict(levels);
  for (auto _ : state) {
    for (const auto& [name, node] : m->research->nodeAssetDict()) m->research->ApplyResearch(*node);
  }
  state.counters["abilities"] = static_cast<double>(m->boosts->GetAllAbilities().size());
}
BENCHMARK(BM_ApplyEveryResearchNode)->Unit(benchmark::kMillisecond);

// Each of the twelve outfits made active in turn, at its top level; every activation takes the
// outfits off and puts the active ones on the machines of every stage.
void BM_ActivateEveryOutfit(benchmark::State& state) {
  auto m = Model();
  const auto ids = m->data->OutfitData()->Keys();
  for (const std::string& id : ids)
    m->inventory->OutfitInventory()->SetItem(id, OutfitInventoryTuple(id, 1000, false));
  for (const std::string& id : ids) m->outfits->Activate(id);
  for (auto _ : state) {
    for (const std::string& id : ids) m->outfits->Activate(id);
  }
  state.counters["abilities"] = static_cast<double>(m->outfits->abilities().size());
  state.counters["activations"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_ActivateEveryOutfit)->Unit(benchmark::kMillisecond);

// One prestige of a built-up stage: the price, the reset of every machine, the ability and the reward.
void BM_PrestigeLargestStage(benchmark::State& state) {
  auto m = Model();
  NodeFactory& factory = m->Factory(kStage);
  for (auto _ : state) {
    state.PauseTiming();
    m->stages->Item(kStage)->stageData.prestigeLevel = 0;
    for (int floor = 1; floor <= 30; ++floor) {
      char id[32];
      std::snprintf(id, sizeof id, "WorkerComposite_%02d", floor);
      if (factory[id]->Level() < 5) factory.Upgrade(id, 5 - factory[id]->Level());
    }
    m->SetWallet(m->data->StageData()->Item(kStage)->Currency(), m->prestige->GetPrestigeCost(kStage));
    state.ResumeTiming();
    benchmark::DoNotOptimize(m->prestige->PrestigeStage(kStage));
  }
}
BENCHMARK(BM_PrestigeLargestStage)->Unit(benchmark::kMillisecond);

}  // namespace
