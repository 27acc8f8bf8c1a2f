/*
 * Flies currency icons across the screen and runs an action, usually the reward, once they land.
 * Each flight takes a free effect, plays it and stores a record under the effect's instance id.
 * Two signals can end a flight: the effect's finish event, looked up by that id, and a safety
 * timer in case the event never comes. Both lead to CallEffectFinishAciton, which lets the action
 * run once. Without an effect layer or a target cell, the action runs at once.
 */
#include "MainScene/Effects/FrontParticleEffectViewController.h"

#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Reactive/Timer.h"
#include "Platform/Tweens/Ease.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/HeaderCurrency.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

using Common::Elements::CurrencyCollectEffect;
using Common::Elements::CurrencyCollectEffectList;
using Common::Elements::HeaderCurrencyItem;

namespace {
constexpr int FewIcons = 20;
constexpr int ManyIconsBase = 10;
}  // namespace

FrontParticleEffectViewController::FrontParticleEffectViewController(
    Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
    Views::FrontParticleEffectView* view, std::shared_ptr<const Common::Elements::IIconProvider> iconManager,
    std::shared_ptr<Platform::IAudioManager> audioManager, Platform::IScheduler& scheduler)
    : ViewController(container, std::move(frames), view),
      iconManager_(std::move(iconManager)),
      audioManager_(std::move(audioManager)),
      scheduler_(&scheduler) {}

CurrencyCollectEffectList* FrontParticleEffectViewController::EffectList() const {
  auto* view = LiveView();
  return view != nullptr ? view->currencyCollectEffectList.Get() : nullptr;
}

void FrontParticleEffectViewController::Start() {
  ViewController::Start();
  auto* list = EffectList();
  if (list == nullptr) return;
  // Both kinds of event carry the code that keys the records, under different names. The
  // subscriptions capture this, so they go into the controller's disposables and end with it.
  Disposables().Add(list->collectEffected.Subscribe(
      [this](CurrencyCollectEffectList&, const auto& args) { OnEffectFinished(args.itemCode); }));
  // The list reports only the effects it made itself; those placed with the scene report here.
  for (CurrencyCollectEffect* effect : list->GetItems()) {
    Disposables().Add(effect->collectEffectAnimFinished.Subscribe(
        [this](CurrencyCollectEffect&, const auto& args) { OnEffectFinished(args.hashCode); }));
  }
}

void FrontParticleEffectViewController::OnEffectFinished(int code) {
  // An effect that finishes without a recorded flight is ignored.
  if (auto found = completeActionDict_.find(code); found != completeActionDict_.end())
    CallEffectFinishAciton(found->second);
}

void FrontParticleEffectViewController::Dispose() {
  // Stops the safety timers first, because their callbacks capture this. Actions still waiting are
  // not run.
  for (auto& [code, record] : completeActionDict_) record->disposables.Dispose();
  ViewController::Dispose();
}

// Turns an amount into a number of icons that stays small. Up to 20 it is the amount itself, and
// zero or less gives 0. Above 20 it is the remainder by 20 plus 10: 21 gives 11, 40 gives 10 and
// 59 gives 29, so a huge amount never needs more than 29 icons.
int FrontParticleEffectViewController::SimpleQuantityValue(const Platform::BigInteger& value) {
  if (value.CompareTo(FewIcons) > 0) {
    const Platform::BigInteger rest = value % Platform::BigInteger(FewIcons);
    return static_cast<int>(rest.ToDouble()) + ManyIconsBase;
  }
  return value.Sign() > 0 ? static_cast<int>(value.ToDouble()) : 0;
}

CurrencyCollectEffect* FrontParticleEffectViewController::GetFreeCurrencyCollect() {
  auto* list = EffectList();
  if (list == nullptr) return nullptr;
  CurrencyCollectEffect* effect = list->GetFreeEffectItem();
  if (effect == nullptr) return CreateNewCurrencyCollectEffectItem();
  // Effects placed with the scene carry no code yet: the finish event names them by it.
  if (effect->Data() != effect->GetInstanceID()) effect->SetData(effect->GetInstanceID());
  return effect;
}

CurrencyCollectEffect* FrontParticleEffectViewController::CreateNewCurrencyCollectEffectItem() {
  auto* list = EffectList();
  if (list == nullptr) return nullptr;
  // The 0 is a placeholder: the instance id that serves as the code is only known once the effect
  // exists.
  CurrencyCollectEffect& effect = list->Add(0);
  effect.SetData(effect.GetInstanceID());
  return &effect;
}

FrontParticleEffectViewController::Record
FrontParticleEffectViewController::CreateParticleEffectFinishActionData(CurrencyCollectEffect& effect,
                                                                        NextAction action) {
  auto record = std::make_shared<ParticleEffectFinishActionData>();
  record->hasCode = effect.Data();
  // Twice the effect's lifetime, so a lifetime of 1.5 gives 3 and the timer stays behind the
  // normal finish event.
  record->effectDurationSafety = 2.0f * effect.GetLifetime();
  record->nextAction = std::move(action);
  return record;
}

