/*
 * Plays short tween effects for the kitchen's interface: a dial that follows booster events, a
 * money text, a cap that flies off a light, and a heart that breaks. The components do not call
 * one another; the money text and the heart share one shake style. The dial listens to its events
 * from OnStart to OnDestroy, while the others are started by calls or by being enabled. Longer
 * motions are kept in members, so that a new start or a hide can stop the old one before another
 * works on the same transform. Until TextEffect::Init sets a shake time above 0, its text changes
 * without shaking.
 */
#include "cooking/kitchen/ui/kitchen_ui_effects.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/happy_chef_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Timer_Happy_Chef_Boost);
REGISTER_COMPONENT(TextEffect);
REGISTER_COMPONENT(Effect_Open_Cap);
REGISTER_COMPONENT(Anim_Lose_Heart);

namespace {

constexpr ShakeStyle Shake{.Vibrato = 10, .Randomness = 90, .FadeOut = true};

}  // namespace

// The Happy Chef booster's dial

void Timer_Happy_Chef_Boost::BoosterIcon::Describe(Fields& f) {
  f("Booster", Booster);
  f("FillSprite", FillSprite);
  f("BackSprite", BackSprite);
}

void Timer_Happy_Chef_Boost::Describe(Fields& f) {
  f("BoosterIcons", BoosterIcons);
  f("Fill", Fill).Required();
  f("Back", Back).Required();
}

// Only OnDestroy unsubscribes, so the dial still hears events while its object is switched off;
// OnChange depends on that to switch it on again.
void Timer_Happy_Chef_Boost::OnStart() {
  EventManager::Subscribe(this, &Timer_Happy_Chef_Boost::OnChange);
  EventManager::Subscribe(this, &Timer_Happy_Chef_Boost::OnStop);
  GetObject().SetActive(false);
}

void Timer_Happy_Chef_Boost::OnDestroy() {
  EventManager::Unsubscribe(this, &Timer_Happy_Chef_Boost::OnChange);
  EventManager::Unsubscribe(this, &Timer_Happy_Chef_Boost::OnStop);
  KillTween();
}

Sprite Timer_Happy_Chef_Boost::FindBoosterFillSprite(BoosterName booster) const {
  const auto found = std::ranges::find(BoosterIcons, booster, &BoosterIcon::Booster);
  return found != BoosterIcons.end() ? found->FillSprite : Sprite();
}

Sprite Timer_Happy_Chef_Boost::FindBoosterBackSprite(BoosterName booster) const {
  const auto found = std::ranges::find(BoosterIcons, booster, &BoosterIcon::Booster);
  return found != BoosterIcons.end() ? found->BackSprite : Sprite();
}

void Timer_Happy_Chef_Boost::OnChange(const HappyChef_ChangeBoosterTimer& e) {
  // Two timed bonuses run side by side: the dial keeps to the one it shows, or it would flicker between their times.
  if (_shown && *_shown != e.Booster) return;
  if (!_shown) {
    // Both sprites are needed before anything is touched: with one missing, the dial and `_shown`
    // stay as they are, and the next event tries again.
    const Sprite fill = FindBoosterFillSprite(e.Booster), back = FindBoosterBackSprite(e.Booster);
    if (!fill || !back) return;
    // A shrink begun by OnStop may still be running and would pull the newly shown dial down to
    // nothing. The scale is put back to 1 below because a stopped shrink leaves it somewhere in
    // between.
    KillTween();
    Fill->SetSprite(fill);
    Back->SetSprite(back);
    GetTransform().SetLocalScale({1, 1, 1});
    GetObject().SetActive(true);
    _shown = e.Booster;
  }
  // The fill is the share still to go: full at a CurrentValue of 0, empty at MaxValue and beyond.
  // A MaxValue of 0 or less counts as run out, which also avoids the division.
  Fill->SetFillAmount(1 - std::clamp(e.MaxValue > 0 ? e.CurrentValue / e.MaxValue : 1.f, 0.f, 1.f));
}

void Timer_Happy_Chef_Boost::OnStop(const HappyChef_StopBoosterTimer& e) {
  // A stop for a booster that the dial does not show must not hide the one it does.
  if (!_shown || *_shown != e.Booster) return;
  // Hidden once it has shrunk away, so that a bonus still running takes the dial over.
  _shown.reset();
  KillTween();
  _hideTween = Tween::Scale(&GetTransform(), 0, 1).OnComplete(this, [this] {
    if (!_shown) GetObject().SetActive(false);
  });
}

// The money text

void TextEffect::Describe(Fields& f) {
  f("Money", Money).Required();
  f("AddMoney", AddMoney);
  f("RemoveAdding", _removeAdding);
}

