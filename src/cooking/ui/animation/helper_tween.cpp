/*
 * Makes, replaces and ends the tween sequences that cooking views keep, and builds a few ready
 * motions on them. A view passes its old handle to ReplaceSequence, which ends it through
 * ResetSequence and takes a fresh one from CreateSequence. The item flights add to a sequence the
 * caller already has, while the reward and click motions create their own.
 */
#include "cooking/ui/animation/helper_tween.h"

#include "base/exception.h"
#include "base/format.h"
#include "cooking/state/core/configs.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "framework/context/memory_manager.h"

namespace {

constexpr float FlightSeconds = 0.5f;

Tween Flight(Transform& item, const Transform& end, const Transform* middle, float seconds) {
  if (middle) return Tween::Path(item, {middle->Position(), end.Position()}, seconds);
  return Tween::Move(item, end.Position(), seconds);
}

}  // namespace

TweenSequence Helper_Tween::CreateSequence(TweenOwner owner) {
  const TweenSequence sequence(owner);
  // The id is formatted only while logs are enabled, so the type and scene lookups cost nothing
  // otherwise.
  if (const Object* object = owner.Get(); object && Configs::Current().EnableLogs) {
    sequence.SetId(Format("'{0}' (from '{1}')", TypeName(typeid(*object)), Scenes::Active().Name()));
  }
  return sequence;
}

TweenSequence Helper_Tween::ResetSequence(TweenSequence sequence, bool complete, bool withCallbacks) {
  // Auto-kill goes off first, so that completing does not release the sequence before the explicit
  // Kill.
  sequence.SetAutoKill(false);
  if (complete) sequence.Complete(withCallbacks);
  sequence.Kill();
  return {};
}

TweenSequence Helper_Tween::ReplaceSequence(TweenOwner owner, TweenSequence old, bool complete, bool withCallbacks) {
  ResetSequence(old, complete, withCallbacks);
  return CreateSequence(owner);
}

void Helper_Tween::SendItemTo(const TweenSequence& sequence, Tween::Moved item, Tween::Moved end, Tween::Moved middle,
                              float speedScale) {
  if (!sequence || !item.Get() || !end.Get()) return;
  // Read before the append, because the scaling must start together with the flight. On a sequence
  // already 2 s long, both run from 2 to 2.5 at speedScale 1; a speedScale of 2 makes them slower,
  // not faster.
  const float start = sequence.Duration();
  const float seconds = speedScale * FlightSeconds;
  sequence.Append(Flight(*item.Get(), *end.Get(), middle.Get(), seconds))
      .Insert(start, Tween::Scale(item, end.Get()->LocalScale(), seconds).SetEase(Ease::OutElastic));
}

void Helper_Tween::SendItemToInsert(const TweenSequence& sequence, Tween::Moved item, Tween::Moved end,
                                    Tween::Moved middle, float delay) {
  if (!sequence || !item.Get() || !end.Get()) return;
  sequence.Insert(delay, Flight(*item.Get(), *end.Get(), middle.Get(), FlightSeconds));
}

TweenSequence Helper_Tween::DoRewardEffect(SceneObject& effect) {
  const Ref<CanvasGroup> group = effect.GetComponent<CanvasGroup>();
  effect.GetTransform().SetLocalScale(1.2f);
  if (group) group->SetAlpha(0);
  effect.SetActive(true);

  const TweenSequence sequence = CreateSequence(effect);
  // The second tween scales from 1 to 1, so it only holds the size for a second, and the fade-in
  // joins that hold. With a group the whole effect takes 0.2 + 1 + 0.2 + 0.2 = 1.6 s.
  sequence.Append(Tween::Scale(effect, 1, 0.2f)).Append(Tween::Scale(effect, 1, 1));
  if (group) sequence.Join(Tween::Fade(group, 1, 1));
  sequence.Append(Tween::Scale(effect, 1.2f, 0.2f));
  if (group) sequence.Append(Tween::Fade(group, 0, 0.2f));
  sequence.AppendCallback([&effect] { effect.SetActive(false); });
  return sequence;
}

void Helper_Tween::PlayClickAnimation(Tween::Moved target, float startScale) {
  const TweenSequence sequence = CreateSequence(target.Get());
  // A startScale of 2 goes through 2.2 and 1.8 and comes to rest at 2 again.
  for (const float factor : {1.1f, 0.9f, 1.f}) sequence.Append(Tween::Scale(target, startScale * factor, 0.2f));
}

void Helper_Tween::CheckSequences() {
  if (Tween::PlayingCount() == 0) return;
  Tween::KillAll();
  MemoryManager::Instance().TrySafeClearMemory(false);
}
