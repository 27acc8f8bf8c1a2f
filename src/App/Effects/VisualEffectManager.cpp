/*
 * Keeps one reference-counted pool per lower-case effect name and plays copies out of it. Loading
 * fetches a template from its bundle and stores a pool built from it; Play spawns, places and
 * starts a copy; Tick then moves the following copies and gives finished ones back. Loads and
 * unloads have to be balanced by name, since the pool and its bundle go only with the last
 * reference. A copy still playing at that moment keeps the pool object alive through its Playing
 * entry.
 */
#include "App/Effects/VisualEffectManager.h"

#include <algorithm>

#include "App/Bundles/AssetBundleManager.h"
#include "App/Effects/VisualEffect.h"
#include "App/Effects/VisualEffectTemplate.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/WhenAll.h"

namespace Velmora::Grillhaus {
namespace {

// An effect's asset name: the last part of its name, with the template extension.
std::string TemplateAssetName(std::string_view name, bool withTemplateExtension) {
  const auto slash = name.find_last_of('/');
  std::string last(slash == std::string_view::npos ? name : name.substr(slash + 1));
  if (!withTemplateExtension) return last;
  // Only the text after the last dot is replaced: "fx/Smoke" and "fx/Smoke.old" both give
  // "Smoke.prefab".
  const auto dot = last.find_last_of('.');
  return (dot == std::string::npos ? last : last.substr(0, dot)) + ".prefab";
}

}  // namespace

VisualEffectManager::VisualEffectManager(std::shared_ptr<AssetBundleManager> assetBundleManager,
                                         VisualEffectPoolSettings settings,
                                         std::shared_ptr<Platform::SceneObject> parent,
                                         Platform::Observable<Platform::Unit> everyUpdate)
    : assetBundleManager_(std::move(assetBundleManager)), settings_(settings), parent_(std::move(parent)) {
  // Done before any load, so that bundles can already turn this kind of asset into a template.
  VisualEffectTemplate::RegisterKind();
  subscriptions_.Add(everyUpdate.Subscribe([this](Platform::Unit) { Tick(); }));
}

// The update callback holds a plain this pointer, so it is cut off before any member is destroyed.
VisualEffectManager::~VisualEffectManager() { subscriptions_.Dispose(); }

int VisualEffectManager::ReferenceCount(std::string_view name) const {
  const auto found = pools_.find(AssetBundleManager::Lower(name));
  return found == pools_.end() ? 0 : found->second->ReferenceCount();
}

// Stores a pool for a template that has just arrived. Load passes false because it looked the key
// up right before; LoadOneAsync passes true because another load of the same name may have added
// the pool while it was suspended, leaving two bundle references for one pool.
void VisualEffectManager::Add(const std::string& key, const std::shared_ptr<VisualEffectTemplate>& effect,
                              bool surplusBundleReference) {
  if (const auto found = pools_.find(key); found != pools_.end()) {
    // An overlapping load finished first: one pool, and the bundle keeps one reference for it.
    found->second->Retain();
    if (surplusBundleReference) assetBundleManager_->UnloadAssetBundle(key);
    return;
  }
  auto pool = std::make_shared<VisualEffectObjectPool>(effect->Build(*parent_), *parent_, settings_);
  pools_.emplace(key, std::make_unique<VisualEffectPool>(std::move(pool)));
}

void VisualEffectManager::Load(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string key = AssetBundleManager::Lower(name);
    // A name that is already loaded, or listed twice, only gains a pool reference: {"Fire",
    // "fire"} makes one pool, retains it once more and loads from the bundle once.
    if (const auto found = pools_.find(key); found != pools_.end()) {
      found->second->Retain();
      continue;
    }
    if (auto effect = assetBundleManager_->LoadAsset<VisualEffectTemplate>(key, TemplateAssetName(name, true),
                                                                           false, {}))
      Add(key, effect, false);
  }
}

// The name is taken by value because the coroutine still needs it after suspending, when a
// caller's string could be gone.
Platform::Task<void> VisualEffectManager::LoadOneAsync(std::string name) {
  const std::string key = AssetBundleManager::Lower(name);
  if (const auto found = pools_.find(key); found != pools_.end()) {
    found->second->Retain();
    co_return;
  }
  auto effect = co_await assetBundleManager_->LoadAssetAsync<VisualEffectTemplate>(
      key, TemplateAssetName(name, false), false, {});
  if (effect) Add(key, effect, true);
}

