#include "MetaScreens/Controllers/MapViewController.h"

#include <utility>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/StageOperations.h"
#include "Economy/Data/DataManager.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Simulation/Design/Atlas.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"

namespace Velmora::Grillhaus::MetaScreens::Controllers {

using Mintwell::AtlasGraphNode;
using Mintwell::MapGraphNode;
using Views::MapStageItemData;

namespace {

std::vector<const AtlasGraphNode*> AtlasOrder(const Mintwell::Atlas& atlas) {
  std::vector<const AtlasGraphNode*> order;
  for (const AtlasGraphNode* node = atlas.RootNode(); node != nullptr;
       node = node->ChildLinks().empty() ? nullptr : node->ChildLinks().front()->Child())
    order.push_back(node);
  return order;
}

// A map's stage nodes in its node order.
std::vector<const MapGraphNode*> StageNodes(const Mintwell::Map& map) {
  std::vector<const MapGraphNode*> nodes;
  for (auto* node : map.Values()) nodes.push_back(node);
  return nodes;
}

bool OnlyPriceInTheWay(const std::optional<Operations::Refusal>& refusal) {
  return !refusal || refusal->reason == Operations::RefusalReason::NotEnoughCurrency;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> WorldLayout(
    const Mintwell::DataManager& dataManager) {
  std::vector<std::pair<std::string, std::vector<std::string>>> layout;
  const auto atlas = Mintwell::DataManagerExtensions::GetNormalAtlasConfig(dataManager);
  for (const auto* continent : AtlasOrder(*atlas)) {
    if (!continent->Map()) continue;
    auto& entry = layout.emplace_back(continent->Map()->Name(), std::vector<std::string>{});
    for (const auto* node : StageNodes(*continent->Map())) entry.second.push_back(node->Name());
  }
  return layout;
}

MapViewController::MapViewController(Platform::DiContainer* container,
                                     Platform::Observable<Platform::Unit> frames, Views::MapView* view,
                                     Services services)
    : ViewController(container, std::move(frames), view), services_(std::move(services)) {
  if (!services_.dataManager || !services_.playerSaveDataManager || !services_.stages)
    throw Platform::ArgumentException("MapViewController is missing a collaborator");
  atlas_ = Mintwell::DataManagerExtensions::GetNormalAtlasConfig(*services_.dataManager);
}

std::vector<const AtlasGraphNode*> MapViewController::Continents() const { return AtlasOrder(*atlas_); }

void MapViewController::Start() {
  ViewController::Start();
  ConnectMapData();
  if (auto* view = LiveView()) {
    if (auto* exit = view->exitButton.Get())
      Disposables().Add(exit->OnClickAsObservable().Subscribe([this](const Platform::Unit&) {
        if (services_.deepLinkManager) services_.deepLinkManager->Open("back");
      }));
    if (auto* research = view->researchButton.Get())
      Disposables().Add(research->OnClickAsObservable().Subscribe([this](const Platform::Unit&) {
        Velmora::Platform::Log::Information("Go To Research Page(View)");
        if (services_.deepLinkManager) services_.deepLinkManager->Open("research");
      }));
    if (auto* superManagers = view->superManagerButton.Get())
      Disposables().Add(superManagers->OnClickAsObservable().Subscribe([this](const Platform::Unit&) {
        Velmora::Platform::Log::Information("Go To Super Manager Page(View)");
        if (services_.deepLinkManager) services_.deepLinkManager->Open("super_manager");
      }));
    for (const auto& ref : view->islands) {
      auto* island = ref.Get();
      if (island == nullptr) continue;
      for (size_t i = 0; i < island->Count(); ++i) {
        auto* stage = island->ButtonAt(i);
        if (stage == nullptr || stage->Button() == nullptr) continue;
        Disposables().Add(
            stage->Button()->OnClickAsObservable().Subscribe([this, stage](const Platform::Unit&) {
              try {
                OnStageClicked(stage->Data());
              } catch (const std::exception& e) {
                Velmora::Platform::Log::Exception(e);
              }
            }));
      }
    }
  }
  Refresh();
}

void MapViewController::Refresh() {
  ViewController::Refresh();
  ConnectMapData();
}

void MapViewController::ConnectMapData() {
  auto* view = LiveView();
  if (view == nullptr) return;
  for (const auto* continent : Continents()) {
    if (!continent->Map()) continue;
    // A continent without an island is left out.
    if (auto* island = view->Island(continent->Map()->Name()))
      island->SetMapData(GetMapItemDatas(*continent));
  }
}

std::vector<MapStageItemData> MapViewController::GetMapItemDatas(const AtlasGraphNode& continent) const {
  std::vector<MapStageItemData> items;
  if (!continent.Map()) return items;
  const auto& save = *services_.playerSaveDataManager;
  const auto& map = *continent.Map();
  const bool continentUnlocked = save.IsStageUnlocked(map.RootNode()->Name());
  for (const auto* node : StageNodes(map)) {
    MapStageItemData& item = items.emplace_back();
    item.mapId = map.Name();
    item.stageId = node->Name();
    item.mapGraphNode = node;
    item.unlocked = save.IsStageUnlocked(node->Name());
    item.continentUnlocked = continentUnlocked;
    item.current = item.mapId == save.CurrentMapId() && item.stageId == save.CurrentStageId();
    if (node == map.RootNode() && !continentUnlocked) {
      // The first stage of a closed continent opens the continent.
      item.atlasGraphNode = &continent;
      const auto quote = services_.stages->QuoteMapUnlock(continent);
      item.unlockCost = quote.cost;
      item.unlockCurrency = quote.currency;
      item.openable = OnlyPriceInTheWay(quote.refusal);
    } else {
      const auto quote = services_.stages->QuoteStageUnlock(*node);
      item.unlockCost = quote.cost;
      item.unlockCurrency = quote.currency;
      item.openable = continentUnlocked && OnlyPriceInTheWay(quote.refusal);
    }
  }
  return items;
}

void MapViewController::OnStageClicked(const MapStageItemData& data) {
  if (data.stageId.empty()) return;
  if (data.unlocked) {
    Velmora::Platform::Log::Information(data.stageId + " is clicked !!");
    if (data.current) {
      if (services_.deepLinkManager) services_.deepLinkManager->Open("game");
    } else if (services_.travel) {
      services_.travel(data.mapId, data.stageId);
      ConnectMapData();
    }
    return;
  }
  bool paid = false;
  if (data.atlasGraphNode != nullptr) {
    paid = services_.stages->UnlockMap(*data.atlasGraphNode).IsAllowed();
  } else if (data.continentUnlocked && data.mapGraphNode != nullptr) {
    paid = services_.stages->UnlockStage(*data.mapGraphNode).IsAllowed();
  }
  // Only a paid opening travels; a refusal was told by the operation.
  if (!paid) {
    ConnectMapData();
    return;
  }
  if (services_.travel) services_.travel(data.mapId, data.stageId);
  ConnectMapData();
}

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
