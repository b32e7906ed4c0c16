/*
 * Plays short icon and text animations on pooled objects. An icon effect is spawned under a
 * parent, reset by Appear and animated by one of the tasks; the text does its own reset. Each task
 * returns its object to the pool when it ends, so nothing may use the effect after that.
 */
#include "lobby/economy/get_effect.h"

#include "engine/content/resources.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/object_pool.h"
#include "engine/tween/tween.h"
#include "lobby/delivery/atlas_config.h"

REGISTER_COMPONENT(GetEffect);
REGISTER_COMPONENT(EffetcText);

namespace {

constexpr float Rise = 100;

void Punch(const Ref<Transform>& target) {
  // Another punch may have been under way, so the scale it returns to cannot be trusted.
  Tween::Scale(target, 1.2f, 0.15f).SetLoops(2, TweenLoop::Yoyo).OnComplete(target, [target] {
    target->SetLocalScale(1);
  });
}

}  // namespace

Ref<GetEffect> GetEffect::Spawn(const Ref<Transform>& parent) {
  return parent ? ObjectPool::Spawn(*Resources::Get("Effect/GetEffect"), parent)->GetComponent<GetEffect>() : nullptr;
}

void GetEffect::Describe(Fields& f) { f("Image", _image).Required(); }

// Undoes an earlier use: PopOut leaves the image at alpha 0 and ScaleOut leaves the scale at 0, so
// a reused object would stay unseen without these lines.
void GetEffect::Appear(const Sprite& icon, Vector3 start) {
  _image->SetSprite(icon);
  _image->SetNativeSize();
  // An image without a sprite would be a white square.
  _image->SetColor(Color(1, 1, 1, icon ? 1 : 0));
  _image->GetTransform().SetPivot(icon.Pivot());
  _image->GetTransform().SetAnchoredPosition({});
  GetTransform().SetPosition(start);
  GetTransform().SetLocalScale(1);
}

Task<> GetEffect::Swell() {
  co_await Wait::Seconds(0.1f);
  co_await Tween::Scale(this, 1.15f, 0.15f);
  co_await Wait::Seconds(0.1f);
}

Task<> GetEffect::Fly(Sprite icon, Vector3 start, Ref<Transform> target, Invalidate::TargetType counter, bool punch) {
  Appear(icon, start);
  // Paired with the true publish after the flight; the two must stay on the same counter.
  Invalidate::DelayedPublish(counter, false);
  co_await Swell();
  // The target's position is read once, after the swell, so the icon does not follow a target that
  // moves later. Without a target it shrinks where it started.
  co_await TweenSequence(this)
      .Append(Tween::Move(this, target ? target->Position() : start, 0.5f).SetEase(Ease::InOutSine))
      .Join(Tween::Scale(this, 0.5f, 0.5f).SetEase(Ease::InBack));
  ObjectPool::Despawn(GetObject());
  Invalidate::DelayedPublish(counter, true);
  if (punch && target) Punch(target);
}

Task<> GetEffect::PopOut(ItemType type, Vector3 start) {
  Appear(AtlasConfig::Instance().GetItemIcon(type), start);
  co_await Swell();
  co_await TweenSequence(this)
      .Append(Tween::LocalMoveY(this, Rise, 0.5f).Relative().SetEase(Ease::OutSine))
      .Join(Tween::Fade(_image, 0, 0.5f).SetEase(Ease::OutSine));
  ObjectPool::Despawn(GetObject());
}

Task<> GetEffect::ScaleOut(ItemType type, Vector3 start) {
  Appear(AtlasConfig::Instance().GetItemIcon(type), start);
  co_await TweenSequence(this)
      .Append(Tween::Scale(this, 1.05f, 0.05f))
      .AppendInterval(0.1f)
      .Append(Tween::Scale(this, 0.f, 0.15f));
  ObjectPool::Despawn(GetObject());
}

Task<> GetEffect::SetScaleMergeOutEffect(ItemType type, Vector3 start, Vector3 end) {
  Appear(AtlasConfig::Instance().GetItemIcon(type), start);
  // The move ends at 0.225 seconds and the shrinking at 0.3, so the icon is at its end point
  // before it vanishes.
  co_await TweenSequence(this).Append(Tween::Scale(this, 0.f, 0.3f)).Join(Tween::Move(this, end, 0.225f));
  ObjectPool::Despawn(GetObject());
}

void EffetcText::Describe(Fields& f) {
  f("Text", _text).Required();
  f("CanvasGroup", _canvasGroup).Required();
}

Task<> EffetcText::SetEffectAsync(std::string text, Vector3 start) {
  _text->SetText(text);
  _canvasGroup->SetAlpha(0);
  GetTransform().SetPosition(start);
  GetTransform().SetLocalScale(1);
  // The appended steps take 0.3, 0.3 and 0.6 seconds. The fade-out is placed by time instead, to
  // end at TotalDuration, so a change to the steps calls for a look at that constant.
  co_await TweenSequence(this)
      .Append(Tween::Fade(_canvasGroup, 1, 0.3f))
      .Join(Tween::Scale(this, 1.2f, 0.3f))
      .Append(Tween::Scale(this, 1.f, 0.3f))
      .Append(Tween::LocalMoveY(this, Rise, 0.6f).Relative())
      .Insert(TotalDuration - 0.3f, Tween::Fade(_canvasGroup, 0, 0.3f));
  ObjectPool::Despawn(GetObject());
}
