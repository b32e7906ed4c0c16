/*
 * Plays the appearing and disappearing of a map object's sprite parts. StartAppear takes the rest
 * pose, notes the target state and launches Appear or Disappear, which run the tweens, sounds and
 * effects chosen in placeableChildContainer. AppearComplete and DisappearComplete settle the part
 * and hand control back through the caller's action. AppearingPart holds the shared steps, while
 * its two subclasses decide how visibility is switched and who owns the effects. Tweens are
 * computed from the rest pose, so it must be taken before anything moves the part.
 */
#include "lobby/map/placeable_child_facade.h"

#include "cooking/state/core/configs.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/map/sprite_effects.h"
#include "lobby/scene/lobby_characters.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/sound/game_sound_controller.h"
#include "utils/lobby/app_utils.h"

REGISTER_COMPONENT(PlaceableChildFacade);
REGISTER_COMPONENT(MapObjEffectFacade);

namespace {

using enum PlaceableSetterType;

bool IsCutOff(PlaceableSetterType type) {
  return type == CutOffFromUp || type == CutOffFromDown || type == CutOffFromLeft || type == CutOffFromRight;
}

/// The left and right cut-offs reveal towards the other side.
GradationType DirectionOf(PlaceableSetterType type) {
  switch (type) {
    case CutOffFromUp: return GradationType::Up;
    case CutOffFromDown: return GradationType::Down;
    case CutOffFromLeft: return GradationType::Right;
    // Stands for CutOffFromRight, as Gradation is called from the cut-off branches only.
    default: return GradationType::Left;
  }
}

}  // namespace

void EffectSpawnType::Describe(Fields& f) {
  f("delay", delay);
  f("isFront", isFront);
  f("isFollowing", isFollowing);
  f("effectKey", effectKey);
  f("localPos", localPos);
  f("scaleValue", scaleValue);
}

// Each list starts with one entry, which ShowEffects skips while its effectKey is empty.
PlaceableChildContent::PlaceableChildContent() : appearEffectList(1), disappearEffectList(1) {}

void PlaceableChildContent::Describe(Fields& f) {
  f("placeableAppearType", placeableAppearType);
  f("placeableDisappearType", placeableDisappearType);
  f("placeableItemType", placeableItemType);
  f("playSound", playSound);
  f("effectCustom", effectCustom);
  f("orderCustom", orderCustom);
  f("appearEffectList", appearEffectList);
  f("disappearEffectList", disappearEffectList);
}

void AppearingPart::Describe(Fields& f) {
  f("placeableChildContainer", placeableChildContainer);
  f("spriteRenderers", spriteRenderers);
  f("initLocalPos", initLocalPos);
  f("initLocalScale", initLocalScale);
  f("initPos", initPos);
  f("initOrder", initOrder);
  f("animator", animator);
  f("currentOnOff", currentOnOff);
}

void AppearingPart::TakeRestPose() {
  // The pose is taken once: a second reading in the middle of a tween would make a shifted or
  // shrunken state the new rest pose. Init_Prefab clears the flag to force a fresh reading.
  if (std::exchange(_posed, true)) return;
  initLocalPos = GetTransform().LocalPosition();
  initLocalScale = GetTransform().LocalScale();
  initPos = GetTransform().Position();
  // A list that is already filled is kept, and initOrder with it. Inactive children are included
  // so that parts hidden at this moment are found as well.
  if (spriteRenderers.empty()) {
    for (const Ref<SpriteRenderer>& renderer : GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
      spriteRenderers.push_back(renderer);
    }
    // The first renderer's order stands for the whole part; AppearingPart::AppearComplete later
    // writes it to every renderer.
    if (!spriteRenderers.empty()) initOrder = spriteRenderers.front()->SortingOrder();
  }
}

void PlaceableChildFacade::Describe(Fields& f) {
  AppearingPart::Describe(f);
  f("placeableObjFacade", placeableObjFacade);
}

void PlaceableChildFacade::Init_Position() {
  TakeRestPose();
  // A facade set earlier is kept, so SetAppear and StartAppear can call this each time without a
  // new search.
  if (!placeableObjFacade) placeableObjFacade = GetComponentInParent<PlaceableObjFacade>();
}

