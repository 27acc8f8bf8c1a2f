/*
 * Assembles the comic intro in code: a canvas holds a scaled board, the board holds the pages, and
 * each page holds inked panels whose pieces are handed to the frame components through their
 * public pointers. Builder collects the frames as panels are made and moves them into an IntroPage
 * when the page is closed, so the order of the Panel calls is the order of play. Build then lays a
 * tap button over the canvas, loads the sounds if there is an audio manager, and hands pages,
 * button and clips to Intro.
 */
#include "App/Intro/IntroScene.h"

#include <map>
#include <utility>

#include "App/Audio/AudioManager.h"
#include "App/Intro/Intro.h"
#include "App/Intro/IntroFrames.h"
#include "App/Intro/IntroPage.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus {
namespace {

using Platform::SceneObject;
using Platform::Gui::Color;
using Platform::Gui::Image;
using Platform::Gui::RectTransform;
using Platform::Gui::Vector2;

// The comic is drawn on a board of its own art units, shown at the screen kit's reference width.
constexpr Vector2 ArtBoard{1080, 1920};
// Ink fills a panel's frame and Paper the smaller rectangle inside it, so the ink shows as a
// border.
constexpr Color Ink{0.23f, 0.14f, 0.09f, 1};
constexpr Color Paper{1.0f, 0.97f, 0.9f, 1};

// Holds the intro's clips for as long as the scene lives.
class IntroSounds : public Platform::Component {
 public:
  // Loads in the constructor rather than in Start, because Build asks the manager for these clips
  // right after adding the component.
  IntroSounds(std::shared_ptr<AudioManager> audio, std::vector<std::string> names)
      : audio_(std::move(audio)), names_(std::move(names)) {
    audio_->Load(names_);
  }

 protected:
  // Unloads exactly the names that were loaded, which is why they are kept; the shared pointer
  // keeps the manager alive until then.
  void OnDestroy() override { audio_->Unload(names_); }

 private:
  std::shared_ptr<AudioManager> audio_;
  std::vector<std::string> names_;
};

// Makes panels and gathers their frames until Page takes them. It holds the services and the intro
// by reference, so it must not outlive either; Build keeps it as a local.
class Builder {
 public:
  Builder(const IntroSceneServices& services, Intro& intro) : services_(services), intro_(intro) {}

  // A piece of a panel: a rectangle at `position` (from the parent's centre) showing a sprite.
  RectTransform* Piece(RectTransform& parent, const std::string& name, const char* sprite, Vector2 position,
                       Vector2 size) {
    auto object = parent.GameObject().CreateChild(name);
    auto& rect = object->AddComponent<RectTransform>();
    rect.SetParent(&parent, false);
    // With both anchors on one point the size delta is the full size of the piece, and its
    // position does not shift when the parent is resized.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    auto& image = object->AddComponent<Image>();
    if (sprite != nullptr) {
      image.SetSprite(Sprite(sprite));
      // The flat colour is set only when no sprite came back, so a loaded sprite keeps the image's
      // default colour. This covers a missing store as well as a sprite that could not be had.
      if (!image.GetSprite()) image.SetColor(Shape(sprite));
    } else {
      image.SetColor(Color{1, 1, 1, 0});  // a group: draws nothing itself
    }
    // The pointer is borrowed: it is good only while the piece's scene object lives.
    return &rect;
  }
  // Not null for anything made by Piece, which adds an Image even to a group; other rectangles may
  // have none.
  static Image* ImageOf(RectTransform* piece) { return piece->GameObject().GetComponent<Image>(); }

  // A comic panel: an inked frame with paper inside that clips its pieces.
  template <class T>
  T& Panel(RectTransform& page, Vector2 position, Vector2 size, RectTransform*& content) {
    // The caller must parent the panel's pieces to `content`, not to the returned frame's own
    // rectangle, or the mask on the paper will not clip them.
    auto* frame = Piece(page, "Panel", nullptr, position, size);
    ImageOf(frame)->SetColor(Ink);
    // The group sits on the outer frame, so fading it takes the ink border along with the paper
    // and the pieces.
    auto& group = frame->GameObject().AddComponent<Platform::Gui::CanvasGroup>();
    // Taking 16 off each dimension of a centred rectangle leaves 8 units of ink on every side: a
    // {1000, 860} panel has {984, 844} of paper.
    content = Piece(*frame, "Paper", nullptr, {0, 0}, size - Vector2(16, 16));
    ImageOf(content)->SetColor(Paper);
    content->GameObject().AddComponent<Platform::Gui::RectMask>();
    auto& panel = frame->GameObject().AddComponent<T>();
    // The scheduler is dereferenced here, in Page and in Build, so the services must bring one
    // although the field defaults to null.
    panel.Setup(&intro_, *services_.scheduler, services_.tweens, &group, frame);
    frames_.push_back(&panel);
    return panel;
  }

