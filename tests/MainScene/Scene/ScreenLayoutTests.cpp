// Every screen of the running game as a player reads it: laid out in four windows (two phones, a
// tablet-sized portrait and a landscape one), no text or button leaves its parent or the window,
// crosses a sibling or fails to fit its text, and every text reads on its background; and every
// label shows a text of its table, with every glyph, in each of the 13 languages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../../App/Installers/ProjectFixture.h"
#include "../../UI/Kit/ScreenCheck.h"
#include "App/Localization/ILocalizationManager.h"
#include "App/Localization/Locale.h"
#include "App/Scenes/LoadingViewController.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "MainScene/Game/GameView.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Installers/GameProcess.h"
#include "MainScene/Main/MainView.h"
#include "MainScene/Main/MainViewController.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/Panels/MessagePrompt.h"
#include "MainScene/Scene/FactorySceneView.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/Text.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Text/TextShaper.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Dialogs/AlertDialog.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::Testing {
namespace {

namespace Views = Scenes::MainScene::Views;
namespace Controllers = Scenes::MainScene::Controllers;
using Platform::SceneObject;
using UI::Kit::Testing::CheckScreen;
using Views::GameView;

constexpr const char* LaidOutLine = "WorkerComposite_01";
// The factory screen's pages over its on-screen layer.
constexpr int32_t kPages[] = {GameView::IDLE_INCOME_PANEL,
                              GameView::IN_GAME_LEVEL_UP_PANEL,
                              GameView::IN_GAME_MANAGER_PANEL,
                              GameView::IN_GAME_OVERVIEW_PANEL,
                              GameView::IN_GAME_ADS_BOOST_PANEL,
                              GameView::IN_GAME_UNBLOCK_NEW_ZONE_PANEL,
                              GameView::IN_GAME_PURCHASE_UNBLOCK_PANEL,
                              GameView::IN_GAME_INVENTORY_PANEL,
                              GameView::EXTRA_POPUP,
                              GameView::IN_GAME_REINCARNATED_PANEL,
                              GameView::IN_GAME_SETTING_PANEL,
                              GameView::IDLE_INCOME_AD_COLLECTED_PANEL,
                              GameView::IN_GAME_CONGRATULATION_REWARD_PANEL,
                              GameView::IN_GAME_CONGRATULATION_REWARD_RATING_PANEL,
                              GameView::OBJECTIVE_REWARD_POPUP_PANEL};

struct WindowSize {
  const char* name;
  int width, height;
};
constexpr WindowSize kWindows[] = {
    {"360x640", 360, 640}, {"720x1280", 720, 1280}, {"1080x1920", 1080, 1920}, {"1280x720", 1280, 720}};

class ScreensTest : public ProjectFixture {
 protected:
  // A new player's game, past the story, in the main scene with the wallet full.
  void Boot() {
    game_ = std::make_unique<GameProcess>(Environment());
    // Texts measured as a window measures them, from the first layout on.
    UseShaper("en");
    game_->Boot();
    auto& input = game_->World().Service<Platform::InputSystem>();
    for (double t = 0; t < 30 && !InTheFactory(); t += 0.02) {
      if (game_->Loader().GetSceneByName("Intro")) input.KeyDown(Platform::KeyCode::DownArrow);
      loop_->Frame(0.02);
      input.BeginFrame();
      input.KeyUp(Platform::KeyCode::DownArrow);
    }
    ASSERT_TRUE(InTheFactory());
    const auto factory = game_->Container().Resolve<Mintwell::NodeFactoryCollection>()->ActiveFactory();
    game_->Container().Resolve<Mintwell::InventoryManager>()->Wallet()->SetItem(
        factory->Stage()->Currency(), Platform::BigInteger::Parse("123456789012"));
    // A manager on the first line, and one waiting, so that the managers' rows are on the pages.
    auto managers = Scene().Resolve<ManagerController>();
    ASSERT_FALSE(managers->HireNewManagerForNode(LaidOutLine).empty());
    ASSERT_FALSE(managers->HireNewManagerForNode(LaidOutLine).empty());
    Play(1);
  }
  bool InTheFactory() const {
    auto main = game_->Loader().GetSceneByName("Main");
    if (!main) return false;
    auto curtain = game_->Container().Resolve<SceneManagement::LoadingViewController>();
    return !curtain->IsShowing() && !curtain->GetView()->Visible();
  }
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.02) loop_->Frame(0.02);
  }
  // One long frame: a page's motion ends in it.
  void Settle() {
    loop_->Frame(0.4);
    loop_->Frame(0.02);
  }
  Platform::DiContainer& Scene() const { return *game_->Loader().GetSceneByName("Main")->Container(); }
  std::shared_ptr<Controllers::GameViewController> Screen() const {
    return Scene().Resolve<Controllers::GameViewController>();
  }

  void UseWindow(const WindowSize& window) {
    window_ = window;
    game_->World().SetScreen({window.width, window.height});
    Play(0.1);
  }
  void UseLocale(Localization::Locale locale) {
    auto texts = game_->Container().Resolve<Localization::ILocalizationManager>();
    texts->SetLocale(locale);
    UseShaper(Localization::Extensions::GetCode(locale));
    for (SceneObject* root : Roots()) Localization::Relabel(*root);
  }

  void UseShaper(const std::string& locale) {
    shaper_ = std::make_shared<Platform::TextShaper>(locale);
    game_->Gui().SetGlyphs(shaper_);
  }

  // The screen canvases of the main scene and of the process (dialogs, the curtain).
  std::vector<SceneObject*> Roots() const {
    std::vector<SceneObject*> roots;
    for (auto* scene : {game_->Loader().GetSceneByName("Main").get(), &game_->World().PersistentScene()})
      for (const auto& object : scene->RootObjects())
        if (object->GetComponent<Platform::Gui::Canvas>() != nullptr) roots.push_back(object.get());
    return roots;
  }

  // Every screen as laid out now, its findings under `state`.
  void Check(const std::string& state) {
    game_->Gui().Update();
    for (SceneObject* root : Roots()) {
      if (!UI::Kit::Testing::IsVisible(*root)) continue;
      UI::Kit::Testing::ScreenCheckOptions options;
      options.window = {0, 0, static_cast<float>(window_.width), static_cast<float>(window_.height)};
      for (const std::string& finding : CheckScreen(*root, options))
        if (seen_.insert(finding).second)
          findings_.push_back(std::string(window_.name) + " " + state + ": " + finding);
    }
  }

  // The widgets over the factory keep apart and off the buttons that stay over it.
  void CheckWidgets(const std::string& state) {
    auto view = Scene().Resolve<GameView>();
    auto main = Scene().Resolve<Views::MainView>();
    std::vector<const SceneObject*> widgets, fixed;
    for (const auto& list : view->gamePlayPanel.Get()->GameObject().Children())
      if (list->Name() != "Templates")
        for (const auto& widget : list->Children()) widgets.push_back(widget.get());
    for (const auto& ref : view->gamePlayPanel.Get()->KeptClearOf())
      if (auto* part = ref.Get()) fixed.push_back(&part->GameObject());
    const Platform::Gui::Rect window{0, 0, static_cast<float>(window_.width),
                                     static_cast<float>(window_.height)};
    for (const std::string& finding : UI::Kit::Testing::CheckApart(widgets, fixed, window))
      if (seen_.insert(finding).second)
        findings_.push_back(std::string(window_.name) + " " + state + ": " + finding);
  }

  // Each page of the factory screen opened as the game opens it, then the overlays.
  void ForEachState(const std::function<void(const std::string&)>& check) {
    auto screen = Screen();
    check("factory");
    for (const int32_t page : kPages) {
      if (page == GameView::IN_GAME_LEVEL_UP_PANEL)
        screen->OpenLevelUpPanel(LaidOutLine);
      else if (page == GameView::IN_GAME_MANAGER_PANEL)
        screen->ShowInGameManagerPanel(LaidOutLine);
      else if (page == GameView::EXTRA_POPUP) {
        screen->GoTo(GameView::IN_GAME_INVENTORY_PANEL, true);
        screen->ShowItemUseConfirmPopup();
      } else
        screen->GoTo(page, true);
      Settle();
      check("page " + std::to_string(page));
      screen->GoTo(GameView::IN_GAME_PAGE, true);
      Settle();
    }
    Views::ShowMessagePrompt(Scene().Resolve<Platform::Factory<Views::MessagePrompt, std::string>>().get(),
                             "Not enough Cash!");
    Settle();
    check("toast");
    Play(3);
    auto alert = game_->Container().Resolve<UI::AlertDialog::Factory>()->Create(
        "A new version", "A new version of the game is out. Please update to keep playing.", "Go", "Later");
    alert->Show();
    Settle();
    check("alert");
    alert->Dismiss();
    Settle();
  }

  std::unique_ptr<GameProcess> game_;
  std::shared_ptr<Platform::TextShaper> shaper_;
  WindowSize window_ = kWindows[1];
  std::vector<std::string> findings_;
  std::set<std::string> seen_;
};

