/*
 * Holds what the line controllers share: machine taps, the manager skill display and the main
 * machine's outfit. Taps are forwarded to this controller's own events, and skill state goes from
 * a node to the machine GetModel picks. Init dresses the main machine in an already active outfit
 * and follows later changes, so the main model must be in place first. Subscriptions gather in
 * disposables_ and end with Dispose.
 */
#include "FactoryScene/Lines/StateController.h"

#include "Economy/Data/DataManager.h"
#include "Economy/Managers/Manager.h"
#include "Economy/Managers/ManagerAssetUse.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "Platform/Graphics/Material.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/IManager.h"
#include "Simulation/Nodes/INode.h"

namespace Velmora::Grillhaus {

using Velmora::Platform::Material;

StateController::StateController(std::shared_ptr<Mintwell::DataManager> dataManager,
                                 std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                                 std::shared_ptr<Mintwell::InventoryManager> inventoryManager, Looks looks)
    : dataManager_(std::move(dataManager)),
      nodeFactories_(std::move(nodeFactories)),
      inventoryManager_(std::move(inventoryManager)),
      looks_(std::move(looks)) {}

// A virtual call in a destructor runs this class's own version, so an override of Dispose in a
// derived class is not reached from here.
StateController::~StateController() { Dispose(); }

void StateController::Dispose() { disposables_.Dispose(); }

FactoryMachine* StateController::GetModel(const std::string& /*nodeId*/) const { return MainModel(); }

void StateController::SubscribeClicks(FactoryMachine& model) {
  // The returned handler keeps a reference to this controller's event, so the subscription must
  // not outlive the controller. The destructor disposes it before the members go. The sender
  // passed on is still the machine that was tapped.
  const auto forward = [](MachineEvent& to) {
    return
        [&to](const FactoryMachine& sender, const FactoryMachineEventArgs& args) { to.Invoke(sender, args); };
  };
  disposables_.Add(model.OnClickMachine.Subscribe(forward(OnClickMachine)));
  disposables_.Add(model.OnClickManager.Subscribe(forward(OnClickManager)));
  disposables_.Add(model.OnClickManagerSkill.Subscribe(forward(OnClickManagerSkill)));
}

void StateController::UpdateSkillState(const Mintwell::INode* node) {
  if (node == nullptr) return;
  if (FactoryMachine* model = GetModel(node->NodeID())) ShowSkillState(*model, *node);
}

void StateController::ShowSkillState(FactoryMachine& model, const Mintwell::INode& node) const {
  const auto* managed = dynamic_cast<const Mintwell::IManagedNode*>(&node);
  // A node that cannot have a manager and one without an active manager end up the same, shown as
  // having none.
  const auto manager =
      managed ? std::dynamic_pointer_cast<Mintwell::Manager>(managed->ActiveManager()) : nullptr;
  if (!manager) {
    model.SetNoManager();
    return;
  }
  std::shared_ptr<Velmora::Platform::Texture> icon;
  std::shared_ptr<Mintwell::ManagerAsset> asset;
  // The icon stays null when there is no loader, no data or no entry for the manager; the running
  // state is shown all the same.
  if (looks_.skillIcon && dataManager_ && dataManager_->ManagerData()->TryGetValue(manager->ManagerID, asset))
    icon = looks_.skillIcon(Mintwell::ManagerAssetUse::SkillIcon(*asset));
  model.SetManagerSkill(manager->ActiveEffectIsRunning(), icon);
}

// ---- outfits

void StateController::Init() {
  if (!inventoryManager_ || !inventoryManager_->OutfitInventory()) return;
  const auto& outfits = *inventoryManager_->OutfitInventory();
  // The subscription covers changes from now on, and the loop below covers what is already active.
  disposables_.Add(outfits.ObserveReplace().Subscribe([this](const auto& replaced) {
    OnOutfitReplaced(replaced.NewValue.id.empty() ? replaced.Key : replaced.NewValue.id,
                     replaced.NewValue.active);
  }));
  if (!MainModel() || !dataManager_) return;
  for (const auto& [key, owned] : outfits) {
    std::shared_ptr<Mintwell::Outfit> outfit;
    if (!owned.active || !dataManager_->OutfitData()->TryGetValue(owned.id, outfit)) continue;
    // Outfits for other node types are passed over, and the first active match that is found ends
    // the search.
    if (outfit->Type() != MainModel()->NodeType()) continue;
    DressMainModel(owned.id);
    break;
  }
}

void StateController::OnOutfitReplaced(const std::string& outfitId, bool active) {
  std::shared_ptr<Mintwell::Outfit> outfit;
  if (!MainModel() || !dataManager_ || !dataManager_->OutfitData()->TryGetValue(outfitId, outfit)) return;
  if (outfit->Type() != MainModel()->NodeType()) return;
  if (active) {
    DressMainModel(outfitId);
    return;
  }
  // Taking the worn outfit off puts the machine's own look back.
  const auto& material = MainModel()->outfitMaterial;
  // Only the outfit being worn can be taken off. If B has replaced A, a later message that A is
  // inactive leaves B on.
  if (outfitId != dressedIn_ || !undressed_ || !material) return;
  material->SetTexture(Material::BaseMapSlot, undressed_->baseMap);
  material->SetTexture(Material::MainTextureSlot, undressed_->mainTexture);
  dressedIn_.clear();
}

void StateController::DressMainModel(const std::string& outfitId) {
  std::shared_ptr<Mintwell::Outfit> outfit;
  const auto& material = MainModel()->outfitMaterial;
  if (!material || !looks_.outfitTexture || !dataManager_->OutfitData()->TryGetValue(outfitId, outfit))
    return;
  auto texture = looks_.outfitTexture(outfit->texture);
  // A texture that fails to load leaves the current look and dressedIn_ as they were.
  if (!texture) return;
  // Saved only at the first dressing. Going from A to B must not store A's textures as the
  // machine's own.
  if (!undressed_)
    undressed_ = Undressed{material->GetTexture(Material::BaseMapSlot),
                           material->GetTexture(Material::MainTextureSlot)};
  // Both slots: the renderer samples the base map when it is filled, so the main texture alone
  // would leave the previous outfit showing.
  material->SetTexture(Material::BaseMapSlot, texture);
  material->SetTexture(Material::MainTextureSlot, texture);
  dressedIn_ = outfitId;
}

}  // namespace Velmora::Grillhaus
