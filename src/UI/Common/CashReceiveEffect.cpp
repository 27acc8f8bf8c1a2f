/*
 * Plays a timed effect for received currency. OnSpawned fills the parts and stores the pool, then
 * Show schedules the whole timeline at once, each step being its own sequence that waits and then
 * acts or starts a tween. The flags isPass01 and isPass02 select two looks with separate
 * timelines. The closing step calls Dismiss, which hands the effect to the pool and eases parts
 * back for the next showing. Sequences and tweens share TweenId, so one Kill stops them together.
 */
#include "UI/Common/CashReceiveEffect.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/Sequence.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements {

namespace {
using Platform::Gui::Color;
using Platform::Gui::RectTransform;

// Colours are tweened as vectors, so the four channels move together under one tween.
glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

void CashReceiveEffect::Inject(std::shared_ptr<IIconProvider> icons, Platform::TweenRunner& runner) {
  iconManager_ = std::move(icons);
  runner_ = &runner;
}

void CashReceiveEffect::SetParts(const Parts& parts) {
  valueItem_.Set(parts.valueItem);
  currencyIcon_.Set(parts.currencyIcon);
  currencyShadow_.Set(parts.currencyShadow);
  currencyValueText_.Set(parts.currencyValueText);
}

void CashReceiveEffect::OnSpawned(const std::string& currencyId, const std::string& valueString,
                                  ICashReceiveEffectPool* pool) {
  pool_ = pool;
  if (auto* item = valueItem_.Get()) {
    item->GameObject().SetActive(isPass01);
    if (isPass01) item->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, currencyId, valueString));
  }
  // Without an icon provider the sprite is null and is still assigned, so a reused effect does not
  // keep an earlier currency's icon.
  auto sprite = iconManager_ != nullptr ? iconManager_->GetResources(currencyId, "Cashes") : nullptr;
  for (auto* image : {currencyIcon_.Get(), currencyShadow_.Get()})
    if (image != nullptr) {
      image->SetSprite(sprite);
      image->GameObject().SetActive(isPass02);
    }
  if (auto* text = currencyValueText_.Get()) {
    text->SetText(valueString);
    text->GameObject().SetActive(isPass02);
  }
}

void CashReceiveEffect::At(float seconds, std::function<void()> action) {
  auto& sequence = runner_->CreateSequence();
  sequence.AppendInterval(seconds);
  // The weak reference means a waiting step neither keeps the effect alive nor acts on a destroyed
  // one. Actions capture raw pointers to the effect and its parts, so they depend on this check
  // and on the parts living as long as the effect.
  sequence.AppendCallback([alive = weak_from_this(), action = std::move(action)] {
    if (auto self = alive.lock(); self && !self->IsDestroyed()) action();
  });
  sequence.SetId(TweenId());
}

