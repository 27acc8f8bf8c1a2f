/*
 * Registers the model's services in the dependency-injection container, from the game clock up to
 * the player's save. Nearly every binding is a factory lambda that runs when its type is first
 * resolved, so a factory may ask for types that are bound further down or by another installer.
 * The order of the bindings still matters for those with a lifecycle, whose start-up steps build
 * on each other: the inventories before the manager collection, the cloud save before the player's
 * save. Pieces that depend on each other in a circle, or take a part by setter, are joined inside
 * their factories, so no caller gets them half wired.
 */
#include "GameSave/Wiring/ModelInstaller.h"

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/DesignDataInstaller.h"
#include "Economy/Managers/GachaManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Meta/MetaInstaller.h"
#include "Economy/Notifications/NotificationReminders.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Economy/Shop/ShopInstaller.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "Economy/Videos/IAudioMute.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "GameSave/Cloud/CloudSaveManager.h"
#include "GameSave/DailyReward/DailyRewardSaveConverter.h"
#include "GameSave/Formats/ControllerSaveConverters.h"
#include "GameSave/Formats/GeneratedResolver.h"
#include "GameSave/GameTime/GameTimeSaveStore.h"
#include "GameSave/Json/SimulationJsonInstaller.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "GameSave/Store/DefaultSaveConverter.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "GameSave/Wiring/BackendBindings.h"
#include "GameSave/Wiring/LifecycleOf.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/IFirebaseAnalytics.h"
#include "Platform/Outlets/ISocialAppEvents.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Runtime/SimulationFactory.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Mintwell {

using Velmora::Platform::DiContainer;
using Velmora::Platform::GameLoop;

namespace {

// The constructor puts this in when no sound was given, so the video controller's factory can pass
// the pointer on without a null case.
class NoAudio final : public IAudioMute {
 public:
  void SetMute(bool) override {}
};

// The resolver of the saved types answers with this container's services while it lives, and
// forgets it when the container ends.
class SavedFormatsResolver final : public Velmora::Platform::IDisposable {
 public:
  // Runs when the container makes the object. Its binding is non-lazy, so the resolver exists from
  // start-up even though no constructor in this installer asks for it.
  explicit SavedFormatsResolver(DiContainer& container)
      : resolver_(GameSave::GeneratedResolver::Create(container)) {}
  // Reached through the container's dispose step, as the binding also has a lifecycle. Without it
  // the resolver would go on pointing at a container that has ended.
  void Dispose() override { resolver_->Dispose(); }

 private:
  std::shared_ptr<GameSave::GeneratedResolver> resolver_;
};

// Adds one more binding under the same base type, GameSaveConverter, instead of replacing the one
// before; the player's save later collects them all with ResolveAll. The converter is transient,
// but the controller it wraps is resolved from the container, so a converter works on the same
// controller as the game when that controller is a single.
template <class Converter, class Controller>
void BindConverter(DiContainer& container) {
  container.Bind<GameSave::GameSaveConverter>()
      .To([](DiContainer& c) { return std::make_shared<Converter>(c.Resolve<Controller>()); })
      .AsTransient();
}

}  // namespace

// Fills in the two optional parts first, then refuses settings that lack a required one, so a
// wrong set-up fails here and not in some factory much later. The other optional pointers may stay
// null: the file system gets its default in its factory, and a missing cloud client means that no
// cloud manager is bound.
ModelInstaller::ModelInstaller(Settings settings) : settings_(std::move(settings)) {
  if (!settings_.dimLayer) settings_.dimLayer = std::make_shared<Velmora::Platform::CountingDimLayer>();
  if (!settings_.audio) settings_.audio = std::make_shared<NoAudio>();
  // The order of this list decides which name is reported, since the first missing entry throws.
  // With both random and social unset, the message is "ModelInstaller needs its random". The
  // backend is required even when bindBackendAdapters is off.
  const std::pair<const char*, bool> given[] = {
      {"loop", settings_.loop != nullptr},     {"utc", settings_.utc != nullptr},
      {"random", settings_.random != nullptr}, {"backend", settings_.backend != nullptr},
      {"social", settings_.social != nullptr}, {"firebase", settings_.firebase != nullptr},
  };
  for (const auto& [name, present] : given)
    if (!present) throw Velmora::Platform::ArgumentException(std::string("ModelInstaller needs its ") + name);
}

