/*
 * Keeps the effects of the active outfits on the simulation's nodes and turns opened chests into
 * outfit cards. The outfit inventory says what is active and with how many cards; ApplyAll turns
 * that into abilities through Wear, which appends them to abilities_ while worn_ notes how many
 * belong to each outfit. Activate changes the inventory and then swaps only the outfits that
 * differ, whereas replaced nodes and restored saves go through a full removal, a strip of leftover
 * effects and a fresh apply. The strip must come before the apply, because it cannot tell new
 * outfit effects from old ones.
 */
#include "Economy/Outfits/OutfitController.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>

#include "Economy/Data/DataManager.h"
#include "Economy/Managers/GachaManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Design/AttributeEffectAbilityAsset.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Mintwell {

namespace {

std::shared_ptr<AttributeEffectAbility> OutfitAbility(const Outfit& outfit, const AbilityAsset& asset,
                                                      int32_t level) {
  // The cast gives null for any other ability type, so a wrong asset stops here with the outfit's
  // name instead of failing later on a null pointer.
  auto ability = std::dynamic_pointer_cast<AttributeEffectAbility>(asset.Item(level));
  if (!ability)
    throw Velmora::Platform::InvalidCastException("An ability of outfit '" + outfit.Name() +
                                                  "' is not an attribute effect ability");
  return ability;
}

}  // namespace

OutfitController::OutfitController(std::shared_ptr<const DataManager> dataManager,
                                   std::shared_ptr<IGachaManager> gachaManager,
                                   std::shared_ptr<InventoryManager> inventoryManager,
                                   std::shared_ptr<BaseNodeFactoryCollection> nodeFactoryCollection,
                                   std::shared_ptr<Velmora::Platform::RandomGenerator> random)
    : dataManager_(std::move(dataManager)),
      gachaManager_(std::move(gachaManager)),
      inventoryManager_(std::move(inventoryManager)),
      nodeFactoryCollection_(std::move(nodeFactoryCollection)),
      random_(std::move(random)) {
  if (!random_) throw Velmora::Platform::ArgumentException("The outfit controller needs a random source");
  // The start runs this controller's Initialize before the factories exist; they are dressed
  // when they are built, and again whenever a factory's nodes are replaced.
  factoriesBuilt_ = this->nodeFactoryCollection_->FactoriesBuilt().Subscribe(
      [this](Velmora::Platform::Unit) { ReapplyAll(); });
  nodesReplaced_ =
      this->nodeFactoryCollection_->NodesReplaced().Subscribe([this](const std::string& stageId) {
        // The whole list comes off, not just this stage's part, because abilities_ is not divided
        // by stage. The strip then clears outfit effects that the new nodes already carry and no
        // ability in the list owns.
        UnapplyAll();
        StripOutfitEffects(this->nodeFactoryCollection_->Item(stageId)->Values());
        ApplyAll();
      });
}

void OutfitController::Initialize() {
  auto& inventory = *inventoryManager_->OutfitInventory();
  const auto& outfits = *dataManager_->OutfitData();
  // The node kinds that already have an active outfit; only the others get a default below.
  std::set<NodeType> dressed;
  for (const auto& [id, entry] : inventory)
    if (entry.active) dressed.insert(outfits.Item(entry.id)->type);
  const std::pair<NodeType, const char*> defaults[] = {{NodeType::Warehouse, DEFAULT_WAREHOUSE_OUTFIT_KEY},
                                                       {NodeType::Elevator, DEFAULT_ELEVATOR_OUTFIT_KEY},
                                                       {NodeType::Mine, DEFAULT_WORKER_OUTFIT_KEY}};
  for (const auto& [type, key] : defaults) {
    if (dressed.contains(type)) continue;
    const std::string& id = dataManager_->Default(key);
    // An owned default keeps its cards and is only switched on: with 7 cards it stays at 7. One
    // not yet owned is added with a single card.
    OutfitInventoryTuple entry;
    if (inventory.TryGetValue(id, entry))
      inventory.SetItem(id, OutfitInventoryTuple(id, entry.cards, true));
    else
      inventory.Add(id, OutfitInventoryTuple(id, 1, true));
  }
  ApplyAll();
}

