/*
 * Reads an effect's JSON into a tree of plain parts and turns such a tree into scene objects.
 * FromJson parses the text and ReadPart checks one part, then its children; Build makes the root
 * object and BuildPart adds components, descending the same way. Build leaves the tree unchanged,
 * so one template can be built repeatedly. RegisterKind ties FromJson to bundle loading.
 */
#include "App/Effects/VisualEffectTemplate.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "App/Effects/VisualEffect.h"
#include "Platform/Bundles/AssetBundleTypes.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Particles/ParticleRenderer.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Grillhaus {
namespace {

using Json = nlohmann::json;

float Number(const Json& object, const char* key, float fallback, const std::string& where) {
  // A missing key keeps the fallback, but a key that is present with another type, null included,
  // is an error.
  if (!object.contains(key)) return fallback;
  if (!object[key].is_number()) throw Platform::FormatException(where + ": \"" + key + "\" is not a number");
  return object[key].get<float>();
}

void ReadColor(const Json& object, const char* key, glm::vec4& color, const std::string& where) {
  if (!object.contains(key)) return;
  const Json& value = object[key];
  const auto isNumber = [](const Json& n) { return n.is_number(); };
  // Exactly four numbers are needed: [1, 1, 1] is refused, not completed with an alpha. An absent
  // key leaves the colour as it was.
  if (!value.is_array() || value.size() != 4 || !std::all_of(value.begin(), value.end(), isNumber))
    throw Platform::FormatException(where + ": \"" + key + "\" needs 4 numbers");
  for (int i = 0; i < 4; ++i) color[i] = value[static_cast<size_t>(i)].get<float>();
}

VisualEffectTemplate::Part ReadPart(const Json& json, const std::string& where) {
  if (!json.is_object()) throw Platform::FormatException(where + " is not an object");
  VisualEffectTemplate::Part part;
  const std::string kind = json.value("kind", "");
  // A part without a kind is refused just like one with an unknown kind.
  if (kind != "particle" && kind != "group")
    throw Platform::FormatException(where + ": \"kind\" must be \"particle\" or \"group\"");
  part.group = kind == "group";
  part.lockRotation = json.value("lockRotation", false);
  // Only a particle part has its settings read; a "particle" object inside a group is ignored.
  if (!part.group) {
    const Json settings = json.value("particle", Json::object());
    const std::string at = where + ".particle";
    auto& ps = part.particle;
    // Spawn switches a copy on before it is placed, so the particles have to wait for the effect's
    // Play.
    ps.playOnAwake = false;
    ps.duration = Number(settings, "duration", ps.duration, at);
    ps.loop = settings.value("loop", false);
    ps.startLifetime = Number(settings, "startLifetime", ps.startLifetime, at);
    ps.startSpeed = Number(settings, "startSpeed", ps.startSpeed, at);
    ps.startSize = Number(settings, "startSize", ps.startSize, at);
    ps.rateOverTime = Number(settings, "rateOverTime", ps.rateOverTime, at);
    // The number passes through float and is cut towards zero, so 50.9 gives 50.
    ps.maxParticles =
        static_cast<int>(Number(settings, "maxParticles", static_cast<float>(ps.maxParticles), at));
    ps.shapeAngle = Number(settings, "shapeAngle", ps.shapeAngle, at);
    ps.gravityModifier = Number(settings, "gravity", ps.gravityModifier, at);
    ps.sizeAtEnd = Number(settings, "sizeAtEnd", ps.sizeAtEnd, at);
    ReadColor(settings, "startColor", ps.startColor, at);
    ReadColor(settings, "colorAtEnd", ps.colorAtEnd, at);
    // A burst without a time goes off at 0, and one without a count emits 1 particle.
    for (const Json& burst : settings.value("bursts", Json::array()))
      ps.bursts.push_back(
          {Number(burst, "time", 0.0f, at), static_cast<int>(Number(burst, "count", 1.0f, at)), 1, 0.01f});
  }
  const Json children = json.value("children", Json::array());
  // The index extends the path used in error messages: the second child of the root's first child
  // is reported at ".children[0].children[1]".
  for (size_t i = 0; i < children.size(); ++i)
    part.children.push_back(ReadPart(children[i], where + ".children[" + std::to_string(i) + "]"));
  return part;
}

VisualEffect& BuildPart(const VisualEffectTemplate::Part& part, Platform::SceneObject& object) {
  VisualEffect* effect = nullptr;
  if (part.group) {
    effect = &object.AddComponent<VisualEffect>();
  } else {
    auto& ps = object.AddComponent<Platform::ParticleSystem>(part.particle);
    object.AddComponent<Platform::ParticleRenderer>();
    auto& particles = object.AddComponent<ParticleVisualEffect>();
    // Without this link the effect would start and stop only its children, because
    // ParticleVisualEffect skips a null component.
    particles.component = &ps;
    effect = &particles;
  }
  effect->lockRotation = part.lockRotation;
  for (size_t i = 0; i < part.children.size(); ++i) {
    // Names grow with depth: under "Fire" the first child is "Fire_0" and that child's second is
    // "Fire_0_1". Listing the child's effect in the parent is what lets Play, Stop and Active
    // reach it.
    auto child = object.CreateChild(object.Name() + "_" + std::to_string(i));
    effect->children.push_back(&BuildPart(part.children[i], *child));
  }
  return *effect;
}

}  // namespace

std::shared_ptr<VisualEffectTemplate> VisualEffectTemplate::FromJson(std::string name,
                                                                     std::string_view json) {
  // The last argument turns parser exceptions off; broken text comes back as a discarded value and
  // is reported with the template's name.
  const Json root = Json::parse(json, nullptr, false);
  if (root.is_discarded())
    throw Platform::FormatException("Visual effect template '" + name + "' is not JSON");
  auto part = ReadPart(root, "Visual effect template '" + name + "'");
  return std::make_shared<VisualEffectTemplate>(std::move(name), std::move(part));
}

void VisualEffectTemplate::RegisterKind() {
  Platform::AssetBundleTypes::Register<VisualEffectTemplate>(Kind, [](const Platform::BundleAsset& asset) {
    // The view points into the asset's bytes without copying them, which is enough because parsing
    // ends before the callback returns.
    return FromJson(std::string(asset.name),
                    std::string_view(reinterpret_cast<const char*>(asset.bytes.data()), asset.bytes.size()));
  });
}

std::shared_ptr<Platform::SceneObject> VisualEffectTemplate::Build(Platform::SceneObject& parent) const {
  auto object = parent.CreateChild(name_);
  // Switched off before any component is added, so that the original does not run; only the copies
  // made from it are switched on.
  object->SetActive(false);
  BuildPart(root_, *object);
  return object;
}

}  // namespace Velmora::Grillhaus
