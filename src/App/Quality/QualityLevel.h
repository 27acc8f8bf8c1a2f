#pragma once
// The graphics quality levels, whose numbers are the engine's quality indexes, each with the
// frame rate the app aims for at that level, the variant of asset bundles it would load, and
// what it draws: the share of the resolution, the scene light's shadows and the particle budget.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Util/EnumExtensions.h"

namespace Velmora::QualityManagement {

enum class QualityLevel : int32_t { Low = 0, Medium = 1, High = 2 };

struct TargetFrameRateAttribute {
  int32_t TargetFrameRate;
};

struct AssetBundleVariantAttribute {
  std::string_view AssetBundleVariant;
};

struct DrawingAttribute {
  float RenderScale;
  Velmora::Platform::LightShadows Shadows;
  int32_t ParticleBudget;
};

class Extensions {
 public:
  // 0 for a value without one.
  static int32_t GetTargetFrameRate(QualityLevel level);
  // "" for a value without one.
  static std::string GetAssetBundleVariant(QualityLevel level);
  // Full resolution, soft shadows and the default budget for a value without one.
  static DrawingAttribute GetDrawing(QualityLevel level);
};

}  // namespace Velmora::QualityManagement

namespace Velmora::Platform {

template <>
struct EnumInfo<Velmora::QualityManagement::QualityLevel> {
  using Q = Velmora::QualityManagement::QualityLevel;
  static constexpr std::array<EnumMember<Q>, 3> members{
      {{Q::Low, "Low", "Low"}, {Q::Medium, "Medium", "Medium"}, {Q::High, "High", "High"}}};
};

template <>
struct EnumAttributes<Velmora::QualityManagement::QualityLevel,
                      Velmora::QualityManagement::TargetFrameRateAttribute> {
  using Q = Velmora::QualityManagement::QualityLevel;
  using A = Velmora::QualityManagement::TargetFrameRateAttribute;
  static constexpr std::array<std::pair<Q, A>, 3> members{
      {{Q::Low, {30}}, {Q::Medium, {40}}, {Q::High, {60}}}};
};

template <>
struct EnumAttributes<Velmora::QualityManagement::QualityLevel,
                      Velmora::QualityManagement::AssetBundleVariantAttribute> {
  using Q = Velmora::QualityManagement::QualityLevel;
  using A = Velmora::QualityManagement::AssetBundleVariantAttribute;
  static constexpr std::array<std::pair<Q, A>, 3> members{
      {{Q::Low, {"sd"}}, {Q::Medium, {"hd"}}, {Q::High, {"hd"}}}};
};

template <>
struct EnumAttributes<Velmora::QualityManagement::QualityLevel,
                      Velmora::QualityManagement::DrawingAttribute> {
  using Q = Velmora::QualityManagement::QualityLevel;
  using A = Velmora::QualityManagement::DrawingAttribute;
  using S = Velmora::Platform::LightShadows;
  static constexpr std::array<std::pair<Q, A>, 3> members{
      {{Q::Low, {0.5f, S::None, 100}}, {Q::Medium, {0.75f, S::Hard, 300}}, {Q::High, {1.0f, S::Soft, 1000}}}};
};

}  // namespace Velmora::Platform
