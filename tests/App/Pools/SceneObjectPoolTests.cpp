/*
 * Exercises a pool that keeps copies of a template object under one parent. A spawn takes a
 * waiting copy or makes a new one, and a despawn deactivates the copy and puts it back. Pools are
 * found by template, so the same template must be passed to both calls. Growth, limits and
 * disposal are checked through the number of objects made and the active and inactive counts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "App/Pools/SceneObjectPool.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {
namespace {

using Platform::SceneObject;
using Platform::Transform;

// Holds the number of the creation that injected it, which shows that the callback ran on the
// copy.
struct Marker : Platform::Component {
  int injected = 0;
};

class SceneObjectPoolTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the pool exists here although it is declared
  // last.
  SceneObjectPoolTest() {
    scene_ = world_.CreateScene("Main");
    template_ = scene_->CreateObject("Coin");
    template_->AddComponent<Marker>();
    pool_.Initialize();
  }

  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_;
  std::shared_ptr<SceneObject> template_;
  int made_ = 0;
  // Declared after the world and the counter because it uses both, and so destroyed before them.
  // The callback runs on new objects, not reused ones, and "Plate" has no Marker, hence the check.
  SceneObjectPool pool_{world_, [this](SceneObject& object) {
                          ++made_;
                          if (auto* marker = object.GetComponent<Marker>()) marker->injected = made_;
                        }};
};

TEST_F(SceneObjectPoolTest, SpawnMakesAPoolThatGrowsOneAtATimeAndReusesReturnedObjects) {
  Transform& first = pool_.Spawn(*template_);
  EXPECT_EQ(made_, 1);
  EXPECT_EQ(first.GameObject().Parent(), pool_.Parent());
  EXPECT_TRUE(first.GameObject().ActiveSelf());
  EXPECT_EQ(first.GameObject().GetComponent<Marker>()->injected, 1);

  Transform& second = pool_.Spawn(*template_);
  EXPECT_EQ(made_, 2);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(pool_.NumActive(*template_), 2);

  pool_.Despawn(*template_, first);
  EXPECT_FALSE(first.GameObject().ActiveSelf());
  EXPECT_EQ(pool_.NumInactive(*template_), 1);
  EXPECT_EQ(&pool_.Spawn(*template_), &first);
  EXPECT_EQ(made_, 2);

  // Giving back what is not out of the pool would hand one object out twice later.
  pool_.Despawn(*template_, first);
  EXPECT_THROW(pool_.Despawn(*template_, first), Platform::InvalidOperationException);
}

TEST_F(SceneObjectPoolTest, CreateKeepsAnExistingPoolAndHonoursGrowthAndLimits) {
  // Two objects are made at once. The third spawn below throws although the limit is 3, because
  // growth is disabled.
  pool_.Create(*template_, 2, 3, PoolExpandMethod::Disabled);
  EXPECT_EQ(made_, 2);
  pool_.Create(*template_, 0);  // a second set-up keeps the first one's settings
  pool_.Spawn(*template_);
  pool_.Spawn(*template_);
  EXPECT_THROW(pool_.Spawn(*template_), Platform::InvalidOperationException);

  auto other = scene_->CreateObject("Plate");
  // Doubling runs 1, 2, 4 and would reach 8, but the limit of 5 cuts it short.
  pool_.Create(*other, 1, 5, PoolExpandMethod::Double);
  pool_.Spawn(*other);
  pool_.Spawn(*other);  // 1 -> 2
  pool_.Spawn(*other);  // 2 -> 4
  EXPECT_EQ(pool_.NumActive(*other) + pool_.NumInactive(*other), 4);
  pool_.Spawn(*other);
  pool_.Spawn(*other);  // capped at 5
  EXPECT_EQ(pool_.NumActive(*other), 5);
  EXPECT_THROW(pool_.Spawn(*other), Platform::InvalidOperationException);
}

TEST_F(SceneObjectPoolTest, DisposalDestroysWaitingObjectsAndLeavesOutstandingOnesAlone) {
  auto stray = world_.Instantiate(*template_);
  pool_.Despawn(*template_, stray->GetTransform());  // no pool: destroyed
  EXPECT_TRUE(stray->IsDestroyed());

  Transform& out = pool_.Spawn(*template_);
  Transform& back = pool_.Spawn(*template_);
  pool_.Despawn(*template_, back);
  // Disposing one template's pool destroys the waiting copy and forgets the one still out.
  pool_.Dispose(*template_);
  EXPECT_TRUE(back.GameObject().IsDestroyed());
  EXPECT_FALSE(out.GameObject().IsDestroyed());
  EXPECT_EQ(pool_.NumActive(*template_), 0);

  SceneObject* parent = pool_.Parent();
  // Disposing everything destroys the parent, and with it the outstanding copy that still sits
  // below it.
  pool_.Dispose();
  EXPECT_TRUE(parent->IsDestroyed());
  EXPECT_TRUE(out.GameObject().IsDestroyed());
}

}  // namespace
}  // namespace Velmora::Grillhaus