// Only appends, so calling it twice without UnapplyAll between would put every effect on twice.
void OutfitController::ApplyAll() {
  const auto& outfits = *dataManager_->OutfitData();
  for (const auto& [key, entry] : *inventoryManager_->OutfitInventory()) {
    if (!entry.active) continue;
    const Outfit& outfit = *outfits.Item(entry.id);
    // Wear takes the first ability without checking, so an outfit with none must be skipped here.
    // It gets no run in worn_ either.
    if (outfit.abilities.empty()) continue;
    const int32_t level = outfit.GetLevelByCards(entry.cards).level;
    const size_t count = Wear(outfit, level);
    // Without runs the list came from a save, and a partial set of runs would not line up with it,
    // so none are started here.
    if (worn_) worn_->push_back(Worn{entry.id, level, count});
  }
}

// The first ability goes to every node of the outfit's kind, and each further one to the root node
// of every built stage on the outfit's map, or on all maps if it names none. With 3 matching
// nodes, 2 further abilities and 4 built stages, it appends 3 + 2 * 4 = 11 abilities and returns
// 11.
size_t OutfitController::Wear(const Outfit& outfit, int32_t level) {
  const size_t before = abilities_.size();
  for (const auto& [stageId, factory] : *nodeFactoryCollection_) {
    for (const auto& node : factory->Values()) {
      if (node->Type() != outfit.type) continue;
      auto ability = OutfitAbility(outfit, *outfit.abilities.front(), level);
      ability->Apply(node);
      abilities_.push_back(std::move(ability));
    }
  }
  std::vector<std::shared_ptr<Map>> maps;
  if (outfit.map)
    maps.push_back(outfit.map);
  else
    maps = dataManager_->MapData()->Values();
  // Starts at 1 because the ability at index 0 went to the matching nodes above.
  for (size_t i = 1; i < outfit.abilities.size(); ++i) {
    for (const auto& map : maps) {
      for (const auto& [name, mapNode] : *map) {
        std::shared_ptr<INodeFactory> factory;
        // Map nodes without a stage, and stages that have no factory in the collection, have no
        // root to receive the effect.
        if (!mapNode->stage || !nodeFactoryCollection_->TryGetValue(mapNode->stage->Name(), factory))
          continue;
        const auto* built = dynamic_cast<const BaseNodeFactory*>(factory.get());
        // An empty factory is passed over before its root node is asked for.
        if (!built || built->Count() == 0) continue;
        auto ability = OutfitAbility(outfit, *outfit.abilities[i], level);
        ability->Apply(built->RootNode());
        abilities_.push_back(std::move(ability));
      }
    }
  }
  // The growth of the list is the run length that the caller stores in worn_; ReapplyChanged
  // depends on it being exact.
  return abilities_.size() - before;
}

void OutfitController::ReapplyChanged() {
  // A list read from a save has no runs to compare with.
  if (!worn_) return ReapplyAll();
  const auto& outfits = *dataManager_->OutfitData();
  // What ApplyAll would wear now, in inventory order and with the same two skips. The count of 0
  // is a placeholder, as only the id and level are compared.
  std::vector<std::pair<const Outfit*, Worn>> wanted;
  for (const auto& [key, entry] : *inventoryManager_->OutfitInventory()) {
    if (!entry.active) continue;
    const Outfit& outfit = *outfits.Item(entry.id);
    if (outfit.abilities.empty()) continue;
    wanted.push_back({&outfit, Worn{entry.id, outfit.GetLevelByCards(entry.cards).level, 0}});
  }
  // A run stays only if both id and level still match; an outfit that rose from level 2 to 3
  // counts as changed and is put on again.
  auto keeps = [&wanted](const Worn& run) {
    return std::any_of(wanted.begin(), wanted.end(), [&run](const auto& want) {
      return want.second.outfitId == run.outfitId && want.second.level == run.level;
    });
  };
  // Everything that changed comes off before anything new goes on, as in a full reapply.
  std::vector<std::pair<Worn, std::vector<std::shared_ptr<AttributeEffectAbility>>>> kept;
  size_t at = 0;
  for (const Worn& run : *worn_) {
    // Runs lie end to end in abilities_, so the sum of the earlier counts gives the start. With
    // counts 5 and 3, the first run covers indexes 0 to 4 and the second 5 to 7.
    const auto begin = abilities_.begin() + static_cast<std::ptrdiff_t>(at);
    const auto end = begin + static_cast<std::ptrdiff_t>(run.count);
    if (keeps(run)) {
      kept.push_back({run, {std::make_move_iterator(begin), std::make_move_iterator(end)}});
    } else {
      for (auto it = begin; it != end; ++it) (*it)->Unapply();
    }
    at += run.count;
  }
  // The moves above left null pointers behind for the kept runs, so the list must be emptied
  // before it is rebuilt.
  abilities_.clear();
  worn_->clear();
  for (const auto& entry : wanted) {
    const Outfit* outfit = entry.first;
    const Worn& want = entry.second;
    // The id alone is enough here, since a run whose level changed never entered kept.
    const auto found = std::find_if(kept.begin(), kept.end(),
                                    [&want](const auto& run) { return run.first.outfitId == want.outfitId; });
    // A kept run goes back with its old count and its effects untouched on the nodes. It is placed
    // in the order of wanted, so runs and abilities stay aligned.
    if (found != kept.end()) {
      worn_->push_back(found->first);
      abilities_.insert(abilities_.end(), std::make_move_iterator(found->second.begin()),
                        std::make_move_iterator(found->second.end()));
    } else {
      worn_->push_back(Worn{want.outfitId, want.level, Wear(*outfit, want.level)});
    }
  }
}