void PlaceableChildFacade::Init_Prefab(Ref<PlaceableObjFacade> facade) {
  if (!Configs::Current().EnableDebugGUI || !facade) return;
  if (!GetComponent<PlaceableObjFacade>()) GetObject().SetName(facade->RemoveNameAdditional(GetObject().Name(), true));
  placeableObjFacade = facade;
  // Makes TakeRestPose below read the pose again. The list is filled before that call with active
  // children only, so inactive ones come in only if it stays empty.
  _posed = false;
  spriteRenderers.clear();
  for (const Ref<SpriteRenderer>& renderer : GetComponentsInChildren<SpriteRenderer>())
    spriteRenderers.push_back(renderer);
  TakeRestPose();
  // TakeRestPose reads the order only when it gathers the renderers itself, so for the list filled
  // above it is read here.
  if (!spriteRenderers.empty()) initOrder = spriteRenderers.front()->SortingOrder();
  // Follows the way SetAppear hides a part: by its renderers when it shares the facade's object,
  // by the object's active flag otherwise.
  currentOnOff = SharesObject() ? !spriteRenderers.empty() && spriteRenderers.front()->IsEnabled() : IsActiveSelf();
  for (const Ref<SpriteRenderer>& renderer : spriteRenderers) {
    // Only reports the order; 20 still passes, 21 is reported, and neither is changed.
    if (renderer->SortingOrder() > 20) AppUtils::Error(renderer->GetObject().Name() + " 层级 > 20 , 请确认是否正确");
  }
}

void PlaceableChildFacade::Test_Gradation(bool isHide, GradationType type, float duration) {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  const Ref<SpriteRenderer> main = GetSpriteRenderer();
  if (!Configs::Current().EnableDebugGUI || !lobby || !lobby->gamePools || !main) return;
  const auto gradation = lobby->gamePools->Spawn<SpriteGradation>("SpriteGradation", true, &GetTransform());
  if (!gradation) return;
  const Action<> after(this, [this, isHide] { SetActive(!isHide); });
  (isHide ? gradation->StartGradation_Hide(main, type, duration, after)
          : gradation->StartGradation_Show(main, type, duration, after))
      .Forget();
}

void PlaceableChildFacade::Test_SetObjFacade(std::string name) {
  const Ref<Transform> parent = GetTransform().Parent();
  if (!Configs::Current().EnableDebugGUI || !parent) return;
  const Ref<Transform> sibling = parent->Find(name);
  if (sibling && sibling->GetComponent<PlaceableObjFacade>()) {
    if (!sibling->GetObject().IsActiveSelf()) return AppUtils::Error(name + " 已经是了!");
    return sibling->SetAsFirstSibling();
  }
  const Ref<SceneObject> made = SceneObject::Create(name, parent);
  made->GetTransform().SetAsFirstSibling();
  made->AddComponent<PlaceableObjFacade>();
}

void PlaceableChildFacade::Test_SetObjFacadeFirst() {
  if (Configs::Current().EnableDebugGUI) GetTransform().SetAsFirstSibling();
}

void PlaceableChildFacade::DescribeOperations(Operations& op) {
  op("Test_SetObjFacade", &PlaceableChildFacade::Test_SetObjFacade);
  op("Test_SetObjFacadeFirst", &PlaceableChildFacade::Test_SetObjFacadeFirst);
}

// StartAppear refreshes _mapManager before the sequence reads the timings; without a manager the
// part's own set applies.
const AppearTimings& PlaceableChildFacade::Timings() const { return _mapManager ? _mapManager->timings : _timings; }

Ref<Transform> PlaceableChildFacade::EffectOwner() const {
  // Without a facade there is no owner, and SpawnEffectLater then spawns nothing.
  return placeableObjFacade ? Ref<Transform>(&placeableObjFacade->GetTransform()) : nullptr;
}

// Deactivating a shared object would also switch off the facade and everything below it, so such a
// part is shown and hidden through its renderers alone.
bool PlaceableChildFacade::SharesObject() const {
  return placeableObjFacade && &placeableObjFacade->GetObject() == &GetObject();
}

