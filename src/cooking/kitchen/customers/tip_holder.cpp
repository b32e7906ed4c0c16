/*
 * Lays a customer's tip on the table and hands it to the kitchen when it is tapped or its time
 * runs out. TryPutTip waits for Delay and then calls PutTip, which shows the stack; PutPendingTip
 * cuts the wait short. A tap and the timer both run ShowEffect and then GrabTip, which switches
 * the holder off and pays. Swf_Tip_Holder_With adds vector clips to these steps, picked by the
 * stack index that TryPutTip sets.
 */
#include "cooking/kitchen/customers/tip_holder.h"

#include "base/fields.h"
#include "base/format.h"
#include "cooking/kitchen/game_rules.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(TipHolder);
REGISTER_COMPONENT(Swf_Tip_Holder_With);

void TipHolder::Describe(Fields& f) {
  f("Effect", Effect);
  f("ValueText", ValueText);
  f("SmallStack", SmallStack);
  f("LargeStack", LargeStack);
  f("Delay", Delay);
}

void TipHolder::DescribeOperations(Operations& op) { op("GrabTipClick", &TipHolder::GrabTipClick); }

void TipHolder::OnStart() {
  CheckDescription();
  GetObject().SetActive(false);
}

bool TipHolder::CheckDescription() {
  if (Effect && ValueText) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, "TipHolder. Wrong description!");
  return false;
}

void TipHolder::OnDestroy() {
  // These sequences are tied to Effect and to the parent, not to the holder itself, so they are
  // stopped by hand.
  _effectSeq.Kill();
  _delaySeq.Kill();
  Holder_Instances::OnDestroy();
}

void TipHolder::TryPutTip(const PriceInfo& tipValue) {
  if (tipValue.Gold <= 0) return;
  _tipIndex = GameRules::Tips::GetSizeGoldStack(tipValue);
  // The holder is inactive until the tip lies down, so the delay belongs to its parent.
  const Object* owner = GetTransform().Parent() ? static_cast<const Object*>(GetTransform().Parent().Get()) : this;
  _pendingTip = tipValue;
  _delaySeq = TweenSequence(owner).AppendInterval(Delay).AppendCallback({this, [this, tipValue] { PutTip(tipValue); }});
}

void TipHolder::PutPendingTip() {
  if (!_pendingTip) return;
  // Otherwise the delay would still run out and put the same tip down a second time.
  _delaySeq.Kill();
  PutTip(*_pendingTip);
}

void TipHolder::PutTip(const PriceInfo& tipValue) {
  _pendingTip.reset();
  // A tip still on the table is collected first, before _tipValue is overwritten and its gold
  // lost.
  if (IsBusy()) GrabTip();
  _tipValue = tipValue;
  _grapTimer = 0;
  GetObject().SetActive(true);
  // Remembered once, at the first tip, since ShowEffect later moves the effect to another parent
  // and upwards.
  if (!_inited && Effect) _originalEffectPos = Effect->GetTransform().LocalPosition(), _inited = true;
  _effectSeq.Kill();
  if (Effect) {
    Effect->GetTransform().SetParent(&GetTransform(), false);
    Effect->GetTransform().SetLocalPosition(_originalEffectPos);
    Effect->SetActive(false);
  }
  if (ValueText) ValueText->SetText("+" + ToText(tipValue.Gold));
  if (SmallStack) SmallStack->SetActive(_tipIndex == 0);
  if (LargeStack) LargeStack->SetActive(_tipIndex == 1);
  GetTransform().SetLocalScale(Vector3::All(0.3f));
  Tween::Scale(GetTransform(), 1, 0.3f).SetEase(Ease::OutBack);
  SetDoubleTip();
  Sound::Play(AudioEvent::PutTip);
}

void TipHolder::OnUpdate() {
  if (!IsBusy()) return;
  _grapTimer += Controller_Pause::Instance()->CurDeltaTime();
  // A tip not tapped in time is collected as by a tap, only without the click sound.
  if (_grapTimer >= Controller_Level::Instance()->CurLevelTipTimer().Sec()) {
    ShowEffect();
    GrabTip();
  }
}

void TipHolder::GrabTipClick() {
  if (!IsBusy()) return;
  Sound::Play(AudioEvent::GrabTipClick);
  ShowEffect();
  GrabTip();
}