void FrontParticleEffectViewController::CreateCurrencyCollectToHeaderItemEffect(
    const std::string& refId, int numOfCurrency, const Platform::Gui::RectTransform& spawnPoint,
    HeaderCurrencyItem* destination, NextAction action) {
  Platform::Gui::RectTransform* icon =
      destination != nullptr ? destination->ImageGetIconImageTransform() : nullptr;
  if (icon == nullptr) {
    // Nowhere to land: the reward is still granted, at once.
    Platform::Log::Warning("No header cell to fly " + refId + " to");
    if (action) action();
    return;
  }
  // A loop count of -1 repeats without end, so the icon pulses up to 1.3 during the whole flight.
  // The wrapped action below scales it back to 1.0 and thereby settles it.
  destination->ScaleIconWithDelay(1.3f, 0.1f, 0.4f, -1, Platform::LoopType::Yoyo, Platform::Ease::Linear);
  // The header cell may be destroyed while the icons fly, so the action looks it up through a
  // reference that can come back empty.
  Platform::Gui::ComponentRef<HeaderCurrencyItem> cell;
  cell.Set(destination);
  CreateCurrencyCollectEffect(refId, numOfCurrency, spawnPoint, *icon, [action = std::move(action), cell] {
    if (action) action();
    if (auto* item = cell.Get())
      item->ScaleIconWithDelay(1.0f, 0.1f, 0.2f, 1, Platform::LoopType::Restart, Platform::Ease::Linear);
  });
}

void FrontParticleEffectViewController::CreateCurrencyCollectEffect(
    const std::string& refId, int numOfCurrency, const Platform::Gui::RectTransform& spawnPoint,
    const Platform::Gui::RectTransform& destination, NextAction action) {
  auto sprite = iconManager_ != nullptr ? iconManager_->GetResources(refId, "Cashes") : nullptr;
  CreateCurrencyCollectEffect(std::move(sprite), numOfCurrency, spawnPoint, destination, std::move(action));
}

void FrontParticleEffectViewController::CreateCurrencyCollectEffect(
    std::shared_ptr<const Platform::Sprite> sprite, int numOfCurrency,
    const Platform::Gui::RectTransform& spawnPoint, const Platform::Gui::RectTransform& destination,
    NextAction action) {
  CurrencyCollectEffect* effect = GetFreeCurrencyCollect();
  if (effect == nullptr) {
    // No effect layer in this scene: nothing flies, the reward is still granted.
    if (action) action();
    return;
  }
  // Worked out before the sprite is moved into the effect, after which its name can no longer be
  // read here.
  const bool super = sprite != nullptr && sprite->Name().find("super") != std::string::npos;
  const bool played =
      effect->PlayCurrenyCollectOnce(std::move(sprite), numOfCurrency, spawnPoint, destination);
  Record record = CreateParticleEffectFinishActionData(*effect, std::move(action));
  completeActionDict_[record->hasCode] = record;
  // A flight that did not start has no finish event to wait for, so a delay of 0 lets the timer
  // complete it.
  const double safety = played ? record->effectDurationSafety : 0.0;
  // The record owns the timer, so a strong pointer in the timer's callback would make a cycle and
  // keep both alive.
  std::weak_ptr<ParticleEffectFinishActionData> weak = record;
  auto timer = Platform::Timer(safety, *scheduler_).Subscribe([this, weak](std::int64_t) {
    if (auto locked = weak.lock()) CallEffectFinishAciton(locked);
  });
  // A timer with no delay may already have fired inside Subscribe; the record is then complete and
  // has nothing left to cancel.
  if (!record->isComplete) record->disposables.Add(std::move(timer));
  if (played && audioManager_ != nullptr) {
    auto* view = LiveView();
    if (view != nullptr) {
      const auto& clip = super ? view->superCashEffectClip : view->currencyEffectClip;
      if (clip) audioManager_->PlaySFX(clip, false);
    }
  }
}

void FrontParticleEffectViewController::CallEffectFinishAciton(const Record& record) {
  if (record == nullptr || record->isComplete) return;
  if (auto* list = EffectList()) {
    CurrencyCollectEffect* effect = list->GetItemByHashCode(record->hasCode);
    if (effect != nullptr && effect->GetIsEmitting()) {
      // Its finish event comes back here and completes the record.
      effect->FinishCollectEffectAnim();
      return;
    }
  }
  // Complete before the action runs, so an action that throws or starts another flight on the
  // same effect cannot run this one twice.
  record->isComplete = true;
  // Moved into a local because the record may be a reference to the map's own entry. An action
  // that starts a new flight on the same effect replaces that entry, and would otherwise destroy
  // itself while running.
  NextAction action = std::move(record->nextAction);
  record->disposables.Dispose();
  record->disposables = Platform::CompositeDisposable();
  if (action) action();
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