Platform::Task<void> VisualEffectManager::LoadAsync(std::vector<std::string> names) {
  std::vector<Platform::Task<void>> loads;
  loads.reserve(names.size());
  for (std::string& name : names) loads.push_back(LoadOneAsync(std::move(name)));
  co_await Platform::WhenAll(std::move(loads));
}

void VisualEffectManager::Unload(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string key = AssetBundleManager::Lower(name);
    const auto found = pools_.find(key);
    if (found == pools_.end()) continue;
    found->second->Release();
    if (found->second->ReferenceCount() <= 0) {
      // However many loads the pool served, it holds a single bundle reference, so exactly one is
      // given back.
      assetBundleManager_->UnloadAssetBundle(key);
      pools_.erase(found);
    }
  }
}

void VisualEffectManager::UnloadAll() {
  // The counts are copied out first because Unload erases from pools_, which must not happen while
  // walking it. A pool with three references gets three Unload calls.
  std::vector<std::pair<std::string, int>> counts;
  for (const auto& [key, pool] : pools_) counts.emplace_back(key, pool->ReferenceCount());
  for (const auto& [key, count] : counts)
    for (int i = 0; i < count; ++i) Unload({key});
}

VisualEffect* VisualEffectManager::Play(std::string_view name, Platform::Transform& target) {
  // No camera is passed, so an effect on a screen-space rectangle is not positioned by this
  // overload.
  return Play(name, target.Position(), target.Rotation(), &target, nullptr);
}

VisualEffect* VisualEffectManager::Play(std::string_view name, glm::vec3 worldPosition,
                                        const glm::quat& worldRotation, Platform::Transform* target,
                                        const Platform::Camera* camera) {
  const auto found = pools_.find(AssetBundleManager::Lower(name));
  if (found == pools_.end()) {
    Platform::Log::Warning("Visual effect '" + std::string(name) + "' is not loaded and does not play");
    return nullptr;
  }
  Playing play{nullptr, found->second->Object(), target != nullptr, {}, camera};
  play.effect = &play.pool->Spawn();
  // Placed and turned before Play, so that nothing shows at the spot where the copy was last used.
  play.effect->SetPosition(worldPosition, camera);
  play.effect->SetRotation(worldRotation);
  // A weak pointer, so that a playing effect does not keep its target alive; Step notices when the
  // target is gone.
  if (target != nullptr) play.target = target->shared_from_this();
  play.effect->Play();
  VisualEffect* effect = play.effect;
  if (!effect->Active())
    play.pool->Despawn(*effect);
  else
    plays_.push_back(std::move(play));
  // The pointer is only borrowed: once the effect ends, the copy is back in its pool and a later
  // Play may hand it out again.
  return effect;
}

bool VisualEffectManager::Step(Playing& play) {
  VisualEffect& effect = *play.effect;
  if (!effect.IsActiveAndEnabled()) return false;  // switched off by someone else: stop watching
  if (play.follows) {
    auto target = play.target.lock();
    // A target can be destroyed in the scene while its memory is still held elsewhere, hence both
    // checks. Following then ends for good, but the copy stays watched at its last place until
    // Active turns false.
    if (!target || target->IsDestroyed()) {
      play.follows = false;
      effect.Stop();
    } else {
      effect.SetPosition(target->GetTransform().Position(), play.camera);
      effect.SetRotation(target->GetTransform().Rotation());
    }
  }
  if (effect.Active()) return true;
  play.pool->Despawn(effect);
  return false;
}

void VisualEffectManager::Tick() {
  // A step may play or return effects: walk what was playing when the frame began.
  std::vector<Playing> current = std::move(plays_);
  // From here the emptied list collects whatever is played during the walk.
  plays_.clear();
  std::vector<Playing> kept;
  for (Playing& play : current)
    if (Step(play)) kept.push_back(std::move(play));
  // Effects started during the walk go behind the kept ones and get their first step on the next
  // tick.
  for (Playing& play : plays_) kept.push_back(std::move(play));
  plays_ = std::move(kept);
}

}  // namespace Velmora::Grillhaus
