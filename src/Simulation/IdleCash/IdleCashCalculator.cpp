/*
 * Turns elapsed time into idle cash along two paths. One-second windows of frame times go to Tick,
 * and long enough absences go to the offline handler, which splits them with NextChunk. Both price
 * time through CalculateIdleCashRate and add the result to the stage's idle entry in the wallet,
 * the state shared with the collecting methods. Those gather simulations from a map or an atlas
 * and end in the single-stage CollectIdleCash, which moves the entry into the stage's currency.
 * Nothing is credited from the streams until Initialize has subscribed to them.
 */
#include "Simulation/IdleCash/IdleCashCalculator.h"

#include <algorithm>
#include <limits>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Simulation/Design/IDesignData.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/GraphUtil.h"
#include "Simulation/Numbers/AttributeScale.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

namespace {

// Means "no limit". As the largest 64-bit value it loses every std::min against a real time.
constexpr int64_t kNone = std::numeric_limits<int64_t>::max();

// Every engine node of the stage, walking from the roots upstream along the input links.
std::vector<std::shared_ptr<BaseNode>> NodesOf(const Simulation& sim) {
  std::vector<std::shared_ptr<BaseNode>> roots;
  for (const NodePtr& root : sim.Registrations()) {
    // Registered roots that are not a BaseNode are left out, and so is whatever can be reached
    // through them alone.
    if (auto node = std::dynamic_pointer_cast<BaseNode>(root)) roots.push_back(std::move(node));
  }
  return GraphUtil::GetAllNodesFromGraph<std::shared_ptr<BaseNode>>(
      roots, [](const std::shared_ptr<BaseNode>& node) {
        std::vector<std::shared_ptr<BaseNode>> upstream;
        for (const NodeLinkPtr& link : node->inputs()) {
          if (auto up = std::dynamic_pointer_cast<BaseNode>(link->Upstream()))
            upstream.push_back(std::move(up));
        }
        return upstream;
      });
}

const IOfflineManager* ManagerOf(const BaseNode& node) {
  // An inactive node counts as having no manager, so its skill or loan never shortens a chunk. The
  // returned pointer is borrowed and must not outlive the node's hold on its manager.
  if (!node.Active() || !node.ActiveManager()) return nullptr;
  return dynamic_cast<const IOfflineManager*>(node.ActiveManager().get());
}

// The catch-up's clock moved by `ms`, held inside the calendar's range whatever the duration.
UtcTime Shifted(UtcTime time, int64_t ms) {
  using Velmora::Platform::DateTime;
  // Computed in 128 bits because milliseconds times ticks can exceed 64 bits. The clamp has to
  // come before the narrowing cast.
  const __int128 ticks = static_cast<__int128>(time.Ticks()) +
                         static_cast<__int128>(ms) * Velmora::Platform::TimeSpan::TicksPerMillisecond;
  return DateTime(static_cast<int64_t>(std::clamp<__int128>(ticks, DateTime::MinTicks, DateTime::MaxTicks)));
}

}  // namespace

IdleCashCalculator::IdleCashCalculator(
    std::shared_ptr<IOfflineBoosts> boostController, Clock gameTimeManager,
    std::shared_ptr<const SimulationController> simulationController,
    std::shared_ptr<InventoryManager> inventoryManager, std::shared_ptr<const IDesignData> dataManager,
    std::function<IdleCashSettings()> generalSettings,
    std::shared_ptr<const GlobalAttributesContainer> globalAttributesContainer,
    std::shared_ptr<IOfflineAdBoost> adBoostController, std::shared_ptr<IOfflineManagers> managerCollection)
    : boostController_(std::move(boostController)),
      gameTimeManager_(std::move(gameTimeManager)),
      simulationController_(std::move(simulationController)),
      inventoryManager_(std::move(inventoryManager)),
      dataManager_(std::move(dataManager)),
      generalSettings_(std::move(generalSettings)),
      globalAttributesContainer_(std::move(globalAttributesContainer)),
      adBoostController_(std::move(adBoostController)),
      managerCollection_(std::move(managerCollection)) {
  // Every date of the catch-up is the game clock's; another clock would put loans and skills out of step.
  if (!gameTimeManager_.now)
    throw Velmora::Platform::ArgumentException("IdleCashCalculator needs the game clock's time");
}