void TextEffect::Init(float shakeTime) {
  _shakeTime = shakeTime;
  // ResetScale returns to this scale, so Init has to run while the text is at rest; a scale taken
  // in the middle of a shake would become the new normal.
  _originalTextScale = Money->GetTransform().LocalScale();
}

void TextEffect::SetValues(int count, int boostCount, int addCount, bool shake) {
  _curCount = count;
  _curBoostCount = boostCount;
  _curAddCount = addCount;
  _curShake = shake;
}

void TextEffect::UpdateText(int count, int boostCount, int addCount, bool shake) {
  SetValues(count, boostCount, addCount, shake);
  UpdateText();
}

// Draws the stored values: a count of 100, a bonus of 20 and an addition of 5 give "100 +20", with
// "+5" in AddMoney. A count of 0 or less is written without starting a shake.
void TextEffect::UpdateText() {
  if (_curCount > 0) {
    _scaleTween.Kill(true);
    if (_curShake && _shakeTime > 0) _scaleTween = Tween::ShakeScale(&Money->GetTransform(), 0.2f, _shakeTime, Shake);
  }
  std::string text = std::to_string(_curCount);
  if (_curBoostCount > 0) text += Format(" <color=#18A536FF>+{0}</color>", _curBoostCount);
  Money->SetText(text);
  if (!AddMoney) return;
  // The delayed redraw from SetAdding ends here too: it runs with an addition of 0 and so takes
  // the "+N" away.
  if (_curAddCount < 1) return AddMoney->SetActive(false);
  SetAdding();
}

void TextEffect::SetAdding() {
  if (AddMoney->IsActiveSelf()) return AddMoney->SetActive(false);
  AddMoney->SetActive(true);
  if (_shakeTime > 0) Tween::ShakeScale(&AddMoney->GetTransform(), 0.4f, _shakeTime, Shake);
  AddMoney->SetText(Format("+{0}", _curAddCount));
  if (!_removeAdding) return;
  // The adding is folded into the total after a moment.
  SetValues(_curCount + _curAddCount + _curBoostCount, 0, 0, false);
  // With 100, 20 and 5 the stored values are by now 125, 0 and 0, so the redraw writes "125". The
  // stored shake flag is false, so this second change does not shake the total again.
  Tween::After(this, 1, {this, [this] { UpdateText(); }});
}

void TextEffect::RemoveAdding() {
  if (AddMoney) AddMoney->SetActive(false);
}

void TextEffect::ResetScale() { Money->GetTransform().SetLocalScale(_originalTextScale); }

// The cap

void Effect_Open_Cap::Describe(Fields& f) {
  f("Light", Light).Required();
  f("Cap", Cap).Required();
  f("LastCapPos", LastCapPos).Required();
  f("Particles", Particles);
  f("SpeedScale", SpeedScale);
}

void Effect_Open_Cap::DescribeOperations(Operations& op) {
  op("Init", &Effect_Open_Cap::Init);
  op("Show", &Effect_Open_Cap::Show);
  op("Hide", &Effect_Open_Cap::Hide);
}

void Effect_Open_Cap::Init() { GetObject().SetActive(false); }

// The times are multiplied by SpeedScale, so a larger value is slower. At 2 the cap waits 1.5, is
// gone at 3.5, and the light starts at 1.9, while the cap is still on its way.
void Effect_Open_Cap::Show() {
  GetObject().SetActive(true);
  Light->GetTransform().SetLocalScale(0);
  _remSeq.Kill();
  _remSeq = TweenSequence(this)
                .AppendInterval(0.75f * SpeedScale)
                .Append(Tween::Move(Cap, LastCapPos->Position(), SpeedScale))
                .Join(Tween::Scale(Cap, 0, SpeedScale))
                .Join(Tween::LocalRotate(Cap, {0, 0, -90}, SpeedScale))
                .InsertCallback(0.95f * SpeedScale, {this, [this] { StartLight(); }});
}

// Runs two endless loops side by side: a round of turning takes 4.95 with its pauses, a pulse
// 0.75. They need separate sequences because their rounds differ in length. These times do not
// follow SpeedScale.
void Effect_Open_Cap::StartLight() {
  _seq.Complete(false);
  _pulse.Kill();
  const Ref<Transform> light = &Light->GetTransform();
  _seq = TweenSequence(this)
             .Append(Tween::Scale(light, 1, 0.2f))
             .Append(Tween::LocalRotate(light, 20, 1))
             .AppendInterval(0.25f)
             .Append(Tween::LocalRotate(light, -20, 2))
             .AppendInterval(0.25f)
             .Append(Tween::LocalRotate(light, 0, 1))
             .AppendInterval(0.25f)
             .SetLoops(-1);
  // Read before the alpha is lowered, so that each pulse rises to the colour and alpha the light
  // had on entry and sinks back to 0.65.
  const Color color = Light->GetColor();
  Light->SetAlpha(0.65f);
  _pulse = TweenSequence(this)
               .Append(Tween::Scale(light, 1.3f, 0.25f))
               .Join(Tween::Tint(Light, color, 0.25f))
               .Append(Tween::Scale(light, 1, 0.5f))
               .Join(Tween::Fade(Light, 0.65f, 0.5f))
               .SetLoops(-1);
}

