#pragma once
// The effect layer in front of the screens: flies currency icons from a point on screen to a
// destination (as a rule a header cell, which pulses meanwhile), plays the collect sound, and
// runs the caller's completion action exactly once when the flight is over. Callers credit the
// reward in that action, so it is granted when its icons land. A safety timer of twice the
// flight's lifetime completes a flight whose end is never reported.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "UI/Common/CurrencyCollectEffect.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Views/View.h"

namespace Velmora::Platform {
class AudioClip;
class IAudioManager;
class IScheduler;
class Sprite;
namespace Gui {
class RectTransform;
}
}  // namespace Velmora::Platform
namespace Velmora::Grillhaus::Scenes::Common::Elements {
class HeaderCurrencyItem;
class IIconProvider;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class FrontParticleEffectView : public UI::View {
 public:
  Platform::Gui::ComponentRef<Common::Elements::CurrencyCollectEffectList> currencyCollectEffectList;
  std::shared_ptr<Platform::AudioClip> superCashEffectClip;
  std::shared_ptr<Platform::AudioClip> currencyEffectClip;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    UI::View::ForEachRef(visit);
    visit(currencyCollectEffectList);
  }
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

class FrontParticleEffectViewController : public UI::ViewController<Views::FrontParticleEffectView> {
 public:
  using NextAction = std::function<void()>;

  struct ParticleEffectFinishActionData {
    int hasCode = 0;
    bool isComplete = false;
    float effectDurationSafety = 0.0f;  // seconds
    NextAction nextAction;
    Platform::CompositeDisposable disposables;  // the safety timer
  };
  using Record = std::shared_ptr<ParticleEffectFinishActionData>;

  FrontParticleEffectViewController(Platform::DiContainer* container,
                                    Platform::Observable<Platform::Unit> frames,
                                    Views::FrontParticleEffectView* view,
                                    std::shared_ptr<const Common::Elements::IIconProvider> iconManager,
                                    std::shared_ptr<Platform::IAudioManager> audioManager,
                                    Platform::IScheduler& scheduler);

  void Start() override;
  // Ends the pending safety timers; flights not landed by then grant nothing more.
  void Dispose() override;

  // A destination that is gone, or has no icon to land on, completes the flight at once.
  void CreateCurrencyCollectToHeaderItemEffect(const std::string& refId, int numOfCurrency,
                                               const Platform::Gui::RectTransform& spawnPoint,
                                               Common::Elements::HeaderCurrencyItem* destination,
                                               NextAction action);
  void CreateCurrencyCollectEffect(const std::string& refId, int numOfCurrency,
                                   const Platform::Gui::RectTransform& spawnPoint,
                                   const Platform::Gui::RectTransform& destination, NextAction action);
  void CreateCurrencyCollectEffect(std::shared_ptr<const Platform::Sprite> sprite, int numOfCurrency,
                                   const Platform::Gui::RectTransform& spawnPoint,
                                   const Platform::Gui::RectTransform& destination, NextAction action);

  // How many icons fly for an amount: the amount itself up to 20, else 10 to 29.
  static int SimpleQuantityValue(const Platform::BigInteger& value);

  Common::Elements::CurrencyCollectEffect* GetFreeCurrencyCollect();
  Common::Elements::CurrencyCollectEffect* CreateNewCurrencyCollectEffectItem();
  Record CreateParticleEffectFinishActionData(Common::Elements::CurrencyCollectEffect& effect,
                                              NextAction action);
  void CallEffectFinishAciton(const Record& record);

  const std::map<int, Record>& CompleteActionDict() const { return completeActionDict_; }

 private:
  Common::Elements::CurrencyCollectEffectList* EffectList() const;
  void OnEffectFinished(int code);

  std::shared_ptr<const Common::Elements::IIconProvider> iconManager_;
  std::shared_ptr<Platform::IAudioManager> audioManager_;
  Platform::IScheduler* scheduler_;
  std::map<int, Record> completeActionDict_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