void PlaceableChildFacade::SetAppear(bool onOff) {
  Init_Position();
  currentOnOff = onOff;
  if (SharesObject()) {
    for (const Ref<SpriteRenderer>& renderer : GetComponentsInChildren<SpriteRenderer>()) renderer->SetEnabled(onOff);
    return;
  }
  for (const Ref<SpriteRenderer>& renderer : spriteRenderers) {
    if (renderer) renderer->SetEnabled(onOff);
  }
  SetActive(onOff);
}

void PlaceableChildFacade::StartAppear(bool onOff, Action<> onComplete) {
  Init_Position();
  const Ref<SceneGame> lobby = SceneGame::Instance();
  // Must come before the base call, which launches the sequence that reads Timings().
  _mapManager = lobby ? lobby->mapManager : nullptr;
  AppearingPart::StartAppear(onOff, std::move(onComplete));
}

void AppearingPart::StartAppear(bool onOff, Action<> onComplete) {
  TakeRestPose();
  // Holds the target state from the start, so it tells where the part is heading and not that the
  // animation is done. The sequence is not awaited.
  currentOnOff = onOff;
  onOff ? Appear(std::move(onComplete)).Forget() : Disappear(std::move(onComplete)).Forget();
  StartSpecialAnimation(onOff);
}

Task<> AppearingPart::Appear(Action<> onComplete) {
  // Renderers that DisappearComplete disabled have to be enabled again first; the steps below set
  // only the pose, alpha and active flag.
  SetAppear(true);
  ShowEffects(true);
  if (placeableChildContainer.playSound != LobbySFX::None) {
    if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(placeableChildContainer.playSound);
  }
  co_await AppearSteps(std::move(onComplete));
}

