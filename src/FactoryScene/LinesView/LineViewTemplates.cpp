/*
 * Builds the templates for the three kinds of worker and the storage piles that go on the line
 * models. Each worker builder makes a root under the given parent, places the models, adds the
 * components that move and show them, and switches the root off so that only its copies appear.
 * The lift and cart figures share one scheme of animator triggers. A storage pile differs: it is
 * built straight onto an anchor of an existing model and stays active with it.
 */
#include "FactoryScene/LinesView/LineViewTemplates.h"

#include "FactoryScene/Animators/ObjectStepAnimator.h"
#include "FactoryScene/Models/FactoryModels.h"
#include "FactoryScene/Products/ProductAnimator.h"
#include "FactoryScene/Workers/ProductionWorker.h"
#include "FactoryScene/Workers/WarehouseWorker.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus::LineViewTemplates {

using Platform::AnimatorCondition;
using Platform::AnimatorParameter;
using Platform::AnimatorParameterType;
using Platform::SceneObject;

namespace {

SceneObject& Part(SceneObject& root, const std::string& path) {
  // A model without the named part stops the build here, with both names in the message, instead
  // of failing later on a null pointer.
  SceneObject* found = root.Find(path);
  if (found == nullptr)
    throw Platform::InvalidOperationException("The model " + root.Name() + " has no " + path);
  return *found;
}

Platform::AnimatorState State(const std::string& name) {
  Platform::AnimatorState state;
  state.name = name;
  return state;
}

Platform::Animator& WorkerAnimator(SceneObject& on, const std::vector<std::string>& triggers) {
  auto& animator = on.AddComponent<Platform::Animator>();
  animator.SetRuntimeAnimatorController(WorkerController(triggers));
  return animator;
}

}  // namespace

// Each trigger names its parameter, its state and the transition into that state, so firing "work"
// leads to the state "work". For {"idle", "work"} this gives the states rest, idle and work, the
// parameters offset, idle and work, and two transitions. A name must therefore not repeat in the
// list, nor be "rest" or "offset".
std::shared_ptr<Platform::AnimatorController> WorkerController(const std::vector<std::string>& triggers) {
  auto controller = std::make_shared<Platform::AnimatorController>("Worker");
  controller->AddParameter(AnimatorParameter{"offset", AnimatorParameterType::Float});
  controller->AddState(State("rest"));
  for (const auto& trigger : triggers) {
    controller->AddParameter(AnimatorParameter{trigger, AnimatorParameterType::Trigger});
    controller->AddState(State(trigger));
    Platform::AnimatorTransition transition;
    transition.to = trigger;
    transition.conditions.push_back(AnimatorCondition{trigger});
    controller->AddTransition(std::move(transition));
  }
  return controller;
}

SceneObject& ProductionWorker(Platform::AssetStore& store, SceneObject& parent,
                              std::shared_ptr<ProductModelContent::Factory> products) {
  SceneObject& root = *parent.CreateChild("ProductionWorker");
  auto& animator = root.AddComponent<ProductAnimator>();
  animator.productModelFactory = std::move(products);
  SceneObject& content = *root.CreateChild("products");
  // The figure is placed under this same node and not under the root, so it shares whatever
  // movement the animator gives the content.
  animator.animationContent = &content.GetTransform();
  // The worker walks with its group, on the near side of the machine.
  SceneObject& figure = FactoryModels::Place(store, FactoryModels::Worker, content);
  figure.GetTransform().SetLocalPosition({-0.45f, -0.95f, -0.65f});
  figure.GetTransform().SetLocalEulerAngles({0, 90, 0});
  root.AddComponent<Production::ProductionWorker>();
  root.SetActive(false);
  return root;
}

