#pragma once
// The factory's models in data/Models (written by tools/make_models.py), by asset path, and
// how a view puts one into the scene. Named parts inside the models are the places views
// look for: "content", "alert", "anchor_manager", "anchor_skill", "anchor_storage",
// "content/hopper", "content/press", "content/conveyor", "form_raw", "form_finished",
// "form_packed", "crate_00" ... "crate_11", "button", "glow", "anchor_load"; the machines' and
// the truck's animators come with them.
#include <string>
#include <string_view>

namespace Velmora::Platform {
class AssetStore;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::FactoryModels {

// The production machine of a stage that has none of its own.
inline constexpr std::string_view ProductionMachine = "Models/machine_production";
inline constexpr std::string_view TransportMachine = "Models/machine_transport";
inline constexpr std::string_view WarehouseMachine = "Models/machine_warehouse";
inline constexpr std::string_view Floor = "Models/floor";
inline constexpr std::string_view Ground = "Models/ground";
inline constexpr std::string_view Barrier = "Models/barrier";
inline constexpr std::string_view Worker = "Models/worker";
inline constexpr std::string_view LiftOperator = "Models/lift_operator";
inline constexpr std::string_view CartDriver = "Models/cart_driver";
inline constexpr std::string_view Manager = "Models/manager";
inline constexpr std::string_view LiftCabin = "Models/lift_cabin";
inline constexpr std::string_view Cart = "Models/cart";
inline constexpr std::string_view Truck = "Models/truck";
inline constexpr std::string_view StoragePile = "Models/storage_pile";
inline constexpr std::string_view SkillButton = "Models/skill_button";

// A stage's own production machine, "Models/machine_<stage>", when there is one; else the
// default ProductionMachine.
std::string ProductionMachineFor(Platform::AssetStore& store, std::string_view stage);
// The product model of a stage look (a stage's visualSettingsId): "Models/product_<id>".
std::string ProductModel(std::string_view visualSettingsId);
// An outfit's texture (an outfit's "texture" id): "Models/Textures/<id>", a PNG.
std::string OutfitTexture(std::string_view textureId);

// Makes the model's objects under `parent` (registering the model kind with the store the
// first time) and returns its root object. Throws AssetLoadException for a model that cannot
// be read and KeyNotFoundException for a path that names no model.
Platform::SceneObject& Place(Platform::AssetStore& store, std::string_view path,
                             Platform::SceneObject& parent);

}  // namespace Velmora::Grillhaus::FactoryModels
