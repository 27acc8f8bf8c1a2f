/*
 * Makes product models by cloning a template and switches each between its raw, finished and
 * packed forms. The factory clones the template and hands the model out under shared ownership;
 * MakeTemplate prepares such a template, inactive and with its forms hidden. SetupModels clears
 * the remembered step and randomizes the raw and finished forms, and Process then maps each new
 * step to a form and remembers it.
 */
#include "FactoryScene/Products/ProductModelContent.h"

#include "App/Effects/VisualEffect.h"
#include "FactoryScene/Models/FactoryModels.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Util/RandomUtil.h"

namespace Velmora::Grillhaus {

ProductModelContent::Factory::Factory(
    Platform::SceneWorld& world, TemplateSource currentTemplate,
    ComponentFromTemplateFactory<ProductModelContent>::InstantiatedCallback onInstantiated)
    : world_(world),
      currentTemplate_(std::move(currentTemplate)),
      onInstantiated_(std::move(onInstantiated)) {}

std::shared_ptr<ProductModelContent> ProductModelContent::Factory::Create() {
  const Platform::SceneObject* original = currentTemplate_ ? currentTemplate_() : nullptr;
  // A missing source and a source that returns null end alike, before anything is cloned.
  if (original == nullptr)
    throw Platform::InvalidOperationException("No product template for the current look");
  auto object = world_.Instantiate(*original);
  object->SetActive(true);
  if (onInstantiated_) onInstantiated_(*object);
  auto* model = object->GetComponent<ProductModelContent>();
  if (model == nullptr) {
    // The clone is already in the world, so it is destroyed before the throw or it would stay
    // behind without an owner.
    world_.DestroyImmediate(*object);
    throw Platform::InvalidOperationException("The product template " + original->Name() +
                                              " has no ProductModelContent");
  }
  // The pointer addresses the component but shares ownership of the whole object, so holding the
  // model keeps its object alive.
  return std::shared_ptr<ProductModelContent>(object, model);
}

void ProductModelContent::ForEachRef(const Platform::RefVisitor& visit) { visit(contents, tweenAnimation); }

void ProductModelContent::Process(int step) {
  if (step == currentProcessId_) return;
  switch (step) {
    case 0:
      ShowMaterial();
      break;
    case 1:
    // Going from 1 to 2 keeps the finished form but still restarts the tween, because the step
    // differs.
    case 2:
      ShowFinished();
      break;
    case 3:
      ShowNothing();
      break;
    case 4:
      ShowPacked();
      break;
    // An unknown step leaves the forms as they are, yet is remembered below.
    default:
      break;
  }
  currentProcessId_ = step;
}

void ProductModelContent::Show(int element) {
  for (int i = 0; i < static_cast<int>(contents.size()); ++i)
    if (contents[i] != nullptr) contents[i]->SetActive(i == element);
  if (tweenAnimation != nullptr) tweenAnimation->Restart();
}

void ProductModelContent::ShowNothing() {
  for (auto* content : contents)
    if (content != nullptr) content->SetActive(false);
}

void ProductModelContent::SetupModels() {
  // No step handled by Process is -1, so the next one takes effect even if it was shown before.
  currentProcessId_ = -1;
  if (contents[0] != nullptr) SetupModel(contents[0]->GetTransform(), materialRandomSetting);
  if (contents[1] != nullptr) SetupModel(contents[1]->GetTransform(), finishedRandomSetting);
  // Played and paused at once: its start state.
  if (tweenAnimation != nullptr) tweenAnimation->Rewind();
}

void ProductModelContent::SetupModel(Platform::Transform& target, const RandomizeSetting& setting) {
  float y = 0.0f;
  // With the default range of -6 to 6, a draw of 0.75 gives 3 degrees, or 183 when flipped.
  if (setting.RandomRotate)
    y = setting.FromRotate + (setting.ToRotate - setting.FromRotate) * Platform::RandomUtil::value();
  if (setting.Flip && Platform::RandomUtil::Range(0, 2) == 1) y += 180.0f;
  // Written even when both options are off, which resets the turn to zero; the scale is left alone
  // when its option is off.
  target.SetLocalEulerAngles({0.0f, y, 0.0f});
  if (setting.RandomScale) {
    const float scale =
        setting.FromScale + (setting.ToScale - setting.FromScale) * Platform::RandomUtil::value();
    target.SetLocalScale(glm::vec3(scale));
  }
}

Platform::SceneObject& ProductModelContent::MakeTemplate(Platform::AssetStore& store,
                                                         std::string_view visualSettingsId,
                                                         Platform::SceneObject& parent) {
  Platform::SceneObject& root =
      FactoryModels::Place(store, FactoryModels::ProductModel(visualSettingsId), parent);
  auto& model = root.AddComponent<ProductModelContent>();
  // The order must match the indices that ShowMaterial, ShowFinished and ShowPacked pass to Show.
  model.contents = {root.Find("form_raw"), root.Find("form_finished"), root.Find("form_packed")};
  model.ShowNothing();
  root.SetActive(false);
  return root;
}

}  // namespace Velmora::Grillhaus
