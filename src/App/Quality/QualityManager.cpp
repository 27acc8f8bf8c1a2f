/*
 * Turns a quality level into concrete graphics settings and remembers the chosen level. Initialize
 * picks the starting level and SetQualityLevel takes a new one; both go through Apply, which reads
 * the level's attributes through Extensions and hands them to the graphics settings. Only
 * SetQualityLevel writes to the stored settings. The current level is not cached here but read
 * back from the graphics settings.
 */
#include "App/Quality/QualityManager.h"

#include <string>

#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Settings/StoredSettings.h"

namespace Velmora::QualityManagement {

int32_t Extensions::GetTargetFrameRate(QualityLevel level) {
  const auto rate = Velmora::Platform::EnumExtensions::GetAttribute<TargetFrameRateAttribute>(level);
  return rate ? rate->TargetFrameRate : 0;
}

std::string Extensions::GetAssetBundleVariant(QualityLevel level) {
  const auto variant = Velmora::Platform::EnumExtensions::GetAttribute<AssetBundleVariantAttribute>(level);
  // Copies the view into a string of its own; a level without the attribute gives an empty one.
  return variant ? std::string(variant->AssetBundleVariant) : std::string();
}

DrawingAttribute Extensions::GetDrawing(QualityLevel level) {
  const auto drawing = Velmora::Platform::EnumExtensions::GetAttribute<DrawingAttribute>(level);
  return drawing ? *drawing
                 : DrawingAttribute{1.0f, Velmora::Platform::LightShadows::Soft,
                                    Velmora::Platform::GraphicsSettings::DefaultParticleBudget};
}

QualityManager::QualityManager(std::shared_ptr<Velmora::Platform::GraphicsSettings> graphics,
                               std::shared_ptr<Velmora::Platform::StoredSettings> settings)
    : graphics_(std::move(graphics)), settings_(std::move(settings)) {
  // Tests the member, because the argument has already been moved from. Stored settings may be
  // null, and the other methods check for that.
  if (!graphics_)
    throw Velmora::Platform::ArgumentNullException("The quality manager needs the graphics settings");
}

void QualityManager::Initialize() {
  auto level = GetQualityLevel();
  // The engine's level is the fallback for GetInt, so with nothing stored it is applied again
  // unchanged.
  if (settings_) {
    // A stored number that is no level (an older or edited file) leaves the engine's.
    const auto stored =
        static_cast<QualityLevel>(settings_->GetInt(QUALITY_LEVEL_KEY, static_cast<int>(level)));
    if (Velmora::Platform::EnumExtensions::IsDefinedEnum(stored)) level = stored;
  }
  Apply(level);
}

QualityLevel QualityManager::GetQualityLevel() const {
  return static_cast<QualityLevel>(graphics_->GetQualityLevel());
}

void QualityManager::SetQualityLevel(QualityLevel level) {
  // Checked before anything changes, so a refused number leaves both the graphics and the stored
  // level as they were.
  if (!Velmora::Platform::EnumExtensions::IsDefinedEnum(level)) {
    throw Velmora::Platform::ArgumentOutOfRangeException("No quality level " +
                                                         std::to_string(static_cast<int>(level)));
  }
  // Applied before storing, so a failed save is logged but the new level still holds for this run.
  Apply(level);
  if (!settings_) return;
  settings_->SetInt(QUALITY_LEVEL_KEY, static_cast<int>(level));
  try {
    settings_->Save();
  } catch (const std::exception& error) {
    Velmora::Platform::Log::Exception(error, "Storing the quality level");
  }
}

// Sets everything that depends on the level together. Medium, for example, gives index 1, 40
// frames per second, a render scale of 0.75, hard shadows and 300 particles.
void QualityManager::Apply(QualityLevel level) {
  graphics_->SetQualityLevel(static_cast<int>(level));
  graphics_->SetTargetFrameRate(Extensions::GetTargetFrameRate(level));
  const DrawingAttribute drawing = Extensions::GetDrawing(level);
  graphics_->SetRenderScale(drawing.RenderScale);
  graphics_->SetSceneLightShadows(drawing.Shadows);
  graphics_->SetParticleBudget(drawing.ParticleBudget);
}

}  // namespace Velmora::QualityManagement
