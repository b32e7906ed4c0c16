/*
 * Keeps a kitchen's look in step with its level and sends counted rewards flying to the target
 * counter. SetupStartEffect plays the opening; Update then polls the region's effect to start the
 * level, copies pause and time scale onto the kitchen's clip group and refreshes the closed sign.
 * A reward passes from TryShowEffect_Target through GetEffect, which borrows from the pool or
 * builds an object, to Effect_Target, which flies by the common fly effect and disposes of itself
 * on landing. DeInit ends the pending sequences and the booster subscription.
 */
#include "cooking/kitchen/effects/effects_kitchen_visual.h"

#include "base/fields.h"
#include "cooking/kitchen/effects/fly_effect.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/machines/timer_cooking.h"
#include "cooking/kitchen/mechanics/booster_reactions.h"
#include "cooking/kitchen/mechanics/scene_boosters.h"
#include "cooking/kitchen/scene/nameplate_holder.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Effect_Target);

namespace {

// The numbers are LevelTarget::Types values, cast to int by TryShowEffect_Target. One without an
// icon, such as 3, gives null, and GetEffect then builds nothing.
const char* IconOf(int type) {
  switch (type) {
    case 0: return "kitchen_ui/target_Tips";
    case 1: return "icons/coin";
    case 2: return "icons/dish";
    case 4: return "icons/like";
    default: return nullptr;
  }
}

}  // namespace

// ---- Effect_Target ----

void Effect_Target::StartPlay(const Ref<Transform>& parent, Vector3 position) {
  Transform& moved = GetTransform();
  if (parent) moved.SetParent(parent, false);
  moved.SetPosition(position);
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  // Without a kitchen the end equals the start: the flight covers no distance but still completes,
  // and it is Finish that releases the effect.
  const Vector3 end = kitchen ? kitchen->TargetCounterPosition() : position;
  const Vector3 scale = moved.LocalScale();
  Factory_Fly_Effect::Common()->SendTransform(moved, {position.x, position.y}, {scale.x, scale.y}, {end.x, end.y},
                                              {this, &Effect_Target::Finish});
}

void Effect_Target::Finish() {
  // One that the pool lent goes back; one made for want of it is done.
  if (Pool::IsContainerExist<Effect_Target>() &&
      Pool::GetItemsCount<Effect_Target>([this](const Effect_Target& e) { return &e == this; }) > 0) {
    Pool::Save(this);
  } else {
    GetObject().Destroy();
  }
}

// ---- Effects_Kitchen_Visual ----

Effects_Kitchen_Visual::Effects_Kitchen_Visual(Starter_Kitchen& kitchen, Ref<Transform> effectParent)
    : _kitchen(&kitchen), _effectParent(std::move(effectParent)) {
  // With no region, or one without an Appear_Scene_Boosters, _startEffect stays null and
  // SetupStartEffect starts the level itself.
  if (kitchen.RegionParent && kitchen.RegionParent->ChildCount() > 0) {
    SceneObject& region = kitchen.RegionParent->GetChild(0)->GetObject();
    region.SetActive(true);
    _startEffect = region.GetComponent<Appear_Scene_Boosters>();
  }
  if (kitchen.NameplateHolder) _closedNameplate = kitchen.NameplateHolder->guanbi_mingpai;
  // The callback holds a bare pointer to this object, so the token is kept for DeInit to
  // unsubscribe before the object goes.
  _boosterToken = EventManager::Subscribe<Booster_StateChange>(
      &kitchen, [this](const Booster_StateChange& e) { OnBoosterChange(e); });
}

void Effects_Kitchen_Visual::SetupStartEffect() {
  PlayEffect_Appear();
  // Only the region's own effect holds the start back. A shared one found by PlayEffect_Appear may
  // still be waiting out its delay when the level starts.
  if (!_startEffect && _kitchen) _kitchen->OnLevelStart();
}

