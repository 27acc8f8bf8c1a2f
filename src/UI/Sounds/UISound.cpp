/*
 * Connects the show and hide events of views and panels to the handlers of the UISound template.
 * Its Start finds the neighbour and calls SubscribeEvent, and its OnDestroy disposes the
 * subscriptions collected here.
 */
#include "UI/Sounds/UISound.h"

#include "Platform/DI/DiContainer.h"
#include "UI/Panels/ViewPanel.h"
#include "UI/Views/View.h"

namespace Velmora::UI {

// The raw pointer carries no ownership, so the player must outlive its users.
Platform::IAudioManager* ResolveAudioManager(Platform::DiContainer& container) {
  return container.TryResolve<Platform::IAudioManager>().get();
}

void ViewSound::SubscribeEvent(View& view) {
  // Checked once at start: a clip first set afterwards gets no subscription.
  if (OnAudioClip())
    Subscriptions().Add(view.ViewShown.Subscribe([this](View&, const ViewEventArgs&) { HandleUIShow(); }));
  if (OffAudioClip())
    Subscriptions().Add(view.ViewHidden.Subscribe([this](View&, const ViewEventArgs&) { HandleUIHide(); }));
}

void ViewPanelSound::SubscribeEvent(ViewPanel& panel) {
  if (OnAudioClip())
    Subscriptions().Add(
        panel.switchOn.Subscribe([this](ViewPanel&, const SwitchOffEventArgs&) { HandleUIShow(); }));
  if (OffAudioClip())
    Subscriptions().Add(
        panel.switchOff.Subscribe([this](ViewPanel&, const SwitchOffEventArgs&) { HandleUIHide(); }));
}

}  // namespace Velmora::UI
