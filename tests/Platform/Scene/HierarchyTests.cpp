/*
 * Checks the scene tree: lookup by name and path, sibling order, parenting, transform arithmetic,
 * and copying of whole object trees. Each test builds its objects in a fresh world with one scene
 * and compares positions within a small tolerance. The cloning tests define components that list
 * their references through ForEachRef, which lets Instantiate point the copy's references at
 * copied objects while references to objects outside the tree stay as they are.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

using namespace Velmora::Platform;

namespace {

// Compares each component with an absolute tolerance of 0.0001. The message prints both vectors
// because the combined check alone would only report false.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

class HierarchyTest : public ::testing::Test {
 protected:
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
};

TEST_F(HierarchyTest, FindWalksNamesAndGlobalFindSeesActiveObjectsOnly) {
  auto root = scene_->CreateObject("Canvas");
  auto panel = root->CreateChild("Panel");
  auto button = panel->CreateChild("Button");
  EXPECT_EQ(root->Find("Panel/Button"), button.get());
  EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
  EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
  // The world lookup takes three forms: a bare name at any depth, a partial path that may begin
  // below a root, and a path with a leading slash that must begin at a root.
  EXPECT_EQ(world_.Find("Button"), button.get());
  EXPECT_EQ(world_.Find("/Canvas/Panel/Button"), button.get());
  EXPECT_EQ(world_.Find("Panel/Button"), button.get());
  EXPECT_EQ(world_.Find("/Panel/Button"), nullptr);  // not a root path
  panel->SetActive(false);
  // Only the panel was switched off; the button is hidden from the global lookup because an
  // ancestor is inactive.
  EXPECT_EQ(world_.Find("Button"), nullptr);
  EXPECT_EQ(root->Find("Panel/Button"), button.get());  // a relative lookup sees inactive children
}

TEST_F(HierarchyTest, SiblingOrderMovesAndClamps) {
  auto parent = scene_->CreateObject("p");
  auto a = parent->CreateChild("a");
  auto b = parent->CreateChild("b");
  auto c = parent->CreateChild("c");
  // The order goes from a b c to c a b, then to c b a once a moves last. The index -5 is clamped
  // to 0 and gives b c a.
  c->SetSiblingIndex(0);
  EXPECT_EQ(parent->GetChild(0).Name(), "c");
  a->GetTransform().SetAsLastSibling();
  EXPECT_EQ(parent->GetChild(2).Name(), "a");
  b->SetSiblingIndex(-5);
  EXPECT_EQ(b->GetSiblingIndex(), 0);
  // Moving clamps a bad index, but reading does not: with three children, 3 is one past the end.
  EXPECT_THROW(parent->GetChild(3), ArgumentOutOfRangeException);
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPoseUnlessToldNot) {
  auto parent = scene_->CreateObject("p");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  auto child = scene_->CreateObject("c");
  child->GetTransform().SetPosition({10, 0, 4});
  child->SetParent(parent.get());
  ExpectNear(child->GetTransform().Position(), {10, 0, 4});
  // The child is 4 along world z from the parent. Undoing the turn of 90 about y makes that -4
  // along x, and undoing the scale of 2 makes it -2.
  ExpectNear(child->GetTransform().LocalPosition(), {-2, 0, 0});
  // A world scale of 1 under a parent scaled by 2 needs a local scale of 0.5.
  ExpectNear(child->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});

  auto other = scene_->CreateObject("o");
  other->GetTransform().SetLocalPosition({1, 0, 0});
  // Passing false keeps the local values, so the object moves in the world when it gets its new
  // parent.
  other->SetParent(parent.get(), false);
  ExpectNear(other->GetTransform().Position(), {10, 0, -2});  // (1,0,0) scaled by 2, turned by 90 about y

  // The child already sits under this parent, so the move would close a loop in the tree and is
  // refused.
  EXPECT_THROW(parent->SetParent(child.get()), InvalidOperationException);
  child->SetParent(nullptr);
  EXPECT_EQ(scene_->RootCount(), 2);  // p and c; o stays under p
  ExpectNear(child->GetTransform().Position(), {10, 0, 4});
}

TEST_F(HierarchyTest, PointTransformsRoundTripThroughAChain) {
  auto a = scene_->CreateObject("a");
  auto b = a->CreateChild("b");
  a->GetTransform().SetLocalPosition({1, 2, 3});
  a->GetTransform().SetLocalEulerAngles({30, 45, 10});
  b->GetTransform().SetLocalPosition({0, 0, 5});
  // The uneven scale catches an inverse that undoes scale, rotation and translation in the wrong
  // order.
  b->GetTransform().SetLocalScale({3, 1, 1});
  const glm::vec3 local{0.5f, -1.0f, 2.0f};
  const glm::vec3 inWorld = b->GetTransform().TransformPoint(local);
  ExpectNear(b->GetTransform().InverseTransformPoint(inWorld), local);
  ExpectNear(a->GetTransform().Forward(), a->GetTransform().TransformDirection({0, 0, 1}));
  // Moving the parent moves the cached child.
  a->GetTransform().SetLocalPosition({0, 0, 0});
  // The parent's rotation is unchanged, so every point under it shifts by exactly the removed
  // offset (1, 2, 3). No call touches b, so its world transform has to notice the parent's change.
  ExpectNear(b->GetTransform().TransformPoint(local), inWorld - glm::vec3(1, 2, 3));
}

TEST_F(HierarchyTest, EulerAnglesComeBackAsSet) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 10}, {0, 270, 0}, {350, 10, 180}, {80, 0, 0}};
  auto a = scene_->CreateObject("a");
  for (const glm::vec3& angles : cases) {
    a->GetTransform().SetLocalEulerAngles(angles);
    SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
    // Compare as rotations: several triples name one rotation.
    const glm::quat roundTrip = QuaternionFromEuler(a->GetTransform().LocalEulerAngles());
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(roundTrip, a->GetTransform().LocalRotation())), 1.0f, 1e-5f);
  }
  a->GetTransform().SetLocalEulerAngles({0, 90, 0});
  ExpectNear(a->GetTransform().Forward(), {1, 0, 0});
  ExpectNear(a->GetTransform().LocalEulerAngles(), {0, 90, 0});
}

TEST_F(HierarchyTest, LookAtTurnsForwardToTheTarget) {
  auto eye = scene_->CreateObject("eye");
  eye->GetTransform().SetPosition({0, 10, -10});
  eye->GetTransform().LookAt(glm::vec3(0, 0, 0));
  ExpectNear(eye->GetTransform().Forward(), glm::normalize(glm::vec3(0, -10, 10)));
  // The target is as far below as it is ahead, 10 and 10, which is a pitch of 45. Positive x
  // angles therefore tilt forward downwards.
  ExpectNear(eye->GetTransform().LocalEulerAngles(), {45, 0, 0});
  // Here the view direction is parallel to up, so their cross product is zero and gives no
  // sideways axis. Only forward is checked, as the roll is not determined by the target.
  eye->GetTransform().LookAt(glm::vec3(0, -5, -10));  // straight down the up axis
  ExpectNear(eye->GetTransform().Forward(), {0, -1, 0});
}

struct Link : Component {
  SceneObject* target = nullptr;
  SceneObject* outside = nullptr;
  int value = 0;
  // Both pointers are listed, though one leads out of the tree: listing a reference does not force
  // it to change. The plain value is copied without being listed.
  void ForEachRef(const RefVisitor& visit) override { visit(target, outside); }
};

// The deleted copy constructor does not stop it from being added to an object; the failure appears
// at run time, when Instantiate throws.
struct Uncopyable : Component {
  Uncopyable() = default;
  Uncopyable(const Uncopyable&) = delete;
};

TEST_F(HierarchyTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
  auto outside = scene_->CreateObject("outside");
  auto original = scene_->CreateObject("Template");
  auto inner = original->CreateChild("Inner");
  inner->SetActive(false);
  original->SetLayer(5);
  original->SetTag("Machine");
  auto& link = original->AddComponent<Link>();
  link.target = inner.get();
  link.outside = outside.get();
  link.value = 7;
  original->GetTransform().SetLocalPosition({1, 2, 3});

  auto group = scene_->CreateObject("Group");
  group->GetTransform().SetLocalPosition({100, 0, 0});
  auto copy = world_.Instantiate(*original, group.get());
  EXPECT_EQ(copy->Name(), "Template(Clone)");
  EXPECT_EQ(copy->Parent(), group.get());
  EXPECT_EQ(copy->Layer(), 5);
  EXPECT_TRUE(copy->CompareTag("Machine"));
  EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
  // The local position (1, 2, 3) is kept and now counts from the group at x = 100, hence 101.
  ExpectNear(copy->GetTransform().Position(), {101, 2, 3});
  auto* copiedLink = copy->GetComponent<Link>();
  ASSERT_NE(copiedLink, nullptr);
  EXPECT_EQ(copiedLink->value, 7);
  // The target must be the copy's own Inner, found here although it is inactive.
  EXPECT_EQ(copiedLink->target, copy->Find("Inner"));
  EXPECT_EQ(copiedLink->outside, outside.get());
  EXPECT_FALSE(copy->Find("Inner")->ActiveSelf());

  auto rootCopy = world_.Instantiate(*original);
  EXPECT_EQ(rootCopy->GetScene(), scene_.get());
  ExpectNear(rootCopy->GetTransform().Position(), {1, 2, 3});

  original->AddComponent<Uncopyable>();
  EXPECT_THROW(world_.Instantiate(*original), InvalidOperationException);
}

struct IFace {
  virtual ~IFace() = default;
};
// An interface after the component base: a pointer to it is not the component's address.
struct Faced : Component, IFace {};

// Holds one of each kind of reference ForEachRef takes; Linked adds its own after its base's.
struct Refs : Component {
  Transform* part = nullptr;
  SceneObject* outside = nullptr;
  std::vector<SceneObject*> parts;
  std::weak_ptr<Component> weakPart;
  IFace* face = nullptr;
  int setting = 0;
  // The wrapper keeps the count out of the copy: the template holds 3 and its clone starts again
  // at 0.
  NotCopied<int> uses;

 protected:
  // The visitor receives the fields themselves and can overwrite them. A vector is passed whole,
  // and its entries are re-pointed one by one.
  void ForEachRef(const RefVisitor& visit) override { visit(part, outside, parts, weakPart, face); }
};

struct Linked : Refs {
  Component* sibling = nullptr;
  SceneObject* seenWhenCloned = nullptr;

 protected:
  void ForEachRef(const RefVisitor& visit) override {
    // The base call is needed: without it, part, parts, weakPart and face would not be visited for
    // a Linked, and its copy would still refer to the template's objects.
    Refs::ForEachRef(visit);
    visit(sibling);
  }
  void OnCloned(const CloneMap& /*map*/) override {
    // Remembers which object the list held at this moment, so the test can tell whether the
    // references had been re-pointed by then.
    seenWhenCloned = parts.empty() ? nullptr : parts.front();
  }
};