void Effects_Kitchen_Visual::PlayEffect_Appear() {
  // The shared interface carries the boosters of kitchens whose region brings no opening effect of its own.
  const Ref<Appear_Scene_Boosters> appear = _startEffect ? _startEffect : FindComponent<Appear_Scene_Boosters>();
  if (!appear) return;
  if (appear->BeginDelay <= 0) return appear->Play();
  // Kept in _tempSeqs so that DeInit can cancel an opening that has not played yet.
  _tempSeqs.push_back(
      TweenSequence(appear.Get()).AppendInterval(appear->BeginDelay).AppendCallback({appear.Get(), [appear] {
                                                                                       appear->Play();
                                                                                     }}));
}

void Effects_Kitchen_Visual::Update() {
  // Polled, because nothing here is told when the opening completes; LevelStarted keeps a level
  // that already runs from being started again.
  if (_startEffect && _kitchen && !_kitchen->LevelStarted && _startEffect->IsCompleted()) _kitchen->OnLevelStart();
  const Controller_Pause& pause = *Controller_Pause::Instance();
  if (VectorClip::IsGroupPaused(KitchenClipGroup) != pause.IsPaused()) {
    VectorClip::SetGroupPaused(KitchenClipGroup, pause.IsPaused());
  }
  // The tolerance avoids rewriting the rate for rounding noise: 1 against 1.00005 is left alone, 1
  // against 0.5 is set.
  if (std::abs(VectorClip::GroupRateScale(KitchenClipGroup) - pause.CurTimeScale()) > 1e-4f) {
    VectorClip::SetGroupRateScale(KitchenClipGroup, pause.CurTimeScale());
  }
  // The common bundle's sign is handed to the kitchen after the kitchen woke.
  if (!_closedNameplate && _kitchen && _kitchen->NameplateHolder)
    _closedNameplate = _kitchen->NameplateHolder->guanbi_mingpai;
  if (_closedNameplate && _kitchen) {
    const Ref<Controller_Level>& level = Controller_Level::Instance();
    // With no active level this is false, so the sign then follows IsClosed alone; in a grind
    // level it stays hidden even when the kitchen is closed.
    const bool grind = level && level->IsLevelActive() && level->CurLevelId().IsGrindLevel();
    _closedNameplate->SetActive(_kitchen->IsClosed() && !grind);
  }
}

void Effects_Kitchen_Visual::ScheduleSoundOff(float endTime) {
  // A new end time replaces the earlier one, so at most one cut is pending.
  _soundShutSeq.Kill();
  if (!_kitchen) return;
  // The cut comes a tenth of a second before the end: 3 gives 2.9, while 0.05 gives 0 instead of a
  // negative wait. endTime must not be negative, as std::clamp needs ordered bounds.
  const float wait = std::clamp(endTime - 0.1f, 0.f, endTime);
  _soundShutSeq = TweenSequence(_kitchen.Get()).AppendInterval(wait).AppendCallback({_kitchen.Get(), [this] {
                                                                                       if (_kitchen)
                                                                                         _kitchen->StopAllSounds();
                                                                                     }});
}

bool Effects_Kitchen_Visual::ShowsFor(LevelTarget::Types kind, const LevelTarget& firstTarget) {
  switch (kind) {
    case LevelTarget::Types::Tips:
    // Tips and money both feed a money target, so either kind shows when the first target is one.
    case LevelTarget::Types::Money: return LevelMoneyTarget::Is(firstTarget);
    case LevelTarget::Types::Dishes: return LevelDishesTarget::Is(firstTarget);
    case LevelTarget::Types::Likes: return LevelLikesTarget::Is(firstTarget);
    default: return false;
  }
}

