/*
 * Turns the look files into settings objects and keeps the two loaded lists, one of stage looks
 * and one of manager figures. The constructor registers a reader for each kind with the asset
 * store, and Initialize then loads both lists through those readers. The current stage look is
 * found by id at each request, so changing the id takes effect on the next call. Malformed fields
 * are reported through the reader at the field concerned, and null optional ones keep the defaults
 * of the settings structs.
 */
#include "FactoryScene/Visuals/VisualSettingsManager.h"

#include <string>
#include <utility>
#include <vector>

#include "FactoryScene/Visuals/CharacterVisualSetting.h"
#include "FactoryScene/Visuals/StageVisualSettings.h"
#include "Platform/Assets/AssetReader.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Texture.h"

namespace Velmora::Grillhaus {

using Velmora::Platform::AssetReader;

namespace {

// A null field keeps the fallback, while a list of the wrong length is an error. The indexing
// below relies on Fail not returning.
glm::vec3 Vec3(const AssetReader& reader, std::string_view field, glm::vec3 fallback) {
  if (reader.IsNull(field)) return fallback;
  const std::vector<float> v = reader.Floats(field);
  if (v.size() != 3) reader.Field(field).Fail("expected x, y, z");
  return {v[0], v[1], v[2]};
}

glm::ivec2 IVec2(const AssetReader& reader, std::string_view field, glm::ivec2 fallback) {
  if (reader.IsNull(field)) return fallback;
  // Read element by element as integers, since columns and rows are counts, not measures.
  const auto elements = reader.Field(field).Elements();
  if (elements.size() != 2) reader.Field(field).Fail("expected columns, rows");
  return {elements[0].AsInt32(), elements[1].AsInt32()};
}

// Each pair of hex digits becomes a channel from 0 to 1, and alpha is fixed at 1. "#ff8000" gives
// 255/255 = 1, 128/255 = about 0.502, and 0.
glm::vec4 Colour(const AssetReader& reader, std::string_view field, glm::vec4 fallback) {
  if (reader.IsNull(field)) return fallback;
  const std::string text = reader.String(field);
  const auto hex = [&](size_t at) {
    const std::string digits = text.substr(at, 2);
    // The digits are checked first because stoi alone would accept a sign or leading space and
    // would stop quietly at a bad second digit, reading "1g" as 1.
    if (digits.size() != 2 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      reader.Field(field).Fail("expected a colour as #rrggbb");
    return static_cast<float>(std::stoi(digits, nullptr, 16)) / 255.0f;
  };
  // The length is checked before hex runs, so the three substr calls at 1, 3 and 5 stay inside the
  // text.
  if (text.size() != 7 || text[0] != '#') reader.Field(field).Fail("expected a colour as #rrggbb");
  return {hex(1), hex(3), hex(5), 1.0f};
}

// The object starts with the struct defaults, and each field passes its present value as the
// fallback. A file may therefore leave out a whole section or single fields of it;
// ProductModelPrefab alone is read without a fallback.
std::shared_ptr<StageVisualSettings> ReadStage(const AssetReader& reader) {
  auto look = std::make_shared<StageVisualSettings>();
  look->ProductModelPrefab = reader.String("ProductModelPrefab");
  look->WallColor = Colour(reader, "WallColor", look->WallColor);
  if (auto storage = reader.OptionalField("StorageVisualSettings")) {
    auto& s = look->StorageVisualSettings;
    s.StorageStep = storage->Int32("StorageStep", s.StorageStep);
    s.Offset = Vec3(*storage, "Offset", s.Offset);
    s.LayerSize = IVec2(*storage, "LayerSize", s.LayerSize);
    s.DisplayCapacity = storage->Int32("DisplayCapacity", s.DisplayCapacity);
    s.MinStep = storage->Int32("MinStep", s.MinStep);
  }
  if (auto production = reader.OptionalField("ProductionWorkerSettings")) {
    auto& s = look->ProductionWorkerSettings;
    s.WalkSpeed = production->Float("WalkSpeed", s.WalkSpeed);
  }
  if (auto transport = reader.OptionalField("TransportWorkerSettings")) {
    auto& s = look->TransportWorkerSettings;
    s.CapacityStep = transport->Int32("CapacityStep", s.CapacityStep);
    s.Offset = Vec3(*transport, "Offset", s.Offset);
    s.LayerSize = IVec2(*transport, "LayerSize", s.LayerSize);
    s.MinSendingTime = transport->Float("MinSendingTime", s.MinSendingTime);
    s.MinStep = transport->Int32("MinStep", s.MinStep);
  }
  if (auto warehouse = reader.OptionalField("WarehouseWorkerSettings")) {
    auto& s = look->WarehouseWorkerSettings;
    s.WalkSpeed = warehouse->Float("WalkSpeed", s.WalkSpeed);
  }
  return look;
}

// A texture is a flat colour, r, g, b, a from 0 to 255: the figures' art is generated, not drawn.
std::shared_ptr<Velmora::Platform::Texture> ReadSwatch(const AssetReader& reader, const std::string& name) {
  const auto channels = reader.Field("color").Elements();
  if (channels.size() != 4) reader.Field("color").Fail("expected r, g, b, a");
  std::vector<std::uint8_t> rgba;
  // Repeats the same four channels for each of the 2 x 2 pixels, giving the 16 bytes the texture
  // is made from.
  for (int pixel = 0; pixel < 4; ++pixel)
    for (const auto& channel : channels) {
      const int32_t value = channel.AsInt32();
      // Checked before the cast to a byte, which would otherwise wrap 256 to 0.
      if (value < 0 || value > 255) channel.Fail("expected 0 to 255");
      rgba.push_back(static_cast<std::uint8_t>(value));
    }
  return std::make_shared<Velmora::Platform::Texture2D>(name, 2, 2, std::move(rgba));
}

// Keeps the textures in file order, and gives each texture object the same name as its entry.
std::shared_ptr<CharacterVisualSetting> ReadCharacter(const AssetReader& reader) {
  auto setting = std::make_shared<CharacterVisualSetting>();
  setting->FigureModel = reader.String("FigureModel", "");
  for (const auto& texture : reader.Field("Textures").Elements()) {
    const std::string name = texture.String("name");
    setting->Textures.push_back({name, ReadSwatch(texture, name)});
  }
  return setting;
}

// Serves both list kinds: the elements of "data" are references to items, so the item's kind needs
// a reader in the store as well as the list's.
template <class Asset, class Item>
std::shared_ptr<Asset> ReadList(const AssetReader& reader) {
  std::vector<std::shared_ptr<Item>> items;
  for (const auto& element : reader.Field("data").Elements()) items.push_back(element.AsRef<Item>());
  return std::make_shared<Asset>(std::move(items));
}

}  // namespace

// Kinds already present are left alone, so this can run repeatedly on one store, and a reader
// registered earlier stays in force.
void RegisterVisualSettingsKinds(Velmora::Platform::AssetStore& store) {
  if (!store.HasKind<StageVisualSettings>()) store.RegisterKind<StageVisualSettings>(ReadStage);
  if (!store.HasKind<StageVisualSettingsDataAsset>())
    store.RegisterKind<StageVisualSettingsDataAsset>(
        ReadList<StageVisualSettingsDataAsset, StageVisualSettings>);
  if (!store.HasKind<CharacterVisualSetting>()) store.RegisterKind<CharacterVisualSetting>(ReadCharacter);
  if (!store.HasKind<CharacterVisualSettingDataAsset>())
    store.RegisterKind<CharacterVisualSettingDataAsset>(
        ReadList<CharacterVisualSettingDataAsset, CharacterVisualSetting>);
}

VisualSettingsManager::VisualSettingsManager(std::shared_ptr<Velmora::Platform::AssetStore> store)
    : store_(std::move(store)) {
  // Checked before the registration below, which dereferences the store.
  if (!store_) throw Velmora::Platform::ArgumentNullException("The visual settings need the asset store");
  RegisterVisualSettingsKinds(*store_);
}

VisualSettingsManager::~VisualSettingsManager() = default;

// Both lists are loaded and initialized as locals and kept only at the end, so a throw on the way
// leaves the members as they were. When both files are missing, the message names only the stages
// path.
void VisualSettingsManager::Initialize() {
  auto stages = store_->Load<StageVisualSettingsDataAsset>(StagesPath);
  auto characters = store_->Load<CharacterVisualSettingDataAsset>(CharactersPath);
  if (!stages || !characters)
    throw Velmora::Platform::InvalidOperationException(std::string("The visual settings are missing: ") +
                                                       (stages ? CharactersPath : StagesPath));
  stages->Initialize();
  characters->Initialize();
  stages_ = std::move(stages);
  characters_ = std::move(characters);
}

// Can be called before Initialize or twice, as empty pointers are skipped. The store and the
// current id are kept, so Initialize can load again.
void VisualSettingsManager::Dispose() {
  if (stages_) stages_->Dispose();
  if (characters_) characters_->Dispose();
  stages_.reset();
  characters_.reset();
}

// The id is not checked when it is set; an unknown one shows up only here.
const std::shared_ptr<StageVisualSettings>& VisualSettingsManager::CurrentStageSettings() const {
  if (!stages_) throw Velmora::Platform::InvalidOperationException("The visual settings are not loaded");
  return stages_->Item(currentVisualSettingsId_);
}

}  // namespace Velmora::Grillhaus
