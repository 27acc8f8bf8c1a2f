#pragma once
// Reads and sets the graphics quality level and keeps the target frame rate in step with it. The
// level the player chose is kept in the stored settings, so the next run starts with it.
#include <memory>

#include "App/Quality/QualityLevel.h"
#include "Platform/DI/Lifecycle.h"

namespace Velmora::Platform {
class GraphicsSettings;
class StoredSettings;
}  // namespace Velmora::Platform

namespace Velmora::QualityManagement {

class IQualityManager {
 public:
  virtual ~IQualityManager() = default;
  virtual QualityLevel GetQualityLevel() const = 0;
  virtual void SetQualityLevel(QualityLevel level) = 0;
};

class QualityManager : public IQualityManager, public Velmora::Platform::IInitializable {
 public:
  static constexpr const char* QUALITY_LEVEL_KEY = "QUALITY_LEVEL";

  // Without stored settings the level lasts for the run only.
  explicit QualityManager(std::shared_ptr<Velmora::Platform::GraphicsSettings> graphics,
                          std::shared_ptr<Velmora::Platform::StoredSettings> settings = nullptr);

  // Applies the stored level (else the engine's), so its frame rate holds from the first frame.
  void Initialize() override;
  QualityLevel GetQualityLevel() const override;
  void SetQualityLevel(QualityLevel level) override;

 private:
  void Apply(QualityLevel level);

  std::shared_ptr<Velmora::Platform::GraphicsSettings> graphics_;
  std::shared_ptr<Velmora::Platform::StoredSettings> settings_;
};

}  // namespace Velmora::QualityManagement