void IdleCashCalculator::Initialize() {
  // The scheduler is a raw pointer dereferenced here, so it must be set by the time Initialize is
  // called.
  disposables_.Add(gameTimeManager_.frameData.Buffer(1.0, *gameTimeManager_.scheduler)
                       .Subscribe([this](const std::vector<FrameStats>& window) {
                         int64_t ms = 0;
                         // The window's frames become one step: 50 frames of 20 ms give
                         // Tick(1000).
                         for (const FrameStats& frame : window) ms += frame.FrameDelta;
                         Tick(ms);
                       }));
  disposables_.Add(gameTimeManager_.offlineTime.Subscribe([this](const FrameStats& record) {
    // Settings are fetched anew for each record. A shorter absence is dropped whole: it earns
    // nothing here and does not advance the simulations either. One of exactly the minimum length
    // counts.
    if (record.FrameDelta < generalSettings_().IDLE_CASH_MIN_OFFLINE_TIME) return;
    // Unlike Tick, this includes the active simulation. The returned amounts can be ignored
    // because the handler has already put them in the wallet.
    HandleOfflineTimeElapsedAndCalculateIdleCash(simulationController_->GetAllSimulation(),
                                                 record.FrameDelta);
  }));
}

void IdleCashCalculator::Tick(int64_t ms) {
  const SimulationPtr& active = simulationController_->Active();
  for (const SimulationPtr& sim : simulationController_->GetAllSimulation()) {
    // Compared by pointer. When there is no active simulation, none is skipped.
    if (sim == active) continue;
    // Advanced before the estimate, so the rate reflects the state at the end of the step. The
    // offline handler does it the other way round.
    sim->TimeElapsed(ms);
    const BigInteger cash = CalculateIdleCashRate(*sim, ms);
    // Skipping zero avoids a wallet write, and its change event, for a stage that earns nothing.
    if (!cash.IsZero()) AddIdleCash(*sim, cash);
  }
}

BigInteger IdleCashCalculator::CalculateIdleCashRate(Simulation& sim, int64_t duration) const {
  BigInteger estimate = sim.CalculateIdleCash(duration);
  // Both multipliers apply when cash is earned, so a later change does not touch what is already
  // waiting. An estimate of 1000 with a setting of 0.5 and a global multiplier worth 3 becomes
  // 500, then 1500.
  estimate = NumberUtil::Scale(estimate, generalSettings_().DEFAULT_IDLE_CASH_MULTIPLIER);
  return globalAttributesContainer_->MultiplyByMultiplier(
      estimate, GlobalAttributesContainer::IDLE_CASH_MULTIPLIER_KEY);
}

BigInteger IdleCashCalculator::CalculateIdleCashRate(const std::string& stageId, int64_t duration) const {
  const SimulationPtr sim = simulationController_->GetSimulation(stageId);
  if (!sim) throw Velmora::Platform::KeyNotFoundException("No simulation for stage '" + stageId + "'");
  return CalculateIdleCashRate(*sim, duration);
}

BigInteger IdleCashCalculator::GetIdleCash(const Simulation& sim, bool isAdBoosted) const {
  BigInteger waiting;
  // A stage without an entry yet leaves the amount at zero.
  inventoryManager_->Wallet()->TryGetValue(GetIdleCashId(sim), waiting);
  if (!isAdBoosted) return waiting;
  // The ad boost is applied on reading. The wallet keeps the plain amount, so asking for the
  // boosted figure changes nothing.
  const BigInteger& boost = globalAttributesContainer_->Attributes()
                                ->Item(GlobalAttributesContainer::IDLE_CASH_AD_BOOST_MULTIPLIER_KEY)
                                ->CurrentValue();
  const float factor =
      AttributeScale::ScaleBy(boost, generalSettings_().DEFAULT_IDLE_CASH_AD_BOOST_MULTIPLIER);
  return NumberUtil::Scale(waiting, factor);
}