void TipHolder::GrabTip() {
  if (!IsBusy()) return;
  GetObject().SetActive(false);
  if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) {
    kitchen->GrabTip(_tipValue, GetTransform().Position());
  }
  Controller_Tutorial::Instance()->EmitEvent("grab_tip");
}

void TipHolder::ShowEffect() {
  if (!Effect) return;
  Transform& effect = Effect->GetTransform();
  Effect->SetActive(true);
  // Moved out to the holder's parent, because GrabTip switches the holder off right after and
  // would hide the effect with it.
  effect.SetParent(GetTransform().Parent(), true);
  effect.SetLocalScale(Vector3::All(0));
  _effectSeq.Kill();
  // The insert puts the shrink at 0.4 s to 1.0 s of the sequence, alongside the appended steps.
  // From a local height of 20 the effect rises to 320.
  _effectSeq = TweenSequence(Effect)
                   .Append(Tween::Scale(effect, 1, 0.1f))
                   .Append(Tween::ShakeScale(effect, 0.4f, 0.2f))
                   .Append(Tween::LocalMoveY(effect, effect.LocalPosition().y + 300, 0.6f))
                   .Insert(0.4f, Tween::Scale(effect, 0, 0.6f))
                   .AppendCallback({Effect.Get(), [effect = Effect] {
                                      if (effect) effect->SetActive(false);
                                    }});
}

void Swf_Tip_Holder_With::Describe(Fields& f) {
  TipHolder::Describe(f);
  f("GoldStackSwfs", GoldStackSwfs);
  f("DoubleTipSwfs", DoubleTipSwfs);
}

void Swf_Tip_Holder_With::DescribeOperations(Operations& op) {
  TipHolder::DescribeOperations(op);
  op("TryGrabTipClick", &Swf_Tip_Holder_With::TryGrabTipClick);
}

void Swf_Tip_Holder_With::OnDestroy() {
  _seq.Kill();
  TipHolder::OnDestroy();
}

bool Swf_Tip_Holder_With::CheckDescription() {
  // Each list needs two clips, one for each stack size, as TipIndex is the position in both.
  if (TipHolder::CheckDescription() && GoldStackSwfs.size() == 2 && DoubleTipSwfs.size() == 2) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, "TipHolder. Wrong description!");
  return false;
}

void Swf_Tip_Holder_With::PutTip(const PriceInfo& tipValue) {
  TipHolder::PutTip(tipValue);
  ShowAndPlay(GoldStackSwfs, TipIndex());
}

void Swf_Tip_Holder_With::SetDoubleTip() {
  TipHolder::SetDoubleTip();
  _seq.Kill();
  if (!Controller_Level::Instance()->HasCurBooster(BoosterName::EcoFood)) return;
  _seq = TweenSequence(this).AppendInterval(0.1f).AppendCallback(
      {this, [this] { ShowAndPlay(DoubleTipSwfs, TipIndex()); }});
}

void Swf_Tip_Holder_With::TryGrabTipClick() {
  // A tap counts only when neither clip is playing; the timer in OnUpdate doesn't wait for them.
  if (IsPlaying(GoldStackSwfs, TipIndex()) || IsPlaying(DoubleTipSwfs, TipIndex())) return;
  GrabTipClick();
}

void Swf_Tip_Holder_With::GrabTip() {
  // Asked before the base call, which takes the tip away, so that the steps after it run only if
  // there was one.
  if (!IsBusy()) return;
  TipHolder::GrabTip();
  // A tip taken within 0.1 s of being put down would otherwise bring up its double clip
  // afterwards.
  _seq.Kill();
  Hide(GoldStackSwfs, TipIndex());
  Hide(DoubleTipSwfs, TipIndex());
}

bool Swf_Tip_Holder_With::IsPlaying(const std::vector<Ref<VectorClip>>& clips, int index) {
  // A missing clip or an index past the end counts as not playing, so it never blocks a tap.
  return index < std::ssize(clips) && clips[index] && clips[index]->IsPlaying();
}

void Swf_Tip_Holder_With::ShowAndPlay(const std::vector<Ref<VectorClip>>& clips, int index) {
  if (index >= std::ssize(clips) || !clips[index]) return;
  clips[index]->GetObject().SetActive(true);
  clips[index]->Play(true);
}

void Swf_Tip_Holder_With::Hide(const std::vector<Ref<VectorClip>>& clips, int index) {
  if (index < std::ssize(clips) && clips[index]) clips[index]->GetObject().SetActive(false);
}
