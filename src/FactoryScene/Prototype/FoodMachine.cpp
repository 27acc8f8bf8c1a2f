/*
 * Takes trays through a station: they queue in, are worked one at a time in order of arrival and
 * queue out as products. FoodMachine keeps the two queues and the idle flag, while the tweener
 * builds the movements and calls back at set moments. Those callbacks drive the flow: an arrival
 * calls Next, which starts Process when the station is idle, and the end of processing queues the
 * product out and calls Next again. The tweener needs its runner injected and its points set
 * before the first tray is queued.
 */
#include "FactoryScene/Prototype/FoodMachine.h"

#include "FactoryScene/Prototype/TrayWorker.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/TweenRunner.h"

using Velmora::Platform::Sequence;
using Velmora::Platform::Transform;
using Velmora::Platform::Tween;

// --- Tweeners ---

Velmora::Platform::TweenRunner& PlacingMachineTweener::Runner() const {
  if (tweens_ == nullptr)
    throw Velmora::Platform::InvalidOperationException("A machine tweener needs a tween runner");
  return *tweens_;
}

Tween& PlacingMachineTweener::MoveX(Transform& target, float x, float duration) const {
  // The tween's functions keep this raw pointer, so the transform must outlive the tween.
  auto* t = &target;
  return Runner().To([t] { return t->Position().x; },
                     [t](const float& value) {
                       // The position is read afresh on each update, so only x is overwritten and
                       // changes made elsewhere to y and z survive.
                       glm::vec3 p = t->Position();
                       p.x = value;
                       t->SetPosition(p);
                     },
                     x, duration);
}

Sequence& PlacingMachineTweener::Queue(Transform& trayTransform, const Transform& point, int queueCount,
                                       float size, float duration, Action startCallback,
                                       Action endCallback) const {
  auto& sequence = Runner().CreateSequence();
  if (startCallback) sequence.AppendCallback(std::move(startCallback));
  // The target is fixed when the sequence is built: a point at x 2, a count of 3 and a size of 0.5
  // give 3.5.
  sequence.Append(MoveX(trayTransform, point.Position().x + static_cast<float>(queueCount) * size, duration)
                      .SetEase(Velmora::Platform::Ease::Linear));
  if (endCallback) sequence.AppendCallback(std::move(endCallback));
  return sequence;
}

Sequence& PlacingMachineTweener::QueueInAnimation(Transform& trayTransform, int queueCount, float size,
                                                  float duration, Action startCallback, Action endCallback) {
  return Queue(trayTransform, *startPoint, queueCount, size, duration, std::move(startCallback),
               std::move(endCallback));
}

Sequence& PlacingMachineTweener::QueueOutAnimation(Transform& trayTransform, int queueCount, float size,
                                                   float duration, Action startCallback, Action endCallback) {
  return Queue(trayTransform, *endPoint, queueCount, size, duration, std::move(startCallback),
               std::move(endCallback));
}

Sequence& PlacingMachineTweener::ProcessAnimation(Transform& trayTransform, float size, float duration,
                                                  Action startCallback, Action endCallback) {
  const float d = duration / 3;
  const glm::vec3 work = workPoint->Position();
  auto& sequence = Runner().CreateSequence();
  // The tray passes from higher to lower x: with the work point at 0 and a size of 1, it goes to
  // 1, then 0, then -1.
  sequence.Append(MoveX(trayTransform, work.x + size, d).SetEase(Velmora::Platform::Ease::Linear));
  if (startCallback) sequence.AppendCallback(std::move(startCallback));
  // This step tweens the whole position, so y and z also reach the work point, unlike the x-only
  // moves around it.
  sequence.Append(Velmora::Platform::TweenPosition(Runner(), trayTransform, work, d));
  if (endCallback) sequence.AppendCallback(std::move(endCallback));
  sequence.Append(MoveX(trayTransform, work.x - size, d).SetEase(Velmora::Platform::Ease::Linear));
  return sequence;
}