Task<> AppearingPart::AppearSteps(Action<> onComplete) {
  const AppearTimings& s = Timings();
  Transform& t = GetTransform();
  const float y0 = initLocalPos.y;
  const CancellationToken token = SceneGame::CancellationToken();
  const PlaceableItemType item = placeableChildContainer.placeableItemType;
  // Grass and flowers get an extra squash or bounce in some of the branches below.
  const bool springy = item == PlaceableItemType::Grass || item == PlaceableItemType::Flower;
  switch (placeableChildContainer.placeableAppearType) {
    case UpToDown:
    case DownToUp: {
      // UpToDown starts above the rest place and DownToUp below it: with a rest y of 2 and
      // appearOrderY 1.5 they start at 3.5 and 0.5.
      const float from = placeableChildContainer.placeableAppearType == UpToDown ? s.appearOrderY : -s.appearOrderY;
      t.SetLocalPosition(initLocalPos + Vector3(0, from, 0));
      SetActive(true);
      StartFade(0, 1, s.appearFadeTime);
      // A scale tween still running from an earlier switch would go on overwriting the scale set
      // next, so it is killed first.
      scaleTweener.Kill();
      t.SetLocalScale(initLocalScale);
      if (springy && placeableChildContainer.placeableAppearType == UpToDown) {
        // Squashes the height to 80% and back, half of appearScaleTime each way: with 0.4 s, 0.2 s
        // down and 0.2 s up. The last step sets the exact rest scale again.
        scaleTweener = Tween::ScaleY(&t, initLocalScale.y * 0.8f, s.appearScaleTime * 0.5f)
                           .SetLoops(2, TweenLoop::Yoyo)
                           .OnComplete(this, [this] { GetTransform().SetLocalScale(initLocalScale); });
      }
      moveTweener.Kill();
      // The move alone decides when the part is complete; the fade and the squash run beside it.
      co_await DOLocalMoveY(y0, s.appearMoveTime);
      AppearComplete(onComplete);
      break;
    }
    case Scale:
    case ScaleUp: {
      const bool up = placeableChildContainer.placeableAppearType == ScaleUp;
      t.SetLocalPosition(initLocalPos);
      SetActive(true);
      StartFade(0, 1, s.appearFadeTime * 4);
      scaleTweener.Kill();
      t.SetLocalScale(Vector3());
      // ScaleUp speeds up over the whole appearScaleTime, while Scale grows evenly in half of it.
      scaleTweener = up ? Tween::Scale(&t, initLocalScale, s.appearScaleTime).SetEase(Ease::InQuart)
                        : Tween::Scale(&t, initLocalScale, s.appearScaleTime * 0.5f).SetEase(Ease::Linear);
      moveTweener.Kill();
      // Scale and springy items wait half of appearMoveTime and then bounce; other ScaleUp items
      // wait all of it. With a time of 1 s and an item other than Rock, that makes 0.5 + 0.2 + 0.2
      // = 0.9 s against 1 s.
      if (!up || springy) {
        co_await Wait::Seconds(s.appearMoveTime * 0.5, token).SuppressCancellation();
        // The wait swallows its cancellation, so the token is tested by hand; going on would
        // animate the part and call back after the lobby's token was cancelled.
        if (token.IsCancellationRequested()) co_return;
        co_await Bounce(y0);
      } else {
        co_await Wait::Seconds(s.appearMoveTime, token).SuppressCancellation();
        if (token.IsCancellationRequested()) co_return;
      }
      AppearComplete(onComplete);
      break;
    }
    case ScaleYoyo: {
      t.SetLocalPosition(initLocalPos);
      t.SetLocalScale(initLocalScale);
      SetActive(true);
      StartFade(0, 1, s.appearMoveTime);
      scaleTweener.Kill();
      moveTweener.Kill();
      // A quarter of the time passes in waiting, one in growing to 110% and one in shrinking back.
      // With appearMoveTime 2 s the pulse ends at 1.5 s, before the 2 s fade does.
      co_await Wait::Seconds(s.appearMoveTime * 0.25, token).SuppressCancellation();
      if (token.IsCancellationRequested()) co_return;
      co_await DOScale(initLocalScale * 1.1f, s.appearMoveTime * 0.25f);
      co_await DOScale(initLocalScale, s.appearMoveTime * 0.25f);
      AppearComplete(onComplete);
      break;
    }
    case Animation:
      if (animator) animator->SetTrigger("Appear");
      break;
    case CutOffFromUp:
    case CutOffFromDown:
    case CutOffFromLeft:
    case CutOffFromRight:
      t.SetLocalPosition(initLocalPos);
      t.SetLocalScale(initLocalScale);
      // An earlier fade-out may have left the sprites transparent, and the gradation doesn't go
      // through SetAlpha.
      SetAlpha(1);
      SetActive(true);
      // Gradation also returns when it can't get its effect, so AppearComplete still follows and
      // the caller isn't left waiting.
      co_await Gradation(true, placeableChildContainer.placeableAppearType, s.appearCutOffTime);
      AppearComplete(onComplete);
      break;
    case Fade:
      SetAlpha(0);
      SetActive(true);
      t.SetLocalPosition(initLocalPos);
      t.SetLocalScale(initLocalScale);
      StartFade(0, 1, s.appearMoveTime);
      // Comes as soon as the fade has started, so onComplete runs while the sprites are still
      // turning opaque.
      AppearComplete(onComplete);
      break;
    default:
      t.SetLocalPosition(initLocalPos);
      t.SetLocalScale(initLocalScale);
      SetActive(true);
      break;
  }
}

Task<> AppearingPart::Bounce(float y0) {
  const AppearTimings& s = Timings();
  // One hop: to the rest height plus appearOrderY_Repeat, then back, each way a fifth of
  // appearMoveTime before DOLocalMoveY adjusts it for the item.
  co_await DOLocalMoveY(y0 + s.appearOrderY_Repeat, s.appearMoveTime / 5);
  co_await DOLocalMoveY(y0, s.appearMoveTime / 5);
}