void OutfitController::UnapplyAll() {
  for (const auto& ability : abilities_) ability->Unapply();
  abilities_.clear();
  // An empty list matches an empty set of runs, so partial reapplies work again even if the
  // previous list came from a save.
  worn_.emplace();
}

void OutfitController::ReapplyAll() {
  UnapplyAll();
  ApplyAll();
}

// Switches off every active outfit of the same kind before switching on the chosen one, which
// keeps one active per kind. Both lookups of the chosen id come before the first change, so an
// unknown id leaves the inventory as it was.
void OutfitController::Activate(const std::string& outfitId) {
  const auto& outfits = *dataManager_->OutfitData();
  const NodeType kind = outfits.Item(outfitId)->type;
  auto& inventory = *inventoryManager_->OutfitInventory();
  // Copied before the loop, which may rewrite this same entry if the outfit is already active.
  const OutfitInventoryTuple chosen = inventory.Item(outfitId);
  for (const std::string& key : inventory.Keys()) {
    const OutfitInventoryTuple entry = inventory.Item(key);
    if (entry.active && outfits.Item(key)->type == kind)
      inventory.SetItem(key, OutfitInventoryTuple(entry.id, entry.cards, false));
  }
  inventory.SetItem(outfitId, OutfitInventoryTuple(chosen.id, chosen.cards, true));
  ReapplyChanged();
}

// The result is used as an index, so count must be at least 1.
int32_t OutfitController::Pick(int32_t count) const { return random_->Next(0, count); }

// Works in three stages: group the pull by rarity, choose which outfits may receive cards, then
// deal each pulled item to one of the chosen outfits of its rarity.
OutfitController::CardsDealt OutfitController::OpenChest(const std::string& chestId) {
  auto& chests = *inventoryManager_->ChestInventory();
  IInventoryExtensions::Increment(chests, chestId, -1);
  const auto items = gachaManager_->PullGacha(chestId);

  std::map<int32_t, std::vector<std::shared_ptr<ShopPackageItemAsset>>> byRarity;
  // RefId holds the rarity as decimal text. Empty items are skipped here and again when dealing.
  for (const auto& item : items)
    if (item) byRarity[std::stoi(item->RefId())].push_back(item);
  std::map<int32_t, std::vector<std::string>> candidates;
  // Every rarity is checked before any card is dealt, so a throw here leaves the outfit inventory
  // unchanged.
  for (const auto& [rarity, group] : byRarity) {
    for (const auto& [id, outfit] : *dataManager_->OutfitData())
      if (outfit->rarity == rarity) candidates[rarity].push_back(id);
    if (candidates[rarity].empty()) {
      // Nothing to deal to: the player keeps the chest.
      IInventoryExtensions::Increment(chests, chestId, 1);
      throw Velmora::Platform::ArgumentException("Chest '" + chestId + "' pulled cards of rarity " +
                                                 std::to_string(rarity) + ", which no outfit has");
    }
  }

  std::map<int32_t, std::vector<std::string>> chosen;
  // Counts the candidates not yet chosen, so the loop below also ends when there are fewer outfits
  // than the budget allows.
  size_t open = 0;
  for (const auto& [rarity, ids] : candidates) open += ids.size();
  int32_t budget = CHEST_OUTFIT_BUDGET;
  while (budget > 0 && open > 0) {
    // Each round tries one random pick per rarity, so the budget is spread instead of going to the
    // first rarity. With 2 candidates of one rarity and 12 of another, the first gets at most 2
    // places and the second the rest of the 9. The first round cannot repeat a pick, so up to 9
    // rarities each get an outfit, which the dealing below needs.
    for (const auto& [rarity, ids] : candidates) {
      const std::string& pick = ids[static_cast<size_t>(Pick(static_cast<int32_t>(ids.size())))];
      auto& picked = chosen[rarity];
      // A repeated pick uses up neither budget nor an open place; the rarity tries again next
      // round.
      if (std::find(picked.begin(), picked.end(), pick) != picked.end()) continue;
      picked.push_back(pick);
      --open;
      if (--budget == 0) break;
    }
  }

  CardsDealt dealt;
  auto& inventory = *inventoryManager_->OutfitInventory();
  // Each item picks its outfit independently, so several can land on the same one. Items worth 5,
  // 3 and 4 cards, with the first and third on one outfit, report 9 and 3.
  for (const auto& item : items) {
    if (!item) continue;
    const auto& ids = chosen[std::stoi(item->RefId())];
    const std::string& id = ids[static_cast<size_t>(Pick(static_cast<int32_t>(ids.size())))];
    const auto cards = static_cast<int32_t>(item->Value().ToInt64());
    if (auto* total = dealt.TryGetValue(id))
      *total += cards;
    else
      dealt.Add(id, cards);
    OutfitInventoryTuple entry;
    // An owned outfit keeps its active flag; a new one enters inactive until Activate chooses it.
    if (inventory.TryGetValue(id, entry))
      inventory.SetItem(id, OutfitInventoryTuple(entry.id, entry.cards + cards, entry.active));
    else
      inventory.Add(id, OutfitInventoryTuple(id, cards, false));
  }
  return dealt;
}