  IntroPage& Page(Platform::Gui::CanvasGroup& group) {
    auto& page = group.GameObject().AddComponent<IntroPage>();
    // The exchange hands over the collected frames and leaves an empty list behind. Were they
    // copied instead, page 2 would hold the frames of page 1 as well as its own.
    page.Setup(*services_.scheduler, &group, std::exchange(frames_, {}));
    return page;
  }

 private:
  std::shared_ptr<const Platform::Sprite> Sprite(const std::string& name) const {
    // Null tells Piece to fall back to a flat shape. The kind is asked for first, so a store that
    // has no sprites registered is treated like no store at all.
    if (services_.assets == nullptr || !services_.assets->HasKind<Platform::Sprite>()) return nullptr;
    return services_.assets->Load<Platform::Sprite>(IntroScene::SpriteFolder + name);
  }
  // Without its sprite a piece is a flat shape in a colour of its own.
  static Color Shape(const std::string& sprite) {
    // Only these names have a colour of their own; any other, such as "banana", gets the light
    // grey below.
    static const std::map<std::string, Color> colours{
        {"sky", {0.6f, 0.8f, 0.98f, 1}},    {"chef", {0.94f, 0.35f, 0.27f, 1}},
        {"machine", {0.5f, 0.5f, 0.5f, 1}}, {"box", {0.79f, 0.54f, 0.29f, 1}},
        {"coins", {1.0f, 0.78f, 0.24f, 1}}, {"factories", {0.94f, 0.35f, 0.27f, 1}}};
    const auto found = colours.find(sprite);
    return found != colours.end() ? found->second : Color{0.9f, 0.9f, 0.9f, 1};
  }

  const IntroSceneServices& services_;
  Intro& intro_;
  std::vector<IntroFrame*> frames_;
};

// Anchors on the parent's opposite corners and a zero size delta make the rectangle as large as
// its parent, whatever that size is. The caller has to set the parent afterwards.
RectTransform& Stretched(SceneObject& object) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  return rect;
}

}  // namespace

// Each pair is an id and its clip name. The list is built on the first call and lives on, so the
// returned reference stays valid; Build walks it twice, once to load and once to fetch.
const std::vector<std::pair<std::string, std::string>>& IntroScene::SoundClips() {
  static const std::vector<std::pair<std::string, std::string>> clips{
      {"1", "audio/sfx/intro/frame01.wav"},     {"2", "audio/sfx/intro/frame02.wav"},
      {"3", "audio/sfx/intro/frame03.wav"},     {"4", "audio/sfx/intro/frame04.wav"},
      {"5", "audio/sfx/intro/frame05.wav"},     {"6_1", "audio/sfx/intro/frame06_1.wav"},
      {"6_2", "audio/sfx/intro/frame06_2.wav"}, {"6_3", "audio/sfx/intro/frame06_3.wav"},
      {"7", "audio/sfx/intro/frame07.wav"},     {"8", "audio/sfx/intro/frame08.wav"},
      {"9_1", "audio/sfx/intro/frame09_1.wav"}, {"9_2", "audio/sfx/intro/frame09_2.wav"}};
  return clips;
}

// Kept by hand in step with the names given to Piece, including the ingredient names in the table
// of dreams on page 4. A new sprite in a panel needs an entry here too.
std::vector<std::string> IntroScene::SpriteNames() {
  return {"sky",        "bubble_speech", "bubble_thought", "bubble_price", "chef",
          "smoke",      "burst",         "shine",          "box",          "box_shadow",
          "machine",    "machine_face",  "shoes",          "shoes_glow",   "hand",
          "banana",     "fish_bone",     "cow_bone",       "cactus",       "cookie",
          "hot_pepper", "factories",     "coins"};
}