Task<> AppearingPart::Disappear(Action<> onComplete) {
  const AppearTimings& s = Timings();
  Transform& t = GetTransform();
  const float y0 = initLocalPos.y;
  ShowEffects(false);
  // This sound is fixed; playSound is used for appearing only.
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(LobbySFX::xu_shuye_ganjingde);
  const PlaceableSetterType type = placeableChildContainer.placeableDisappearType;
  const bool rock = placeableChildContainer.placeableItemType == PlaceableItemType::Rock;
  // Handed to the fades below, so that the part is switched off only once it has faded out.
  // onComplete is captured by value because the fade can outlast this coroutine.
  const auto finish = Action<>(this, [this, onComplete] { DisappearComplete(onComplete); });
  // A rock going up skips the shrinking step: it fades and rises at the same time, and the fade
  // alone reports the end.
  if (type == DownToUp && rock) {
    scaleTweener.Kill();
    t.SetLocalScale(initLocalScale);
    StartFade(1, 0, s.disappearFadeTime, finish);
    moveTweener.Kill();
    moveTweener = Tween::LocalMoveY(&t, y0 + s.disappearOrderY, s.disappearScaleTime_Larger).SetEase(Ease::OutQuart);
    co_return;
  }
  switch (type) {
    case UpToDown:
    case DownToUp:
    case Scale:
    case ScaleUp:
    case ScaleYoyo: {
      // The old tween is stopped before the rest scale is set, so the shrink starts from a known
      // size.
      scaleTweener.Kill();
      t.SetLocalScale(initLocalScale);
      const bool moves = type == UpToDown || type == DownToUp;
      // UpToDown sinks and DownToUp rises by the same distance; for the scale types the value goes
      // unused.
      const float rise = type == UpToDown ? -s.disappearOrderY : s.disappearOrderY;
      // Shrinks first, then grows while fading out. With factors 0.9 and 1.2, a part of rest scale
      // 2 goes to 1.8 and on to 2.4. The callback starts the second stage, so the two never
      // overlap.
      scaleTweener = Tween::Scale(&t, initLocalScale * s.disappearScaleValue_Smaller, s.disappearScaleTime_Smaller)
                         .OnComplete(this, [this, &s, moves, rise, y0, finish] {
                           // The fade carries the completion; the move and the growth beside it
                           // report nothing. The captured s refers to the timings object itself
                           // and not to a local of this coroutine, which has ended by now.
                           StartFade(1, 0, s.disappearFadeTime, finish);
                           if (moves) {
                             moveTweener.Kill();
                             moveTweener = Tween::LocalMoveY(&GetTransform(), y0 + rise, s.disappearScaleTime_Larger);
                           }
                           scaleTweener = Tween::Scale(&GetTransform(), initLocalScale * s.disappearScaleValue_Larger,
                                                       s.disappearScaleTime_Larger);
                         });
      break;
    }
    case Animation:
      if (animator) animator->SetTrigger("Disappear");
      break;
    case CutOffFromUp:
    case CutOffFromDown:
    case CutOffFromLeft:
    case CutOffFromRight:
      t.SetLocalPosition(initLocalPos);
      t.SetLocalScale(initLocalScale);
      SetAlpha(1);
      SetActive(true);
      // The gradation gets an action that deactivates the object, so the part stays active while
      // it is being cut off.
      co_await Gradation(false, type, s.disappearCutOffTime);
      AppearComplete(onComplete);
      break;
    case Fade:
      SetAlpha(1);
      SetActive(true);
      t.SetLocalPosition(initLocalPos);
      t.SetLocalScale(initLocalScale);
      StartFade(1, 0, s.appearMoveTime, Action<>(this, [this] { SetActive(false); }));
      break;
    default:
      // The rest pose is restored before hiding, so nothing of an earlier animation is left for
      // the next showing.
      t.SetLocalPosition(initLocalPos);
      t.SetLocalScale(initLocalScale);
      SetActive(false);
      break;
  }
}

void AppearingPart::AppearComplete(const Action<>& onComplete) {
  for (const Ref<SpriteRenderer>& renderer : spriteRenderers) {
    // Brings back initOrder, whatever order the sprites had during the animation.
    if (renderer) renderer->SetSortingOrder(initOrder);
  }
  if (onComplete) onComplete();
}

void PlaceableChildFacade::AppearComplete(const Action<>& onComplete) {
  // With orderCustom set, the renderers keep their current order and only the callback runs.
  if (!placeableChildContainer.orderCustom) return AppearingPart::AppearComplete(onComplete);
  if (onComplete) onComplete();
}

void AppearingPart::DisappearComplete(const Action<>& onComplete) {
  // The part is hidden before the callback, so the caller finds the final state and may start a
  // new switch from there.
  SetAppear(false);
  if (onComplete) onComplete();
}

