/*
 * Exercises factories, which join container dependencies with arguments given at run time, and
 * memory pools, which lend out reusable objects. A pool gives an object out through Spawn, or
 * through Create when seen as a Factory, and takes it back through Despawn. The pools share a
 * helper that counts the objects made, so tests can tell a new object from a reused one. Starting
 * the container fills a pool to its initial size; resolving the pool without a start also leaves
 * it ready to use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/Factory.h"
#include "Platform/DI/MemoryPool.h"

using namespace Velmora::Platform;

namespace {

struct Theme {
  std::string color = "red";
};

// Needs a container dependency and run-time arguments, like a worker of a line.
class Worker {
 public:
  // The inherited constructors let the container build this named type just as it would the
  // generic base.
  struct Factory : Velmora::Platform::Factory<Worker, int, std::string> {
    using Velmora::Platform::Factory<Worker, int, std::string>::Factory;
  };
  Worker(std::shared_ptr<Theme> theme, int line, std::string name)
      : theme(std::move(theme)), line(line), name(std::move(name)) {}
  std::shared_ptr<Theme> theme;
  int line;
  std::string name;
};

// A pooled dialog: reset with the arguments of every Create.
class Dialog : public IPoolable<std::string> {
 public:
  struct Pool : MemoryPool<Dialog, std::string> {
    using MemoryPool<Dialog, std::string>::MemoryPool;
  };
  // Runs on each hand-out, new or reused. OnDespawned leaves the old message in place, so it must
  // be replaced here or a reused dialog would keep the previous text.
  void OnSpawned(std::string text) override {
    message = std::move(text);
    shown = true;
    ++spawns;
  }
  void OnDespawned() override { shown = false; }
  std::string message;
  bool shown = false;
  int spawns = 0;
};

// The lambda keeps the raw pointer, so the counter must live as long as the pool may still make
// dialogs.
void BindDialogPool(DiContainer& container, int initialSize, int* made) {
  container.BindMemoryPool<Dialog::Pool>(initialSize, [made](DiContainer&) {
    ++*made;
    return std::make_shared<Dialog>();
  });
}

}  // namespace

TEST(Factory, CreateCombinesContainerDependenciesWithArguments) {
  DiContainer container;
  container.Bind<Theme>().AsSingle();
  container.BindFactory<Worker::Factory>([](DiContainer& c, int line, std::string name) {
    return std::make_shared<Worker>(c.Resolve<Theme>(), line, std::move(name));
  });
  const auto factory = container.Resolve<Worker::Factory>();
  using GenericFactory = Velmora::Platform::Factory<Worker, int, std::string>;
  EXPECT_EQ(container.Resolve<GenericFactory>().get(), factory.get());  // one factory under both names

  const auto first = factory->Create(3, "porter");
  const auto second = factory->Create(4, "cook");
  EXPECT_NE(first, second);
  EXPECT_EQ(first->theme, container.Resolve<Theme>());
  EXPECT_EQ(first->line, 3);
  EXPECT_EQ(second->name, "cook");
}

TEST(MemoryPool, IsFilledToItsInitialSizeWhenTheContainerStarts) {
  DiContainer container;
  int made = 0;
  BindDialogPool(container, 10, &made);
  EXPECT_EQ(made, 0);
  container.Start();
  EXPECT_EQ(made, 10);
  const auto pool = container.Resolve<Dialog::Pool>();
  EXPECT_EQ(pool->NumInactive(), 10);
  EXPECT_EQ(pool->NumTotal(), 10);
}

TEST(MemoryPool, ReusesDespawnedObjectsResetWithTheNewArguments) {
  DiContainer container;
  int made = 0;
  BindDialogPool(container, 1, &made);
  const auto pool = container.Resolve<Dialog::Pool>();

  const auto dialog = pool->Spawn("CHECKING_APP_VERSION");
  EXPECT_TRUE(dialog->shown);
  pool->Despawn(dialog);
  EXPECT_FALSE(dialog->shown);

  // Through the Factory base, as a consumer that does not know it is pooled.
  const auto factory = container.Resolve<Factory<Dialog, std::string>>();
  const auto again = factory->Create("APP_VERSION_NOT_MATCH");
  EXPECT_EQ(again, dialog);
  EXPECT_EQ(again->message, "APP_VERSION_NOT_MATCH");
  // One spawn came from Spawn and one from Create, both on the same object, so `made` stays at 1.
  EXPECT_EQ(again->spawns, 2);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(pool->NumActive(), 1);
}

TEST(MemoryPool, GrowsOneAtATimeWithinTheBoundSettings) {
  struct Case {
    const char* name;
    std::optional<MemoryPoolSettings> settings;
    int spawnsThatSucceed;
  };
  const Case cases[] = {
      {"no settings: grows without bound", std::nullopt, 6},
      {"may grow up to 4", MemoryPoolSettings{true, 4}, 4},
      {"may not grow", MemoryPoolSettings{false, 100}, 2},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    DiContainer container;
    // The pool takes its limits from this binding when there is one.
    if (test.settings) container.Bind<MemoryPoolSettings>().FromInstance(*test.settings);
    int made = 0;
    BindDialogPool(container, 2, &made);
    const auto pool = container.Resolve<Dialog::Pool>();
    // The dialogs are not given back, so each spawn needs a further object.
    for (int i = 0; i < test.spawnsThatSucceed; ++i) pool->Spawn("x");
    // Each pool begins with 2 objects. With a limit of 4 it makes two more and the fifth spawn
    // throws; without growth the third one throws.
    EXPECT_EQ(made, test.spawnsThatSucceed);
    if (test.settings) {
      EXPECT_THROW(pool->Spawn("one too many"), InvalidOperationException);
    }
  }
}

TEST(MemoryPool, RefusesObjectsItDidNotHandOut) {
  DiContainer container;
  int made = 0;
  BindDialogPool(container, 1, &made);
  const auto pool = container.Resolve<Dialog::Pool>();
  const auto dialog = pool->Spawn("a");
  pool->Despawn(dialog);
  EXPECT_THROW(pool->Despawn(dialog), InvalidOperationException);  // twice would hand it out twice
  EXPECT_THROW(pool->Despawn(std::make_shared<Dialog>()), InvalidOperationException);
  // The refused calls changed nothing: the one dialog is still idle and the foreign one was not
  // taken in.
  EXPECT_EQ(pool->NumInactive(), 1);
  EXPECT_THROW(Dialog::Pool(container, -1, [](DiContainer&) { return std::make_shared<Dialog>(); }),
               ArgumentException);
}

TEST(MemoryPool, BoundWhileTheContainerStartsIsStillFilledAtStart) {
  // A view whose making binds the pool of its effects, as a scene's effect layer does.
  class EffectLayer : public IInitializable {
   public:
    void Initialize() override {}
  };
  DiContainer container;
  int made = 0;
  container.Bind<EffectLayer>().AsSingle().WithLifecycle().OnInstantiated(
      [&made](DiContainer& c, EffectLayer&) { BindDialogPool(c, 3, &made); });
  container.Start();
  // The pool is bound after Start has begun, so the count would stay 0 if Start looked only at the
  // bindings present at its beginning.
  EXPECT_EQ(made, 3);
}
