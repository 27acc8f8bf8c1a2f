#pragma once
// The base of the three line view controllers: the line's main machine, the taps on the
// line's machines passed on to the driver, the manager skill's state shown on a machine, and
// the player's active outfit dressed on the main machine.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"

namespace Velmora::Platform {
class Texture;
}

namespace Velmora::Mintwell {
class DataManager;
class INode;
class InventoryManager;
class NodeFactoryCollection;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus {

class FactoryMachine;
struct FactoryMachineEventArgs;

class StateController {
 public:
  using MachineEvent = Velmora::Platform::Event<const FactoryMachine&, const FactoryMachineEventArgs&>;
  // Loads a texture by its design-data path: outfits' textures and the managers' skill icons.
  using TextureSource = std::function<std::shared_ptr<Velmora::Platform::Texture>(const std::string&)>;
  struct Looks {
    TextureSource outfitTexture;
    TextureSource skillIcon;
  };

  StateController(std::shared_ptr<Mintwell::DataManager> dataManager,
                  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                  std::shared_ptr<Mintwell::InventoryManager> inventoryManager, Looks looks);
  virtual ~StateController();
  StateController(const StateController&) = delete;
  StateController& operator=(const StateController&) = delete;

  virtual FactoryMachine* MainModel() const { return mainModel_; }
  virtual void SetMainModel(FactoryMachine* model) { mainModel_ = model; }
  // The machine that shows the node; the base has only its main one.
  virtual FactoryMachine* GetModel(const std::string& nodeId) const;
  // The outfits: called at the end of every line's own Init.
  virtual void Init();
  virtual void UpdateSkillState(const Mintwell::INode* node);
  virtual void Dispose();

  MachineEvent OnClickMachine;
  MachineEvent OnClickManager;
  MachineEvent OnClickManagerSkill;

 protected:
  // Passes the machine's three taps on as this controller's own.
  void SubscribeClicks(FactoryMachine& model);
  void ShowSkillState(FactoryMachine& model, const Mintwell::INode& node) const;
  const std::shared_ptr<Mintwell::NodeFactoryCollection>& NodeFactories() const { return nodeFactories_; }

  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  Looks looks_;
  Velmora::Platform::CompositeDisposable disposables_;

 private:
  void OnOutfitReplaced(const std::string& outfitId, bool active);
  void DressMainModel(const std::string& outfitId);

  FactoryMachine* mainModel_ = nullptr;
  // The main machine's own textures, put back when its outfit is taken off.
  struct Undressed {
    std::shared_ptr<Velmora::Platform::Texture> baseMap;
    std::shared_ptr<Velmora::Platform::Texture> mainTexture;
  };
  std::optional<Undressed> undressed_;
  std::string dressedIn_;
};

}  // namespace Velmora::Grillhaus