std::string FirstOf(const std::vector<std::string>& findings, size_t count) {
  std::string text;
  for (size_t i = 0; i < findings.size() && i < count; ++i) text += "\n  " + findings[i];
  if (findings.size() > count) text += "\n  ... and " + std::to_string(findings.size() - count) + " more";
  return text;
}

TEST_F(ScreensTest, EveryScreenFitsEveryWindowWithoutOverlapsAndReadsOnItsBackground) {
  Boot();
  ASSERT_FALSE(HasFatalFailure());
  // Every window in English; every language in the reference window (the layout scales as a
  // whole, so a text that fits one window fits them all).
  const auto checkAll = [&](Localization::Locale locale, const WindowSize& window) {
    UseLocale(locale);
    UseWindow(window);
    const std::string code = Localization::Extensions::GetCode(locale);
    ForEachState([&](const std::string& state) { Check(code + " " + state); });
    CheckWidgets(code + " factory");
  };
  // Zoomed in, the machines' widgets crowd round the few machines in view and reach the edges.
  const auto checkZoomed = [&](const WindowSize& window) {
    UseLocale(Localization::Locale::English);
    UseWindow(window);
    auto camera = Scene().Resolve<InGameCameraController>();
    for (int level = 1; level <= 3; ++level) {
      camera->IncreaseZoomLevel();
      Play(1);
      CheckWidgets("en factory zoomed in " + std::to_string(level));
    }
    for (int level = 1; level <= 3; ++level) camera->DecreaseZoomLevel();
    Play(1);
  };
  for (const WindowSize& window : kWindows) checkAll(Localization::Locale::English, window);
  for (const WindowSize& window : kWindows) checkZoomed(window);
  for (int value = 1; value <= static_cast<int>(Localization::Locale::German); ++value)
    checkAll(static_cast<Localization::Locale>(value), kWindows[1]);
  EXPECT_TRUE(findings_.empty()) << findings_.size() << " findings:" << FirstOf(findings_, 60);
}

