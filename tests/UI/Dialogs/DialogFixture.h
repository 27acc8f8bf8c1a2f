/*
 * Wires up what the dialog tests share, in an order the later steps rely on. The constructor binds
 * and initialises the dim controller, builds the alert template, registers the tween services and
 * only then creates the alert factory, which draws on all of these. The helpers reach into an
 * alert by the child names given in the template.
 */
#pragma once
// The process-wide dialog set-up: one dim layer and a pool of alerts made from a template with a
// box, a title, a message and a row of two labelled buttons.
#include <memory>
#include <string>

#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Subject.h"
#include "UI/Dialogs/AlertDialog.h"
#include "UI/Dialogs/DimViewController.h"
#include "ViewFixture.h"

namespace Velmora::UI::Testing {

class DialogFixture : public ViewFixture {
 protected:
  DialogFixture() : dimView_(MakeView<DimView>("Dim")) {
    container_.Bind<DimViewController>()
        .To<DimViewController>([this](Platform::DiContainer& c) {
          // The controller borrows the view owned through the fixture. The single binding means
          // everything resolved from the container shares the one dim count that tests read
          // through dim_.
          return std::make_shared<DimViewController>(&c, frames_.AsObservable(), &dimView_);
        })
        .AsSingle();
    dim_ = container_.Resolve<DimViewController>();
    dim_->Initialize();
    MakeTemplate();
    // The alerts take their services from the container.
    container_.Bind<TweenSettings>().FromInstance(settings_);
    // The runner is a member of the base fixture, so the shared pointer gets a deleter that does
    // nothing; a normal one would destroy the runner a second time.
    container_.Bind<Platform::TweenRunner>().FromInstance(
        std::shared_ptr<Platform::TweenRunner>(&runner_, [](Platform::TweenRunner*) {}));
    // The pool is given a size of 2, so a test that opens a third alert at once goes beyond it.
    factory_ = std::make_shared<AlertDialog::Factory>(
        container_, 2, AlertDialog::Factory::FromTemplate(*template_, nullptr));
    Step(0.5f);
  }

  // The name must be Positive or Negative, the children that MakeTemplate puts in the button row.
  static Platform::Gui::Button* ButtonOf(const AlertDialog& alert, const char* name) {
    return alert.GameObject().Find(std::string("Buttons/") + name)->GetComponent<Platform::Gui::Button>();
  }
  static Platform::SceneObject& Part(const AlertDialog& alert, const char* path) {
    return *alert.GameObject().Find(path);
  }
  int DimOrder() const { return dimView_.GetCanvas()->SortingOrder(); }

  Platform::Subject<Platform::Unit> frames_;
  Platform::DiContainer container_;
  DimView& dimView_;
  std::shared_ptr<DimViewController> dim_;
  std::shared_ptr<Platform::SceneObject> template_;
  std::shared_ptr<AlertDialog::Factory> factory_;

 private:
  // Child names are part of the contract: Part and ButtonOf look alerts up by these paths, so a
  // renamed child breaks the tests. The template is switched off at the end, so that it is not
  // itself a visible dialog.
  void MakeTemplate() {
    auto& alert = MakeView<AlertDialog>("Alert");
    template_ = alert.GameObject().SharedFromThis();
    auto panel = template_->CreateChild("Box");
    alert.SetPanel(&panel->AddComponent<Platform::Gui::RectTransform>());
    for (const char* name : {"Title", "Message"}) {
      auto text = template_->CreateChild(name);
      text->AddComponent<Platform::Gui::RectTransform>();
      auto& t = text->AddComponent<Platform::Gui::Text>();
      (std::string(name) == "Title" ? alert.SetTitleText(&t) : alert.SetMessageText(&t));
    }
    auto row = template_->CreateChild("Buttons");
    row->AddComponent<Platform::Gui::RectTransform>();
    alert.SetButtonGroup(row.get());
    for (const char* name : {"Positive", "Negative"}) {
      auto button = row->CreateChild(name);
      button->AddComponent<Platform::Gui::RectTransform>();
      auto& b = button->AddComponent<Platform::Gui::Button>();
      auto label = button->CreateChild("Label");
      label->AddComponent<Platform::Gui::RectTransform>();
      label->AddComponent<Platform::Gui::Text>();
      (std::string(name) == "Positive" ? alert.SetPositiveButton(&b) : alert.SetNegativeButton(&b));
    }
    template_->SetActive(false);
  }
};

}  // namespace Velmora::UI::Testing