std::vector<std::shared_ptr<BaseNode>> OutfitController::AllNodes() const {
  std::vector<std::shared_ptr<BaseNode>> nodes;
  for (const auto& [stageId, factory] : *nodeFactoryCollection_)
    for (auto& node : factory->Values()) nodes.push_back(std::move(node));
  return nodes;
}

void OutfitController::StripOutfitEffects(const std::vector<std::shared_ptr<BaseNode>>& nodes) const {
  // Outfit effects are told apart by their tag and attribute, which no other ability uses.
  std::set<std::pair<std::string, std::string>> kinds;
  // Goes through all outfits, not just the active ones, since a restored node may carry effects of
  // an outfit that is no longer worn.
  for (const auto& [id, outfit] : *dataManager_->OutfitData()) {
    for (const auto& asset : outfit->abilities) {
      const auto* leveled = dynamic_cast<const AttributeEffectAbilityAsset*>(asset.get());
      if (!leveled) continue;
      for (const auto& effect : leveled->leveledEffects)
        if (effect.effect) kinds.emplace(effect.effect->tag, effect.effect->attribute);
    }
  }
  for (const auto& node : nodes) {
    const auto* set = dynamic_cast<const AttributeSet*>(node->Attributes().get());
    if (!set) continue;
    // Tag and attribute must both match: an effect that shares only the tag with an outfit effect
    // stays on the node.
    for (const auto& effect : set->effects.ToVector())
      if (kinds.contains({effect->Tag(), effect->Attribute()})) node->Attributes()->RemoveEffect(effect);
  }
}

void OutfitController::OnSaveRestored() {
  // The read replaced the nodes' effect sets, so this process's abilities have nothing left to
  // take off (trying would log every missing effect): they let go of their nodes before the list
  // is dropped, and the read's outfit effects are stripped below.
  for (const auto& ability : abilities_) ability->SetTarget(nullptr);
  // With the targets cleared, this is here to empty the list and start new runs for ApplyAll to
  // fill.
  UnapplyAll();
  StripOutfitEffects(AllNodes());
  ApplyAll();
  AdoptSavedChestIds();
}

// Moves saved chest counts to the design's spelling. With a design id \"GoldChest\", a saved
// \"goldchest\" of 3 and a saved \"GoldChest\" of 2, the result is one entry of 5.
void OutfitController::AdoptSavedChestIds() {
  const auto lower = [](std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  };
  std::map<std::string, std::string> designIds;
  // If two design ids differ only in case, emplace keeps the first.
  for (const auto& [id, chest] : *dataManager_->ChestData()) designIds.emplace(lower(id), id);
  auto& chests = *inventoryManager_->ChestInventory();
  for (const std::string& saved : chests.Keys()) {
    if (dataManager_->ChestData()->ContainsKey(saved)) continue;
    const auto found = designIds.find(lower(saved));
    // An id that matches no design chest in any case keeps its entry and count.
    if (found == designIds.end()) continue;
    const int32_t count = chests.Item(saved);
    chests.Remove(saved);
    // Adds to the design's entry instead of setting it, so chests already counted there are kept.
    IInventoryExtensions::Increment(chests, found->second, count);
  }
}

}  // namespace Velmora::Mintwell
