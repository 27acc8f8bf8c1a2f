/*
 * Puts the text found for a key and category into the Text component on the same object. Changes
 * of key, category or parameters run UpdateText, which looks the text up and passes it to Show;
 * with no texts injected, the key itself is shown. Injection only stores the texts, so a label
 * already drawn keeps its words until the next update.
 */
#include "UI/Localization/LocalizedText.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Util/CompositeFormat.h"

namespace Velmora::Localization {

void LocalizedText::Inject(std::shared_ptr<const Texts> texts) { localizationManager_ = std::move(texts); }

void LocalizedText::InjectFrom(Velmora::Platform::DiContainer& container) {
  Inject(container.TryResolve<Texts>());
}

void LocalizedText::SetKey(std::string key) {
  key_ = std::move(key);
  UpdateText();
}

void LocalizedText::SetKey(std::string key, std::string category) {
  key_ = std::move(key);
  category_ = std::move(category);
  UpdateText();
}

void LocalizedText::UpdateText() {
  Show(localizationManager_ ? localizationManager_->Get(key_, category_) : key_);
}

void LocalizedText::Start() {
  // From now on OnEnable renders too, so a label switched off and on again looks its text up
  // afresh.
  started_ = true;
  UpdateText();
}

void LocalizedText::OnEnable() {
  // The first switch-on is followed by Start, which renders.
  if (started_) UpdateText();
}

void LocalizedText::Show(std::string text) {
  if (auto* element = GameObject().GetComponent<Velmora::Platform::Gui::Text>())
    element->SetText(std::move(text));
}

void LocalizedTextWithParameters::SetParameters(Parameters parameters) {
  // Compares the shared pointers, not the strings: an equal list in a new vector still renders
  // again.
  if (parameters == parameters_) return;
  parameters_ = std::move(parameters);
  UpdateText();
}

void LocalizedTextWithParameters::UpdateText() {
  if (!localizationManager_) {
    Show(key_);
    return;
  }
  std::string text = localizationManager_->Get(key_, category_);
  if (parameters_) {
    try {
      // The assignment happens only when formatting succeeds, so after a throw the looked-up text
      // is still intact for Show.
      text = Velmora::Platform::FormatComposite(text, *parameters_);
    } catch (const Velmora::Platform::FormatException& error) {
      // A bad translation shows its text unformatted rather than nothing.
      Velmora::Platform::Log::Warning("The text " + category_ + "/" + key_ +
                                      " is no valid format: " + error.what());
    }
  }
  Show(std::move(text));
}

bool ShowKey(Velmora::Platform::Gui::Text& text, const std::string& key) {
  auto* label = text.GameObject().GetComponent<LocalizedText>();
  if (label == nullptr) return false;
  label->SetKey(key);
  return true;
}

bool ShowFormatted(Velmora::Platform::Gui::Text& text, const std::string& key,
                   std::vector<std::string> parameters) {
  auto* label = text.GameObject().GetComponent<LocalizedTextWithParameters>();
  if (label == nullptr) return false;
  label->SetParameters(std::make_shared<const std::vector<std::string>>(std::move(parameters)));
  // SetParameters has already rendered with the new vector, so an unchanged key needs no second
  // pass.
  if (label->Key() != key) label->SetKey(key);
  return true;
}

int Relabel(Velmora::Platform::SceneObject& root) {
  std::vector<LocalizedText*> texts;
  root.GetComponentsInChildren(texts, true);
  // Setting the same key and category again changes nothing but forces a new lookup, on inactive
  // objects as well.
  for (auto* text : texts) text->SetKey(text->Key(), text->Category());
  return static_cast<int>(texts.size());
}

}  // namespace Velmora::Localization