Task<Tween> AppearingPart::DOLocalMoveY(float endValue, float duration) {
  const PlaceableItemType item = placeableChildContainer.placeableItemType;
  Ease ease = Ease::OutQuad;
  // Stones and rocks speed up into place where other items slow down. A rock also needs only two
  // thirds of the time: 0.3 s becomes 0.2 s.
  if (item == PlaceableItemType::Stone || item == PlaceableItemType::Rock) ease = Ease::InQuart;
  if (item == PlaceableItemType::Rock) duration *= 0.6666667f;
  // Stored so that a later switch can kill the move.
  moveTweener = Tween::LocalMoveY(&GetTransform(), endValue, duration).SetEase(ease);
  return Finished(moveTweener);
}

Task<Tween> AppearingPart::DOScale(Vector3 endValue, float duration) {
  return Finished(Tween::Scale(&GetTransform(), endValue, duration).SetEase(Ease::Linear));
}

Task<Tween> AppearingPart::Finished(Tween tween) {
  co_await tween;
  // A tween killed by a later switch never finishes: the step then holds its sequence until the lobby ends.
  if (!tween.IsComplete()) {
    // The condition is never true, so only the token ends this wait. Returning at once would let
    // the old sequence take its next step, and even call AppearComplete, on a part that is already
    // switching again.
    co_await Wait::Until([] { return false; }, SceneGame::CancellationToken()).SuppressCancellation();
  }
  co_return tween;
}

Task<Tween> AppearingPart::DOScaleY(float endValue, float duration) {
  return DOScale(Vector3(endValue, endValue, endValue), duration);
}

void AppearingPart::StartFade(float from, float to, float duration, Action<> onComplete) {
  // Two fades at once would both write the alpha, so the old one goes first.
  colorTweener.Kill();
  // Applied right away, so the old alpha isn't seen until the tween's first update.
  SetAlpha(from);
  colorTweener = Tween::Value(this, from, to, duration, Action<float>(this, [this](float a) { SetAlpha(a); }));
  if (onComplete) colorTweener.OnComplete(std::move(onComplete));
}

void AppearingPart::SetAlpha(float alpha) {
  for (const Ref<SpriteRenderer>& renderer : spriteRenderers) {
    if (renderer) renderer->SetAlpha(alpha);
  }
}

Task<> AppearingPart::Gradation(bool show, PlaceableSetterType type, float seconds) {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  const Ref<SpriteRenderer> main = GetSpriteRenderer();
  // On this exit and the one below the active state is left as it was, because the action that
  // switches it is never handed over.
  if (!lobby || !lobby->gamePools || !main) co_return;
  const Ref<SpriteGradation> gradation =
      lobby->gamePools->Spawn<SpriteGradation>("SpriteGradation", true, &GetTransform());
  if (!gradation) co_return;
  // Leaves the switch to the gradation: a part being hidden has to stay active while the effect
  // works on its sprite.
  const Action<> after(this, [this, show] { SetActive(show); });
  show ? co_await gradation->StartGradation_Show(main, DirectionOf(type), seconds, after)
       : co_await gradation->StartGradation_Hide(main, DirectionOf(type), seconds, after);
}

void AppearingPart::ShowEffects(bool isAppear) {
  const PlaceableSetterType type =
      isAppear ? placeableChildContainer.placeableAppearType : placeableChildContainer.placeableDisappearType;
  // Cut-off types show the gradation alone, without spawned effects.
  if (IsCutOff(type)) return;
  // Read once now, because the effects spawn after a delay and the part may have moved by then.
  const Vector3 base = EffectBase();
  for (const EffectSpawnType& effect :
       isAppear ? placeableChildContainer.appearEffectList : placeableChildContainer.disappearEffectList) {
    // FX_in_water_001 is never spawned from here, even where a list names it.
    if (effect.effectKey.empty() || effect.effectKey == "FX_in_water_001") continue;
    StartRoutine(SpawnEffectLater(effect, base));
  }
}

