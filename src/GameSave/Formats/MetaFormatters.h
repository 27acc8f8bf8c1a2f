/*
 * Declares formatters that each pair a Serialize with a Deserialize for one saved type. The writer
 * or reader is passed in by the caller, and the pair must agree on field order or keys, as nothing
 * else describes the layout. Where the type is a shared pointer, null and nil stand for each
 * other, and a non-nil value yields a newly made object.
 */
#pragma once
// The records of the shop packages, the research progress and the outfits.
#include <memory>

#include "Economy/Outfits/OutfitController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "GameSave/Formats/StandardFormatters.h"
#include "Simulation/Design/Research.h"

namespace Velmora::GameSave {

namespace M = Velmora::Mintwell;

// A one-element array around the package dictionary; the packages inside are records of their own.
class DefaultShopPackageManagerFormatter final
    : public IMessagePackFormatter<std::shared_ptr<M::DefaultShopPackageManager>> {
 public:
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::DefaultShopPackageManager>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::DefaultShopPackageManager> Deserialize(
      MessagePackReader& reader, const MessagePackSerializerOptions& options) override;
};

// Writes the availability the package reports; reading stores it as the package's own flag.
class DefaultShopPackageDataFormatter final : public IMessagePackFormatter<M::ShopPackageDataPtr> {
 public:
  void Serialize(MessagePackWriter& writer, const M::ShopPackageDataPtr& value,
                 const MessagePackSerializerOptions& options) override;
  M::ShopPackageDataPtr Deserialize(MessagePackReader& reader,
                                    const MessagePackSerializerOptions& options) override;
};

// A one-entry map rather than an array, so reading depends on the key's name and not on its place.
class ResearchControllerFormatter final
    : public IMessagePackFormatter<std::shared_ptr<M::ResearchController>> {
 public:
  ResearchControllerFormatter();
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::ResearchController>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::ResearchController> Deserialize(MessagePackReader& reader,
                                                     const MessagePackSerializerOptions& options) override;

 private:
  // Holds the map's key names; index 0 is nodeDataDict. Serialize writes by that index and
  // Deserialize compares against it, so reordering the names means changing both.
  KeyTable keys_;
};

// Handles the id and level pair by value, so it never writes nil but still accepts it when
// reading.
class ResearchNodeDataFormatter final : public IMessagePackFormatter<M::ResearchNodeData> {
 public:
  void Serialize(MessagePackWriter& writer, const M::ResearchNodeData& value,
                 const MessagePackSerializerOptions& options) override;
  M::ResearchNodeData Deserialize(MessagePackReader& reader,
                                  const MessagePackSerializerOptions& options) override;
};

// Saves only the abilities; the controller it returns is detached from the game's nodes and
// factories.
class OutfitControllerFormatter final : public IMessagePackFormatter<std::shared_ptr<M::OutfitController>> {
 public:
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::OutfitController>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::OutfitController> Deserialize(MessagePackReader& reader,
                                                   const MessagePackSerializerOptions& options) override;
};

}  // namespace Velmora::GameSave
