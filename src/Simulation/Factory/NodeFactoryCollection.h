#pragma once
// One node factory per stage of the design data, keyed by stage id, and the active stage.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Design/IDesignData.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Nodes/NodeContext.h"

namespace Velmora::Mintwell {

class BaseNodeFactoryCollection : public INodeLookup, public Velmora::Platform::IInitializable {
 public:
  using Dictionary = Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<INodeFactory>>;
  using FactoryTypeTable = Velmora::Platform::OrderedDictionary<std::string, std::type_index>;
  // Stands for the container: a new factory of the given type on every call.
  using ResolveFactory = std::function<std::shared_ptr<INodeFactory>(std::type_index)>;

  BaseNodeFactoryCollection(ResolveFactory container, std::shared_ptr<IDesignData> dataManager);

  const std::optional<std::string>& ActiveFactoryId() const { return activeFactoryId_; }
  void SetActiveFactoryId(std::optional<std::string> id) { activeFactoryId_ = std::move(id); }
  // None while no stage is active; an active id that is not a key throws KeyNotFoundException.
  std::shared_ptr<NodeFactory> ActiveFactory() const;

  // Currency id to the factory type for the stages of that currency.
  virtual const FactoryTypeTable& FactoryTypes() = 0;

  // Builds the factory of every stage, in the design data's order, then announces FactoriesBuilt.
  void Initialize() override;

  // After Initialize has built every factory.
  Velmora::Platform::Observable<Velmora::Platform::Unit> FactoriesBuilt() const {
    return factoriesBuilt_.AsObservable();
  }
  // The stage id of a built factory whose nodes were later replaced by new objects.
  Velmora::Platform::Observable<std::string> NodesReplaced() const { return nodesReplaced_.AsObservable(); }

  const std::shared_ptr<INodeFactory>& Item(const std::string& key) const { return factories.At(key); }
  const std::shared_ptr<INodeFactory>& operator[](const std::string& key) const { return Item(key); }
  bool TryGetValue(const std::string& key, std::shared_ptr<INodeFactory>& factory) const;
  bool ContainsKey(const std::string& key) const { return factories.ContainsKey(key); }
  std::vector<std::string> Keys() const { return factories.Keys(); }
  std::vector<std::shared_ptr<INodeFactory>> Values() const { return factories.Values(); }
  size_t Count() const { return factories.Count(); }
  Dictionary::const_iterator begin() const { return factories.begin(); }
  Dictionary::const_iterator end() const { return factories.end(); }

  std::shared_ptr<INode> FindNode(const std::string& stageId, const std::string& nodeId) const override;

  // Saved with ActiveFactoryId.
  Dictionary factories;

 protected:
  ResolveFactory container_;
  std::shared_ptr<IDesignData> dataManager_;

 private:
  std::optional<std::string> activeFactoryId_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> factoriesBuilt_;
  Velmora::Platform::Subject<std::string> nodesReplaced_;
  std::vector<Velmora::Platform::Disposable> factorySubscriptions_;
};

class NodeFactoryCollection : public BaseNodeFactoryCollection {
 public:
  using BaseNodeFactoryCollection::BaseNodeFactoryCollection;

  // Built on first use from the maps: each map's currency gets the node factory interface.
  const FactoryTypeTable& FactoryTypes() override;

 private:
  std::optional<FactoryTypeTable> factoryTypes_;
};

}  // namespace Velmora::Mintwell