int64_t IdleCashCalculator::GetIdleTime(Simulation& sim) const {
  // A whole minute is priced because amounts are whole numbers and a slow stage could round to
  // zero over a shorter time.
  const BigInteger perMinute = CalculateIdleCashRate(sim, 60'000);
  // Also keeps the division below from dividing by zero.
  if (perMinute <= BigInteger(0)) return 0;
  // A large entry at a rate that has since fallen (a reset stage) can need more than 64 bits
  // of milliseconds; the screen then shows the longest time instead of failing.
  const BigInteger time = GetIdleCash(sim, false) * BigInteger(60'000) / perMinute;
  // Multiplying before dividing keeps the fraction: 500 waiting at 200 a minute gives 30,000,000 /
  // 200 = 150,000 ms, where 500 / 200 first would round down to 2 minutes.
  return time.FitsInt64() ? time.ToInt64() : kNone;
}

void IdleCashCalculator::AddIdleCash(const Simulation& sim, const BigInteger& idleCash) {
  IInventoryExtensions::Increment(*inventoryManager_->Wallet(), GetIdleCashId(sim), idleCash);
}

void IdleCashCalculator::ConsumeIdleCash(const Simulation& sim) {
  // Set to zero rather than removed, so the next payment replaces an existing entry, which is the
  // kind of change ObserveIdleCashChange listens for.
  inventoryManager_->Wallet()->SetItem(GetIdleCashId(sim), BigInteger(0));
}

BigInteger IdleCashCalculator::CollectIdleCash(Simulation& simulation, bool isAdBoosted) {
  const BigInteger amount = GetIdleCash(simulation, isAdBoosted);
  // Looked up before the entry is emptied, so a stage missing from the design data throws with its
  // waiting cash intact.
  const std::string& currency = dataManager_->StageData()->Item(simulation.SimulationID())->Currency();
  // Emptied first, so whoever hears of the payment does not find it waiting still.
  ConsumeIdleCash(simulation);
  IInventoryExtensions::Increment(*inventoryManager_->Wallet(), currency, amount);
  return amount;
}

BigInteger IdleCashCalculator::CollectIdleCash(const std::vector<SimulationPtr>& simulations,
                                               bool isAdBoosted) {
  BigInteger sum;
  // A simulation listed twice adds nothing the second time, as its entry is already zero. Amounts
  // are summed as plain numbers, whatever currency they were paid in.
  for (const SimulationPtr& sim : simulations) sum += CollectIdleCash(*sim, isAdBoosted);
  return sum;
}

std::vector<SimulationPtr> IdleCashCalculator::SimulationsOf(const Map& map) const {
  std::vector<SimulationPtr> simulations;
  for (const auto& [name, node] : map) {
    // The map's keys serve as stage ids. A stage without a simulation is passed over.
    if (SimulationPtr sim = simulationController_->GetSimulation(name)) simulations.push_back(std::move(sim));
  }
  return simulations;
}

BigInteger IdleCashCalculator::CollectIdleCash(const Map& map, bool isAdBoosted) {
  return CollectIdleCash(SimulationsOf(map), isAdBoosted);
}

BigInteger IdleCashCalculator::CollectIdleCash(const Atlas& atlas, bool isAdBoosted) {
  std::vector<SimulationPtr> simulations;
  for (const auto& [atlasName, atlasNode] : atlas) {
    // Atlas entries without a map, and map nodes without a stage, contribute nothing. Here the
    // simulation is found by the stage's own name, not by the map key.
    if (!atlasNode->Map()) continue;
    for (const auto& [name, mapNode] : *atlasNode->Map()) {
      if (!mapNode->Stage()) continue;
      if (SimulationPtr sim = simulationController_->GetSimulation(mapNode->Stage()->Name())) {
        simulations.push_back(std::move(sim));
      }
    }
  }
  return CollectIdleCash(simulations, isAdBoosted);
}

BigInteger IdleCashCalculator::CollectIdleCash(const std::string& mapId, bool isAdBoosted) {
  return CollectIdleCash(*dataManager_->MapData()->Item(mapId), isAdBoosted);
}

// The next chunk ends where a running skill, a running loan or a timed boost runs out. Loans
// are measured on the catch-up's own clock, which replays the absence from its start (`now`
// moves with every chunk): a loan ends one chunk, not every chunk, and a loan still running
// when the player returns cuts nothing and survives the catch-up.
int64_t IdleCashCalculator::NextChunk(const std::vector<SimulationPtr>& simulations, int64_t remaining,
                                      UtcTime now) const {
  using Velmora::Platform::TimeSpan;
  int64_t skill = kNone;
  int64_t loan = kNone;
  for (const SimulationPtr& sim : simulations) {
    // Walked again for each chunk, because the managers' remaining times change between chunks.
    for (const auto& node : NodesOf(*sim)) {
      const IOfflineManager* manager = ManagerOf(*node);
      if (!manager) continue;
      skill = std::min(skill, manager->MinActiveEffectRemainingDuration());
      const TimeSpan length = manager->LoanDuration();
      const TimeSpan used = now - manager->AcquiredDate();
      // A loan already over must not take part: its time left would be zero or negative and would
      // spoil the minimum.
      if (length <= TimeSpan::Zero() || used >= length) continue;
      // Division drops any part of a millisecond. A 10,000 ms loan used for 4,000 ms leaves 6,000,
      // so its limit becomes 6,001.
      const int64_t left = (length - used).Ticks() / TimeSpan::TicksPerMillisecond;
      // The chunk ends on the first whole millisecond past the loan, where the manager expires.
      loan = std::min<int64_t>(loan, left + 1);
    }
  }
  int64_t boost = kNone;
  for (const AbilityPtr& ability : boostController_->GetAllAbilities()) {
    // A duration of zero or less marks a boost without a time limit, which cuts nothing.
    if (ability->Duration() > 0) boost = std::min(boost, ability->RemainingTime());
  }
  const int64_t chunk = std::min({remaining, skill, loan, boost});
  // With 60,000 ms remaining, a skill at 9,000 and a loan limit of 6,001, the chunk is 6,001. A
  // limit below 1 gives the whole remainder instead, since a chunk of 0 would keep the caller's
  // loop from ever ending.
  return chunk < 1 ? remaining : chunk;
}

IdleCashCalculator::IdleCashByKey IdleCashCalculator::HandleOfflineTimeElapsedAndCalculateIdleCash(
    const std::vector<SimulationPtr>& simulations, int64_t duration) {
  IdleCashByKey result;
  // Seeded with zeros so that At finds the key below, and so that stages that earn nothing still
  // appear in the result.
  for (const SimulationPtr& sim : simulations) result.Set(GetIdleCashId(*sim), BigInteger(0));
  if (duration <= 0) return result;

  const int64_t max = generalSettings_().IDLE_CASH_MAX_OFFLINE_TIME;
  int64_t credited = 0;
  int64_t remaining = duration;
  UtcTime now = Shifted(gameTimeManager_.now(), -duration);
  while (remaining > 0) {
    const int64_t chunk = NextChunk(simulations, remaining, now);
    // The cap covers the whole absence, not one chunk. With a maximum of 7,000 and chunks of 5,000
    // and 4,000, the shares are 5,000 and 2,000, and later chunks earn nothing.
    const int64_t share = credited < max ? std::min(max - credited, chunk) : 0;
    for (const SimulationPtr& sim : simulations) {
      if (share > 0) {
        // Priced before anything is stepped, so the chunk is paid at the rate of the skills and
        // boosts running during it.
        const BigInteger cash = CalculateIdleCashRate(*sim, share);
        Velmora::Platform::Log::Information("IdleCash earned:" + cash.ToString() + " in " +
                                            std::to_string(share));
        AddIdleCash(*sim, cash);
        result.At(GetIdleCashId(*sim)) += cash;
      }
      // The simulation moves by the full chunk even when the cap has cut the paid share.
      sim->TimeElapsed(chunk);
    }
    credited += share;
    // Moved before the managers tick, so they see the time at the chunk's end and a loan that ran
    // out in it can expire.
    now = Shifted(now, chunk);
    // Boosts and managers step after all simulations. Inside the loop above, they could change the
    // rate for the stages still to be priced.
    boostController_->TimeElapsed(chunk);
    adBoostController_->Tick(chunk);
    managerCollection_->Tick(chunk, now);
    remaining -= chunk;
  }
  return result;
}

Velmora::Platform::Observable<IdleCashCalculator::ReplaceEvent> IdleCashCalculator::ObserveIdleCashChange(
    const Simulation& sim) const {
  // The wallet's stream covers all its entries, so it is filtered by key. The key is captured by
  // value because the subscription can outlive the reference to the simulation.
  return inventoryManager_->Wallet()->ObserveReplace().Where(
      [key = GetIdleCashId(sim)](const ReplaceEvent& event) { return event.Key == key; });
}

}  // namespace Velmora::Mintwell