Ref<Effect_Target> Effects_Kitchen_Visual::GetEffect(int type) {
  if (Pool::IsContainerExist<Effect_Target>()) {
    // Matched by type, so a pooled effect already carries the right picture. An empty result falls
    // through to building one.
    if (const Ref<Effect_Target> pooled = Pool::Get<Effect_Target>(
            [type](const Effect_Target& e) { return SelectEffectByType(e, type); }, true, true)) {
      return pooled;
    }
  }
  // A kitchen whose pool lends no target effects still shows the count flying.
  const char* icon = IconOf(type);
  if (!icon) return nullptr;
  const Ref<SceneObject> object = SceneObject::Create("TargetFly");
  object->AddComponent<Image>()->SetSprite(Sprite::Find(icon));
  object->GetTransform().SetSize({90, 90});
  const Ref<Effect_Target> effect = object->AddComponent<Effect_Target>();
  // A new component starts with Type 1, so the requested type has to be written here.
  effect->Type = type;
  return effect;
}

void Effects_Kitchen_Visual::TryShowEffect_Target(Vector3 position, LevelTarget::Types kind) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // Only the first target of the running sub-level counts. Outside an active level it is null, and
  // neither sound nor effect follows.
  const LevelTarget* target = level && level->IsLevelActive() ? level->CurSubLevelInfoFirstTarget() : nullptr;
  if (!target || !ShowsFor(kind, *target)) return;
  // Played before the effect is fetched, so the sound does not depend on an effect being
  // available.
  if (kind == LevelTarget::Types::Dishes || kind == LevelTarget::Types::Likes) Sound::Play(AudioEvent::GetBonus);
  const Ref<Effect_Target> effect = GetEffect(static_cast<int>(kind));
  if (!effect) return;
  effect->StartPlay(_effectParent, position);
  if (kind != LevelTarget::Types::Likes) return;
  Transform& grown = effect->GetTransform();
  // Started after StartPlay, which sets the starting scale. A like swells to 2 in 0.5 s, drops to
  // 0.5 in 0.2 s, then shrinks to nothing over 4 s, 4.7 s in all.
  _tempSeqs.push_back(TweenSequence(effect.Get())
                          .Append(Tween::Scale(grown, 2, 0.5f))
                          .Append(Tween::Scale(grown, 0.5f, 0.2f))
                          .Append(Tween::Scale(grown, 0, 4)));
}

void Effects_Kitchen_Visual::PlayEffect_Eco_Food() {
  // Loops over a copy, so foods that join or leave the instance list during setup cannot
  // invalidate the iteration.
  for (const Ref<Food>& food : std::vector(Food::Instances())) {
    if (!food || !food->IsInited()) continue;
    // Every initialised food gets its eco look, but the effect is shown just for those standing on
    // a place and not opted out.
    food->SetupEcoFood();
    if (food->CurrentPlace() && food->EcoFood && !food->NotUseEffect_Eco_Food)
      Effect_Eco_Food::TryToShow(*food->EcoFood);
  }
  for (const Ref<Dish>& dish : std::vector(Dish::Instances())) {
    if (!dish || !dish->IsInited()) continue;
    dish->TrySetupEcoFood();
    if (dish->CurrentPlace() && dish->EcoFoodMarker) Effect_Eco_Food::TryToShow(*dish->EcoFoodMarker);
  }
}

void Effects_Kitchen_Visual::PlayChefHelpingEffect() {
  for (const Ref<Timer_Cooking>& timer : std::vector(Timer_Cooking::Instances())) {
    if (timer) timer->TryUpdateBoostedState();
  }
}

void Effects_Kitchen_Visual::OnBoosterChange(const Booster_StateChange& e) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // Plays only when a level exists and does not count eco food among its current boosters.
  if (e.BoosterName == BoosterName::EcoFood && level && !level->HasCurBooster(BoosterName::EcoFood)) {
    PlayEffect_Eco_Food();
  }
}

// Also run by the destructor, so it must bear a second call: the list is empty by then, the token
// is None and the references are null.
void Effects_Kitchen_Visual::DeInit() {
  for (const TweenSequence& sequence : _tempSeqs) sequence.Kill();
  _tempSeqs.clear();
  _soundShutSeq.Kill();
  if (_boosterToken != ListenerToken::None) EventManager::Unsubscribe<Booster_StateChange>(_boosterToken);
  _boosterToken = ListenerToken::None;
  _kitchen = nullptr;
  _effectParent = nullptr;
  _closedNameplate = nullptr;
}
