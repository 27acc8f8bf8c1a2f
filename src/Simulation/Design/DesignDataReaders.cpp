/*
 * Turns the JSON of design data into level tables, string configs, abilities and graphs, and
 * refuses bad input while the field at fault can still be named. RegisterDesignDataKinds gives the
 * store a reader for each kind, and the readers reach other assets by reference through
 * AssetReader. The graph kinds share ReadGraph, which makes the nodes, has a payload reader fill
 * each one, links them and checks that they form one tree. A stage is then checked for its shape
 * and worker counts. The checks rely on Fail not returning, since the lines after it use what was
 * just tested.
 */
#include "Simulation/Design/DesignDataReaders.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>

#include "Platform/Assets/AssetStore.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Data/Config.h"
#include "Simulation/Data/StringConfigDataAsset.h"
#include "Simulation/Design/DesignDataAssets.h"
#include "Simulation/Design/Graphs.h"

namespace Velmora::Mintwell {

using Velmora::Platform::AssetReader;
using Velmora::Platform::AssetStore;

namespace {

// ReadMachine accepts only these node types. Its failure message spells out the same names, so the
// two have to change together.
constexpr std::array<const char*, 9> kMachineKinds = {
    "Warehouse",     "Cart",   "WarehouseComposite", "ElevatorStorage", "Elevator",
    "WorkerStorage", "Worker", "WorkerComposite",    "Source"};

// Serves both a bare array and the "values" of a table object, so the two accept the same number
// forms.
std::shared_ptr<LevelTable> ReadTableValues(const AssetReader& values) {
  auto bytes = values.AsBigIntegerBytesArray();
  std::vector<BigIntegerByteArray> entries;
  entries.reserve(bytes.size());
  for (auto& entry : bytes) entries.emplace_back(std::move(entry));
  return std::make_shared<LevelTable>(std::move(entries));
}

std::shared_ptr<LevelTable> ReadLevelTableAsset(const AssetReader& reader) {
  return ReadTableValues(reader.Field("values"));
}

// Plain decimal digits to the two's-complement byte form (least significant byte first, fewest
// bytes keeping the sign bit clear), without a big-integer round trip. False for anything else.
// A table holds thousands of values: the caller keeps `limbs` and `bytes` from one to the next,
// and the loops work on raw pointers, so that a debug build does not pay a call per digit.
bool DigitsToBytes(std::string_view digits, std::vector<uint64_t>& limbs, std::vector<uint8_t>& bytes) {
  if (digits.empty()) return false;
  limbs.clear();  // little-endian base 2^64
  const char* text = digits.data();
  const size_t length = digits.size();
  size_t at = 0;
  while (at < length) {
    // Nineteen digits are the most one step can take: 10^19 still fits in 64 bits, so neither
    // chunk nor scale overflows, while 10^20 would not fit.
    const size_t take = std::min<size_t>(19, length - at);
    uint64_t chunk = 0, scale = 1;
    for (size_t i = 0; i < take; ++i) {
      const char c = text[at + i];
      if (c < '0' || c > '9') return false;
      chunk = chunk * 10 + static_cast<uint64_t>(c - '0');
      scale *= 10;
    }
    at += take;
    // Multiplies the number so far by scale and adds the chunk, from the lowest limb up. A limb
    // times scale plus the carry fits in 128 bits; the low half stays and the high half goes on to
    // the next limb.
    unsigned __int128 carry = chunk;
    uint64_t* limb = limbs.data();
    for (size_t k = 0, count = limbs.size(); k < count; ++k) {
      const unsigned __int128 product = static_cast<unsigned __int128>(limb[k]) * scale + carry;
      limb[k] = static_cast<uint64_t>(product);
      carry = product >> 64;
    }
    // A zero carry adds no limb, so the digits "0" leave limbs empty.
    if (carry) limbs.push_back(static_cast<uint64_t>(carry));
  }
  bytes.resize(limbs.size() * 8 + 1);  // room for a sign byte
  uint8_t* out = bytes.data();
  size_t count = 0;
  // Writes each limb lowest byte first, then drops needless zeros from the top. For 200 the limb
  // gives C8 and seven zeros, of which one stays: C8 alone has its top bit set and would read as
  // negative.
  for (const uint64_t limb : limbs)
    for (int shift = 0; shift < 64; shift += 8) out[count++] = static_cast<uint8_t>(limb >> shift);
  while (count > 1 && out[count - 1] == 0 && (out[count - 2] & 0x80) == 0) --count;
  // Reached without bytes only for zero, which is stored as one zero byte.
  if (count == 0) out[count++] = 0;
  // Needed when the top limb uses all its bits, as for 2^63: its eight bytes end in 80, and the
  // zero goes into the extra place reserved above.
  if (out[count - 1] & 0x80) out[count++] = 0;  // keep the value positive
  bytes.resize(count);
  return true;
}

// The generated tables are by far the bulk of the design data: read their plain shape
// {"values": ["1", "-2", ...]} directly, and leave anything else to the JSON reader.
std::shared_ptr<LevelTable> ReadLevelTableText(std::string_view text) {
  size_t at = 0;
  auto skipSpace = [&] {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
      ++at;
  };
  // Skips leading space, but consumes the token only when it matches, so a caller may try one
  // token and then another, as the loop below does with the bracket and the comma.
  auto expect = [&](std::string_view token) {
    skipSpace();
    if (text.substr(at, token.size()) != token) return false;
    at += token.size();
    return true;
  };
  // Another member before "values" already ends the attempt here with null.
  if (!expect("{") || !expect("\"values\"") || !expect(":") || !expect("[")) return nullptr;
  std::vector<BigIntegerByteArray> entries;
  std::vector<uint64_t> limbs;
  std::vector<uint8_t> bytes;
  skipSpace();
  if (at < text.size() && text[at] == ']') {
    ++at;
  } else {
    while (true) {
      if (!expect("\"")) return nullptr;
      // An escaped quote would end the string too early, but the backslash before it is not a
      // digit, so DigitsToBytes then refuses the entry.
      const size_t end = text.find('"', at);
      if (end == std::string_view::npos || end == at) return nullptr;
      if (!DigitsToBytes(text.substr(at, end - at), limbs, bytes))
        return nullptr;  // signs and the rest: the JSON reader
      // Passed without a move, because the same buffer is filled again for the next value.
      entries.emplace_back(bytes);
      at = end + 1;
      if (expect("]")) break;
      // The loop goes on to demand another string after the comma, so a trailing comma also gives
      // null.
      if (!expect(",")) return nullptr;
    }
  }
  if (!expect("}")) return nullptr;
  skipSpace();
  if (at != text.size()) return nullptr;
  return std::make_shared<LevelTable>(std::move(entries));
}

std::shared_ptr<StringConfig> ReadStringConfig(const AssetReader& reader) {
  auto config = std::make_shared<StringConfig>();
  config->keys = reader.Strings("keys");
  config->values = reader.Strings("values");
  // Named even when it holds nothing: a list asset keys its items by name.
  const auto slash = reader.File().find_last_of('/');
  const auto dot = reader.File().rfind(".json");
  // For "a/b/Foo.json" slash is 3 and dot is 7, so three characters from position 4 give "Foo".
  // Without a slash, npos + 1 wraps around to 0 and the name starts at the beginning.
  config->name = reader.File().substr(slash + 1, dot - slash - 1);
  // With either list absent the enable hook is skipped and the dictionary stays empty.
  if (!reader.Has("keys") || !reader.Has("values")) return config;
  // The config's enable hook: fills its dictionary and rejects a repeated key.
  try {
    config->OnEnable();
  } catch (const std::exception& error) {
    // Reported again through the reader, so that the failure is tied to the "keys" field and not
    // only to the config's name.
    reader.Field("keys").Fail(error.what());
  }
  return config;
}

AttributeEffectOperation ReadOperation(const AssetReader& reader) {
  static const std::map<std::string, AttributeEffectOperation> names = {
      {"Add", AttributeEffectOperation::Add},
      {"Multiply", AttributeEffectOperation::Multiply},
      {"Divide", AttributeEffectOperation::Divide},
      {"Override", AttributeEffectOperation::Override}};
  // An operation may be written as a name or as a number.
  if (reader.IsString()) {
    auto found = names.find(reader.AsString());
    if (found == names.end())
      reader.Fail("expected one of Add, Multiply, Divide, Override, found \"" + reader.AsString() + "\"");
    return found->second;
  }
  // The number is cast straight to the enum, so this range has to agree with the enum's values. A
  // cast alone would let any number through.
  const int32_t value = reader.AsInt32();
  if (value < 0 || value > 3) reader.Fail("expected an operation 0 to 3, found " + std::to_string(value));
  return static_cast<AttributeEffectOperation>(value);
}

std::shared_ptr<AttributeEffectAsset> ReadEffectTemplate(const AssetReader& reader) {
  auto effect = std::make_shared<AttributeEffectAsset>();
  effect->tag = reader.String("tag", "");
  effect->attribute = reader.String("attribute");
  if (effect->attribute.empty())
    reader.Field("attribute").Fail("expected an attribute key, found an empty string");
  effect->operation = ReadOperation(reader.Field("operation"));
  return effect;
}

std::shared_ptr<AbilityAsset> ReadAbility(const AssetReader& reader) {
  auto asset = std::make_shared<AttributeEffectAbilityAsset>();
  asset->tag = reader.String("tag", "");
  asset->icon = reader.String("icon", "");
  asset->durations = reader.Int64s("durations");
  asset->cooldowns = reader.Int64s("cooldowns");
  if (auto effects = reader.OptionalField("leveledEffects")) {
    for (const auto& entry : effects->Elements()) {
      LeveledAttributeEffect leveled;
      const auto effect = entry.Field("effect");
      // A string refers to an effect asset of its own; anything else is parsed in place as a
      // template for this entry. ReadLeveledEffectAsset makes the same choice.
      leveled.effect = effect.IsString() ? effect.AsRef<AttributeEffectAsset>() : ReadEffectTemplate(effect);
      // A missing table is accepted and stays null, which makes the level count of this effect 0.
      leveled.levelTable = ReadOptionalLevelTable(entry, "levelTable");
      asset->leveledEffects.push_back(std::move(leveled));
    }
  }
  return asset;
}

std::shared_ptr<LeveledAttributeEffectAsset> ReadLeveledEffectAsset(const AssetReader& reader) {
  auto asset = std::make_shared<LeveledAttributeEffectAsset>();
  const auto effect = reader.Field("attributeEffectAsset");
  asset->attributeEffectAsset =
      effect.IsString() ? effect.AsRef<AttributeEffectAsset>() : ReadEffectTemplate(effect);
  asset->levelTable = ReadOptionalLevelTable(reader, "levelTable");
  return asset;
}

// Reads "rootNode" and "nodes" into the graph: every node by name with its payload, then the
// links from each node's "children". The result must be one tree holding every listed node.
template <class TGraph, class TNode>
void ReadGraph(const AssetReader& reader, TGraph& graph,
               const std::function<void(const AssetReader&, TNode&)>& payload) {
  const auto nodes = reader.Field("nodes");
  std::map<std::string, TNode*> byName;
  // All nodes are made before any link, because "children" may name a node listed further down. A
  // payload reader therefore sees its node without parent or children.
  for (const auto& name : nodes.MemberNames()) {
    TNode* node = graph.AddNode(name);
    byName[name] = node;
    payload(nodes.Field(name), *node);
  }
  // Parents are visited in name order, but the children of one parent are linked in the order they
  // are written. CheckStageShape depends on that order.
  for (const auto& [name, node] : byName) {
    const auto entry = nodes.Field(name);
    auto children = entry.OptionalField("children");
    if (!children) continue;
    for (const auto& child : children->Elements()) {
      const auto childField = child.Field("node");
      const std::string childName = childField.AsString();
      auto found = byName.find(childName);
      if (found == byName.end())
        childField.Fail("expected the name of a node of this graph, found \"" + childName + "\"");
      // Refusing a second parent also catches a child listed twice under one node.
      if (found->second->parentLink)
        childField.Fail("node \"" + childName + "\" already has the parent \"" +
                        found->second->parentLink->parent->Name() + "\"; a graph is a tree");
      graph.Connect(node, found->second, child.Float("weight", 0));
    }
  }
  // Checked after linking, since only then is it known whether the named root has a parent.
  const auto rootField = reader.Field("rootNode");
  const std::string rootName = rootField.AsString();
  auto root = byName.find(rootName);
  if (root == byName.end())
    rootField.Fail("expected the name of a node of this graph, found \"" + rootName + "\"");
  if (root->second->parentLink) rootField.Fail("the root \"" + rootName + "\" cannot have a parent");
  graph.rootNode = root->second;
  // Count walks the tree from the root and keeps the result, so rootNode and the links must be
  // complete by now. With at most one parent per node and none for the root, the walk cannot meet
  // a node twice. A detached branch or a closed ring is never reached, which makes the count fall
  // short.
  if (graph.Count() != byName.size()) {
    for (const auto& [name, node] : byName)
      if (!graph.ContainsKey(name))
        nodes.Field(name).Fail("is not reachable from the root \"" + rootName + "\"");
  }
}

Barrier ReadBarrier(const AssetReader& owner) {
  Barrier barrier;
  auto field = owner.OptionalField("barrier");
  // The default barrier has duration 0, so the node does not stand behind one.
  if (!field) return barrier;
  // A missing cost becomes a single zero byte, the same form DigitsToBytes gives for zero.
  barrier.cost =
      BigIntegerByteArray(field->Has("cost") ? field->BigIntegerBytes("cost") : std::vector<uint8_t>{0});
  barrier.duration = field->Int64("duration", 0);
  barrier.superCashCostFactor = field->Float("superCashCostFactor", 0);
  return barrier;
}

void ReadMachine(const AssetReader& reader, StageGraphNode& node) {
  const auto typeField = reader.Field("type");
  node.type = typeField.AsString();
  if (std::find(kMachineKinds.begin(), kMachineKinds.end(), node.type) == kMachineKinds.end())
    typeField.Fail(
        "expected a machine kind (Warehouse, Cart, WarehouseComposite, ElevatorStorage, Elevator, "
        "WorkerStorage, Worker, WorkerComposite, Source), found \"" +
        node.type + "\"");
  node.barrier = ReadBarrier(reader);
  node.upgradeCosts = ReadOptionalLevelTable(reader, "upgradeCosts");
  // Leaving the table out is allowed, but a table that is present must not be empty.
  if (node.upgradeCosts && node.upgradeCosts->Count() == 0)
    reader.Field("upgradeCosts")
        .Fail("expected at least one entry: the first decides whether level 1 is free");
  node.managerHireCosts = ReadOptionalLevelTable(reader, "managerHireCosts");
  node.unlockCostSuperCash = ReadOptionalLevelTable(reader, "unlockCostSuperCash");
  node.attributes = ReadOptionalAttributeAbility(reader, "attributes");
  node.index = reader.Int32("index", 0);
  node.upgradeRewardFirst = ReadOptionalLevelTable(reader, "upgradeRewardFirst");
  node.upgradeRewardRepeat = ReadOptionalLevelTable(reader, "upgradeRewardRepeat");
}

// The factory scene walks a stage by this shape; a stage that breaks it is refused at load.
void CheckStageShape(const AssetReader& reader, const Stage& stage) {
  const auto nodes = reader.Field("nodes");
  // Looks at the first child only and returns it, so that calls can be chained down the tree.
  // Further children are not examined. The link and its child are not tested for null because
  // Connect sets both.
  auto expectFirstChild = [&](const StageGraphNode* node, const char* kind) -> const StageGraphNode* {
    if (node->childLinks.empty() || node->childLinks.front()->child->type != kind)
      nodes.Field(node->Name()).Fail(std::string("expected a first child of kind ") + kind);
    return node->childLinks.front()->child;
  };
  // The expected path is Warehouse, WarehouseComposite, ElevatorStorage, Elevator, then for each
  // floor WorkerStorage, WorkerComposite, Source.
  const StageGraphNode* root = stage.rootNode;
  if (root->type != "Warehouse") reader.Field("rootNode").Fail("expected the root to be of kind Warehouse");
  const auto* carts = expectFirstChild(root, "WarehouseComposite");
  const auto* storage = expectFirstChild(carts, "ElevatorStorage");
  const auto* elevator = expectFirstChild(storage, "Elevator");
  if (elevator->childLinks.empty())
    nodes.Field(elevator->Name()).Fail("expected at least one floor below the elevator");
  // Here every child is checked, not just the first, because each one is a floor.
  for (const auto* link : elevator->childLinks) {
    const auto* floor = link->child;
    if (floor->type != "WorkerStorage")
      nodes.Field(floor->Name()).Fail("expected a floor storage of kind WorkerStorage");
    const auto* line = expectFirstChild(floor, "WorkerComposite");
    expectFirstChild(line, "Source");
  }
}

// The factory makes a composite's workers up front from the worker count of its last level; a
// missing count fails the build, and a count written in fixed point by mistake would make
// billions of workers: refuse both while the file is known.
void CheckCompositeWorkerCounts(const AssetReader& reader, const Stage& stage) {
  constexpr int kMaxWorkers = 1000;
  const auto nodes = reader.Field("nodes");
  // Goes over the owned nodes rather than walking the tree; after ReadGraph both hold the same
  // nodes.
  for (const auto& owned : stage.ownedNodes) {
    if (owned->type != "WarehouseComposite" && owned->type != "WorkerComposite") continue;
    const auto fail = [&](const std::string& problem) { nodes.Field(owned->Name()).Fail(problem); };
    // This must come before the next step, as a count of 0 would ask MakeAbility for level -1,
    // which throws without naming the node.
    if (!owned->attributes || owned->attributes->Count() == 0)
      fail(std::string("expected an \"attributes\" ability whose last level gives \"") +
           AttributeKeys::WORKER_COUNT + "\"");
    // The last level is set by the first leveled effect. If the worker count has a shorter table,
    // its place at this level is empty.
    const auto last = owned->attributes->MakeAbility(owned->attributes->Count() - 1);
    const auto count = last->Item(AttributeKeys::WORKER_COUNT);
    if (!count)
      fail(std::string("expected \"") + AttributeKeys::WORKER_COUNT +
           "\" at the last level of its \"attributes\" ability");
    // Both 0 and the maximum itself are accepted. The value is compared as a big integer, so an
    // enormous count is refused without being narrowed first.
    if (count->Value() < 0 || count->Value() > kMaxWorkers)
      fail("expected a worker count from 0 to " + std::to_string(kMaxWorkers) + " at the last level, found " +
           count->Value().ToString());
  }
}

std::shared_ptr<Stage> ReadStage(const AssetReader& reader) {
  auto stage = std::make_shared<Stage>();
  stage->currency = reader.String("currency");
  if (stage->currency.empty()) reader.Field("currency").Fail("expected a currency id, found an empty string");
  // Falls back to the stage's own currency, which must therefore be read and checked first.
  stage->unlockCurrency = reader.String("unlockCurrency", stage->currency);
  stage->unlockCost = BigIntegerByteArray(reader.Has("unlockCost") ? reader.BigIntegerBytes("unlockCost")
                                                                   : std::vector<uint8_t>{0});
  stage->prestige = ReadOptionalAbility(reader, "prestige");
  stage->prestigeCost = ReadOptionalLevelTable(reader, "prestigeCost");
  stage->iconId = reader.String("iconId", "");
  stage->visualSettingsId = reader.String("visualSettingsId", "");
  // The two checks below follow rootNode and the links, so the graph has to be built before them.
  ReadGraph<Stage, StageGraphNode>(reader, *stage, ReadMachine);
  CheckStageShape(reader, *stage);
  CheckCompositeWorkerCounts(reader, *stage);
  return stage;
}

std::shared_ptr<Map> ReadMap(const AssetReader& reader) {
  auto map = std::make_shared<Map>();
  map->currency = reader.String("currency");
  if (map->currency.empty()) reader.Field("currency").Fail("expected a currency id, found an empty string");
  map->unlockCost = BigIntegerByteArray(reader.Has("unlockCost") ? reader.BigIntegerBytes("unlockCost")
                                                                 : std::vector<uint8_t>{0});
  // The payload ties each node to its stage; the tree itself comes from ReadGraph.
  ReadGraph<Map, MapGraphNode>(reader, *map, [](const AssetReader& node, MapGraphNode& target) {
    target.stage = node.Ref<Stage>("stage");
  });
  return map;
}

std::shared_ptr<Atlas> ReadAtlas(const AssetReader& reader) {
  auto atlas = std::make_shared<Atlas>();
  ReadGraph<Atlas, AtlasGraphNode>(reader, *atlas, [](const AssetReader& node, AtlasGraphNode& target) {
    target.map = node.Ref<Map>("map");
  });
  return atlas;
}

std::shared_ptr<Research> ReadResearch(const AssetReader& reader) {
  auto research = std::make_shared<Research>();
  ReadGraph<Research, ResearchGraphNode>(
      reader, *research, [](const AssetReader& node, ResearchGraphNode& target) {
        target.type = node.String("type", "");
        target.targetType = node.String("targetType");
        // Unlike the node's "type", which may be empty, the target type must be one of these four.
        if (target.targetType != "stage" && target.targetType != "manager" && target.targetType != "global" &&
            target.targetType != "node")
          node.Field("targetType")
              .Fail("expected \"stage\", \"manager\", \"global\" or \"node\", found \"" + target.targetType +
                    "\"");
        const int32_t managerType = node.Int32("targetManagerType", 0);
        // Tested before the cast, which would accept any number. The value 3 is refused although
        // it lies inside the range, since it matches none of the listed managers.
        if (managerType != 0 && managerType != 1 && managerType != 2 && managerType != 4)
          node.Field("targetManagerType")
              .Fail("expected 0 (every manager), 1 (Warehouse), 2 (Elevator) or 4 (Mine), found " +
                    std::to_string(managerType));
        target.targetManagerType = static_cast<NodeType>(managerType);
        target.targetMap = node.OptionalRef<Map>("targetMap");
        target.targetStage = node.OptionalRef<Stage>("targetStage");
        target.targetNodeType = node.String("targetNodeType", "");
        target.currency = node.String("currency", "");
        // The only level table of a research node, and a required one: null fails here, though an
        // empty table passes.
        target.upgradeCosts = ReadLevelTable(node, "upgradeCosts");
        target.ability = ReadOptionalAbility(node, "ability");
        target.desc = node.String("desc", "");
      });
  return research;
}

template <class TList, class TItem>
void RegisterList(AssetStore& store) {
  // The list is only constructed here. Its dictionary stays empty until Initialize runs, and that
  // is when missing items and repeated names are reported.
  store.RegisterKind<TList>(
      [](const AssetReader& reader) { return std::make_shared<TList>(ReadListItems<TItem>(reader)); });
}

}  // namespace

// The JSON type of the member decides how the table is read: a string is a reference to a table
// asset, while an array or object is parsed in place. An absent member gives null, which
// ReadLevelTable turns into a failure for fields that need a table.
std::shared_ptr<const LevelTable> ReadOptionalLevelTable(const AssetReader& owner, std::string_view field) {
  auto member = owner.OptionalField(field);
  if (!member) return nullptr;
  if (member->IsString()) return member->AsRef<LevelTable>();
  if (member->IsArray()) return ReadTableValues(*member);
  if (member->IsObject()) return ReadLevelTableAsset(*member);
  member->Fail(
      "expected a level table: an asset path, an array of decimal strings or an object with \"values\"");
}

std::shared_ptr<const LevelTable> ReadLevelTable(const AssetReader& owner, std::string_view field) {
  auto table = ReadOptionalLevelTable(owner, field);
  if (!table) owner.Field(field).Fail("expected a level table, found null");
  return table;
}

std::shared_ptr<AbilityAsset> ReadOptionalAbility(const AssetReader& owner, std::string_view field) {
  return owner.OptionalRef<AbilityAsset>(field);
}

std::shared_ptr<AttributeEffectAbilityAsset> ReadOptionalAttributeAbility(const AssetReader& owner,
                                                                          std::string_view field) {
  auto ability = ReadOptionalAbility(owner, field);
  if (!ability) return nullptr;
  // Abilities are registered and fetched as the base AbilityAsset, so the concrete type has to be
  // recovered with a checked cast. An absent ability has already returned null and is not an
  // error.
  auto typed = std::dynamic_pointer_cast<AttributeEffectAbilityAsset>(ability);
  if (!typed) owner.Field(field).Fail("expected an attribute effect ability");
  return typed;
}

// References are resolved by these type arguments, so a type that a reader fetches with Ref, AsRef
// or OptionalRef needs its entry here. ReadAbility is registered for the base class although it
// makes the derived one, because that is the type its users ask for.
void RegisterDesignDataKinds(AssetStore& store) {
  store.RegisterKind<LevelTable>(ReadLevelTableAsset);
  // A second reader for the same kind: it works on the raw text and returns null for whatever
  // needs ReadLevelTableAsset.
  store.RegisterTextReader<LevelTable>(ReadLevelTableText);
  store.RegisterKind<StringConfig>(ReadStringConfig);
  store.RegisterKind<AttributeEffectAsset>(ReadEffectTemplate);
  store.RegisterKind<LeveledAttributeEffectAsset>(ReadLeveledEffectAsset);
  store.RegisterKind<AbilityAsset>(ReadAbility);
  store.RegisterKind<Stage>(ReadStage);
  store.RegisterKind<Map>(ReadMap);
  store.RegisterKind<Atlas>(ReadAtlas);
  store.RegisterKind<Research>(ReadResearch);
  // Each list is paired with its item type, which has its own reader above.
  RegisterList<StringConfigDataAsset, StringConfig>(store);
  RegisterList<AbilityDataAsset, AbilityAsset>(store);
  RegisterList<AtlasDataAsset, Atlas>(store);
  RegisterList<MapDataAsset, Map>(store);
  RegisterList<StageDataAsset, Stage>(store);
  RegisterList<ResearchDataAsset, Research>(store);
}

}  // namespace Velmora::Mintwell
