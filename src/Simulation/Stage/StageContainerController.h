#pragma once
// One stage container per stage of the design data, keyed by stage id.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Design/IDesignData.h"
#include "Simulation/Stage/StageContainer.h"

namespace Velmora::Mintwell {

class StageContainerController : public Velmora::Platform::IInitializable {
 public:
  using Dictionary = Velmora::Platform::OrderedDictionary<std::string, std::shared_ptr<StageContainer>>;
  using MakeContainer = std::function<std::shared_ptr<StageContainer>()>;

  // makeContainer stands for the container's creation of a new StageContainer.
  StageContainerController(std::shared_ptr<IDesignData> dataManager, MakeContainer makeContainer = {});

  // Adds a container for every stage that has none yet; existing ones stay as they are.
  void Initialize() override;

  const std::shared_ptr<StageContainer>& Item(const std::string& key) const { return stages.At(key); }
  const std::shared_ptr<StageContainer>& operator[](const std::string& key) const { return Item(key); }
  bool TryGetValue(const std::string& key, std::shared_ptr<StageContainer>& value) const;
  bool ContainsKey(const std::string& key) const { return stages.ContainsKey(key); }
  std::vector<std::string> Keys() const { return stages.Keys(); }
  std::vector<std::shared_ptr<StageContainer>> Values() const { return stages.Values(); }
  size_t Count() const { return stages.Count(); }
  Dictionary::const_iterator begin() const { return stages.begin(); }
  Dictionary::const_iterator end() const { return stages.end(); }

  // Saved; the loaded save replaces it.
  Dictionary stages;

 private:
  std::shared_ptr<IDesignData> dataManager_;
  MakeContainer makeContainer_;
};

}  // namespace Velmora::Mintwell