Sequence& CrushingMachineTweener::ProcessAnimation(Transform& trayTransform, float size, float duration,
                                                   Action startCallback, Action endCallback) {
  const float d = duration * 0.25f;
  const glm::vec3 work = workPoint->Position();
  auto& sequence = Runner().CreateSequence();
  sequence.Append(Velmora::Platform::TweenPosition(Runner(), trayTransform, work, d));
  // Without a crusher, a pause of the same length stands in for each stroke, so the callbacks and
  // the last move keep their timing.
  if (crusherTransform != nullptr)
    sequence.Append(Velmora::Platform::TweenLocalPosition(Runner(), *crusherTransform, crusherEndPoint, d));
  else
    sequence.AppendInterval(d);
  // Both actions fall between the two strokes, start before end, so FoodMachine has the tray
  // processed before it is queued out.
  if (startCallback) sequence.AppendCallback(std::move(startCallback));
  if (endCallback) sequence.AppendCallback(std::move(endCallback));
  if (crusherTransform != nullptr)
    sequence.Append(Velmora::Platform::TweenLocalPosition(Runner(), *crusherTransform, crusherStartPoint, d));
  else
    sequence.AppendInterval(d);
  sequence.Append(MoveX(trayTransform, work.x - size, d));
  return sequence;
}

// --- FoodMachine ---

float FoodMachine::MoveTime() const {
  // The weights are cast to float so that the division keeps its fraction; their sum must not be
  // zero. A total of 6 with move weight 1 and process weight 2 gives 2 here and 4 in ProcessTime.
  return totalProcessTime * static_cast<float>(moveWeight) / static_cast<float>(processWeight + moveWeight);
}

float FoodMachine::ProcessTime() const {
  return totalProcessTime * static_cast<float>(processWeight) /
         static_cast<float>(processWeight + moveWeight);
}

void FoodMachine::Start() {
  // A tweener assigned before Start is kept; otherwise one is looked up on the same object.
  if (machineTweener == nullptr) machineTweener = GameObject().GetComponent<IMachineTweener>();
}

void FoodMachine::QueueIn(TrayModelContent& tray) {
  auto* t = &tray;
  // Slots count from 1, so with two trays waiting the new one heads for three tray sizes past the
  // start point.
  machineTweener->QueueInAnimation(tray.GetTransform(), static_cast<int>(m_queueIn.size()) + 1, tray.traySize,
                                   MoveTime(), nullptr, [this, t] {
                                     // The tray joins the queue only on arrival, so Process never
                                     // picks one that is still moving in.
                                     m_queueIn.push_back(t);
                                     Next();
                                   });
}

void FoodMachine::Next() {
  // A busy station needs nothing here, since the end action of Process calls Next again once it is
  // idle.
  if (!idle) return;
  if (!m_queueIn.empty())
    Process();
  else if (onIdle)
    onIdle(*this);
}

void FoodMachine::Process() {
  if (m_queueIn.empty()) return;
  TrayModelContent* tray = m_queueIn.front();
  m_queueIn.erase(m_queueIn.begin());
  // Cleared before the animation starts, so trays arriving meanwhile wait in the queue instead of
  // starting a second run.
  idle = false;
  // The start action passes this station's id to the tray as its process step, at the moment the
  // tweener chooses.
  machineTweener->ProcessAnimation(
      tray->GetTransform(), tray->traySize, ProcessTime(), [this, tray] { tray->Process(id); },
      [this, tray] {
        QueueProducts(*tray);
        // Must be set before Next, which returns at once while the station is busy.
        idle = true;
        Next();
      });
}

void FoodMachine::QueueProducts(TrayModelContent& tray) {
  auto* t = &tray;
  machineTweener->QueueOutAnimation(tray.GetTransform(), static_cast<int>(m_products.size()) + 1,
                                    tray.traySize, MoveTime(), nullptr, [this, t] {
                                      // The product is stored before the callback, so a handler
                                      // can collect it with GetProduct straight away.
                                      m_products.push_back(t);
                                      if (onProductReady) onProductReady(*this);
                                    });
}

TrayModelContent* FoodMachine::GetProduct() {
  // This runs even when no product is waiting, so a call can start the next tray or fire onIdle.
  Next();
  if (m_products.empty()) return nullptr;
  TrayModelContent* product = m_products.front();
  // The station forgets the tray here, which also frees a place counted by IsReady.
  m_products.erase(m_products.begin());
  return product;
}

// With the default maxProductCount of 1, a single uncollected product makes this false even while
// the station is idle.
bool FoodMachine::IsReady() const { return idle && static_cast<int>(m_products.size()) < maxProductCount; }

void PlacingMachineTweener::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  visit(startPoint, workPoint, endPoint);
}

void CrushingMachineTweener::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  // The base call keeps the three points among the visited references alongside the crusher.
  PlacingMachineTweener::ForEachRef(visit);
  visit(crusherTransform);
}