// The effect is taken by value, so the waiting routine has its own copy whatever happens to the
// list.
Task<> AppearingPart::SpawnEffectLater(EffectSpawnType effect, Vector3 base) {
  co_await Wait::Seconds(effect.delay);
  // Looked up after the delay, as the lobby or the owner may have changed in the meantime.
  const Ref<SceneGame> lobby = SceneGame::Instance();
  const Ref<Transform> ownerRef = EffectOwner();
  if (!lobby || !lobby->gamePools || !ownerRef) co_return;
  Transform& owner = *ownerRef;
  const Ref<DespawnEffect> spawned = lobby->gamePools->Spawn<DespawnEffect>("FX/" + effect.effectKey, true, &owner);
  if (!spawned) co_return;
  Transform& t = spawned->GetTransform();
  // Placed while still under the owner; under the part itself, the offset would be affected by the
  // scale being animated.
  t.SetLocalPosition(base + effect.localPos);
  t.SetLocalScale(Vector3::All(effect.scaleValue));
  // A following effect moves with the part; another stays with the owner and is not carried along.
  t.SetParent(effect.isFollowing ? &GetTransform() : &owner, true);
  // One step beside the part's own order: for 7, a front effect gets 8 and a back one 6.
  spawned->SetOrder(initOrder + (effect.isFront ? 1 : -1));
}

void PlaceableChildFacade::StartSpecialAnimation(bool onOff) {
  // The characters react only while a lobby exists.
  if (SceneGame::Instance()) LobbyCharacters::React(onOff, placeableChildContainer.placeableItemType);
}

void AppearingPart::SetSortingOrder(int order) {
  for (const Ref<SpriteRenderer>& renderer : spriteRenderers) {
    if (renderer) renderer->SetSortingOrder(order);
  }
  // Also becomes the order that AppearComplete restores; otherwise the next animation would undo
  // the change.
  initOrder = order;
}

Sprite AppearingPart::GetMainSprite() const {
  return spriteRenderers.empty() || !spriteRenderers.front() ? Sprite() : spriteRenderers.front()->GetSprite();
}

Ref<SpriteRenderer> AppearingPart::GetSpriteRenderer() const {
  // Can be null, for an empty list or an empty first entry, so callers check it before use.
  return spriteRenderers.empty() ? nullptr : spriteRenderers.front();
}

void MapObjEffectFacade::Describe(Fields& f) {
  AppearingPart::Describe(f);
  // Only part of the timings is described here; appearFadeTime and appearOrderY, for example, are
  // not.
  f("appearScaleTime", timings.appearScaleTime);
  f("appearMoveTime", timings.appearMoveTime);
  f("appearCutOffTime", timings.appearCutOffTime);
  f("disappearScaleTime_Smaller", timings.disappearScaleTime_Smaller);
  f("disappearScaleTime_Larger", timings.disappearScaleTime_Larger);
  f("disappearCutOffTime", timings.disappearCutOffTime);
  f("childPlaceableWaitTimeMinForce", childPlaceableWaitTimeMinForce);
  f("childPlaceableWaitTimeMin", childPlaceableWaitTimeMin);
  f("childPlaceableWaitTimeMax", childPlaceableWaitTimeMax);
}

void MapObjEffectFacade::SetAppear(bool onOff) {
  // The pose and renderers are gathered first, or a part not yet used would have an empty list to
  // switch.
  TakeRestPose();
  currentOnOff = onOff;
  for (const Ref<SpriteRenderer>& renderer : spriteRenderers) {
    if (renderer) renderer->SetEnabled(onOff);
  }
  SetActive(onOff);
}

// Takes the shared ending as it is, so initOrder is restored even with orderCustom set.
void MapObjEffectFacade::AppearComplete(const Action<>& onComplete) { AppearingPart::AppearComplete(onComplete); }

void MapObjEffectFacade::StartSpecialAnimation(bool onOff) {
  if (!SceneGame::Instance()) return;
  const PlaceableItemType item = placeableChildContainer.placeableItemType;
  const bool sweeps = item == PlaceableItemType::Dust || item == PlaceableItemType::Leaves ||
                      item == PlaceableItemType::Branches || item == PlaceableItemType::Soil;
  // The main character sweeps away dust and leaves, and is pleased by everything else.
  if (!onOff && sweeps) return LobbyCharacters::React(false, item);
  LobbyCharacters::ReactPleased();
}

// Effects that don't follow become siblings of the part, so hiding the part leaves them visible. A
// part without a parent spawns none.
Ref<Transform> MapObjEffectFacade::EffectOwner() const { return GetTransform().Parent(); }