// A text that is still its key: capitals, digits and underscores ("LEVEL_UP"), or a node id.
bool LooksLikeAKey(const std::string& text) {
  static const std::regex key("[A-Za-z0-9]+(_[A-Za-z0-9]+)+");
  return std::regex_match(text, key);
}

TEST_F(ScreensTest, EveryLabelShowsItsTextWithEveryGlyphInEveryLanguage) {
  Boot();
  ASSERT_FALSE(HasFatalFailure());
  auto texts = game_->Container().Resolve<Localization::ILocalizationManager>();
  std::vector<std::string> findings;
  std::set<std::string> seen;
  const auto add = [&](const std::string& finding) {
    if (seen.insert(finding).second) findings.push_back(finding);
  };
  // What the screens write themselves, page by page: names from the text tables, never a key.
  ForEachState([&](const std::string& state) {
    for (SceneObject* root : Roots()) {
      std::vector<Platform::Gui::Text*> shown;
      root->GetComponentsInChildren(shown, false);
      for (auto* text : shown)
        if (UI::Kit::Testing::IsVisible(text->GameObject()) && LooksLikeAKey(text->Layout().plainText))
          add(state + " " + text->GameObject().Path() + ": shows the key \"" + text->Layout().plainText +
              "\"");
    }
  });
  // Every label of every screen, hidden pages and templates included, in each language.
  std::vector<Localization::LocalizedText*> labels;
  for (SceneObject* root : Roots()) root->GetComponentsInChildren(labels, true);
  ASSERT_FALSE(labels.empty());
  std::vector<Platform::Gui::ShapedGlyph> glyphs;
  for (int value = 0; value <= static_cast<int>(Localization::Locale::German); ++value) {
    const auto locale = static_cast<Localization::Locale>(value);
    texts->SetLocale(locale);
    const std::string code = Localization::Extensions::GetCode(locale);
    Platform::TextShaper shaper(code);
    for (auto* label : labels) {
      // A label whose key the screen gives later (a manager's name) has none to check yet.
      if (label->Key().empty()) continue;
      const std::string where =
          code + " " + label->GameObject().Path() + " (" + label->Category() + "/" + label->Key() + ")";
      if (!texts->Exists(label->Key(), label->Category())) add(where + ": no text in this language");
      glyphs.clear();
      shaper.Shape(texts->Get(label->Key(), label->Category()), {{}, 28, false, false}, glyphs);
      for (const auto& glyph : glyphs)
        if (Platform::TextShaper::GlyphIndex(glyph.glyph) == 0) add(where + ": a glyph its fonts lack");
    }
  }
  EXPECT_TRUE(findings.empty()) << findings.size() << " findings:" << FirstOf(findings, 60);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