TEST_F(HierarchyTest, InstantiateRepointsEveryListedReferenceAndCopiesTheSettings) {
  auto outside = scene_->CreateObject("outside");
  auto original = scene_->CreateObject("Template");
  auto a = original->CreateChild("A");
  auto b = a->CreateChild("B");
  auto& link = original->AddComponent<Linked>();
  auto& sibling = b->AddComponent<Refs>();
  link.part = &b->GetTransform();
  link.outside = outside.get();
  // Inner and outer objects are mixed so that the copy must replace the first and last entries,
  // leave the middle one, and keep the order.
  link.parts = {a.get(), outside.get(), b.get()};
  link.weakPart = sibling.shared_from_this();
  link.sibling = &sibling;
  link.face = &a->AddComponent<Faced>();
  link.setting = 9;
  link.uses = 3;
  sibling.outside = original.get();  // a reference up to the template's root

  auto copy = world_.Instantiate(*original);
  auto* copied = copy->GetComponent<Linked>();
  SceneObject* copiedA = copy->Find("A");
  SceneObject* copiedB = copy->Find("A/B");
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copiedB, nullptr);
  EXPECT_EQ(copied->part, &copiedB->GetTransform());
  EXPECT_EQ(copied->outside, outside.get());
  EXPECT_EQ(copied->parts, (std::vector<SceneObject*>{copiedA, outside.get(), copiedB}));
  EXPECT_EQ(copied->weakPart.lock().get(), copiedB->GetComponent<Refs>());
  EXPECT_EQ(copied->sibling, copiedB->GetComponent<Refs>());
  // The cast applies the same pointer offset as the compiler did for the original, so this fails
  // if the re-pointing stored the component's plain address.
  EXPECT_EQ(copied->face, static_cast<IFace*>(copiedA->GetComponent<Faced>()));
  // A reference from a descendant up to the root is mapped too, so the root's copy must be known
  // when the descendant's references are handled.
  EXPECT_EQ(copiedB->GetComponent<Refs>()->outside, copy.get());
  EXPECT_EQ(copied->seenWhenCloned, copiedA);  // OnCloned comes after the references are re-pointed
  EXPECT_EQ(copied->setting, 9);
  EXPECT_EQ(copied->uses, 0);
  EXPECT_EQ(link.part, &b->GetTransform());  // the template is untouched
}

