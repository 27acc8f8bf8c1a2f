#pragma once
// The engine's graphics quality index, the frame rate the app aims for, the render scale, the
// scene light's shadow mode and the particle budget. The window layer reads them each frame;
// nothing here renders.
namespace Velmora::Platform {

enum class LightShadows { None, Hard, Soft };

class GraphicsSettings {
 public:
  static constexpr int DefaultQualityLevel = 2;
  static constexpr int QualityLevelCount = 3;

  int GetQualityLevel() const { return qualityLevel_; }
  // Indexes outside 0 to QualityLevelCount - 1 are clamped; the change applies from the next frame.
  void SetQualityLevel(int index);

  // 0 or less: as fast as the display allows.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  static constexpr float MinRenderScale = 0.1f;
  // The share of the screen's resolution the 3D view is drawn at; clamped to MinRenderScale to 1.
  float RenderScale() const { return renderScale_; }
  void SetRenderScale(float scale);

  LightShadows SceneLightShadows() const { return shadows_; }
  void SetSceneLightShadows(LightShadows shadows) { shadows_ = shadows; }

  static constexpr int DefaultParticleBudget = 1000;
  // The most particles drawn in a frame; below 0 counts as 0.
  int ParticleBudget() const { return particleBudget_; }
  void SetParticleBudget(int particles) { particleBudget_ = particles < 0 ? 0 : particles; }

 private:
  int qualityLevel_ = DefaultQualityLevel;
  int targetFrameRate_ = -1;
  float renderScale_ = 1.0f;
  LightShadows shadows_ = LightShadows::Soft;
  int particleBudget_ = DefaultParticleBudget;
};

}  // namespace Velmora::Platform