void CashReceiveEffect::Show() {
  GameObject().SetActive(true);
  auto* rect = GetRectTransform();
  if (runner_ == nullptr || rect == nullptr) return;
  originPosY_ = rect->GetRect().y;
  auto& runner = *runner_;
  const float top = originPosY_ + 150.0f;
  // The tween is created when the delay runs out, so it starts from the position held at that
  // moment. The end is an absolute anchored y, not a distance.
  auto riseTo = [this, &runner](RectTransform& r, float end, float delay, float duration) {
    At(delay, [&runner, target = &r, end, duration, this] {
      runner
          .To([target] { return target->AnchoredPosition().y; },
              [target](const float& y) {
                target->SetAnchoredPosition({target->AnchoredPosition().x, y});
              },
              end, duration)
          .SetId(TweenId());
    });
  };
  auto scaleTo = [this, &runner](Platform::Transform& t, float end, float delay, float duration) {
    At(delay, [&runner, target = &t, end, duration, this] {
      Platform::TweenScale(runner, *target, end, duration).SetId(TweenId());
    });
  };
  if (isPass01) {
    // Growth takes 0 to 0.1 s, the rise 0.1 to 0.6 s, and the shrink 1.0 to 1.1 s, which leaves a
    // hold of 0.4 s at the top.
    scaleTo(GetTransform(), 1.0f, 0.0f, 0.1f);
    riseTo(*rect, top, 0.1f, 0.5f);
    scaleTo(GetTransform(), 0.0f, 1.0f, 0.1f);
  }
  if (isPass02) {
    auto* coin = currencyIcon_.Get();
    auto* shadow = currencyShadow_.Get();
    auto* text = currencyValueText_.Get();
    auto fade = [this, &runner](Platform::Gui::Graphic* g, Color end, float delay, float duration) {
      if (g == nullptr) return;
      At(delay, [&runner, g, end, duration, this] {
        runner
            .To([g] { return ToVec(g->GetColor()); }, [g](const glm::vec4& v) { g->SetColor(ToColor(v)); },
                ToVec(end), duration)
            .SetId(TweenId());
      });
    };
    auto enable = [this](Platform::Gui::Graphic* g, bool on, float delay) {
      if (g != nullptr) At(delay, [g, on] { g->SetEnabled(on); });
    };
    // The colour is read while scheduling, not when the fade begins, so later tint changes do not
    // alter the end colour. A null graphic gives white, which fade then ignores.
    auto withAlpha = [](Platform::Gui::Graphic* g, float a) {
      Color c = g != nullptr ? g->GetColor() : Color::White();
      c.a = a;
      return c;
    };
    // Dismiss leaves these graphics disabled, so each is enabled at the moment its own fade or
    // scaling begins.
    enable(coin, true, 0.0f);
    fade(coin, white, 0.0f, coinAlphaToNonalphaDuration);
    enable(shadow, true, coinShadowPopupDelay);
    fade(shadow, withAlpha(shadow, 1.0f), coinShadowPopupDelay, coinShadowAlphaToNonalphaDuration);
    riseTo(*rect, top, effectRaiseUpDelay, effectRaiseUpDuration);
    // Brings the shadow up to 0 from the -30 that Dismiss eases it to.
    if (shadow != nullptr)
      if (auto* shadowRect = shadow->GetRectTransform())
        riseTo(*shadowRect, 0.0f, coinShadowRaiseUpDelay, coinShadowRaiseUpDuration);
    // The times accumulate. With a rise delay of 0.2, a rise of 0.5, a text growth of 0.1 and a
    // coin fade of 0.2, t1 is 0.7, t2 is 0.8 and t3 is 1.0. The text thus appears after the rise,
    // and fades only once coin and shadow are off.
    const float t1 = effectRaiseUpDelay + effectRaiseUpDuration;
    enable(text, true, t1);
    if (text != nullptr) scaleTo(text->GetTransform(), 1.0f, t1, textScaleUpDuration);
    const float t2 = t1 + textScaleUpDuration;
    fade(coin, withAlpha(coin, 0.5f), t2, coinFadeOutDuration);
    fade(shadow, withAlpha(shadow, 0.5f), t2, coinFadeOutDuration);
    const float t3 = t2 + coinFadeOutDuration;
    enable(coin, false, t3);
    enable(shadow, false, t3);
    fade(text, currencyValueTextAlphaColor, t3, textFadeOutDuration);
    enable(text, false, t3 + textFadeOutDuration);
  }
  // This delay does not follow from the timings above. It must cover the longer timeline in use,
  // or remaining steps could still run after the effect has gone back to the pool.
  At(DismissAfter, [this] { Dismiss(); });
  GetTransform().SetAsLastSibling();
}

void CashReceiveEffect::Dismiss() {
  // The object is still used after this call, so Despawn must leave it alive.
  if (pool_ != nullptr) pool_->Despawn(*this);
  auto* rect = GetRectTransform();
  if (runner_ == nullptr || rect == nullptr) return;
  auto& runner = *runner_;
  runner
      .To([rect] { return rect->AnchoredPosition().y; },
          [rect](const float& y) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
          },
          originPosY_, 0.1f)
      .SetId(TweenId());
  // The first look needs nothing more: its timeline ended at scale 0, where the next Show starts
  // growing.
  if (!isPass02) return;
  if (auto* text = currencyValueText_.Get()) {
    runner
        .To([text] { return ToVec(text->GetColor()); },
            [text](const glm::vec4& v) { text->SetColor(ToColor(v)); }, ToVec(currencyValueTextColor), 0.1f)
        .SetId(TweenId());
    // Half size is where the text's growth to 1 starts in the next Show. The text is disabled at
    // once, so this change is not seen.
    Platform::TweenScale(runner, text->GetTransform(), 0.5f, 0.1f).SetId(TweenId());
    text->SetEnabled(false);
  }
  if (auto* shadow = currencyShadow_.Get()) {
    if (auto* shadowRect = shadow->GetRectTransform())
      runner
          .To([shadowRect] { return shadowRect->AnchoredPosition().y; },
              [shadowRect](const float& y) {
                shadowRect->SetAnchoredPosition({shadowRect->AnchoredPosition().x, y});
              },
              -30.0f, 0.3f)
          .SetId(TweenId());
    shadow->SetEnabled(false);
  }
  if (auto* coin = currencyIcon_.Get()) coin->SetEnabled(false);
}

// Nothing of the timeline outlives the effect's object.
void CashReceiveEffect::OnDestroy() {
  if (runner_ != nullptr) runner_->Kill(TweenId());
}

void CashReceiveEffect::ForEachRef(const Platform::RefVisitor& visit) {
  visit(valueItem_, currencyIcon_, currencyShadow_, currencyValueText_);
}

// Copying the position on each update lets effects parented here follow the spawn point as it
// moves.
void CashReceiveEffectParent::Update() {
  auto* rect = GetRectTransform();
  if (rect != nullptr && backwardParticleEffectViewController_ != nullptr)
    rect->SetAnchoredPosition(backwardParticleEffectViewController_->CashReceiveSpawnPosition());
}

}  // namespace Velmora::Grillhaus::Scenes::Common::Elements
