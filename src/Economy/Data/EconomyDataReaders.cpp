/*
 * Turns JSON assets into the economy's typed design objects and tells the asset store which
 * function reads which type. Each reader makes a new object and fills it field by field; a second
 * argument to a read is the value used when the field is left out. Values that need a fixed set or
 * range are checked before use, and the failure is raised on the field itself. Fields read with
 * Ref become pointers to other assets, while ids stay plain text. RegisterEconomyDataKinds is the
 * only way in and must run before these types are loaded.
 */
#include "Economy/Data/EconomyDataReaders.h"

#include "Economy/Data/DataKinds.h"
#include "Economy/Data/EconomyDataAssets.h"
#include "Economy/Data/Settings.h"
#include "Platform/Assets/AssetReader.h"
#include "Simulation/Data/StringConfigDataAsset.h"
#include "Simulation/Design/DesignDataAssets.h"
#include "Simulation/Design/DesignDataReaders.h"

namespace Velmora::Mintwell {

using Velmora::Platform::AssetReader;
using Velmora::Platform::AssetStore;

namespace {

// The check comes before the cast because static_cast would accept other numbers too. The allowed
// values are not a range: 3 lies between 2 and 4 and is still refused.
NodeType ReadNodeType(const AssetReader& owner, std::string_view field) {
  const auto member = owner.Field(field);
  const int32_t value = member.AsInt32();
  if (value != 1 && value != 2 && value != 4)
    member.Fail("expected a node type: 1 (Warehouse), 2 (Elevator) or 4 (Mine)");
  return static_cast<NodeType>(value);
}

// An absent field becomes a single zero byte, the number zero, rather than an empty array.
BigIntegerByteArray ReadBytes(const AssetReader& owner, std::string_view field) {
  return BigIntegerByteArray(owner.Has(field) ? owner.BigIntegerBytes(field) : std::vector<uint8_t>{0});
}

// A missing field gives an empty list, not an error. The abilities keep the order of the file.
std::vector<std::shared_ptr<AbilityAsset>> ReadAbilities(const AssetReader& owner, std::string_view field) {
  std::vector<std::shared_ptr<AbilityAsset>> result;
  if (auto member = owner.OptionalField(field))
    for (const auto& element : member->Elements()) result.push_back(element.AsRef<AbilityAsset>());
  return result;
}

// The asset's name: the file name without its folder and ".json".
std::string AssetName(const AssetReader& r) {
  const auto& file = r.File();
  const auto slash = file.find_last_of('/');
  const auto start = slash == std::string::npos ? 0 : slash + 1;
  // For "Managers/ann.json" the slash is at 8, start is 9 and ".json" is at 12, so 3 characters
  // give "ann". Without ".json" the count is huge and substr takes the rest of the name.
  return file.substr(start, file.rfind(".json") - start);
}

// An id by which saved records look their definition up again under the asset's name: the two
// must agree.
std::string ReadOwnName(const AssetReader& r, std::string_view field) {
  std::string id = r.String(field);
  if (id != AssetName(r))
    r.Field(field).Fail("expected the asset's own name \"" + AssetName(r) + "\", found \"" + id + "\"");
  return id;
}

// The manager's look stays an id in visualId, so reading a manager does not fetch its
// ManagerVisualAsset; the abilities, in contrast, become pointers. Both tables may be left out.
std::shared_ptr<ManagerAsset> ReadManager(const AssetReader& r) {
  auto m = std::make_shared<ManagerAsset>();
  m->managerId = ReadOwnName(r, "managerId");
  m->cooldowns = r.Int64s("cooldowns");
  m->rarity = r.Int32("rarity", 0);
  m->abilities = ReadAbilities(r, "abilities");
  m->loanDurations = r.Floats("loanDurations");
  m->visualId = r.String("visualId", "");
  m->levelTable = ReadOptionalLevelTable(r, "levelTable");
  m->rankTable = ReadOptionalLevelTable(r, "rankTable");
  m->nodeType = ReadNodeType(r, "nodeType");
  return m;
}

// Each field falls back to an empty string, so an asset that sets none of them still loads.
std::shared_ptr<ManagerVisualAsset> ReadManagerVisual(const AssetReader& r) {
  auto v = std::make_shared<ManagerVisualAsset>();
  v->texture = r.String("texture", "");
  v->icon = r.String("icon", "");
  v->statue = r.String("statue", "");
  return v;
}

// The duration has no fallback, unlike the two display texts.
std::shared_ptr<InstantCash> ReadInstantCash(const AssetReader& r) {
  auto i = std::make_shared<InstantCash>();
  i->duration = r.Int64("duration");
  i->icon = r.String("icon", "");
  i->localisation = r.String("localisation", "");
  return i;
}

std::shared_ptr<Boost> ReadBoost(const AssetReader& r) {
  auto b = std::make_shared<Boost>();
  b->icon = r.String("icon", "");
  // Ref and not OptionalRef: a boost is nothing without its ability, whereas an outfit may go
  // without a map.
  b->ability = r.Ref<AbilityAsset>("ability");
  return b;
}

std::shared_ptr<Outfit> ReadOutfit(const AssetReader& r) {
  auto o = std::make_shared<Outfit>();
  o->type = ReadNodeType(r, "type");
  o->rarity = r.Int32("rarity", 0);
  // An outfit may omit the table; GetLevelByCards then answers {cards, 0, 0}.
  o->levelTable = ReadOptionalLevelTable(r, "levelTable");
  o->map = r.OptionalRef<Map>("map");
  o->image = r.String("image", "");
  o->texture = r.String("texture", "");
  o->abilities = ReadAbilities(r, "abilities");
  return o;
}

std::shared_ptr<Chest> ReadChest(const AssetReader& r) {
  auto c = std::make_shared<Chest>();
  c->rarity = r.Int32("rarity", 0);
  c->closedSprite = r.String("closedSprite", "");
  c->openedSprite = r.String("openedSprite", "");
  return c;
}

// Unlike a package, an item may have an id that differs from its file name. Its type is kept as
// free text and is not checked here, while ReadCost limits a cost's type to two words.
std::shared_ptr<DefaultShopPackageItemAsset> ReadShopItem(const AssetReader& r) {
  auto i = std::make_shared<DefaultShopPackageItemAsset>();
  i->id = r.String("id");
  i->type = r.String("type");
  i->refId = r.String("refId", "");
  i->value = ReadBytes(r, "value");
  i->isBonus = r.Bool("isBonus", false);
  i->desc = r.String("desc", "");
  i->sprite = r.String("sprite", "");
  return i;
}

// Returns by value because a package stores its costs directly in a vector. A cost without a value
// costs zero, through ReadBytes. The levelTableId text and the levelTable object come from
// separate fields and are not compared.
DefaultShopPackageCost ReadCost(const AssetReader& r) {
  DefaultShopPackageCost c;
  c.value = ReadBytes(r, "value");
  c.type = r.String("type");
  // The comparison is exact, so "currency" in lower case is refused.
  if (c.type != "Currency" && c.type != "VideoAd")
    r.Field("type").Fail("expected \"Currency\" or \"VideoAd\", found \"" + c.type + "\"");
  c.name = r.String("name");
  c.levelTableId = r.String("levelTableId", "");
  c.levelTable = ReadOptionalLevelTable(r, "levelTable");
  c.priority = r.Int32("priority", 0);
  c.dailyLimit = r.Int32("dailyLimit", 0);
  c.lifetimeLimit = r.Int32("lifetimeLimit", 0);
  c.discount = r.Float("discount", 0);
  return c;
}

std::shared_ptr<DefaultShopPackageAsset> ReadPackage(const AssetReader& r) {
  auto p = std::make_shared<DefaultShopPackageAsset>();
  p->id = ReadOwnName(r, "id");
  p->displayName = r.String("displayName", "");
  p->desc = r.String("desc", "");
  p->condition = r.String("condition", "");
  p->duration = r.Float("duration", 0);
  // Costs and items are read with Field, not OptionalField: a package has to state both lists,
  // though either may be empty.
  for (const auto& cost : r.Field("costs").Elements()) p->costs.push_back(ReadCost(cost));
  for (const auto& line : r.Field("items").Elements()) {
    DefaultShopPackageItem item;
    // A line without a quantity means one item.
    item.quantity = line.Int32("quantity", 1);
    item.id = line.String("id", "");
    item.asset = line.Ref<DefaultShopPackageItemAsset>("asset");
    p->items.push_back(std::move(item));
  }
  p->layoutGroupId = r.String("layoutGroupId", "");
  p->prefabId = r.String("prefabId", "");
  p->probability = r.Float("probability", 0);
  p->sortingOrder = r.Int32("sortingOrder", 0);
  p->specialPackageId = r.String("specialPackageId", "");
  p->bgSprite = r.String("bgSprite", "");
  p->prefab = r.String("prefab", "");
  return p;
}

// Builds the Default class but returns the base type, because the store's kind and the list in
// DataKinds.h are both keyed by ShopPackageGroupAsset. ReadLayoutGroup does the same with its own
// pair of types.
std::shared_ptr<ShopPackageGroupAsset> ReadGroup(const AssetReader& r) {
  auto g = std::make_shared<DefaultShopPackageGroupAsset>();
  g->id = ReadOwnName(r, "id");
  g->sortingOrder = r.Int32("sortingOrder", 0);
  g->displayName = r.String("displayName", "");
  g->desc = r.String("desc", "");
  g->timeoutDuration = r.Float("timeoutDuration", 0);
  return g;
}

std::shared_ptr<ShopPackageLayoutGroupAsset> ReadLayoutGroup(const AssetReader& r) {
  auto l = std::make_shared<DefaultShopPackageLayoutAsset>();
  l->id = ReadOwnName(r, "id");
  l->groupId = r.String("groupId", "");
  l->sortingOrder = r.Int32("sortingOrder", 0);
  l->rotatePeriod = r.Float("rotatePeriod", 0);
  l->rotateCount = r.Int32("rotateCount", 0);
  l->displayName = r.String("displayName", "");
  l->desc = r.String("desc", "");
  const auto layout = r.Int32("layoutType", 0);
  // Both ends are allowed: 0 and 9 pass, 10 fails. An absent field reads as 0 and passes, so the
  // failing branch is reached only when the field exists. The number is checked before the cast,
  // which would not reject it.
  if (layout < 0 || layout > 9)
    r.Field("layoutType").Fail("expected a layout type 0 to 9, found " + std::to_string(layout));
  l->layoutType = static_cast<ShopPackageLayoutType>(layout);
  return l;
}

// Pools are written inside their bundle and are not a kind of the store, so each mention in a
// bundle makes an object of its own, even with the same id. The probabilities are taken as
// written, so code that draws must not assume that they add up to 1.
std::shared_ptr<GachaPoolAsset> ReadPool(const AssetReader& r) {
  auto pool = std::make_shared<GachaPoolAsset>();
  pool->id = r.String("id", "");
  pool->entryIds = r.Strings("entryIds");
  for (const auto& e : r.Field("entries").Elements()) {
    GachaEntryAsset entry;
    entry.probability = e.Float("probability");
    entry.itemId = e.String("itemId", "");
    entry.item = e.Ref<DefaultShopPackageItemAsset>("item");
    pool->entries.push_back(std::move(entry));
  }
  return pool;
}

// Serves both pool fields of a bundle; an absent field gives an empty list. The quantity has no
// fallback here, while a package line without one counts as 1.
std::vector<GachaPoolQuantityPair> ReadPools(const AssetReader& r, std::string_view field) {
  std::vector<GachaPoolQuantityPair> result;
  if (auto member = r.OptionalField(field)) {
    for (const auto& e : member->Elements()) {
      GachaPoolQuantityPair pair;
      pair.id = e.String("id", "");
      pair.pool = ReadPool(e.Field("pool"));
      pair.quantity = e.Int32("quantity");
      result.push_back(std::move(pair));
    }
  }
  return result;
}

// The two lists are read independently, and neither is filled from the other.
std::shared_ptr<GachaBundleAsset> ReadBundle(const AssetReader& r) {
  auto b = std::make_shared<GachaBundleAsset>();
  b->id = r.String("id");
  b->poolData = ReadPools(r, "poolData");
  b->pools = ReadPools(r, "pools");
  return b;
}

// The reward stays an id, so a day loads without fetching the item it names. Rarity and amount
// fall back to 0.
std::shared_ptr<DailyReward> ReadDailyReward(const AssetReader& r) {
  auto d = std::make_shared<DailyReward>();
  d->day = r.Int32("day");
  d->reward = r.String("reward");
  d->rarity = r.Int32("rarity", 0);
  d->amount = r.Int32("amount", 0);
  return d;
}

// No field has a fallback, so these game-wide values come from the data and not from defaults in
// code.
std::shared_ptr<GeneralSettings> ReadGeneralSettings(const AssetReader& r) {
  auto s = std::make_shared<GeneralSettings>();
  s->DEFAULT_IDLE_CASH_MULTIPLIER = r.Float("DEFAULT_IDLE_CASH_MULTIPLIER");
  s->DEFAULT_IDLE_CASH_AD_BOOST_MULTIPLIER = r.Float("DEFAULT_IDLE_CASH_AD_BOOST_MULTIPLIER");
  s->IDLE_CASH_MIN_OFFLINE_TIME = r.Int64("IDLE_CASH_MIN_OFFLINE_TIME");
  s->IDLE_CASH_MAX_OFFLINE_TIME = r.Int64("IDLE_CASH_MAX_OFFLINE_TIME");
  s->DAILY_REWARD_REFRESH_HOUR = r.Int32("DAILY_REWARD_REFRESH_HOUR");
  // The hours are 0 to 23, so midnight is written as 0 and 24 is refused.
  if (s->DAILY_REWARD_REFRESH_HOUR < 0 || s->DAILY_REWARD_REFRESH_HOUR > 23)
    r.Field("DAILY_REWARD_REFRESH_HOUR").Fail("expected an hour from 0 to 23");
  s->BARRIER_AD_BOOST_DURATION = r.Int64("BARRIER_AD_BOOST_DURATION");
  s->PRESTIGE_REWARD = r.Int32("PRESTIGE_REWARD");
  return s;
}

// The strings are the keys looked up in the asset, so their spelling must match the data exactly;
// changing one here needs the same change there. The costs bypass ReadBytes, so a missing cost is
// not quietly read as zero.
std::shared_ptr<ResearchSettings> ReadResearchSettings(const AssetReader& r) {
  auto s = std::make_shared<ResearchSettings>();
  s->resetResearchCostSingleBranchCurrecyType = r.String("resetResearchCostSingleBranchCurrecyType");
  s->resetResearchCostSingleBranchCurrencyValue =
      BigIntegerByteArray(r.BigIntegerBytes("resetResearchCostSingleBranchCurrencyValue"));
  s->resetResearchCostAllCurrecyType = r.String("resetResearchCostAllCurrecyType");
  s->resetResearchCostAllCurrencyValue =
      BigIntegerByteArray(r.BigIntegerBytes("resetResearchCostAllCurrencyValue"));
  s->researchPurchaseCostSuperCashPerPoint = r.Int32("researchPurchaseCostSuperCashPerPoint");
  return s;
}

std::shared_ptr<ShopViewSettings> ReadShopViewSettings(const AssetReader& r) {
  auto s = std::make_shared<ShopViewSettings>();
  s->shopViewGroups = r.String("shopViewGroups");
  return s;
}

// The list is built here but not initialised: DataManager's LoadList calls Initialize once the
// store has returned it. Both types must be given explicitly, as the argument does not reveal
// them.
template <class TList, class TItem>
void RegisterList(AssetStore& store) {
  store.RegisterKind<TList>(
      [](const AssetReader& reader) { return std::make_shared<TList>(ReadListItems<TItem>(reader)); });
}

}  // namespace

// The item kinds are registered without a HasKind test, so the caller has to make sure this runs
// once per store; DataManager's constructor does so by testing for ManagerDataAsset, which is
// registered below. The readers run only when an asset is loaded, so the order of these lines does
// not matter to them.
void RegisterEconomyDataKinds(AssetStore& store) {
  store.RegisterKind<ManagerAsset>(ReadManager);
  store.RegisterKind<ManagerVisualAsset>(ReadManagerVisual);
  store.RegisterKind<InstantCash>(ReadInstantCash);
  store.RegisterKind<Boost>(ReadBoost);
  store.RegisterKind<Outfit>(ReadOutfit);
  store.RegisterKind<Chest>(ReadChest);
  store.RegisterKind<DefaultShopPackageItemAsset>(ReadShopItem);
  store.RegisterKind<DefaultShopPackageAsset>(ReadPackage);
  store.RegisterKind<ShopPackageGroupAsset>(ReadGroup);
  store.RegisterKind<ShopPackageLayoutGroupAsset>(ReadLayoutGroup);
  store.RegisterKind<GachaBundleAsset>(ReadBundle);
  store.RegisterKind<DailyReward>(ReadDailyReward);
  store.RegisterKind<GeneralSettings>(ReadGeneralSettings);
  store.RegisterKind<ResearchSettings>(ReadResearchSettings);
  store.RegisterKind<ShopViewSettings>(ReadShopViewSettings);
  // The simulation registers the lists of its own kinds; every other list in the table is ours.
#define VELMORA_REGISTER_LIST(Name, member, List, Item, folder) \
  if (!store.HasKind<List>()) RegisterList<List, Item>(store);
// Settings have no list, and their readers are registered one by one above, so their lines of the
// table expand to nothing.
#define VELMORA_NO_LIST(...)
  VELMORA_DATA_KINDS(VELMORA_REGISTER_LIST, VELMORA_REGISTER_LIST, VELMORA_NO_LIST)
#undef VELMORA_REGISTER_LIST
#undef VELMORA_NO_LIST
}

}  // namespace Velmora::Mintwell