void Effect_Open_Cap::Hide(bool keepParticles) {
  if (keepParticles && Particles) Particles->GetTransform().SetParent(&GetTransform());
  // The pulse goes with the turning: left running, it would hold the light up against the fade.
  _seq.Complete(false);
  _pulse.Kill();
  _seq = TweenSequence(this)
             .Append(Tween::Scale(&Light->GetTransform(), 0, 0.5f * SpeedScale).SetEase(Ease::InBounce))
             .Join(Tween::Tint(Light, Color::White().WithAlpha(0), 0.5f * SpeedScale));
}

// The light's loops have no end of their own, so switching the object off has to stop them.
void Effect_Open_Cap::OnDisable() {
  _seq.Kill();
  _remSeq.Kill();
  _pulse.Kill();
  Tween::KillOn(this);
}

// The heart

void Anim_Lose_Heart::Describe(Fields& f) {
  f("FullHeart", FullHeart);
  f("HalfHeartLeft", HalfHeartLeft);
  f("HalfHeartRight", HalfHeartRight);
  f("PlayOnEnable", PlayOnEnable);
}

void Anim_Lose_Heart::OnEnable() {
  if (PlayOnEnable) Play();
}

void Anim_Lose_Heart::Play() {
  const std::vector<Ref<Transform>> parts{FullHeart, HalfHeartLeft, HalfHeartRight};
  // Has to come before any change to the parts, because the animation leaves the halves far off
  // and scaled to 0.
  _transformState.SaveOrReset({FullHeart, HalfHeartLeft, HalfHeartRight});
  const Controller_Level& level = *Controller_Level::Instance();
  // When losing costs no life, the heart stays hidden. Single parts may be missing here, while the
  // animation below needs all three.
  if (!level.IsLevelActive() || !level.CanLoseLive()) {
    for (const Ref<Transform>& part : parts) {
      if (part) part->GetObject().SetActive(false);
    }
    return;
  }
  if (!FullHeart || !HalfHeartLeft || !HalfHeartRight) return;
  // The size to grow back to must be read before the next line sets it to 0. At a scale of 1 the
  // heart grows to 1, swells to 1.1, shakes, and gives way to the halves 1.0 after the start.
  const Vector3 scale = FullHeart->LocalScale();
  FullHeart->SetLocalScale(Vector3::All(0));
  for (const Ref<Transform>& part : parts) part->GetObject().SetActive(false);
  _seq.Complete(false);
  _seq = TweenSequence(this)
             .AppendInterval(0.5f)
             .AppendCallback({this, [this] { FullHeart->GetObject().SetActive(true); }})
             .Append(Tween::Scale(FullHeart, scale, 0.2f))
             .Append(Tween::Scale(FullHeart, scale * 1.1f, 0.1f))
             .Append(Tween::ShakeScale(FullHeart, 0.4f, 0.2f, Shake))
             .AppendCallback({this,
                              [this] {
                                FullHeart->GetObject().SetActive(false);
                                HalfHeartLeft->GetObject().SetActive(true);
                                HalfHeartRight->GetObject().SetActive(true);
                              }})
             .Append(Break(HalfHeartLeft, -1))
             .Join(Break(HalfHeartRight, 1));
}

// The halves differ only in direction: -1 gives the left one an x of -1000, 1 gives the right one
// 1000. The shake and the flight take 1.25 together; the shrink runs from 0.6 to 1.1, so the half
// has vanished before its flight ends.
TweenSequence Anim_Lose_Heart::Break(const Ref<Transform>& half, float direction) {
  return TweenSequence(this)
      .Append(Tween::ShakeScale(half, 0.2f, 0.25f, Shake))
      .Append(Tween::LocalMoveX(half, 1000 * direction, 1))
      // The hop and the fall start while the half still shakes, so it flies off as it breaks.
      .Insert(0.2f, Tween::LocalMoveY(half, 250, 0.2f))
      .Insert(0.4f, Tween::LocalMoveY(half, -1000, 0.8f))
      .Insert(0.6f, Tween::Scale(half, 0, 0.5f));
}
