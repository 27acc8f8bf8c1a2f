/*
 * Exercises the dependency container from binding to teardown. Tests bind contracts to classes,
 * factory functions or instances, then compare the resolved pointers or values to see which object
 * a request reached. The lifecycle tests bind Service<N> objects that append their init, tick and
 * dispose steps to one shared list, so the order of steps can be compared as text. Bindings come
 * first, then Start, then Tick, and the end comes through Dispose or the container's destructor.
 * Child containers look things up in their parent when they have no binding of their own, and they
 * end with it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/InstallHooks.h"

using namespace Velmora::Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};

class INamed {
 public:
  virtual ~INamed() = default;
  virtual std::string Name() const = 0;
};

// Two unrelated interfaces mean that one Greeter has a different address for each base, so
// identity checks across the contracts must first cast to a common type.
class Greeter : public IGreeter, public INamed {
 public:
  std::string Greet() const override { return "hello"; }
  std::string Name() const override { return "greeter"; }
};

class Clock {
 public:
  // The default shows up in text built from a fresh Clock, as in "made at 42"; tests write other
  // values to tell which Clock they were given.
  int now = 42;
};

// Needs a Clock: made through a factory function.
class Reporter {
 public:
  explicit Reporter(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}
  int Time() const { return clock_->now; }

 private:
  std::shared_ptr<Clock> clock_;
};

using Lines = std::vector<std::string>;

// A service that writes its lifecycle steps to a shared list. Distinct N give distinct classes,
// as the game's services are.
template <int N>
class Service : public IInitializable, public ITickable, public IDisposable {
 public:
  Service(std::shared_ptr<Lines> lines, std::string name)
      : lines_(std::move(lines)), name_(std::move(name)) {}
  void Initialize() override { lines_->push_back("init " + name_); }
  void Tick() override { lines_->push_back("tick " + name_); }
  void Dispose() override { lines_->push_back("dispose " + name_); }

 private:
  std::shared_ptr<Lines> lines_;
  std::string name_;
};

// The lambda copies the list pointer and the name, so both outlive this call. The binding alone
// makes no object: that happens when the container starts or when the service is resolved. An
// order of 0 lies between the negative orders, which start earlier, and the positive ones, which
// start later.
template <int N>
void BindService(DiContainer& container, std::shared_ptr<Lines> lines, std::string name, int order = 0) {
  container.Bind<Service<N>>()
      .To([lines, name](DiContainer&) { return std::make_shared<Service<N>>(lines, name); })
      .AsSingle()
      .WithLifecycle()
      .WithExecutionOrder(order);
}

}  // namespace

TEST(DiContainer, ScopesDecideWhoSharesAnObject) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*bind)(DiContainer&);
    bool sameOnSecondResolve;
    bool sharedWithSecondBinding;
  };
  const Case cases[] = {
      {"single",
       [](DiContainer& c) {
         c.Bind<IGreeter>().To<Greeter>().AsSingle();
         c.Bind<INamed>().To<Greeter>().AsSingle();
       },
       true, true},
      {"cached",
       [](DiContainer& c) {
         c.Bind<IGreeter>().To<Greeter>().AsCached();
         c.Bind<INamed>().To<Greeter>().AsCached();
       },
       true, false},
      {"transient",
       [](DiContainer& c) {
         c.Bind<IGreeter>().To<Greeter>().AsTransient();
         c.Bind<INamed>().To<Greeter>().AsTransient();
       },
       false, false},
      {"transient by default",
       [](DiContainer& c) {
         c.Bind<IGreeter>().To<Greeter>();
         c.Bind<INamed>().To<Greeter>();
       },
       false, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    DiContainer container;
    test.bind(container);
    const auto first = container.Resolve<IGreeter>();
    // `first` stays alive during the second call, so a new transient cannot be placed at the same
    // address and look like the same object.
    EXPECT_EQ(first == container.Resolve<IGreeter>(), test.sameOnSecondResolve);
    const auto asNamed = container.Resolve<INamed>();
    // The two pointers have different interface types, so both are cast down to Greeter before
    // comparing. "single" shares one object per class across bindings, while "cached" keeps one
    // object per binding and so gives false here.
    EXPECT_EQ(dynamic_cast<Greeter*>(asNamed.get()) == dynamic_cast<Greeter*>(first.get()),
              test.sharedWithSecondBinding);
  }
}

TEST(DiContainer, OneBindingUnderSeveralContractsSharesItsSingle) {
  DiContainer container;
  container.Bind<Greeter, IGreeter, INamed>().AsSingle();
  const auto greeter = container.Resolve<Greeter>();
  // The static_cast moves the pointer to the interface part of the object, so the addresses match
  // only if the same Greeter stands behind both contracts.
  EXPECT_EQ(container.Resolve<IGreeter>().get(), static_cast<IGreeter*>(greeter.get()));
  EXPECT_EQ(container.Resolve<INamed>().get(), static_cast<INamed*>(greeter.get()));
  EXPECT_EQ(container.Resolve<INamed>()->Name(), "greeter");
}

TEST(DiContainer, FactoryFunctionResolvesDependenciesFromTheContainer) {
  DiContainer container;
  container.Bind<Clock>().AsSingle();
  container.Bind<Reporter>().To(
      [](DiContainer& c) { return std::make_shared<Reporter>(c.Resolve<Clock>()); });
  // The value is set before a Reporter exists, so 7 can reach Time() only if the factory function
  // resolves this same single Clock; a fresh one would give 42.
  container.Resolve<Clock>()->now = 7;
  EXPECT_EQ(container.Resolve<Reporter>()->Time(), 7);
}

TEST(DiContainer, IdsSeparateBindingsOfOneContract) {
  DiContainer container;
  container.Bind<std::string>().FromInstance(std::string("/data")).WithId("GameSaveBasePath");
  container.Bind<std::string>().FromInstance(std::string("key")).WithId("GameSaveBaseKey");
  EXPECT_EQ(*container.ResolveId<std::string>("GameSaveBasePath"), "/data");
  EXPECT_EQ(*container.ResolveId<std::string>("GameSaveBaseKey"), "key");
  EXPECT_EQ(container.TryResolve<std::string>(), nullptr);  // named bindings are not the unnamed one
  // The queries keep the same split as resolving: a binding with an id counts for that id and not
  // for the unnamed contract.
  EXPECT_TRUE(container.HasBindingId<std::string>("GameSaveBaseKey"));
  EXPECT_FALSE(container.HasBinding<std::string>());
}

TEST(DiContainer, SinglesWithDifferentIdsAreDifferentObjects) {
  DiContainer container;
  container.Bind<Clock>().AsSingle().WithId("Music");
  container.Bind<Clock>().AsSingle().WithId("SFX");
  // Singles are shared per class and id, so one class under two ids gives two objects, each of
  // them stable over repeated resolves.
  EXPECT_NE(container.ResolveId<Clock>("Music"), container.ResolveId<Clock>("SFX"));
  EXPECT_EQ(container.ResolveId<Clock>("Music"), container.ResolveId<Clock>("Music"));
}

TEST(DiContainer, InstanceBindingHandsOutTheGivenObject) {
  DiContainer container;
  auto clock = std::make_shared<Clock>();
  container.Bind<Clock>().FromInstance(clock).AsTransient();  // an instance stays an instance
  EXPECT_EQ(container.Resolve<Clock>(), clock);
  EXPECT_EQ(container.Resolve<Clock>(), clock);
}

TEST(DiContainer, ResolveFailuresNameTheTypeAndTheChain) {
  DiContainer container;
  // No Clock is bound, so the failure comes from inside the factory function, and the message has
  // to name both the missing type and the object being made.
  container.Bind<Reporter>().To(
      [](DiContainer& c) { return std::make_shared<Reporter>(c.Resolve<Clock>()); });
  container.Bind<IGreeter>().To<Greeter>();
  // A second binding of the same contract is accepted here; the conflict is reported when one
  // object is asked for.
  container.Bind<IGreeter>().To<Greeter>();

  try {
    container.Resolve<Reporter>();
    FAIL() << "expected KeyNotFoundException";
  } catch (const KeyNotFoundException& error) {
    EXPECT_STREQ(error.what(), "No binding of Clock (while making Reporter)");
  }
  try {
    container.ResolveId<std::string>("GameSaveBaseKey");
    FAIL() << "expected KeyNotFoundException";
  } catch (const KeyNotFoundException& error) {
    EXPECT_STREQ(error.what(), "No binding of std::string with id \"GameSaveBaseKey\"");
  }
  // TryResolve answers a missing binding with null where Resolve throws.
  EXPECT_EQ(container.TryResolve<Clock>(), nullptr);
  try {
    container.Resolve<IGreeter>();
    FAIL() << "expected InvalidOperationException";
  } catch (const InvalidOperationException& error) {
    EXPECT_THAT(error.what(), HasSubstr("Found 2 bindings of IGreeter"));
  }
}

namespace cycle {
// The two structs hold each other, so B must be declared before A; a shared_ptr member may point
// to a type that is still incomplete.
struct B;
struct A {
  std::shared_ptr<B> b;
};
struct B {
  std::shared_ptr<A> a;
};
}  // namespace cycle

TEST(DiContainer, CircularDependencyThrowsInsteadOfRecursingForever) {
  DiContainer container;
  container.Bind<cycle::A>()
      .To([](DiContainer& c) { return std::make_shared<cycle::A>(cycle::A{c.Resolve<cycle::B>()}); })
      .AsSingle();
  container.Bind<cycle::B>()
      .To([](DiContainer& c) { return std::make_shared<cycle::B>(cycle::B{c.Resolve<cycle::A>()}); })
      .AsSingle();
  try {
    container.Resolve<cycle::A>();
    FAIL() << "expected InvalidOperationException";
  } catch (const InvalidOperationException& error) {
    // The chain begins with the requested type and ends with the type that is met again while it
    // is still being made.
    EXPECT_STREQ(error.what(), "Circular dependency: cycle::A -> cycle::B -> cycle::A");
  }
}

TEST(DiContainer, ChildFallsBackToParentAndMayHideItsBindings) {
  DiContainer parent;
  parent.Bind<Clock>().AsSingle();
  parent.Bind<IGreeter>().To<Greeter>().AsSingle();
  auto child = parent.CreateChild();
  auto ownClock = std::make_shared<Clock>();
  child->Bind<Clock>().FromInstance(ownClock);
  child->Bind<Reporter>().To([](DiContainer& c) { return std::make_shared<Reporter>(c.Resolve<Clock>()); });

  EXPECT_EQ(child->Resolve<IGreeter>(), parent.Resolve<IGreeter>());  // the parent's single
  EXPECT_EQ(child->Resolve<Clock>(), ownClock);                       // hides the parent's
  ownClock->now = 99;
  // The factory function receives the child container, so its Clock is the hiding one: 99, where
  // the parent's would have given 42.
  EXPECT_EQ(child->Resolve<Reporter>()->Time(), 99);
  EXPECT_EQ(parent.TryResolve<Reporter>(), nullptr);  // a parent never sees its children
  EXPECT_TRUE(child->HasBinding<IGreeter>());
}

TEST(DiContainer, ParentBindingsResolveTheirDependenciesInTheParent) {
  DiContainer parent;
  // The function runs with the container that owns the binding. Asking through the child does not
  // change that, so the Clock bound in the child stays out of reach and the resolve throws. This
  // keeps a parent's object from depending on something that belongs to one child.
  parent.Bind<Reporter>().To([](DiContainer& c) { return std::make_shared<Reporter>(c.Resolve<Clock>()); });
  auto child = parent.CreateChild();
  child->Bind<Clock>().AsSingle();
  EXPECT_THROW(child->Resolve<Reporter>(), KeyNotFoundException);
}

TEST(DiContainer, ResolveAllListsAncestorsFirstThenBindingOrder) {
  DiContainer parent;
  parent.Bind<std::string>().FromInstance(std::string("p1"));
  parent.Bind<std::string>().FromInstance(std::string("p2"));
  // A binding with an id is left out of the unnamed list, so "named" is missing from the expected
  // texts.
  parent.Bind<std::string>().FromInstance(std::string("named")).WithId("x");
  auto child = parent.CreateChild();
  child->Bind<std::string>().FromInstance(std::string("c1"));
  std::vector<std::string> texts;
  for (const auto& text : child->ResolveAll<std::string>()) texts.push_back(*text);
  EXPECT_THAT(texts, ElementsAre("p1", "p2", "c1"));
  // With nothing bound the result is an empty list, not an exception as with Resolve.
  EXPECT_TRUE(DiContainer().ResolveAll<std::string>().empty());
}

TEST(DiContainer, BindingForOneConsumerIsSeenOnlyWhileMakingIt) {
  DiContainer container;
  // Two Clock bindings exist, giving 1 and 2. The second carries a condition, so a plain Resolve
  // is not ambiguous and gets 1. While a Reporter is being made, the conditional binding wins over
  // the general one and gives 2.
  container.Bind<Clock>().To([](DiContainer&) {
    auto c = std::make_shared<Clock>();
    c->now = 1;
    return c;
  });
  container.Bind<Clock>()
      .To([](DiContainer&) {
        auto c = std::make_shared<Clock>();
        c->now = 2;
        return c;
      })
      .WhenInjectedInto<Reporter>();
  container.Bind<Reporter>().To(
      [](DiContainer& c) { return std::make_shared<Reporter>(c.Resolve<Clock>()); });
  EXPECT_EQ(container.Resolve<Clock>()->now, 1);
  EXPECT_EQ(container.Resolve<Reporter>()->Time(), 2);
}

TEST(DiContainer, StartInitializesByExecutionOrderThenBindingOrder) {
  auto lines = std::make_shared<Lines>();
  DiContainer container;
  BindService<1>(container, lines, "cloud");
  BindService<2>(container, lines, "factories", 1);
  BindService<3>(container, lines, "data", -10);
  BindService<4>(container, lines, "clock");
  BindService<5>(container, lines, "shop", -1);
  // Implements IInitializable but is bound without its lifecycle: started by its owner instead.
  container.Bind<Service<6>>()
      .To([lines](DiContainer&) { return std::make_shared<Service<6>>(lines, "view"); })
      .AsSingle();

  container.Start();
  // The orders are cloud 0, factories 1, data -10, clock 0 and shop -1. Sorted, that is data,
  // shop, then cloud and clock in the order they were bound, then factories. "init view" is absent
  // because that binding has no lifecycle.
  EXPECT_THAT(*lines, ElementsAre("init data", "init shop", "init cloud", "init clock", "init factories"));
  EXPECT_TRUE(container.Started());
  // A container starts once; a second call throws and does not repeat the Initialize steps.
  EXPECT_THROW(container.Start(), InvalidOperationException);
}

TEST(DiContainer, SharedSingleUnderTwoLifecycleBindingsRunsItsStepsOnce) {
  auto lines = std::make_shared<Lines>();
  DiContainer container;
  BindService<1>(container, lines, "one");
  // Service<1> needs constructor arguments that this binding does not give. It reaches the object
  // made by the factory function above, because singles are shared by class.
  container.Bind<IInitializable>().To<Service<1>>().AsSingle();
  container.Start();
  container.Tick();
  container.Dispose();
  // Two bindings lead to the object, yet each step appears once: the steps are run per object, not
  // per binding.
  EXPECT_THAT(*lines, ElementsAre("init one", "tick one", "dispose one"));
}

TEST(DiContainer, TickRunsInExecutionOrderEveryFrameAfterStart) {
  auto lines = std::make_shared<Lines>();
  DiContainer container;
  BindService<1>(container, lines, "b", 5);
  BindService<2>(container, lines, "a", -5);
  container.Tick();  // not started: nothing to tick yet
  container.Start();
  // Drops the init lines, so the comparison below covers the ticks alone.
  lines->clear();
  container.Tick();
  container.Tick();
  // "a" has order -5 and "b" has 5, so "a" ticks first in each frame although it was bound second.
  EXPECT_THAT(*lines, ElementsAre("tick a", "tick b", "tick a", "tick b"));
}

TEST(DiContainer, DisposeRunsNewestFirstAndChildrenBeforeParent) {
  auto lines = std::make_shared<Lines>();
  {
    DiContainer parent;
    BindService<1>(parent, lines, "parent first");
    BindService<2>(parent, lines, "parent second");
    // Nothing resolves this service and the container is not started, so no object exists and no
    // dispose line may appear for it.
    BindService<3>(parent, lines, "never made");
    auto child = parent.CreateChild();
    BindService<4>(*child, lines, "scene");
    // Made in the order second, first: disposal follows making, not binding.
    parent.Resolve<Service<2>>();
    parent.Resolve<Service<1>>();
    child->Resolve<Service<4>>();
    lines->clear();
    // The scene container is still owned here; the parent ends it first.
    parent.Dispose();
    EXPECT_TRUE(child->Ended());
    // An ended container refuses to resolve, even a service it had already made.
    EXPECT_THROW(child->Resolve<Service<4>>(), InvalidOperationException);
  }
  // The child's object goes first. In the parent, "parent first" was made last and so is disposed
  // before "parent second". The exact list also shows that the parent's destructor, which runs at
  // the closing brace after the explicit Dispose, repeats no step.
  EXPECT_THAT(*lines, ElementsAre("dispose scene", "dispose parent first", "dispose parent second"));
}

// Work tied to a container's lifetime ends when the container starts to end: after its children's
// work, before its objects' Dispose steps, while its objects still resolve.
TEST(DiContainer, TheLifetimeEndsBeforeTheDisposeStepsWhileTheObjectsStillResolve) {
  auto lines = std::make_shared<Lines>();
  DiContainer parent;
  BindService<1>(parent, lines, "service");
  auto child = parent.CreateChild();
  parent.Resolve<Service<1>>();
  const auto childWork = child->Lifetime().Register([&] { lines->push_back("child's work ends"); });
  const auto work = parent.Lifetime().Register([&] {
    lines->push_back("work ends");
    EXPECT_NE(parent.Resolve<Service<1>>(), nullptr);
  });
  lines->clear();
  parent.Dispose();
  EXPECT_THAT(*lines, ElementsAre("child's work ends", "work ends", "dispose service"));
  // The lifetime can still be asked after Dispose, and then reports the cancellation.
  EXPECT_TRUE(parent.Lifetime().IsCancellationRequested());
}

TEST(DiContainer, DisposeHonoursExecutionOrderAndSurvivesAThrowingStep) {
  class Failing : public IDisposable {
   public:
    void Dispose() override { throw IOException("disk gone"); }
  };
  auto lines = std::make_shared<Lines>();
  // Declared outside the block so that it is still recording when the container's destructor runs
  // the dispose steps.
  LogCapture capture;
  {
    DiContainer container;
    BindService<1>(container, lines, "data", -10);
    // Nothing in the test resolves this class, so NonLazy is what has Start make an object that
    // can later fail in Dispose.
    container.Bind<Failing>().AsSingle().WithLifecycle().NonLazy();
    BindService<2>(container, lines, "other");
    container.Start();
    lines->clear();
  }
  // Disposal runs against the start order: "other", then Failing, then "data" with its order of
  // -10. The throw falls between the two lines, so "dispose data" shows that the later steps still
  // run.
  EXPECT_THAT(*lines, ElementsAre("dispose other", "dispose data"));
  // The exception does not leave the destructor; it ends up in the log together with the name of
  // the class.
  EXPECT_TRUE(capture.Contains("Failing: disk gone"));
}

TEST(DiContainer, TransientsBoundAsDisposableAreDisposedWithTheContainer) {
  auto lines = std::make_shared<Lines>();
  auto added = std::make_shared<Service<9>>(lines, "added");
  {
    DiContainer container;
    int made = 0;
    container.Bind<Service<1>>()
        .To([lines, &made](DiContainer&) {
          return std::make_shared<Service<1>>(lines, "made " + std::to_string(++made));
        })
        .AsTransient()
        .WithLifecycle();
    // This class implements IDisposable too, but without WithLifecycle the container does not take
    // over its disposal, so it leaves no line.
    container.Bind<Service<2>>()
        .To([lines](DiContainer&) { return std::make_shared<Service<2>>(lines, "not bound as disposable"); })
        .AsTransient();
    container.Resolve<Service<1>>();
    container.Resolve<Service<1>>();
    container.Resolve<Service<2>>();
    container.AddDisposable(added);
  }
  // Newest first: `added` was handed over last, then come the second and the first transient.
  EXPECT_THAT(*lines, ElementsAre("dispose added", "dispose made 2", "dispose made 1"));
  DiContainer ended;
  ended.Dispose();
  lines->clear();
  // A container that has already ended disposes the object at once, since no later end would reach
  // it.
  ended.AddDisposable(added);
  EXPECT_THAT(*lines, ElementsAre("dispose added"));
}

TEST(DiContainer, NonLazyObjectsAreMadeAtStartAndCallbacksMayBindMore) {
  DiContainer container;
  int made = 0;
  container.Bind<Clock>()
      .To([&made](DiContainer&) {
        ++made;
        return std::make_shared<Clock>();
      })
      .AsSingle()
      .NonLazy()
      .OnInstantiated([](DiContainer& c, Clock& clock) {
        // Runs while Start is still making objects, so the container must accept new bindings at
        // that point.
        c.Bind<std::string>().FromInstance("made at " + std::to_string(clock.now));
      });
  EXPECT_EQ(made, 0);
  container.Start();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(*container.Resolve<std::string>(), "made at 42");
  container.Resolve<Clock>();
  // Start already made the single, so the Resolve above does not raise the count.
  EXPECT_EQ(made, 1);
}

TEST(DiContainer, InstallersAddTheirBindings) {
  class ClockInstaller : public Installer {
   public:
    explicit ClockInstaller(int now) : now_(now) {}
    void InstallBindings(DiContainer& container) override {
      auto clock = std::make_shared<Clock>();
      clock->now = now_;
      // Without this check the second installer would add another Clock, and two unnamed bindings
      // make Resolve throw.
      if (!container.HasBinding<Clock>()) container.Bind<Clock>().FromInstance(clock);
    }

   private:
    int now_;
  };
  DiContainer container;
  // The arguments of Install go to the installer's constructor, here as `now_`.
  container.Install<ClockInstaller>(5);
  container.Install<ClockInstaller>(6);  // binds only what is missing
  EXPECT_EQ(container.Resolve<Clock>()->now, 5);
}

TEST(DiContainer, ChildOutlivingItsParentNoLongerFallsBack) {
  auto parent = std::make_unique<DiContainer>();
  parent->Bind<Clock>().AsSingle();
  auto child = parent->CreateChild();
  child->Bind<Greeter>().AsSingle();
  // Destroys the parent while the test still owns the child.
  parent.reset();
  // The child's pointer to its parent is cleared, so it does not dangle after the parent is gone.
  EXPECT_EQ(child->Parent(), nullptr);
  EXPECT_TRUE(child->Ended());  // ended with its parent
  // Greeter is bound in the child itself, so the throw comes from the child having ended, not from
  // a failed fallback to the parent.
  EXPECT_THROW(child->Resolve<Greeter>(), InvalidOperationException);
}

TEST(DiContainer, ReopenedSceneGetsFreshObjectsWhileProcessObjectsKeepState) {
  DiContainer process;
  process.Bind<Clock>().AsSingle();
  // Held beyond the first scene so that the next Greeter cannot be made at the same address and
  // compare equal by chance.
  std::shared_ptr<Greeter> firstSceneGreeter;
  {
    auto scene = process.CreateChild();
    scene->Bind<Greeter>().AsSingle();
    scene->Start();
    firstSceneGreeter = scene->Resolve<Greeter>();
    // The scene has no Clock of its own, so this writes to the process's single, which the second
    // scene then reads.
    scene->Resolve<Clock>()->now = 5;
  }
  auto scene = process.CreateChild();
  scene->Bind<Greeter>().AsSingle();
  scene->Start();
  EXPECT_NE(scene->Resolve<Greeter>(), firstSceneGreeter);
  EXPECT_EQ(scene->Resolve<Clock>()->now, 5);
  process.Dispose();  // ends only the live scene; the first one is gone
  EXPECT_TRUE(scene->Ended());
}

TEST(InstallHooks, APointRunsItsOwnHooksInTheOrderAddedAndAChildContainerFindsTheParentsHooks) {
  auto hooks = std::make_shared<InstallHooks>();
  std::vector<std::string> ran;
  hooks->Add("Main", [&](DiContainer&) { ran.push_back("main 1"); });
  // Placed between the two "Main" hooks, so the test shows both that points are kept apart and
  // that order holds within a point.
  hooks->Add("Init", [&](DiContainer&) { ran.push_back("init"); });
  hooks->Add("Main", [&](DiContainer& c) {
    ran.push_back("main 2");
    c.Bind<std::string>().FromInstance(std::make_shared<std::string>("bound by a hook"));
  });
  DiContainer parent;
  parent.Bind<InstallHooks>().FromInstance(hooks);
  auto child = parent.CreateChild();
  // The hooks are found through the parent, but they run with the child, so what they bind lands
  // in the child.
  RunInstallHooks(*child, "Main");
  EXPECT_THAT(ran, ElementsAre("main 1", "main 2"));
  EXPECT_EQ(*child->Resolve<std::string>(), "bound by a hook");
  EXPECT_FALSE(parent.HasBinding<std::string>()) << "a hook binds into the container being installed";

  RunInstallHooks(*child, "Nowhere");
  DiContainer alone;
  RunInstallHooks(alone, "Main");
  EXPECT_EQ(ran.size(), 2u) << "a point without hooks, or a container without any, runs nothing";
  // An empty hook is refused when it is added, before any point runs.
  EXPECT_THROW(hooks->Add("Main", nullptr), ArgumentException);
}
