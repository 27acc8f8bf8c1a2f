/*
 * Gives code that builds effects or looks attributes up one spelling per key. AttributeSet matches
 * the whole text, and ApplyEffect hands back an effect whose key the set lacks without applying
 * it, so an altered string no longer reaches attributes registered under the old one.
 */
#pragma once
// The engine's attribute keys: owner and name joined by a point.
namespace Velmora::Mintwell::AttributeKeys {

inline constexpr const char* RATE = "BaseNode.Rate";
inline constexpr const char* CONVERSION_RATE = "BaseNode.ConversionRate";
inline constexpr const char* UPGRADE_COST_MULTIPLIER = "BaseNode.UpgradeCostMultiplier";
inline constexpr const char* WORKER_COUNT = "CompositeNode.WorkerCount";
inline constexpr const char* CAPACITY = "WorkerNode.Capacity";
inline constexpr const char* LOADING_SPEED = "WorkerNode.LoadingSpeed";
inline constexpr const char* MOVEMENT_SPEED = "WorkerNode.MovementSpeed";
inline constexpr const char* UNLOADING_SPEED = "WorkerNode.UnloadingSpeed";
inline constexpr const char* ABILITY_DURATION = "Ability.Duration";
inline constexpr const char* ABILITY_COOLDOWN = "Ability.Cooldown";
inline constexpr const char* BARRIER_REMOVAL_DURATION_MULTIPLIER = "Barrier.DurationMultiplier";
inline constexpr const char* BARRIER_REMOVAL_AD_BOOST_MULTIPLIER = "Barrier.AdBoostMultplier";
// The key's text does not follow the constant's name here; lookups go by the text.
inline constexpr const char* BARRIER_REMOVAL_COST_MULTIPLIER = "Barrier.Cost";
inline constexpr const char* PRESTIGE_COST_MULTIPLIER = "Stage.PrestigeMultiplier";

}  // namespace Velmora::Mintwell::AttributeKeys