SceneObject& TransportWorker(Platform::AssetStore& store, SceneObject& parent,
                             std::shared_ptr<ProductModelContent::Factory> products,
                             Transport::TransportWorker::SettingsSource look) {
  SceneObject& root = *parent.CreateChild("TransportWorker");
  SceneObject& cabin = FactoryModels::Place(store, FactoryModels::LiftCabin, root);
  // The operator is a child of the cabin, so it rides along and its position is measured from the
  // cabin.
  SceneObject& figure = FactoryModels::Place(store, FactoryModels::LiftOperator, cabin);
  figure.GetTransform().SetLocalPosition({-0.3f, 0.1f, 0.2f});
  auto& view = root.AddComponent<Transport::TransportWorker>();
  view.animators.push_back(&WorkerAnimator(figure, {"idle", "work"}));
  // The cabin model must have an "anchor_load" part, or Part throws. The stack's offset of 0.2 is
  // measured from that anchor.
  SceneObject& stack = *Part(cabin, "anchor_load").CreateChild("stack");
  stack.GetTransform().SetLocalPosition({0.2f, 0, 0});
  view.CapacityAnimator = &stack.AddComponent<ObjectStepAnimator>();
  view.HUDAnchor = &root.GetTransform();
  view.StorageVolumeUIAnchor = &cabin.GetTransform();
  // Both arguments are moved away here, so neither may be used after this line.
  view.Inject(std::move(products), std::move(look));
  root.SetActive(false);
  return root;
}

SceneObject& WarehouseWorker(Platform::AssetStore& store, SceneObject& parent,
                             ProductModelContent::Factory& products) {
  SceneObject& root = *parent.CreateChild("WarehouseWorker");
  SceneObject& cart = FactoryModels::Place(store, FactoryModels::Cart, root);
  // Carts go right, to the warehouse's door: the driver pushes from behind.
  SceneObject& figure = FactoryModels::Place(store, FactoryModels::CartDriver, root);
  figure.GetTransform().SetLocalPosition({-0.65f, 0, 0});
  figure.GetTransform().SetLocalEulerAngles({0, -90, 0});
  auto& view = root.AddComponent<Warehouse::WarehouseWorker>();
  view.animators.push_back(&WorkerAnimator(figure, {"idle", "walk", "work", "move"}));
  SceneObject& load = *Part(cart, "anchor_load").CreateChild("load");
  auto& step = load.AddComponent<ObjectStepAnimator>();
  step.ceiling = true;  // a loaded cart (1) shows its load
  // The product is created once and becomes part of the template, which is why this builder needs
  // the factory only for the length of the call and does not keep it.
  auto product = products.Create();
  product->GameObject().SetParent(&load, false);
  product->ShowPacked();
  // The load starts hidden. It is the only object in the step list, so the cart has two
  // appearances: empty, or with this one product on it.
  product->GameObject().SetActive(false);
  step.objects.push_back(&product->GameObject());
  view.CapacityAnimator = &step;
  view.HUDAnchor = &root.GetTransform();
  root.SetActive(false);
  return root;
}

StorageNodeAnimator& StoragePile(Platform::AssetStore& store, Platform::Transform& anchor,
                                 bool useWorkerCapacity,
                                 std::shared_ptr<ProductModelContent::Factory> products,
                                 StorageNodeAnimator::SettingsSource look) {
  // The shelf goes under the anchor's own object. When the anchor belongs to a line template, the
  // pile is thus part of that template and comes along with its copies.
  SceneObject& shelf = FactoryModels::Place(store, FactoryModels::StoragePile, anchor.GameObject());
  // The shelf's own crates stand for nothing: the pile shows the stage's packed products.
  for (int i = 0; i < 12; ++i) {
    // Numbers below 10 get a leading zero to match the model's part names: 3 gives "crate_03" and
    // 11 gives "crate_11". A crate the model lacks is skipped.
    std::string name = "crate_" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    if (auto* crate = shelf.Find(name)) crate->SetActive(false);
  }
  SceneObject& pile = *shelf.CreateChild("pile");
  // The pile's origin is raised 0.14 above the shelf's, and what is stacked on it is measured from
  // there.
  pile.GetTransform().SetLocalPosition({0, 0.14f, 0});
  auto& view = pile.AddComponent<StorageNodeAnimator>();
  // The step animator sits on the same object as the view and is linked by pointer, so the view
  // has it in hand before Inject passes in the products and the look.
  view.subAnimator = &pile.AddComponent<ObjectStepAnimator>();
  view.UseWorkerCapacity = useWorkerCapacity;
  view.Inject(std::move(products), std::move(look));
  return view;
}

}  // namespace Velmora::Grillhaus::LineViewTemplates
