#pragma once
// The template of an effect as a bundle holds it (kind "VisualEffectTemplate"): a tree of
// parts in JSON, each a particle system or a group of parts.
//   {"kind": "particle" | "group", "lockRotation": false,
//    "particle": {"duration": 1, "loop": false, "startLifetime": 0.5, "startSpeed": 3,
//                 "startSize": 0.2, "startColor": [r, g, b, a], "rateOverTime": 10,
//                 "maxParticles": 50, "bursts": [{"time": 0, "count": 20}], "shapeAngle": 30,
//                 "gravity": 0.5, "sizeAtEnd": 0.5, "colorAtEnd": [r, g, b, a]},
//    "children": [ ...parts... ]}
// Build makes the scene objects of one copy, switched off, ready to be instantiated; each
// particle part draws its particles in the 3D scene.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Particles/ParticleSystem.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Grillhaus {

class VisualEffectTemplate {
 public:
  static constexpr const char* Kind = "VisualEffectTemplate";

  struct Part {
    bool group = false;
    bool lockRotation = false;
    Platform::ParticleSystem particle;  // the settings of a particle part
    std::vector<Part> children;
  };

  VisualEffectTemplate(std::string name, Part root) : name_(std::move(name)), root_(std::move(root)) {}

  // Throws FormatException naming the template and what is wrong.
  static std::shared_ptr<VisualEffectTemplate> FromJson(std::string name, std::string_view json);
  // Makes the "VisualEffectTemplate" kind known to bundles (once is enough; again is harmless).
  static void RegisterKind();

  const std::string& Name() const { return name_; }
  const Part& Root() const { return root_; }
  // A new inactive object under the parent, carrying the effect components of the tree.
  std::shared_ptr<Platform::SceneObject> Build(Platform::SceneObject& parent) const;

 private:
  std::string name_;
  Part root_;
};

}  // namespace Velmora::Grillhaus
