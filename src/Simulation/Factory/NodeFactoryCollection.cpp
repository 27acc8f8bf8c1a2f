/*
 * Gets a factory from the container for each stage of the design data and answers lookups from the
 * resulting dictionary. Initialize picks the factory type by the stage's currency through
 * FactoryTypes, a table derived from the maps and then cached. It hands the factory its stage and
 * relays the factory's node replacements under the stage id. The design data must be loaded before
 * Initialize runs.
 */
#include "Simulation/Factory/NodeFactoryCollection.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Util/LogUtil.h"

namespace Velmora::Mintwell {

BaseNodeFactoryCollection::BaseNodeFactoryCollection(ResolveFactory container,
                                                     std::shared_ptr<IDesignData> dataManager)
    : container_(std::move(container)), dataManager_(std::move(dataManager)) {}

std::shared_ptr<NodeFactory> BaseNodeFactoryCollection::ActiveFactory() const {
  // An unset id and an empty one both mean that no stage is active. A factory that is not a
  // NodeFactory also comes back as null.
  if (!activeFactoryId_ || activeFactoryId_->empty()) return nullptr;
  return std::dynamic_pointer_cast<NodeFactory>(factories.At(*activeFactoryId_));
}

void BaseNodeFactoryCollection::Initialize() {
  Velmora::Platform::LogUtil::Log("------- Initialize Node Factory Collection -------");
  // Emptied first, so a repeated call rebuilds the collection instead of adding to the earlier
  // one.
  factorySubscriptions_.clear();
  factories.Clear();
  const auto stages = dataManager_->StageData();
  if (!stages)
    throw Velmora::Platform::InvalidOperationException("The design data are not loaded: no stages to build");
  for (const auto& [key, stage] : *stages) {
    const auto* type = FactoryTypes().TryGetValue(stage->Currency());
    if (!type)
      throw Velmora::Platform::KeyNotFoundException("Stage '" + key + "' earns '" + stage->Currency() +
                                                    "', which is the currency of no map");
    auto factory = container_(*type);
    factory->SetStage(stage);
    if (auto* built = dynamic_cast<BaseNodeFactory*>(factory.get())) {
      // Subscribed after SetStage, so nothing announced during that call is relayed as a
      // replacement.
      factorySubscriptions_.push_back(built->NodesReplaced().Subscribe(
          [this, id = key](Velmora::Platform::Unit) { nodesReplaced_.OnNext(id); }));
    }
    factories.Add(key, std::move(factory));
  }
  factoriesBuilt_.OnNext({});
}

bool BaseNodeFactoryCollection::TryGetValue(const std::string& key,
                                            std::shared_ptr<INodeFactory>& factory) const {
  const auto* found = factories.TryGetValue(key);
  // On a miss the caller's pointer keeps its old value.
  if (found) factory = *found;
  return found != nullptr;
}

std::shared_ptr<INode> BaseNodeFactoryCollection::FindNode(const std::string& stageId,
                                                           const std::string& nodeId) const {
  std::shared_ptr<BaseNode> node;
  // An unknown stage throws, while an unknown node gives null.
  return factories.At(stageId)->TryGetValue(nodeId, node) ? node : nullptr;
}

const BaseNodeFactoryCollection::FactoryTypeTable& NodeFactoryCollection::FactoryTypes() {
  if (factoryTypes_) return *factoryTypes_;
  const auto maps = dataManager_->MapData();
  if (!maps) throw Velmora::Platform::InvalidOperationException("The design data are not loaded: no maps");
  FactoryTypeTable types;
  for (const auto& [name, map] : *maps) types.Add(map->Currency(), std::type_index(typeid(INodeFactory)));
  // Stored once the loop is complete, so a throw on the way leaves no partial table behind.
  factoryTypes_ = std::move(types);
  return *factoryTypes_;
}

}  // namespace Velmora::Mintwell