TEST_F(HierarchyTest, LayersAreLimitedAndComponentLookupsSkipInactive) {
  auto a = scene_->CreateObject("a");
  EXPECT_THROW(a->SetLayer(32), ArgumentOutOfRangeException);
  auto b = a->CreateChild("b");
  b->AddComponent<Link>();
  EXPECT_NE(a->GetComponentInChildren<Link>(), nullptr);
  b->SetActive(false);
  // The search skips inactive objects by default; passing true includes them.
  EXPECT_EQ(a->GetComponentInChildren<Link>(), nullptr);
  EXPECT_NE(a->GetComponentInChildren<Link>(true), nullptr);
  // The upward search begins at the object itself, so it finds b's own transform before a's.
  EXPECT_EQ(b->GetComponentInParent<Transform>(), &b->GetTransform());
}

// Being a Transform, it cannot sit beside the one the object already has; adding it takes that
// one's place.
struct Wide : Transform {
  int extra = 3;
};

TEST_F(HierarchyTest, AddingATransformKindReplacesTheTransformKeepingItsPose) {
  auto a = scene_->CreateObject("a");
  auto child = a->CreateChild("child");
  a->GetTransform().SetLocalPosition({4, 5, 6});
  auto& wide = a->AddComponent<Wide>();
  EXPECT_EQ(&a->GetTransform(), &wide);
  // One component means the old transform is gone, not merely hidden behind the new one.
  EXPECT_EQ(a->Components().size(), 1u);
  ExpectNear(wide.LocalPosition(), {4, 5, 6});
  EXPECT_EQ(a->GetComponent<Wide>(), &wide);
  // The child was attached before the swap and must now follow the new transform; with no offset
  // of its own, it lies at (4, 5, 6).
  ExpectNear(child->GetTransform().Position(), {4, 5, 6});
}

}  // namespace
