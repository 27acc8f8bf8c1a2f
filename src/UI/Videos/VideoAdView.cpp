/*
 * Runs a rewarded video's countdown and reports how it ended. Play stores the callback and the
 * length and shows the panel, Update takes the elapsed time off what remains, and ShowProgress
 * turns that into the bar, the text and the buttons on offer. A button press goes through End,
 * which hides the panel and calls the callback; Stop hides it and drops the callback uncalled. A
 * stored callback is what counts as playing, so Play needs a non-empty one. SetParts has to come
 * before Start, which subscribes to the buttons set by then.
 */
#include "UI/Videos/VideoAdView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Platform/Gui/Text.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::UI {

using Platform::VideoAdOutcome;

void VideoAdView::SetParts(Localization::LocalizedTextWithParameters* countdown, Kit::ProgressBar* progress,
                           Platform::Gui::Text* watched, Kit::KitButton* skip, Kit::KitButton* close) {
  countdown_.Set(countdown);
  progress_.Set(progress);
  watched_.Set(watched);
  skip_.Set(skip);
  close_.Set(close);
}

void VideoAdView::Start() {
  if (auto* skip = skip_.Get())
    presses_.Add(skip->OnClick.Subscribe([this] { End(VideoAdOutcome::Skipped); }));
  if (auto* close = close_.Get())
    presses_.Add(close->OnClick.Subscribe([this] {
      if (remaining_ <= 0.0) End(VideoAdOutcome::Watched);
    }));
}

void VideoAdView::Play(const std::string& /*placementId*/, double seconds,
                       std::function<void(VideoAdOutcome)> finished) {
  finished_ = std::move(finished);
  length_ = std::max(seconds, 0.0);
  remaining_ = length_;
  // No count is ever -1, so the first ShowProgress writes the text even if the last video stopped
  // on the same number.
  shownSeconds_ = -1;
  Show(true);
  ShowProgress();
}

void VideoAdView::Stop() {
  finished_ = nullptr;
  Show(false);
}

void VideoAdView::Update() {
  if (!Playing() || remaining_ <= 0.0) return;
  // Unscaled time keeps counting while the game's time scale is zero, and the clamp makes the end
  // exactly 0.
  remaining_ = std::max(0.0, remaining_ - World().Time().unscaledDeltaTime);
  ShowProgress();
}

void VideoAdView::ShowProgress() {
  const bool done = remaining_ <= 0.0;
  // With 7.5 of 30 seconds left the bar stands at 0.75; a zero length counts as full, which avoids
  // dividing 0 by 0.
  if (auto* progress = progress_.Get())
    progress->SetValue(length_ > 0.0 ? static_cast<float>(1.0 - remaining_ / length_) : 1.0f);
  const int seconds = static_cast<int>(std::ceil(remaining_));
  // Rounding up shows 5 for 4.2 seconds and reaches 0 only when done, so the change to 0 is also
  // what hides the text.
  if (auto* countdown = countdown_.Get(); countdown != nullptr && seconds != shownSeconds_) {
    countdown->SetParameters(std::make_shared<const std::vector<std::string>>(1, std::to_string(seconds)));
    countdown->GameObject().SetActive(!done);
  }
  shownSeconds_ = seconds;
  if (auto* watched = watched_.Get()) watched->GameObject().SetActive(done);
  if (auto* skip = skip_.Get()) skip->GameObject().SetActive(!done);
  if (auto* close = close_.Get()) close->GameObject().SetActive(done);
}

void VideoAdView::End(VideoAdOutcome outcome) {
  // The callback is taken out and the panel hidden before the call, so a callback that starts
  // another video is not undone here.
  auto finished = std::exchange<std::function<void(VideoAdOutcome)>>(finished_, nullptr);
  Show(false);
  if (finished) finished(outcome);
}

void VideoAdView::Show(bool shown) { GameObject().SetActive(shown); }

void VideoAdView::ForEachRef(const Platform::RefVisitor& visit) {
  UIBehaviour::ForEachRef(visit);
  visit(countdown_, progress_, watched_, skip_, close_);
}

VideoAdView& BuildVideoAdView(Platform::SceneObject& root) {
  namespace Theme = Kit::Theme;
  Kit::MakeScreenCanvas(root, VideoAdView::SortingOrder);
  auto& backdrop = Kit::AddShape(root, "Backdrop", Kit::Shape::Rounded, Theme::Outline, {});
  Kit::Fill(backdrop.GameObject());

  auto& column = Kit::AddColumn(root, "Video", Theme::GapLarge);
  Kit::Pin(column, Kit::Anchor::Center, {Theme::PageWidth, Theme::ShortPage}, {});
  Kit::AddIcon(column, "Icon", {"GameButton", "video"}, Theme::IconLarge);
  Kit::AddLabel(column, "Title", {"VIDEO_AD"}, Kit::TextStyle::Title, Kit::Ink::Light);
  auto& progress = Kit::AddProgressBar(column, "Progress", Theme::PageWidth);
  auto& countdown = Kit::AddFormattedLabel(column, "Countdown", {"VIDEO_AD_REWARD_IN"},
                                           Kit::TextStyle::Heading, Kit::Ink::Light);
  auto& watched =
      Kit::AddLabel(column, "Watched", {"VIDEO_AD_WATCHED"}, Kit::TextStyle::Heading, Kit::Ink::Light);
  auto& close = Kit::AddButton(column, "Close", {"CLOSE"}, Kit::Tone::Positive, Theme::MediumButton);

  // Skip hangs on the root instead of the column, which lets it sit in the corner.
  auto& skip = Kit::AddButton(root, "Skip", {"SKIP"}, Kit::Tone::Neutral, Theme::MediumButton);
  Kit::Pin(skip.GameObject(), Kit::Anchor::TopRight, {Theme::SafeMargin, Theme::SafeMargin});

  auto& view = root.AddComponent<VideoAdView>();
  view.SetParts(&countdown, &progress, &watched, &skip, &close);
  root.SetActive(false);
  return view;
}

}  // namespace Velmora::UI
