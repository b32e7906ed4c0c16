/*
 * Chooses which arrangement of tier marks a level shows, and animates the cap on a mark. CapSetup
 * switches itself on or off from the level, tier and completion it is given, then sets the
 * recommendation on its marks. CapEffect runs endless tweens while enabled, and a tap swaps the
 * wobble for a jump that leads back into the wobble.
 */
#include "cooking/ui/common/level_caps.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/level_info.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

constexpr float DimAlpha = 0.65f;

}  // namespace

REGISTER_COMPONENT(Setup_Sub_Level);
REGISTER_COMPONENT(CapSetup);
REGISTER_COMPONENT(CapEffect);

void Setup_Sub_Level::Describe(Fields& f) {
  f("SubLevelIndex", SubLevelIndex);
  f("Recommendation", Recommendation);
}

void CapSetup::Describe(Fields& f) {
  f("SubLevels", SubLevels);
  f("SubLevelIndex", SubLevelIndex);
  f("OnSubLevelComplete", OnSubLevelComplete);
}

// Finds a mark by its SubLevelIndex, not by its place in the list, and gives an empty Ref if none
// matches. List entries must not be null.
Ref<Setup_Sub_Level> CapSetup::GetSetup_Sub_Level(int index) const {
  for (const Ref<Setup_Sub_Level>& mark : SubLevels) {
    if (mark->SubLevelIndex == index) return mark;
  }
  return {};
}

// An arrangement with SubLevelIndex 1 and OnSubLevelComplete false shows while tier 1 is unwon;
// one with true takes over once it is won. A null level hides the arrangement, and is logged
// unless it is a grind level.
void CapSetup::Init(const LevelInfo* level, const SubLevelId& subLevel, bool isCompleted) {
  const LevelId& levelId = subLevel.LevelId();
  SetActive(level && subLevel.SubLevelIndex() == SubLevelIndex && !levelId.IsCustomLevel() &&
            isCompleted == OnSubLevelComplete);
  if (!level) {
    if (!levelId.IsGrindLevel()) Log::TraceError(Tag_Cooking_Log::UI, this, "CapSetup.Init: levelInfo is null");
    return;
  }
  for (int i = 0; i < std::ssize(level->SubLevels); ++i) {
    const Ref<Setup_Sub_Level> mark = GetSetup_Sub_Level(i);
    if (!mark || !mark->Recommendation) continue;
    mark->Recommendation->SetActive(level->SubLevels[i].Recommendation &&
                                    !Controller_Progress::Instance()->HasRecommendationForLevel(levelId));
  }
}

void CapEffect::Describe(Fields& f) {
  f("Light", _light);
  f("FrontLight", _frontLight);
  f("Cap", _cap);
  f("Button", _button);
}

void CapEffect::OnWake() {
  // Colours are read before any tween runs, because the animations overwrite the alpha and need
  // the original as their bright end.
  if (_light) _lightColor = _light->GetColor();
  if (_frontLight) _frontColor = _frontLight->GetColor();
  // OnClick uses the cap unchecked, so it is hooked up only when there is one.
  if (_button && _cap) _button->OnClick.Add(this, &CapEffect::OnClick);
}

void CapEffect::OnEnable() {
  _state.SaveOrReset({_light, _cap});
  if (_light) AnimateLight();
  if (_frontLight) AnimateFrontLight();
  if (_cap) Wobble();
}

// The sequences loop without end, so they have to be stopped here.
void CapEffect::OnDisable() { Tween::KillOn(this); }

void CapEffect::AnimateLight() {
  const TweenSequence turning = Helper_Tween::CreateSequence(this).SetLoops(-1);
  // The middle swing covers 40 degrees in 2 seconds, which keeps the same 20 degrees a second as
  // the outer two.
  for (const auto& [degrees, seconds] : {std::pair{20.f, 1.f}, {-20.f, 2.f}, {0.f, 1.f}}) {
    turning.Append(Tween::LocalRotate(_light, degrees, seconds)).AppendInterval(0.25f);
  }
  _light->SetColor(_lightColor.WithAlpha(DimAlpha));
  Helper_Tween::CreateSequence(this)
      .Append(Tween::Scale(_light, 1.3f, 0.25f))
      .Join(Tween::Tint(_light, _lightColor, 0.25f))
      .Append(Tween::Scale(_light, 1, 0.5f))
      .Join(Tween::Tint(_light, _lightColor.WithAlpha(DimAlpha), 0.5f))
      .SetLoops(-1);
}

// One pulse lasts 1 second with its pause, against 0.75 for the back light, so the two fall in
// step every 3 seconds.
void CapEffect::AnimateFrontLight() {
  _frontLight->SetColor(_frontColor.WithAlpha(DimAlpha));
  Helper_Tween::CreateSequence(this)
      .AppendInterval(0.25f)
      .Append(Tween::Tint(_frontLight, _frontColor, 0.25f))
      .Append(Tween::Tint(_frontLight, _frontColor.WithAlpha(DimAlpha), 0.5f))
      .SetLoops(-1);
}

void CapEffect::Wobble() {
  // Lets the next tap through. It also clears a flag left by a jump that was cut short, since
  // OnEnable comes here.
  _capUp = false;
  _capSeq = Helper_Tween::CreateSequence(this)
                .Append(Tween::LocalRotate(_cap, 5, 0.25f))
                .Append(Tween::LocalRotate(_cap, -5, 0.5f))
                .Append(Tween::LocalRotate(_cap, 0, 0.25f))
                .AppendInterval(0.25f)
                .SetLoops(-1);
}

void CapEffect::OnClick() {
  // Taps during a jump are ignored until Wobble runs again.
  if (std::exchange(_capUp, true)) return;
  // The wobble may be cut off in mid-swing, and the jump itself does not touch the angle.
  _cap->SetLocalAngle(0);
  _capSeq = Helper_Tween::ReplaceSequence(this, _capSeq)
                .Append(Tween::LocalMoveY(_cap, 30, 0.25f))
                .Append(Tween::LocalMoveY(_cap, 0, 0.5f).SetEase(Ease::OutBounce))
                .AppendInterval(0.25f)
                .AppendCallback([this] { Wobble(); });
}
