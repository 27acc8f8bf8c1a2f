/*
 * Turns the shop package, research and outfit state into MessagePack and back. Serialize puts a
 * record's header first and then its fields, passing nested dictionaries and lists to
 * SerializeWith; Deserialize picks the same fields out of the reader and fills a newly made
 * object. Most records are arrays whose fields are known only by position, so the two methods of a
 * formatter must change together. The research controller is a map found by key instead.
 */
#include "GameSave/Formats/MetaFormatters.h"

#include "Platform/Util/RandomUtil.h"
#include "Simulation/Factory/NodeFactoryCollection.h"

namespace Velmora::GameSave {

using Velmora::Platform::DateTime;

void DefaultShopPackageManagerFormatter::Serialize(MessagePackWriter& writer,
                                                   const std::shared_ptr<M::DefaultShopPackageManager>& value,
                                                   const MessagePackSerializerOptions&) {
  // Null becomes nil, which Deserialize turns back into null, so an absent manager stays distinct
  // from one whose dictionary is empty.
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(1);
  SerializeWith(writer, value->packageDataDict);
}

std::shared_ptr<M::DefaultShopPackageManager> DefaultShopPackageManagerFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  auto manager = std::make_shared<M::DefaultShopPackageManager>();
  manager->packageDataDict = ReadElement<M::ShopPackageManager::PackageDictionary>(reader, 0, options);
  return manager;
}

void DefaultShopPackageDataFormatter::Serialize(MessagePackWriter& writer, const M::ShopPackageDataPtr& value,
                                                const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  // The count must equal the number of values written below, since the header alone tells a reader
  // where the record ends. Six fits the one-byte form, 0x96; a seventh field needs 7 here and
  // index 6 in Deserialize.
  writer.WriteArrayHeader(6);
  writer.Write(std::string_view(value->id));
  SerializeWith(writer, value->boughtCount);
  SerializeWith(writer, value->dailyBoughtCount);
  writer.Write(value->startDate);
  writer.Write(value->visible);
  writer.Write(value->Available());
}

M::ShopPackageDataPtr DefaultShopPackageDataFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  // The record does not say which concrete type was saved, so whatever package type went in comes
  // back as DefaultShopPackageData.
  auto record = std::make_shared<M::DefaultShopPackageData>();
  record->id = ReadElement<std::string>(reader, 0, options);
  record->boughtCount = ReadElement<M::ShopPackageData::CountDictionary>(reader, 1, options);
  record->dailyBoughtCount = ReadElement<M::ShopPackageData::CountDictionary>(reader, 2, options);
  record->startDate = ReadElement<DateTime>(reader, 3, options);
  record->visible = ReadElement<bool>(reader, 4, options);
  record->available = ReadElement<bool>(reader, 5, options);
  return record;
}

ResearchControllerFormatter::ResearchControllerFormatter() : keys_({"nodeDataDict"}) {}

void ResearchControllerFormatter::Serialize(MessagePackWriter& writer,
                                            const std::shared_ptr<M::ResearchController>& value,
                                            const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteMapHeader(1);
  keys_.WriteKey(writer, 0);
  SerializeWith(writer, value->nodeDataDict());
}

std::shared_ptr<M::ResearchController> ResearchControllerFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  M::ResearchController::NodeDataDictionary nodes;
  const uint32_t count = reader.MapLength();
  // Entries are matched by key, not position: other keys are skipped, a missing key leaves the
  // dictionary empty, and if the key occurs twice the later value replaces the earlier one.
  for (uint32_t i = 0; i < count; ++i) {
    if (keys_.Find(reader.KeyBytes(i)) == 0) {
      nodes = DeserializeWith<M::ResearchController::NodeDataDictionary>(reader.Value(i), options);
    }
  }
  // All eight constructor arguments are null, so the result carries the saved node data but none
  // of the objects those arguments would supply.
  auto controller = std::make_shared<M::ResearchController>(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr);
  controller->SetNodeDataDict(std::move(nodes));
  return controller;
}

void ResearchNodeDataFormatter::Serialize(MessagePackWriter& writer, const M::ResearchNodeData& value,
                                          const MessagePackSerializerOptions&) {
  // No nil branch is needed because the record is a value, not a pointer. An id of "a" at level
  // 300 gives 92, a1 61, cd 01 2c: the level takes the shortest integer form, so its size varies.
  writer.WriteArrayHeader(2);
  writer.Write(std::string_view(value.id));
  writer.Write(value.level);
}

M::ResearchNodeData ResearchNodeDataFormatter::Deserialize(MessagePackReader& reader,
                                                           const MessagePackSerializerOptions& options) {
  // With no null to return, nil reads as a default-constructed record.
  if (reader.IsNil()) return {};
  return M::ResearchNodeData{ReadElement<std::string>(reader, 0, options),
                             ReadElement<int32_t>(reader, 1, options)};
}

void OutfitControllerFormatter::Serialize(MessagePackWriter& writer,
                                          const std::shared_ptr<M::OutfitController>& value,
                                          const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(1);
  SerializeWith(writer, value->abilities());
}

std::shared_ptr<M::OutfitController> OutfitControllerFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  // Detached: it dresses no node and deals no chest; its collection is empty, its random source unused.
  auto controller = std::make_shared<M::OutfitController>(
      nullptr, nullptr, nullptr,
      std::make_shared<M::NodeFactoryCollection>(M::BaseNodeFactoryCollection::ResolveFactory{}, nullptr),
      std::make_shared<Velmora::Platform::RandomGenerator>(0));
  // Abilities are the only state the record holds, so they are set after construction; everything
  // else in the controller comes from the placeholder arguments above.
  controller->SetAbilities(
      ReadElement<std::vector<std::shared_ptr<M::AttributeEffectAbility>>>(reader, 0, options));
  return controller;
}

}  // namespace Velmora::GameSave
