/*
 * Plays a pooled figure that pops up, rises, shrinks away and goes back to the pool by itself.
 * StartPlay ends its sequence with Save, and both Save and Deinit drop the sequence and clear
 * _playing.
 */
#include "cooking/kitchen/mechanics/effect_waiter.h"

#include "cooking/ui/animation/helper_tween.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Effect_Waiter);

void Effect_Waiter::Init() { GetObject().SetActive(true); }

void Effect_Waiter::Deinit() {
  _seq = Helper_Tween::ResetSequence(std::move(_seq));
  _playing = false;
  GetObject().SetActive(false);
}

void Effect_Waiter::Save() {
  _seq = Helper_Tween::ResetSequence(std::move(_seq));
  _playing = false;
  Pool::Save(this);
}

void Effect_Waiter::StartPlay(Vector3 startPos, Vector2 moveUpDistance, float moveUpDuration) {
  _seq = Helper_Tween::ReplaceSequence(this, _seq, true);
  _playing = true;
  Transform& figure = GetTransform();
  figure.SetLocalScale(Vector3::All(0));
  figure.SetAnchoredPosition({startPos.x, startPos.y});
  const Vector2 top{startPos.x + moveUpDistance.x, startPos.y + moveUpDistance.y};
  // With a moveUpDuration of 0.5 the figure grows until 0.3, punches until 0.5 as the rise ends,
  // rests until 0.6, shrinks until 0.8 and is then saved.
  _seq.Append(Tween::AnchoredMove(figure, top, moveUpDuration))
      .Insert(0, Tween::Scale(figure, 1.f, 0.3f))
      .Insert(0.3f, Tween::PunchScale(figure, Vector3::All(0.1f), 0.2f, {.Vibrato = 10, .Elasticity = 1}))
      .AppendInterval(0.1f)
      .Append(Tween::Scale(figure, 0.f, 0.2f))
      .AppendCallback({this, &Effect_Waiter::Save});
}