// The returned intro belongs to the canvas object made here, so the reference is good only as long
// as that object.
Intro& IntroScene::Build(Platform::Scene& scene, const IntroSceneServices& services) {
  auto root = scene.CreateObject("IntroCanvas");
  UI::Kit::MakeScreenCanvas(*root, 0);
  auto& canvasRect = *RectTransform::Of(*root);
  auto& board = UI::Kit::Pin(*root->CreateChild("Board"), UI::Kit::Anchor::Center, ArtBoard, {});
  // Scaling the board once lets every position and size below stay in art units. With a reference
  // width of 540 the scale would be 0.5 and a panel 1000 wide would take 500. The width sets both
  // axes, so the drawing keeps its proportions.
  const float boardScale = UI::Kit::Theme::ReferenceResolution.x / ArtBoard.x;
  board.SetLocalScale({boardScale, boardScale, 1});

  // Made before the pages because each panel's Setup takes its address; its own Setup has to wait
  // until the pages exist.
  auto& intro = root->AddComponent<Intro>(services.loadingViewController, services.audioManager,
                                          *services.scheduler, services.input);
  Builder b(services, intro);
  std::vector<IntroPage*> pages;
  auto newPage = [&](const char* name) -> RectTransform& {
    auto object = root->CreateChild(name);
    auto& rect = Stretched(*object);
    rect.SetParent(&board, false);
    // The pages lie on top of one another, each filling the board, so all start invisible and
    // IntroPage::Show raises the alpha of the one shown.
    object->AddComponent<Platform::Gui::CanvasGroup>().SetAlpha(0);
    return rect;
  };
  // Call this after the page's last panel: it takes every frame made since the previous call, so a
  // panel added later would be played by the next page. The group it looks up is the one newPage
  // added.
  auto endPage = [&](RectTransform& page) {
    auto& group = *page.GameObject().GetComponent<Platform::Gui::CanvasGroup>();
    pages.push_back(&b.Page(group));
  };
  // The paper of the latest panel. Each Panel call overwrites it, so a panel's pieces must all be
  // made before the next panel is.
  RectTransform* c = nullptr;

  // Page 1: a quiet day, then a puff of smoke.
  {
    auto& page = newPage("Page1");
    // Two panels 860 high at 470 and -470 span 40 to 900 and -900 to -40. That leaves a gap of 80
    // between them and 60 to the board's edges at 960 and -960.
    auto& f1 = b.Panel<IntroFrame1>(page, {0, 470}, {1000, 860}, c);
    // As large as the whole frame, so it overhangs the paper by 8 units on each side and the mask
    // trims it.
    f1.background = b.Piece(*c, "background", "sky", {0, 0}, {1000, 860});
    // A child of the background, so whatever moves or scales the background carries the chef
    // along.
    b.Piece(*f1.background, "chef", "chef", {-200, -180}, {380, 380});
    f1.bubbleA = b.Piece(*c, "bubbleA", "bubble_speech", {170, 160}, {320, 320});
    f1.bubbleAImage = Builder::ImageOf(f1.bubbleA);
    auto& f2 = b.Panel<IntroFrame2>(page, {0, -470}, {1000, 860}, c);
    f2.smokeEffectTransform = b.Piece(*c, "smoke", "smoke", {150, -300}, {640, 320});
    f2.characterA = b.Piece(*c, "characterA", "chef", {148, -260}, {420, 420});
    f2.fx1 = b.Piece(*c, "fx1", "burst", {-230, 170}, {240, 240});
    endPage(page);
  }
  // Page 2: a box falls from the sky and turns into a machine.
  {
    auto& page = newPage("Page2");
    auto& f3 = b.Panel<IntroFrame3>(page, {0, 470}, {1000, 860}, c);
    b.Piece(*c, "chef", "chef", {-250, -160}, {360, 360});
    f3.boxShadow = b.Piece(*c, "boxShadow", "box_shadow", {226, 30}, {300, 100});
    // Placed at the shadow's x with its centre 1 unit inside the paper's edge (844 / 2 = 422), so
    // nearly half of the box is clipped here.
    f3.box = b.Piece(*c, "box", "box", {226, 421}, {280, 280});
    auto& f4 = b.Panel<IntroFrame4>(page, {0, -470}, {1000, 860}, c);
    f4.machine = b.Piece(*c, "machine", "machine", {0, -60}, {420, 420});
    f4.box = b.Piece(*c, "box", "box", {0, -100}, {320, 320});
    // An undrawn group around the smoke gives the frame two rectangles to work on, the group and
    // the smoke within it.
    f4.smokes = b.Piece(*c, "smokes", nullptr, {0, -200}, {600, 200});
    f4.smoke = b.Piece(*f4.smokes, "smoke", "smoke", {0, 0}, {600, 300});
    endPage(page);
  }
  // Page 3: the machine is fed a banana and grows shoes.
  {
    auto& page = newPage("Page3");
    // Three panels 600 high at 640, 0 and -640 leave gaps of 40 between them and 20 at the board's
    // edges.
    auto& f5 = b.Panel<IntroFrame5>(page, {0, 640}, {1000, 600}, c);
    b.Piece(*c, "machine", "machine", {-264, -30}, {360, 360});
    f5.bananaForMachine = b.Piece(*c, "bananaForMachine", "banana", {65, -41}, {120, 120});
    f5.bananaForMachineImage = Builder::ImageOf(f5.bananaForMachine);
    f5.character = b.Piece(*c, "character", "chef", {217, 73}, {380, 380});
    // This banana hangs on the character and moves with it; its place on the paper is {217 - 120,
    // 73 - 60} = {97, 13}. The one for the machine lies on the paper itself, at {65, -41}.
    f5.bananaOnHand = b.Piece(*f5.character, "bananaOnHand", "banana", {-120, -60}, {120, 120});
    auto& f6 = b.Panel<IntroFrame6>(page, {0, 0}, {1000, 600}, c);
    f6.shoesBackFx = b.Piece(*c, "shoesBackFx", "shoes_glow", {0, -120}, {420, 420});
    f6.shoesBackFxImage = Builder::ImageOf(f6.shoesBackFx);
    // Head, face and shoes are placed from this group's centre, so they move as one: the head's y
    // of 40 is -210 on the paper.
    f6.machines = b.Piece(*c, "machines", nullptr, {-13, -250}, {300, 300});
    f6.machineHead = b.Piece(*f6.machines, "machineHead", "machine", {0, 40}, {300, 300});
    f6.machineFace = b.Piece(*f6.machines, "machineFace", "machine_face", {-18, -36}, {120, 60});
    f6.shoes = b.Piece(*f6.machines, "shoes", "shoes", {10, 43}, {260, 130});
    f6.shoesImage = Builder::ImageOf(f6.shoes);
    auto& f7 = b.Panel<IntroFrame7>(page, {0, -640}, {1000, 600}, c);
    f7.character = b.Piece(*c, "character", "chef", {-220, -40}, {400, 400});
    f7.bubble = b.Piece(*c, "bubble", "bubble_speech", {200, 120}, {300, 300});
    endPage(page);
  }
  // Page 4: off to work, and the dream of a food empire.
  {
    auto& page = newPage("Page4");
    // The result is dropped because this frame is given no pieces; Panel has already recorded it
    // for the page. The two upper panels, 480 wide at -260 and 260, together span -500 to 500 like
    // the wide one below them.
    b.Panel<IntroFrame8>(page, {-260, 650}, {480, 560}, c);
    auto* walker = b.Piece(*c, "machine", "machine", {0, 30}, {300, 300});
    b.Piece(*walker, "shoes", "shoes", {0, -150}, {240, 120});
    b.Piece(*walker, "face", "machine_face", {0, 0}, {110, 55});
    auto& f9 = b.Panel<IntroFrame9>(page, {260, 650}, {480, 560}, c);
    f9.character = b.Piece(*c, "character", "chef", {0, -40}, {360, 360});
    f9.box = b.Piece(*c, "box", "box", {0, -170}, {200, 200});
    f9.leftHand = b.Piece(*c, "leftHand", "hand", {-90, -150}, {70, 70});
    f9.rightHand = b.Piece(*c, "rightHand", "hand", {90, -150}, {70, 70});
    f9.bubble = b.Piece(*c, "bubble", "bubble_thought", {120, 170}, {200, 200});

    auto& f10 = b.Panel<IntroFrame10>(page, {0, -280}, {1000, 1200}, c);
    f10.factories = b.Piece(*c, "factories", "factories", {16, -216}, {820, 410});
    // The centre lies beyond the paper's edge at -592, so only a strip of 82 units shows: -660 +
    // 150 = -510.
    f10.coinBack = b.Piece(*c, "coinBack", "coins", {-3, -660}, {300, 300});
    f10.coinBackLeft = b.Piece(*c, "coinBackLeft", "coins", {-267, -400}, {260, 260});
    f10.coinBackRight = b.Piece(*c, "coinBackRight", "coins", {254, -650}, {260, 260});
    // Shares the character's centre and is larger, 520 against 340, so it reaches 90 units past it
    // on every side.
    f10.characterShineFx = b.Piece(*c, "characterShineFx", "shine", {0, 250}, {520, 520});
    f10.character = b.Piece(*c, "character", "chef", {0, 250}, {340, 340});
    // One row for each dreamt-of ingredient. The fields are pointers to the frame's own pointers,
    // so that the loop can fill them in.
    struct Dream {
      // Also the ingredient's sprite name, so it has to match an entry of SpriteNames.
      const char* name;
      RectTransform** bubble;
      RectTransform** ingredient;
      Image** image;
      RectTransform** price;
      Vector2 at;
    };
    const Dream dreams[] = {
        {"banana", &f10.bubbleBanana, &f10.banana, &f10.bananaImage, &f10.bubbleBananaDollar, {-360, 470}},
        {"fish_bone",
         &f10.bubbleFishBone,
         &f10.fishBone,
         &f10.fishBoneImage,
         &f10.bubbleFishBoneDollar,
         {340, 490}},
        {"cow_bone",
         &f10.bubbleCowBone,
         &f10.cowBone,
         &f10.cowBoneImage,
         &f10.bubbleCowBoneDollar,
         {-400, 220}},
        {"cactus", &f10.bubbleCactus, &f10.cactus, &f10.cactusImage, &f10.bubbleCactusDollar, {410, 270}},
        {"cookie", &f10.bubbleCookie, &f10.cookie, &f10.cookieImage, &f10.bubbleCookieDollar, {130, 500}},
        {"hot_pepper",
         &f10.bubbleHotPepper,
         &f10.hotPepper,
         &f10.hotPepperImage,
         &f10.bubbleHotPepperDollar,
         {400, 50}}};
    // The price is parented to the paper rather than to the bubble, so scaling or mirroring the
    // bubble leaves it alone. For the banana it lands at {-360 + 90, 470 - 80} = {-270, 390}.
    for (const Dream& dream : dreams) {
      *dream.bubble =
          b.Piece(*c, std::string("bubble_") + dream.name, "bubble_thought", dream.at, {220, 220});
      // Inside its bubble, so a mirrored bubble shows it the right way round.
      *dream.ingredient = b.Piece(**dream.bubble, dream.name, dream.name, {0, 10}, {120, 120});
      *dream.image = Builder::ImageOf(*dream.ingredient);
      *dream.price = b.Piece(*c, std::string("price_") + dream.name, "bubble_price",
                             dream.at + Vector2(90, -80), {100, 100});
    }
    endPage(page);
  }

  auto tapObject = root->CreateChild("TapButton");
  // Parented to the canvas and not to the board, so taps count on the whole screen, even beside
  // the art.
  Stretched(*tapObject).SetParent(&canvasRect, false);
  // Fully transparent: it gives the button a surface to hit without hiding the comic.
  tapObject->AddComponent<Image>().SetColor(Color{1, 1, 1, 0});
  auto& tap = tapObject->AddComponent<Platform::Gui::Button>();

  // Without an audio manager the map stays empty and the music null, and Intro is set up with them
  // all the same.
  std::map<std::string, Intro::ClipPtr> sounds;
  Intro::ClipPtr music;
  if (services.audioManager) {
    std::vector<std::string> names{MusicClip};
    for (const auto& [id, clip] : SoundClips()) names.push_back(clip);
    root->AddComponent<IntroSounds>(services.audioManager, names);
    music = services.audioManager->GetClip(MusicClip);
    // A clip that could not be fetched is left out, so an id absent from the map means no sound
    // and no entry holds null.
    for (const auto& [id, clip] : SoundClips())
      if (auto loaded = services.audioManager->GetClip(clip)) sounds.emplace(id, std::move(loaded));
  }
  intro.Setup(std::move(pages), &tap, std::move(music), std::move(sounds));
  return intro;
}

}  // namespace Velmora::Grillhaus