// The factories outlive this call, so they capture copies of the settings they need (the save
// settings, the file system, the dim layer, the sound, the cloud client) and never the local
// reference s or this. A new factory should do the same, or it would depend on the installer still
// being there when the container first runs it.
void ModelInstaller::InstallBindings(DiContainer& container) {
  const Settings& s = settings_;
  // Several factories below dereference the loop and hand on a plain reference or the address of
  // its scheduler. Those do not keep it alive, so the loop must outlast everything built on it.
  container.Bind<GameLoop>().FromInstance(s.loop);
  container.Bind<Velmora::Platform::IUtcClock>().FromInstance(s.utc);
  container.Bind<Velmora::Platform::ISocialAppEvents>().FromInstance(s.social);
  container.Bind<Velmora::Platform::IFirebaseAnalytics>().FromInstance(s.firebase);
  // One random source for the gacha's draws and the hired managers' ids.
  container.Bind<Velmora::Platform::RandomGenerator>().FromInstance(s.random);

  // DataManager (-10), the attribute containers, the node factories and their collection (1).
  container.Install<DesignDataInstaller>(s.dataRoot);
  container.Install<SimulationJsonInstaller>();

  // One clock for the game clock and every simulation the factory makes.
  container.Bind<ISimulationTimeProvider>()
      .To([](DiContainer& c) {
        return std::make_shared<DefaultSimulationTimeProvider>(*c.Resolve<GameLoop>());
      })
      .AsSingle();
  container.Bind<SimulationFactory>()
      .To([](DiContainer& c) {
        return std::make_shared<SimulationFactory>(c.Resolve<ISimulationTimeProvider>(),
                                                   *c.Resolve<GameLoop>());
      })
      .AsSingle();

  // A single, because both the game clock's store and the player's save get their save references
  // from it and so share one set of save settings and one file system. The fallback to the
  // machine's own files is chosen when the factory runs.
  container.Bind<GameSave::GameSaveRefFactory>()
      .To([save = s.save, files = s.saveFiles](DiContainer&) {
        return std::make_shared<GameSave::GameSaveRefFactory>(
            save, std::make_shared<GameSave::DefaultSaveConverter>(),
            files ? files : GameSave::LocalSaveFileSystem());
      })
      .AsSingle();
  container.Bind<IGameTimeStoreFactory>()
      .To([](DiContainer& c) {
        return std::make_shared<GameSave::GameTimeSaveStoreFactory>(
            c.Resolve<GameSave::GameSaveRefFactory>());
      })
      .AsSingle();
  // The boosts, the ad boost, the managers and the idle cash all take this clock's frame stream in
  // their factories. Resolving any of them therefore creates the clock too, if it does not exist
  // yet.
  container.Bind<GameTimeManager>()
      .To([](DiContainer& c) {
        return std::make_shared<GameTimeManager>(
            c.Resolve<ISimulationTimeProvider>(), c.Resolve<IGameTimeStoreFactory>(),
            c.Resolve<Velmora::Platform::IUtcClock>(), *c.Resolve<GameLoop>());
      })
      .AsSingle()
      .WithLifecycle();

  // Bound before the manager collection: its initialise step makes the inventories the
  // collection is built from.
  container.Bind<InventoryManager>().AsSingle().WithLifecycle();

  // With the flag off, the analytics fan-out has to be bound by another installer before the gacha
  // or the rewarded videos are resolved, as their factories ask for IAnalyticsEventLog.
  if (s.bindBackendAdapters) BindAnalyticsEventController(container, s.backend);
  container.Bind<IGachaManager>()
      .To([](DiContainer& c) {
        return std::make_shared<GachaManager>(c.Resolve<DataManager>(), c.Resolve<IAnalyticsEventLog>(),
                                              c.Resolve<Velmora::Platform::RandomGenerator>());
      })
      .AsSingle();

  // The inventories rebuild the collection after a load, and the collection reads the
  // inventories: the inventory manager learns of it once it exists.
  container.Bind<ManagerCollection, IManagerLookup, IOfflineManagers>()
      .To([](DiContainer& c) {
        // Only this direction goes through a constructor. If the inventory manager also asked the
        // container for the collection while being built, each would wait for the other and
        // neither could be finished.
        auto inventory = c.Resolve<InventoryManager>();
        auto managers = std::make_shared<ManagerCollection>(
            c.Resolve<DataManager>(), c.Resolve<IGachaManager>(),
            c.Resolve<GameTimeManager>()->frameData().AsObservable(), inventory,
            c.Resolve<Velmora::Platform::IUtcClock>(), c.Resolve<Velmora::Platform::RandomGenerator>());
        // Done inside the factory, so whoever resolves the collection first also completes the
        // inventory manager. Until then the inventory manager has no collection to rebuild.
        inventory->SetManagerCollection(managers);
        return managers;
      })
      .AsSingle();
  // The collection has its own Initialize and Dispose but not the container's interfaces, so this
  // wrapper carries the lifecycle for it. Making the wrapper resolves the collection, which
  // therefore exists at start-up even if nothing else has asked for it. Both bindings must stay
  // single, or the wrapper would initialise a different collection from the one the game uses.
  container.Bind<LifecycleOf<ManagerCollection>>()
      .To([](DiContainer& c) {
        return std::make_shared<LifecycleOf<ManagerCollection>>(c.Resolve<ManagerCollection>());
      })
      .AsSingle()
      .WithLifecycle();

  // The container fills in the two collections no constructor takes.
  container.Bind<SimulationController, SimulationControllerImpl>()
      .To([](DiContainer& c) {
        auto simulations = std::make_shared<SimulationControllerImpl>(c.Resolve<SimulationFactory>());
        // Both setters run before the controller is returned, so no caller can start a simulation
        // without its node factories and managers.
        simulations->SetFactoryCollection(c.Resolve<NodeFactoryCollection>());
        simulations->SetManagerCollection(c.Resolve<ManagerCollection>());
        return simulations;
      })
      .AsSingle();
  container.Bind<LifecycleOf<SimulationControllerImpl>>()
      .To([](DiContainer& c) {
        // Resolves the concrete class and not the interface, so SimulationControllerImpl has to
        // stay listed in the binding above beside SimulationController.
        return std::make_shared<LifecycleOf<SimulationControllerImpl>>(c.Resolve<SimulationControllerImpl>());
      })
      .AsSingle()
      .WithLifecycle();

  // The registry and the countdowns follow the clock from their construction: made at start so
  // that they count from the first frame, whoever asks for them first.
  container.Bind<BoostController, IOfflineBoosts>()
      .To([](DiContainer& c) {
        return std::make_shared<BoostController>(c.Resolve<GameTimeManager>()->frameData().AsObservable(),
                                                 c.Resolve<InventoryManager>(), c.Resolve<DataManager>(),
                                                 c.Resolve<SimulationController>());
      })
      .AsSingle()
      .NonLazy();
  container.Bind<AdBoostController, IOfflineAdBoost>()
      .To([](DiContainer& c) {
        return std::make_shared<AdBoostController>(
            c.Resolve<DataManager>(), c.Resolve<GameTimeManager>()->frameData().AsObservable(),
            c.Resolve<GlobalAttributesContainer>(), c.Resolve<SimulationController>());
      })
      .AsSingle()
      .WithLifecycle();
  container.Bind<CountdownTimerManager, ICountdownTimerManager>()
      .To([](DiContainer& c) {
        return std::make_shared<CountdownTimerManager>(*c.Resolve<GameTimeManager>());
      })
      .AsSingle()
      .NonLazy();
  container.Bind<NodeBarrierController>()
      .To([](DiContainer& c) {
        // Neither non-lazy nor given a lifecycle: the barriers are made when first asked for,
        // while the countdown manager they use is already running by then.
        return std::make_shared<NodeBarrierController>(c.Resolve<ICountdownTimerManager>(),
                                                       c.Resolve<IDesignData>());
      })
      .AsSingle();

  container.Bind<IdleCashCalculator>()
      .To([](DiContainer& c) {
        auto clock = c.Resolve<GameTimeManager>();
        auto data = c.Resolve<DataManager>();
        // The calculator reads the idle fields of the general settings only, as they are now.
        auto settings = [data] {
          // Read again on each call through the captured data manager, so a change in the design
          // data takes effect without rebuilding the calculator. The general settings must be
          // loaded before the first call, since the pointer is dereferenced here.
          const GeneralSettings& general = *data->generalSettings();
          return IdleCashSettings{general.DEFAULT_IDLE_CASH_MULTIPLIER,
                                  general.DEFAULT_IDLE_CASH_AD_BOOST_MULTIPLIER,
                                  general.IDLE_CASH_MIN_OFFLINE_TIME, general.IDLE_CASH_MAX_OFFLINE_TIME};
        };
        return std::make_shared<IdleCashCalculator>(
            c.Resolve<IOfflineBoosts>(),
            IdleCashCalculator::Clock{clock->frameData().AsObservable(), clock->offlineTime().AsObservable(),
                                      &c.Resolve<GameLoop>()->Scheduler(),
                                      [weak = std::weak_ptr<GameTimeManager>(clock)] {
                                        // The calculator keeps this function, and a weak pointer
                                        // stops the function from keeping the game clock alive.
                                        // The lock holds the clock for the length of the call;
                                        // once the clock is gone the call throws instead of giving
                                        // a made-up time to the offline earnings.
                                        const auto gameTime = weak.lock();
                                        if (!gameTime)
                                          throw Velmora::Platform::InvalidOperationException(
                                              "The game clock has ended");
                                        return gameTime->Now();
                                      }},
            c.Resolve<SimulationController>(), c.Resolve<InventoryManager>(), data, settings,
            c.Resolve<GlobalAttributesContainer>(), c.Resolve<IOfflineAdBoost>(),
            c.Resolve<IOfflineManagers>());
      })
      .AsSingle();
  container.Bind<LifecycleOf<IdleCashCalculator>>()
      .To([](DiContainer& c) {
        return std::make_shared<LifecycleOf<IdleCashCalculator>>(c.Resolve<IdleCashCalculator>());
      })
      .AsSingle()
      .WithLifecycle();

  // The videos, instant cash and the shop; the daily reward calendar's record has its saved name
  // before any store is read.
  GameSave::SaveTypeRegistry::Instance().RegisterOnce(&GameSave::RegisterDailyRewardSaveTypes);
  // The same switch as for the analytics: when it is off, another installer must supply the
  // ZephraMediationController that the next factory resolves.
  if (s.bindBackendAdapters) BindZephraMediationController(container, s.backendClient);
  container.Bind<RewardedVideoController>()
      .To([dim = s.dimLayer, audio = s.audio](DiContainer& c) {
        return std::make_shared<RewardedVideoController>(dim, c.Resolve<ZephraMediationController>(),
                                                         c.Resolve<IAnalyticsEventLog>(), audio,
                                                         c.Resolve<GameLoop>()->Scheduler());
      })
      .AsSingle();
  container.Bind<InstantCashController>()
      .To([](DiContainer& c) {
        return std::make_shared<InstantCashController>(
            c.Resolve<InventoryManager>(), c.Resolve<DataManager>(), c.Resolve<SimulationController>(),
            c.Resolve<GlobalAttributesContainer>());
      })
      .AsSingle();
  container.Install<ShopInstaller>();

  // Prestige, research and outfits, on the model above.
  container.Install<MetaInstaller>();

  // The player's save: the converters in the order the store asks them, then the calendar's.
  container.Bind<SavedFormatsResolver>()
      .To([](DiContainer& c) { return std::make_shared<SavedFormatsResolver>(c); })
      .AsSingle()
      .NonLazy()
      .WithLifecycle();
// VELMORA_SAVED_CONTROLLERS is a list that applies the macro it is given to each saved controller.
// A row with member m, class C and converter K becomes BindConverter<GameSave::K, C>(container),
// and the variadic part swallows columns not used here. The order of the rows is the order of the
// bindings, so moving a row changes the order in which the converters are asked.
#define VELMORA_BIND_CONVERTER(Member, Controller, Converter, ...) \
  BindConverter<GameSave::Converter, Controller>(container);
  VELMORA_SAVED_CONTROLLERS(VELMORA_BIND_CONVERTER)
#undef VELMORA_BIND_CONVERTER
  container.Bind<GameSave::GameSaveConverter>()
      .To([](DiContainer&) { return std::make_shared<GameSave::DailyRewardSaveConverter>(); })
      .AsTransient();
  // Without a client nothing is bound at all, and the TryResolve in the player's save then finds
  // no cloud manager. Binding it unconditionally would give the save a manager with no service
  // behind it.
  if (s.savedGames) {
    container.Bind<GameSave::CloudSaveManager>()
        .To([client = s.savedGames](DiContainer&) {
          return std::make_shared<GameSave::CloudSaveManager>(client);
        })
        .AsSingle()
        .WithLifecycle();
  }
  // The reminders not yet shown, which the notification manager keeps in the save.
  container.Bind<NotificationReminders>().AsSingle();
  // Firebase starts between the cloud save and the player's save.
  Velmora::Platform::RunInstallHooks(container, FirebaseHookPoint);
  // Stays last because its factory resolves every saved controller, and because its start-up step
  // should come after those of the model it works on.
  container.Bind<GameSave::PlayerSaveDataManager>()
      .To([](DiContainer& c) {
        GameSave::PlayerSaveDataManager::Controllers controllers;
// The same list as for the converters, now filling the struct: the row with member m and class C
// becomes controllers.m = c.Resolve<C>(). One new row thus adds both the converter and the field's
// value, provided Controllers has a member of that name.
#define VELMORA_RESOLVE_CONTROLLER(Member, Controller, ...) controllers.Member = c.Resolve<Controller>();
        VELMORA_SAVED_CONTROLLERS(VELMORA_RESOLVE_CONTROLLER)
#undef VELMORA_RESOLVE_CONTROLLER
        controllers.dailyRewardManager = c.Resolve<DailyRewardManager>();
        // ResolveAll picks up each converter bound above, the daily reward's included, which is
        // why that one needs no mention here.
        return std::make_shared<GameSave::PlayerSaveDataManager>(
            std::move(controllers), c.Resolve<DataManager>(), c.Resolve<GameSave::GameSaveRefFactory>(),
            c.ResolveAll<GameSave::GameSaveConverter>(), c.Resolve<Velmora::Platform::IUtcClock>(),
            c.Resolve<GameLoop>(), c.TryResolve<GameSave::CloudSaveManager>());
      })
      .AsSingle()
      .WithLifecycle();
}

}  // namespace Velmora::Mintwell
