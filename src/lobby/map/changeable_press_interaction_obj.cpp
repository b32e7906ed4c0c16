/*
 * Shows, previews and takes back the looks of a decoration spot, and leads a tap on it to the
 * chooser. A spot has parts, each with a list of looks, and one look index is applied to all of
 * them: the look switches its objects, and the part's facade swaps the picture and remembers the
 * default. `EnsureFacades` has to run before a look is shown, as it captures those defaults. A tap
 * held long enough reaches `OnPressed`, which turns to `ChangeObjectController`. A saved look with
 * a duration also starts a wait that ends in its grown picture.
 */
#include "lobby/map/changeable_press_interaction_obj.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/quests/custom_quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/guide/guide_local.h"
#include "lobby/map/appear_timings.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/map/map_story.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/map/sprite_effects.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(ChangeablePressInteractionObj);
REGISTER_COMPONENT(ChangeableShowAppearEffect);
REGISTER_COMPONENT(ChangeablePressCollider);

namespace {

constexpr const char* InstallFX = "FX/FX_PropInstall";
// The name under which the lesson holds the camera. `ChangeFromTutorial` must release with the
// same name that it locked with.
constexpr const char* TutorialLock = "ChangeObjectTutorial";
// The garden's planting lesson, which asks for a press on one bed of its own area.
constexpr int PlantingLesson = 3760002;
constexpr const char* PlantingLessonArea = "FlowerGardenCustom";
constexpr int PlantingLessonSpot = 31;

// "0" stands for an unset text entry in the tables.
bool IsSet(const std::string& entry) { return !entry.empty() && entry != "0"; }

// Entries of the object lists can be empty, so they are skipped here instead of at each caller.
void Switch(const Ref<SceneObject>& object, bool on) {
  if (object) object->SetActive(on);
}

/// A squash and stretch, so that a new look lands on the map rather than blinking in. A target that goes ends it.
Task<> Pop(Transform* target, float y, Vector3 scale) {
  // Held as a `Ref`, because the target may be destroyed during any of the waits. It is therefore
  // tested again after each one.
  const Ref<Transform> t(target);
  try {
    if (!t) co_return;
    // The move is not awaited and runs beside the stretch. For y 1 and scale 1 the picture rises
    // to 1.2 while its height goes to 1.15 and back, then sinks to 0.92 at width 1.1 and height
    // 0.85, and finally returns to 1.
    Tween::LocalMoveY(t.Get(), y + 0.2f, 0.2f);
    co_await Tween::ScaleY(t.Get(), scale.y * 1.15f, 0.1f);
    if (!t) co_return;
    co_await Tween::ScaleY(t.Get(), scale.y, 0.1f);
    if (!t) co_return;
    co_await Wait::Seconds(0.1f, SceneGame::CancellationToken());
    if (!t) co_return;
    Tween::LocalMoveY(t.Get(), y - 0.08f, 0.2f);
    Tween::ScaleX(t.Get(), scale.x * 1.1f, 0.2f);
    co_await Tween::ScaleY(t.Get(), scale.y * 0.85f, 0.2f);
    if (!t) co_return;
    // The end values come from the arguments, not from the current state, so the picture lands on
    // its resting place even if it was already moving when the pop began.
    Tween::LocalMoveY(t.Get(), y, 0.1f);
    Tween::ScaleX(t.Get(), scale.x, 0.1f);
    Tween::ScaleY(t.Get(), scale.y, 0.1f);
  } catch (const Exception& error) {
    // Callers forget this task, so nobody would see an exception. It is reported here.
    AppUtils::Error(error);
  }
}

}  // namespace

void ChangeableChildAppearFXData::Describe(Fields& f) {
  f("goList", goList);
  f("goListOff", goListOff);
  f("appearTime", appearTime);
}

// Starts the unveiling: notes which objects were active, then shows its own and hides the ones in
// their place. `Off` relies on those notes.
void ChangeableChildAppearFXData::On() {
  isActive.clear();
  isActiveOff.clear();
  // Both lists are noted before anything is switched, or the notes would hold the new states. An
  // empty entry is noted as false, which keeps position k in the notes and in the list together.
  for (const Ref<SceneObject>& object : goList) isActive.push_back(object && object->IsActiveSelf());
  for (const Ref<SceneObject>& object : goListOff) isActiveOff.push_back(object && object->IsActiveSelf());
  for (const Ref<SceneObject>& object : goList) Switch(object, true);
  for (const Ref<SceneObject>& object : goListOff) Switch(object, false);
}

// The unveiling's objects are hidden whatever they were before, while the hidden ones go back to
// their noted state, so that something inactive beforehand does not appear.
void ChangeableChildAppearFXData::Off() {
  for (const Ref<SceneObject>& object : goList) Switch(object, false);
  for (size_t k = 0; k < goListOff.size(); ++k) Switch(goListOff[k], IsActiveOff(k));
}

void ChangeableChildImageData::Describe(Fields& f) {
  f("image", image);
  f("spriteAfter", spriteAfter);
  f("localPos", localPos);
  f("goList", goList);
  f("goListOff", goListOff);
  f("placeableListOff", placeableListOff);
  f("additionalDatas", additionalDatas);
  f("appearFXData", appearFXData);
}

void ChangeableChildAdditionalData::Describe(Fields& f) {
  f("changeableType", changeableType);
  f("goList", goList);
  f("goListOff", goListOff);
  f("placeableListOff", placeableListOff);
  f("appearFXData", appearFXData);
}

// Looks the row up once. The flag is set on the first call whether or not a row is found, so a
// missing row is not searched for again.
const GameData::ChangeableObjectData* ChangeableChildAdditionalData::Record() {
  if (!std::exchange(_looked, true)) _record = GameData::Find<GameData::ChangeableObjectData>(EnumName(changeableType));
  return _record;
}

void ChangeableChildData::Describe(Fields& f) {
  f("spriteRenderer", spriteRenderer);
  f("imageDatas", imageDatas);
}

// Finds the look by its address, so it must be an element of `parent.imageDatas` and not a copy.
// The result is kept, so it goes stale if looks are inserted or reordered later.
void ChangeableChildImageData::FindIndex(const ChangeableChildData& parent) {
  if (_index != -1) return;
  for (size_t k = 0; k < parent.imageDatas.size(); ++k) {
    if (&parent.imageDatas[k] == this) _index = static_cast<int>(k);
  }
  if (_index == -1) AppUtils::Error("index not found!");
}

// Collects, once for each look, the pictures that it shows and hides, with their resting place and
// size. This has to happen before any of them is animated, because `Pop` later lands on these
// values.
void ChangeableChildImageData::BuildTargets() {
  if (std::exchange(_targetsBuilt, true)) return;
  const auto add = [](std::vector<ChangeableChildImageFXData>& targets, const Ref<SpriteRenderer>& renderer) {
    if (!renderer) return;
    Ref<SpriteFlash> flash = renderer->GetComponent<SpriteFlash>();
    if (!flash) {
      // A target without its own flash gets a quiet one, so that the spot's flashes reach every picture alike.
      flash = renderer->GetObject().AddComponent<SpriteFlash>();
      flash->flashColor = Color{1, 1, 1, 0};
      flash->flashDuration = 1;
    }
    const Transform& t = renderer->GetTransform();
    targets.push_back({renderer, flash, t.LocalPosition(), t.LocalScale()});
  };
  // Inactive objects are included, since a look's pictures are often hidden when this runs.
  const auto addInside = [&add](std::vector<ChangeableChildImageFXData>& targets,
                                const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects) {
      if (!object) continue;
      for (const Ref<SpriteRenderer>& renderer : object->GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
        add(targets, renderer);
    }
  };
  // Two lists come out of this: what appears with the look, and what comes back when the look
  // goes. The additional groups are added to both, whether or not they are shown at the moment.
  addInside(_spriteRenderers, goList);
  for (const ChangeableChildAdditionalData& additional : additionalDatas)
    addInside(_spriteRenderers, additional.goList);
  addInside(_spriteRenderersOff, goListOff);
  for (const Ref<PlaceableObjFacade>& placeable : placeableListOff) {
    if (!placeable) continue;
    for (const Ref<PlaceableChildFacade>& child : placeable->GetChildList()) {
      if (child) add(_spriteRenderersOff, child->GetComponent<SpriteRenderer>());
    }
  }
  for (const ChangeableChildAdditionalData& additional : additionalDatas)
    addInside(_spriteRenderersOff, additional.goListOff);
}

// Decides whether an additional group is shown with its look. A look that is off shows none, the
// forced type needs no ownership, and otherwise the row's decorations must be owned.
bool ChangeableChildImageData::HaveObjects(ChangeableChildAdditionalData& additional, const ChangeableChildData* parent,
                                           bool onOff, ChangeableType forceChangeableType,
                                           const std::string& forceKey) {
  if (!onOff) return false;
  if (additional.changeableType == forceChangeableType) return true;
  const GameData::ChangeableObjectData* record = additional.Record();
  if (!record) return false;
  const auto& user = UserData::Instance();
  // `forceKey` counts a single decoration as owned. `TryPreview` uses it to show pieces the player
  // does not have yet.
  const auto owned = [&](const std::string& key) {
    return (!forceKey.empty() && key == forceKey) || (user && user->LobbyObjectData->HaveObject(key));
  };
  const auto& needs = record->NeedLobbyObjects;
  // A group with one decoration for each look of the part needs only the one of this look.
  if (parent && _index != -1 && parent->imageDatas.size() == needs.size() && static_cast<size_t>(_index) < needs.size())
    return owned(needs[static_cast<size_t>(_index)]);
  // With three looks and three needed decorations, look 1 asks for the second one alone, by the
  // line above. With three looks and two decorations, both are needed. A row that needs nothing
  // passes.
  return std::ranges::all_of(needs, owned);
}

// Hiding is unconditional, but a placeable comes back only if its own `CheckOnOff` agrees. Taking
// a look away thus does not reveal something that should not be on the map yet.
void ChangeableChildImageData::SwitchPlaceables(bool onOff) {
  for (const Ref<PlaceableObjFacade>& placeable : placeableListOff) {
    if (!placeable) continue;
    for (const Ref<PlaceableChildFacade>& child : placeable->GetChildList()) {
      if (child) child->GetObject().SetActive(!onOff && placeable->CheckOnOff());
    }
  }
}

// Works like the look's own lists, except that here each child, not its placeable, is asked
// whether it may come back.
void ChangeableChildImageData::SwitchAdditional(ChangeableChildAdditionalData& additional, bool show) {
  for (const Ref<SceneObject>& object : additional.goList) Switch(object, show);
  for (const Ref<SceneObject>& object : additional.goListOff) Switch(object, !show);
  for (const Ref<PlaceableObjFacade>& placeable : additional.placeableListOff) {
    if (!placeable) continue;
    for (const Ref<PlaceableChildFacade>& child : placeable->GetChildList()) {
      if (child) child->GetObject().SetActive(!show && child->CheckOnOff());
    }
  }
}

// Switches a look on or off in one step. The additional groups come after the look's own lists, so
// where both name an object, the group decides.
void ChangeableChildImageData::ObjectOnOff(const ChangeableChildData& parent, bool onOff, bool fromInit,
                                           ChangeableType force, const std::string& forceKey) {
  // These two come first: `HaveObjects` reads the index, and the effects need the resting places
  // from before the switch.
  FindIndex(parent);
  BuildTargets();
  for (const Ref<SceneObject>& object : goList) Switch(object, onOff);
  for (const Ref<SceneObject>& object : goListOff) Switch(object, !onOff);
  SwitchPlaceables(onOff);
  for (ChangeableChildAdditionalData& additional : additionalDatas)
    SwitchAdditional(additional, HaveObjects(additional, &parent, onOff, force, forceKey));
  // While loading, or when looks are cleared before another is shown, `fromInit` keeps the
  // pictures from popping.
  if (!fromInit) TryChangeFX(onOff);
  // The unveiling's stand-ins show only while it plays.
  for (const Ref<SceneObject>& object : appearFXData.goList) Switch(object, false);
}

// The staggered form of `ObjectOnOff`. The look lives inside the owner's data, so once the owner
// is gone no member may be touched, and `owner` is tested after each wait.
Task<> ChangeableChildImageData::ObjectOnOffAsync(Ref<Component> owner, const ChangeableChildData* parent, bool onOff,
                                                  bool fromInit, ChangeableType forceChangeableType, bool force) {
  FindIndex(*parent);
  BuildTargets();
  const CancellationToken token = SceneGame::CancellationToken();
  // One object after another, quicker the more there are.
  for (const bool side : {false, true}) {
    // The first pass takes `goListOff` and the second `goList`, so with `onOff` true the old
    // things leave before the new ones arrive.
    const auto& objects = side ? goList : goListOff;
    const bool on = side ? onOff : !onOff;
    const float delay = PlaceableObjFacade::GetDelay(false, static_cast<int>(objects.size()));
    for (size_t k = 0; k < objects.size(); ++k) {
      if (const Ref<SceneObject> object = objects[k]) {
        // Objects with an effect facade play their own arrival or departure. Others are switched
        // plainly.
        if (const auto effect = object->GetComponent<MapObjEffectFacade>()) {
          effect->StartAppear(on);
        } else {
          object->SetActive(on);
        }
      }
      // The wait stands outside the test above, so an empty entry takes its turn too.
      co_await Wait::Seconds(delay, token);
      if (!owner) co_return;
    }
  }
  for (const Ref<PlaceableObjFacade>& placeable : placeableListOff) {
    if (!placeable) continue;
    for (const Ref<PlaceableChildFacade>& child : placeable->GetChildList()) {
      if (child) child->StartAppear(!onOff && placeable->CheckOnOff());
    }
  }
  // `force` shows the additional groups without asking for ownership, even when the look is being
  // switched off.
  for (ChangeableChildAdditionalData& additional : additionalDatas)
    SwitchAdditional(additional, force || HaveObjects(additional, parent, onOff, forceChangeableType, {}));
  if (!fromInit) TryChangeFX(onOff);
  for (const Ref<SceneObject>& object : appearFXData.goList) Switch(object, false);
}

// Pops the pictures that just changed and puts the install sparkle on the objects. With `onOff`
// false these are the ones that return because the look has gone.
void ChangeableChildImageData::TryChangeFX(bool onOff) {
  for (const ChangeableChildImageFXData& target : onOff ? _spriteRenderers : _spriteRenderersOff) {
    if (target.renderer) Pop(&target.renderer->GetTransform(), target.localPos.y, target.localScale).Forget();
  }
  const Ref<UIPoolsManager> pools = UIPoolsManager::Instance();
  if (!pools) return;
  for (const Ref<SceneObject>& object : onOff ? goList : goListOff) {
    // An object may still be inactive after the switch, for instance one that an additional group
    // hides. It gets no sparkle.
    if (object && object->IsActiveSelf()) pools->Spawn(InstallFX, true, &object->GetTransform());
  }
}

// Flashes the side that is visible now: the look's own pictures for true, the returned ones for
// false. Inactive or disabled flashes are passed over.
void ChangeableChildImageData::ChangeFinished(bool onOff) {
  for (const ChangeableChildImageFXData& target : onOff ? _spriteRenderers : _spriteRenderersOff) {
    if (target.flash && target.flash->IsActiveInHierarchy() && target.flash->IsEnabled()) target.flash->Flash();
  }
}

void ChangeableChildImageData::TryFlashLoop(bool onOff) {
  for (const ChangeableChildImageFXData& target : _spriteRenderers) {
    if (target.flash && target.flash->IsActiveInHierarchy() && target.flash->IsEnabled())
      target.flash->FlashLoop(onOff);
  }
}

// Takes whatever the renderer shows at this moment as the default that `Rollback` returns to. It
// must therefore be built before a look has been put on the part. A part without a renderer is
// allowed, and its methods then do nothing.
ChangeableChildFacade::ChangeableChildFacade(Ref<SpriteRenderer> renderer) : spriteRenderer(std::move(renderer)) {
  if (!spriteRenderer) return;
  defaultSprite = spriteRenderer->GetSprite();
  localPos = spriteRenderer->GetTransform().LocalPosition();
  localScale = spriteRenderer->GetTransform().LocalScale();
}

Transform* ChangeableChildFacade::transform() const {
  return spriteRenderer ? &spriteRenderer->GetTransform() : nullptr;
}

void ChangeableChildFacade::Rollback() {
  // Running tweens are stopped first, as they would go on writing over the values restored below.
  moveTweener.Kill();
  scaleTweener.Kill();
  colorTweener.Kill();
  if (!spriteRenderer) return;
  spriteRenderer->GetTransform().SetLocalPosition(localPos);
  spriteRenderer->GetTransform().SetLocalScale(localScale);
  spriteRenderer->SetSprite(defaultSprite);
  // A part that is empty by default is disabled instead of drawn without a sprite. `Change`
  // enables it again.
  if (!defaultSprite) spriteRenderer->SetEnabled(false);
}

void ChangeableChildFacade::Change(const Sprite& sprite, Vector3 position) {
  if (!spriteRenderer) return;
  spriteRenderer->SetEnabled(true);
  spriteRenderer->SetSprite(sprite);
  spriteRenderer->GetTransform().SetLocalPosition(position);
}

void ChangeableChildFacade::SetOnOff(bool onOff) {
  if (spriteRenderer) spriteRenderer->SetEnabled(onOff);
}

// Flashes only if the picture has a flash of its own. Unlike `BuildTargets`, this adds none.
void ChangeableChildFacade::Flash() {
  if (!spriteRenderer || !spriteRenderer->GetObject().IsActiveSelf()) return;
  if (const auto flash = spriteRenderer->GetComponent<SpriteFlash>()) flash->Flash();
}

void ChangeablePressInteractionObj::Describe(Fields& f) {
  f("mapArea", mapArea);
  f("index", index);
  f("dataType", dataType);
  f("Go_CanChangeables", Go_CanChangeables);
  f("Go_Changeables", Go_Changeables);
  f("testLocalPos", testLocalPos);
  f("changeableChildDatas", changeableChildDatas);
}

void ChangeablePressInteractionObj::OnWake() {
  pressDuration = ChangeablePressDuration;
  // Whether an ordinary press counts: the chooser must be closed, the spot's quests done, and a
  // saved look not yet fully grown. A spot with nothing saved passes the last test.
  interactableFunc = [this] {
    const auto& user = UserData::Instance();
    const ChangeableObjData* saved = user ? user->MapData->GetChangeable(mapArea, index) : nullptr;
    // One change at a time: while the chooser is up, the other spots wait.
    if (UIViewController::CheckView(ViewDB::ChangeObject)) return false;
    return IsOpen() && (!saved || !IsExpired(*saved));
  };
  EnsureFacades();
  // A spot waits for its quests; its marks come out the moment the last one is done.
  if (const auto& user = UserData::Instance()) {
    // Fires for any finished quest, not just the spot's own. That does no harm, because
    // `SetCanChangeables` ignores a request to show while `IsOpen` is false.
    user->Quest->Completed.ObserveAdd().Subscribe(this, [this](const CollectionEvent<int>&) {
      if (currentIndex == -1) SetCanChangeables(true);
    });
  }
  // The planting lesson's press goes through whatever holds the map.
  interactableForceFunc = [this] { return CheckTutorial(); };
  _season = FollowSeason();
  onClicked = Action<>(this, [this] {
    DisposeTimer();
    // A press ends the growth's wait as well; the next load of the area arms it again from the saved time.
    StopGrowth();
    onClick = true;  // the router's choice holds until the finger lifts
    _tap = TapAsync();
  });
}

// Shows `Go_Changeables` while the seasonal event runs. It is hidden at first, so that it does not
// flash up before the season is known.
Task<> ChangeablePressInteractionObj::FollowSeason() {
  if (!Go_Changeables) co_return;
  Go_Changeables->SetActive(false);
  // The area may wake before the lobby's profile and its season.
  co_await Wait::Until([] {
    const auto& user = UserData::Instance();
    return PeriodicalEventController::Instance() && user && user->PeriodicalEventLocal;
  });
  const auto show = [this] {
    const auto events = PeriodicalEventController::Instance();
    const auto& user = UserData::Instance();
    // Three things must hold: the remaining time is not negative, the event has started, and the
    // pass has not ended.
    const bool on = events && user && user->PeriodicalEventLocal && events->GetEventRemainTime() >= TimeSpan() &&
                    user->PeriodicalEventLocal->IsEventStarted.Value() && !events->IsPassEnd();
    if (Go_Changeables) Go_Changeables->SetActive(on);
  };
  show();
  // The wait above ended with both the controller and the local data present, and nothing has been
  // awaited since, so they are used here without another test.
  const auto events = PeriodicalEventController::Instance();
  Streams::AnyOf(events->ObservableEventEnabled(), events->ObservablePassEnd(),
                 Observable<bool>(UserData::Instance()->PeriodicalEventLocal->IsEventStarted))
      .Subscribe(this, show);
}

// Tells a tap from a hold. `onClick` is cleared when the finger lifts, so a short touch ends here
// without sound or timer. The `StartTimer` called here serves the press; the overload with a row
// serves growth.
Task<> ChangeablePressInteractionObj::TapAsync() {
  co_await Wait::Seconds(defaultPressDuration);
  if (!onClick) co_return;  // lifted before the hold began
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  StartTimer();
}

// Prepares the parts once. Methods that show a look call it themselves, so they also work before
// `OnWake` has run.
void ChangeablePressInteractionObj::EnsureFacades() {
  if (!_changeableChildFacades.empty() || changeableChildDatas.empty()) return;
  for (ChangeableChildData& child : changeableChildDatas) {
    // Looks are hidden before the facades are built, so that the facades record the spot without
    // any of them. `fromInit` is true, so nothing pops.
    for (ChangeableChildImageData& look : child.imageDatas) look.ObjectOnOff(child, false, true);
  }
  for (const ChangeableChildData& child : changeableChildDatas)
    _changeableChildFacades.emplace_back(child.spriteRenderer);
}

// Puts a saved look on the spot. An empty key turns the part renderers off, and an index without a
// look, such as -1, leaves the picture as it is.
void ChangeablePressInteractionObj::TryChange(const ChangeableObjData& data, bool showEffect) {
  EnsureFacades();
  if (data.DataKey.empty()) return SetAppear(false);
  SetAppear(true);
  // The range is tested against the first part alone. `LookOf` reports any other part that is too
  // short.
  if (HasImageIdx(data.ImageIndex)) TryChange(data.ImageIndex, true, ChangeableType::Flowers_0, showEffect);
  SetCanChangeables(false);
  StartTimer(GameData::Find<GameData::ChangeableObjectData>(data.DataKey), data);
}

// Like the saved form, but it starts no growth, because a look that is merely tried on has no save
// time to count from.
void ChangeablePressInteractionObj::TryPreview(const ChangeableObjData& data, bool showEffect) {
  EnsureFacades();
  if (data.DataKey.empty()) return SetAppear(false);
  SetAppear(true);
  // What is previewed may not be owned yet: the pieces that need it show as if it were.
  TryChange(data.ImageIndex, true, ChangeableType::Flowers_0, showEffect, data.DataKey);
  SetCanChangeables(false);
}

// Arms the growth of a saved look. Rows without a duration for this index, or with 0 hours, never
// grow.
void ChangeablePressInteractionObj::StartTimer(const GameData::ChangeableObjectData* row,
                                               const ChangeableObjData& data) {
  if (!row || data.ImageIndex < 0 || static_cast<size_t>(data.ImageIndex) >= row->ItemDurations.size()) return;
  const int hours = row->ItemDurations[static_cast<size_t>(data.ImageIndex)];
  if (hours == 0) return;
  // For a look saved at 10:00 with 8 hours, the end is 18:00. Loaded at 19:00 it appears grown at
  // once and without the effect; loaded at 17:00, `Grow` waits out the last hour.
  const DateTime end = data.SaveTime.AddHours(hours);
  const std::string afterImage = ChangeObjectController::GetAfterImage(*row, data.ImageIndex);
  const int afterQuest = ChangeObjectController::GetAfterCustomQuest(*row, data.ImageIndex);
  // An earlier wait is cancelled first. Otherwise it could still finish and put the old look's
  // grown picture over this one.
  StopGrowth();
  if (end <= AppUtils::GetGameTime()) {
    TryChangeAfter(data.ImageIndex, afterImage);
    OpenAfterQuest(afterQuest);
    return;
  }
  _growth =
      Grow(data.ImageIndex, end, afterImage, ChangeObjectController::GetAfterFX(*row, data.ImageIndex), afterQuest);
}

// The grown look is the saved one's, whatever the spot shows meanwhile.
Task<> ChangeablePressInteractionObj::Grow(int variant, DateTime end, std::string afterImage, std::string afterFX,
                                           int afterQuest) {
  while (AppUtils::GetGameTime() <= end) co_await Wait::RealSeconds(1);
  // The effect plays only for growth that ends while the spot is loaded. A row entry that is empty
  // or "0" means there is none.
  if (const Ref<UIPoolsManager> pools = UIPoolsManager::Instance(); pools && IsSet(afterFX))
    pools->Spawn(afterFX, true, &GetTransform());
  TryChangeAfter(variant, afterImage);
  OpenAfterQuest(afterQuest);
}

// A quest number of 0 means that growing opens nothing.
void ChangeablePressInteractionObj::OpenAfterQuest(int quest) {
  if (quest == 0) return;
  if (const auto quests = CustomQuestController::Instance()) quests->OpenQuest(this, quest).Forget();
}

// Shows the grown picture of a look. Its objects are not switched on: the spot is rolled back and
// then only the part pictures are replaced.
void ChangeablePressInteractionObj::TryChangeAfter(int variant, const std::string& spriteKey) {
  EnsureFacades();
  // Has to come before the next lines, as it sets `currentIndex` to -1 and may bring the marks
  // out. Both are set again right after it.
  Rollback(true);
  currentIndex = variant;
  SetCanChangeables(false);
  SetAppear(true);
  for (size_t i = 0; i < _changeableChildFacades.size(); ++i) {
    // Facades and parts are built one for one, so index i means the same part in both lists.
    const auto& looks = changeableChildDatas[i].imageDatas;
    if (variant < 0 || static_cast<size_t>(variant) >= looks.size()) {
      AppUtils::Error(
          Format("ChangeablePressInteractionObj ChildImageDatas TryChange Failed {0} <= {1}", looks.size(), variant));
      return;
    }
    const ChangeableChildImageData& look = looks[static_cast<size_t>(variant)];
    // A picture set on the look itself wins. The name from the table is used only without one, and
    // if neither gives a sprite the method stops.
    Sprite sprite = look.spriteAfter;
    if (!sprite && IsSet(spriteKey)) sprite = AtlasConfig::Instance().GetLobbyObject(spriteKey);
    if (!sprite) {
      AppUtils::Error("ChangeablePressInteractionObj TryChange Failed " + spriteKey + " is null");
      return;
    }
    _changeableChildFacades[i].Change(sprite, look.localPos);
  }
  // Sent after all parts have changed. An early return above reports an error and sends nothing.
  MessageBroker::Publish(ChangeLobbyObjectMsg{mapArea, index, EnumName(dataType), currentIndex});
}

// Puts look `variant` on all parts. `fromInit` leaves out the effects, `forceChangeableType` and
// `forceKey` show additional groups without ownership, and `showEffect` switches in steps.
void ChangeablePressInteractionObj::TryChange(int variant, bool fromInit, ChangeableType forceChangeableType,
                                              bool showEffect, const std::string& forceKey) {
  EnsureFacades();
  currentIndex = variant;
  // All looks go off before the chosen one comes on. Switching a look off reveals what it had
  // hidden, so the chosen one has to come last for its own hiding to hold.
  for (ChangeableChildData& child : changeableChildDatas) {
    for (ChangeableChildImageData& look : child.imageDatas) look.ObjectOnOff(child, false, true);
  }
  SetCanChangeables(false);
  // A run still staggering from an earlier switch goes on; its later steps still apply.
  if (showEffect) return SwitchAnimated(variant, fromInit, forceChangeableType).Forget();
  for (size_t i = 0; i < _changeableChildFacades.size(); ++i) {
    // The first part without this look ends the change, and parts handled before it keep the new
    // picture.
    ChangeableChildImageData* look = LookOf(i, variant);
    if (!look) return;
    look->ObjectOnOff(changeableChildDatas[i], true, fromInit, forceChangeableType, forceKey);
    _changeableChildFacades[i].Change(look->image, look->localPos);
  }
}

// Finds look `variant` of a part, or reports why there is none and returns null. The default, -1,
// is no look and ends in the error too; it is reached through `Rollback`.
ChangeableChildImageData* ChangeablePressInteractionObj::LookOf(size_t part, int variant) {
  if (changeableChildDatas.size() < part + 1) {
    AppUtils::Error(Format("ChangeablePressInteractionObj ChildDatas TryChange Failed {0} <= {1}",
                           changeableChildDatas.size(), part));
    return nullptr;
  }
  auto& looks = changeableChildDatas[part].imageDatas;
  if (variant < 0 || looks.size() <= static_cast<size_t>(variant)) {
    AppUtils::Error(
        Format("ChangeablePressInteractionObj ChildImageDatas TryChange Failed {0} <= {1}", looks.size(), variant));
    return nullptr;
  }
  return &looks[static_cast<size_t>(variant)];
}

Task<> ChangeablePressInteractionObj::SwitchAnimated(int variant, bool fromInit, ChangeableType forceChangeableType) {
  // The task is forgotten by its caller, so it checks for itself after each wait that the spot
  // still exists.
  const Ref<ChangeablePressInteractionObj> self(this);
  for (size_t i = 0; i < _changeableChildFacades.size(); ++i) {
    ChangeableChildImageData* look = LookOf(i, variant);
    if (!look) co_return;
    // Parts follow one another, not side by side. Each picture changes once its part's objects
    // have had their turn.
    co_await look->ObjectOnOffAsync(self, &changeableChildDatas[i], true, fromInit, forceChangeableType, false);
    if (!self) co_return;
    _changeableChildFacades[i].Change(look->image, look->localPos);
  }
}

// Returns the spot to its default. With `fromInit` false, the things that looks had hidden come
// back with a pop.
void ChangeablePressInteractionObj::Rollback(bool fromInit) {
  EnsureFacades();
  currentIndex = -1;
  for (ChangeableChildData& child : changeableChildDatas) {
    for (ChangeableChildImageData& look : child.imageDatas) look.ObjectOnOff(child, false, fromInit);
  }
  for (ChangeableChildFacade& facade : _changeableChildFacades) facade.Rollback();
  // Read after the facades were rolled back, so this asks whether the default itself has no
  // picture, not the look just removed.
  const bool empty = !_changeableChildFacades.empty() && _changeableChildFacades[0].spriteRenderer &&
                     !_changeableChildFacades[0].spriteRenderer->GetSprite();
  // The marks invite the player to fill an empty spot, so a spot with a default picture does not
  // get them, apart from this one type.
  SetCanChangeables(empty || dataType == ChangeableType::BotanicalGarden_Plant_0);
}

void ChangeablePressInteractionObj::StopGrowth() {
  _growth.Cancel();
  _growth = {};
}

void ChangeablePressInteractionObj::SetChangeableItemOff() {
  StopGrowth();
  // The tasks keep pointers into this vector while they run. That holds because `EnsureFacades`
  // fills it once and nothing here adds to it later.
  for (ChangeableChildFacade& facade : _changeableChildFacades) Disappear(&facade).Forget();
  SetCanChangeables(true);
}

Task<> ChangeablePressInteractionObj::Disappear(ChangeableChildFacade* facade) {
  // A small dip, then it swells and fades upwards, as a harvested bed would.
  const Ref<Transform> t(facade->transform());
  if (!t) co_return;
  MapController* map = MapController::Instance();
  // Without a map the timings take their default values, so the animation still runs to its end.
  const AppearTimings timing = map ? map->timings : AppearTimings{};
  facade->scaleTweener.Kill();
  // Starts from the resting size, so a scale tween that was stopped halfway does not change how
  // far the dip goes.
  t->SetLocalScale(facade->localScale);
  co_await Tween::Scale(t.Get(), facade->localScale * timing.disappearScaleValue_Smaller,
                        timing.disappearScaleTime_Smaller);
  if (!t) co_return;
  // The rise and the swelling are not awaited. They run beside the fade, and the end of the fade
  // decides when the default comes back.
  Tween::LocalMoveY(t.Get(), facade->localPos.y + timing.disappearOrderY, timing.disappearScaleTime_Larger);
  Tween::Scale(t.Get(), facade->localScale * timing.disappearScaleValue_Larger, timing.disappearScaleTime_Larger);
  const Ref<SpriteRenderer> renderer = facade->spriteRenderer;
  if (renderer) co_await Tween::Fade(renderer.Get(), 0, timing.disappearFadeTime);
  if (!t) co_return;
  facade->Rollback();
  // The fade left the renderer transparent and `Rollback` does not touch alpha. Without this the
  // restored default would be invisible.
  if (renderer) renderer->SetAlpha(1);
}

// When the parts are shown, alpha goes back to 1 as well, because an earlier fade may have lowered
// it.
void ChangeablePressInteractionObj::SetAppear(bool on) {
  for (ChangeableChildFacade& facade : _changeableChildFacades) {
    facade.SetOnOff(on);
    if (on && facade.spriteRenderer) facade.spriteRenderer->SetAlpha(1);
  }
}

// A spot whose type has no row counts as closed, and so does one asked while there is no
// controller.
bool ChangeablePressInteractionObj::IsOpen() const {
  const auto controller = ChangeObjectController::Instance();
  const auto* record = GameData::Find<GameData::ChangeableObjectData>(EnumName(dataType));
  return controller && record && controller->IsOpen(*record);
}

void ChangeablePressInteractionObj::SetCanChangeables(bool on) {
  // Quests are asked about only when showing, so hiding the marks works in any state.
  on = on && IsOpen();
  for (const Ref<SceneObject>& mark : Go_CanChangeables) Switch(mark, on);
}

bool ChangeablePressInteractionObj::HasImageIdx(int variant) const {
  return !changeableChildDatas.empty() && variant >= 0 &&
         static_cast<size_t>(variant) < changeableChildDatas[0].imageDatas.size();
}

// Pops the part pictures themselves, while the looks' overload of this name pops the objects they
// list.
void ChangeablePressInteractionObj::TryChangeFX(int variant, bool isDefault) {
  for (size_t i = 0; i < _changeableChildFacades.size() && i < changeableChildDatas.size(); ++i) {
    const ChangeableChildFacade& facade = _changeableChildFacades[i];
    if (!facade.transform()) continue;
    const auto& looks = changeableChildDatas[i].imageDatas;
    if (!isDefault && (variant < 0 || static_cast<size_t>(variant) >= looks.size())) continue;
    // The pop must land at the height of the look being shown, which can differ from the
    // default's. With `isDefault` set, `variant` is not used as an index at all.
    const float y = isDefault ? facade.localPos.y : looks[static_cast<size_t>(variant)].localPos.y;
    Pop(facade.transform(), y, facade.localScale).Forget();
  }
}

// Closes a change with a flash: the part pictures first, then the current look's objects.
// `currentIndex` is tested for each part, since parts may differ in length.
void ChangeablePressInteractionObj::FinishChanged() {
  EnsureFacades();
  for (ChangeableChildFacade& facade : _changeableChildFacades) facade.Flash();
  for (ChangeableChildData& child : changeableChildDatas) {
    if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < child.imageDatas.size()) {
      child.imageDatas[static_cast<size_t>(currentIndex)].ChangeFinished(true);
    } else if (currentIndex == -1 && !child.imageDatas.empty()) {
      // Back to the default look: what the first look had hidden comes back with a flash.
      child.imageDatas[0].ChangeFinished(false);
    }
  }
  SetCanChangeables(false);
}

// Parts are handled in order, and the first one without this look ends the run with an error.
void ChangeablePressInteractionObj::TryFlash(int variant) {
  for (ChangeableChildData& child : changeableChildDatas) {
    if (variant < 0 || static_cast<size_t>(variant) >= child.imageDatas.size()) {
      AppUtils::Error(Format("ChangeablePressInteractionObj ChildImageDatas TryChange Failed {0} <= {1}",
                             child.imageDatas.size(), variant));
      return;
    }
    child.imageDatas[static_cast<size_t>(variant)].TryFlash();
  }
}

void ChangeablePressInteractionObj::TryFlashLoop(int variant, bool onOff) {
  // Looping is stopped on all looks first, so that moving from one look to another does not leave
  // the previous one blinking.
  for (ChangeableChildData& child : changeableChildDatas) {
    for (ChangeableChildImageData& look : child.imageDatas) look.TryFlashLoop(false);
  }
  for (ChangeableChildData& child : changeableChildDatas) {
    if (variant < 0 || static_cast<size_t>(variant) >= child.imageDatas.size()) {
      AppUtils::Error(Format("ChangeablePressInteractionObj ChildImageDatas TryChange Failed {0} <= {1}",
                             child.imageDatas.size(), variant));
      return;
    }
    child.imageDatas[static_cast<size_t>(variant)].TryFlashLoop(onOff);
  }
}

// Finds the look that a decoration belongs to through the additional groups of the first part. It
// returns -1, with `type` at `Flowers_0`, if no group's row lists the decoration.
int ChangeablePressInteractionObj::GetChangeableIndex(const std::string& lobbyObject, ChangeableType& type) {
  type = ChangeableType::Flowers_0;
  if (!std::exchange(_additionalTypesBuilt, true) && !changeableChildDatas.empty()) {
    const auto& looks = changeableChildDatas[0].imageDatas;
    for (size_t k = 0; k < looks.size(); ++k) {
      for (const ChangeableChildAdditionalData& additional : looks[k].additionalDatas)
        _additionalTypes[static_cast<int>(k)].push_back(additional.changeableType);
    }
  }
  // By look, the first of its types whose row lists the decoration: where it stands in that row, and the type.
  struct Found {
    int look;
    int position;
    ChangeableType type;
  };
  std::vector<Found> found;
  for (const auto& [look, types] : _additionalTypes) {
    for (ChangeableType candidate : types) {
      const auto* row = GameData::Find<GameData::ChangeableObjectData>(EnumName(candidate));
      if (!row) continue;
      const auto at = std::ranges::find(row->NeedLobbyObjects, lobbyObject);
      if (at == row->NeedLobbyObjects.end()) continue;
      found.push_back({look, static_cast<int>(at - row->NeedLobbyObjects.begin()), candidate});
      // One hit for each look is enough. More would make a single look seem like several in the
      // count below.
      break;
    }
  }
  if (found.empty()) return -1;
  type = found.front().type;
  // A decoration found under one look gives that look. If looks 0, 1 and 2 share a row that needs
  // A, B and C, then B is found three times, each at position 1, and the answer is 1. That matches
  // how `HaveObjects` pairs looks with decorations.
  return found.size() == 1 ? found.front().look : found.front().position;
}

// Uses the same sum as `StartTimer`, and the two must agree: a look saved at 10:00 with 8 hours
// counts as expired from 18:00 on. Looks without a duration never expire.
bool ChangeablePressInteractionObj::IsExpired(const ChangeableObjData& data) const {
  const auto* row = GameData::Find<GameData::ChangeableObjectData>(data.DataKey);
  if (!row || data.ImageIndex < 0 || static_cast<size_t>(data.ImageIndex) >= row->ItemDurations.size()) return false;
  const int hours = row->ItemDurations[static_cast<size_t>(data.ImageIndex)];
  return hours != 0 && data.SaveTime.AddHours(hours) <= AppUtils::GetGameTime();
}

// The end of a successful hold. The planting lesson comes first, then the statue's one-time
// explanation, and otherwise the chooser opens directly.
void ChangeablePressInteractionObj::OnPressed() {
  if (CheckTutorial()) return ChangeFromTutorial().Forget();
  if (dataType == ChangeableType::DecoTerrarium_Statue) {
    const auto& user = UserData::Instance();
    const GuideFlag seen = user && user->Tutorial ? user->Tutorial->GetStep(TutorialStep::TerraceStatue) : nullptr;
    if (seen && !seen->Value()) {
      // The statue's first tap says how its looks are chosen; the choice follows once that is read.
      *seen = true;
      // The flag is already set when the explanation opens, so a further press goes straight to
      // the controller.
      ExplainStatueThenChange().Forget();
      return;
    }
  }
  if (const auto controller = ChangeObjectController::Instance()) controller->TryChange(this, false);
}

Task<> ChangeablePressInteractionObj::ExplainStatueThenChange() {
  const Ref<ChangeablePressInteractionObj> self(this);
  UIViewController::ShowView(ViewDB::TutorialStatue);
  if (const Ref<UIViewController> views = UIViewController::Instance())
    co_await views->WaitUntilHide(ViewDB::TutorialStatue);
  // The spot may have been unloaded while the player was reading.
  if (!self) co_return;
  if (const auto controller = ChangeObjectController::Instance()) controller->TryChange(self, false);
}

bool ChangeablePressInteractionObj::CheckTutorial() const {
  const Ref<FullDialogueView> dialogue = FullDialogueView::Instance();
  // The leading `::` matters. The member of the same name calls `CheckTutorial`, so without it the
  // two would call each other without end.
  return ::IsDialogueProgress() && dialogue && dialogue->CheckCurrentDialogue(PlantingLesson, 1) &&
         mapArea == PlantingLessonArea && index == PlantingLessonSpot;
}

// For the spot the lesson asks for, its dialogue does not count as one in progress, so it cannot
// block the very press it is waiting for.
bool ChangeablePressInteractionObj::IsDialogueProgress() const { return ::IsDialogueProgress() && !CheckTutorial(); }

Task<> ChangeablePressInteractionObj::ChangeFromTutorial() {
  const Ref<ChangeablePressInteractionObj> self(this);
  CameraController* camera = CameraController::Main();
  if (camera) camera->AllowPanAndZoom(TutorialLock, false);
  // Moves the dialogue on in place of the player's tap. The chooser waits until the dialogue has
  // closed, so that the two do not overlap.
  if (const Ref<FullDialogueView> dialogue = FullDialogueView::Instance()) dialogue->ClickDialogue();
  co_await Wait::Until(
      [] {
        const Ref<FullDialogueView> dialogue = FullDialogueView::Instance();
        return !dialogue || !dialogue->IsShown();
      },
      SceneGame::CancellationToken());
  if (self) {
    if (const auto controller = ChangeObjectController::Instance()) controller->TryChange(self, true);
  }
  // The camera is fetched anew, because the earlier pointer may be stale after the wait. The
  // release does not depend on the spot, or the map would stay locked if the spot had gone.
  if (CameraController* still = CameraController::Main()) still->AllowPanAndZoom(TutorialLock, true);
}

// One part with an unveiling is enough, and parts that lack this look are passed over.
bool ChangeablePressInteractionObj::HaveAppearEffect(int variant) const {
  return std::ranges::any_of(changeableChildDatas, [variant](const ChangeableChildData& child) {
    return variant >= 0 && static_cast<size_t>(variant) < child.imageDatas.size() &&
           child.imageDatas[static_cast<size_t>(variant)].appearFXData.HaveEffect();
  });
}

// Starts or ends the unveiling on all parts together. After starting, it returns with the objects
// still showing; they stay until a call with `on` false.
Task<> ChangeablePressInteractionObj::ShowAppearEffect(int variant, bool on) {
  const Ref<ChangeablePressInteractionObj> self(this);
  float longest = 0;
  for (ChangeableChildData& child : changeableChildDatas) {
    if (variant < 0 || static_cast<size_t>(variant) >= child.imageDatas.size()) continue;
    ChangeableChildAppearFXData& effect = child.imageDatas[static_cast<size_t>(variant)].appearFXData;
    if (!effect.HaveEffect()) continue;
    on ? effect.On() : effect.Off();
    // Parts play side by side, so the wait is the longest time and not the sum: 1.5 and 2.5
    // seconds make 2.5.
    longest = std::max(longest, effect.appearTime);
  }
  if (on) {
    co_await Wait::Seconds(longest, SceneGame::CancellationToken());
  } else if (self && HasImageIdx(variant)) {
    // Ends on the look itself, with its install pop.
    TryChange(variant, false);
  }
}

void ChangeablePressInteractionObj::StartFade(ChangeableChildFacade& part, float from, float to, float duration,
                                              Action<> onComplete) {
  // Two fades on one part would both write its alpha, so the earlier one is stopped first.
  part.colorTweener.Kill();
  const Ref<SpriteRenderer> renderer = part.spriteRenderer;
  // Without a picture nothing runs and `onComplete` is not called, so a caller must not count on
  // it for such a part.
  if (!renderer) return;
  // Sets the starting alpha at once instead of waiting for the tween's first step.
  renderer->SetAlpha(from);
  part.colorTweener = Tween::Value(renderer.Get(), from, to, duration, Action<float>(this, [renderer](float alpha) {
                                     if (renderer) renderer->SetAlpha(alpha);
                                   }));
  if (onComplete) part.colorTweener.OnComplete(std::move(onComplete));
}

void ChangeablePressCollider::Describe(Fields& f) {
  PressInteractionObj::Describe(f);
  f("_changeablePressInteractionObj", _changeablePressInteractionObj);
}

void ChangeablePressCollider::OnWake() {
  _pressFXRise = 1;
  // The spot's own tests, asked at each tap: the spot may wake after its press area.
  interactableFunc = [this] {
    const Ref<ChangeablePressInteractionObj> spot = _changeablePressInteractionObj;
    // Without a spot no tap is accepted. A spot that has not set its test yet does not refuse one.
    return spot && (!spot->interactableFunc || spot->interactableFunc());
  };
  interactableForceFunc = [this] {
    const Ref<ChangeablePressInteractionObj> spot = _changeablePressInteractionObj;
    return spot && spot->CheckTutorial();
  };
  onClicked = Action<>(this, [this] {
    DisposeTimer();
    onClick = true;  // the router's choice holds until the finger lifts
    _tap = TapAsync();
  });
}

// Sounds twice: at the touch, and again when the hold begins. A finger lifted in between hears
// only the first.
Task<> ChangeablePressCollider::TapAsync() {
  const auto click = [] {
    if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  };
  click();
  co_await Wait::Seconds(defaultPressDuration);
  if (!onClick) co_return;
  click();
  StartTimer();
}

// Follows the spot's own rule, so the lesson's press also gets through when it lands on this area.
bool ChangeablePressCollider::IsDialogueProgress() const {
  const Ref<ChangeablePressInteractionObj> spot = _changeablePressInteractionObj;
  return ::IsDialogueProgress() && !(spot && spot->CheckTutorial());
}

void ChangeablePressCollider::OnPressed() {
  if (const Ref<ChangeablePressInteractionObj> spot = _changeablePressInteractionObj) spot->OnPressed();
}

// Plays one unveiling that is not tied to a look. `_on` is kept even if there is no effect, and a
// negative time counts as no wait.
Task<> ChangeableShowAppearEffect::ShowAppearEffect(bool on) {
  _on = on;
  if (!appearFXData.HaveEffect()) co_return;
  if (!on) co_return appearFXData.Off();
  appearFXData.On();
  co_await Wait::Seconds(std::max(appearFXData.appearTime, 0.0f), SceneGame::CancellationToken());
}

// Asks the controller how many looks it offers here. With none, or without a controller, the press
// fails.
bool ChangeablePressInteractionObj::IsCanChange() const {
  const auto controller = ChangeObjectController::Instance();
  return controller && controller->GetChangeableCount(this) > 0;
}

void ChangeablePressInteractionObj::ChangeFailed() {
  BubbleupNoticeView::Toast(AppUtils::TermFormat("ChangeObject_NoObject"));
}

namespace {

/// The sign that a spot's looks have arrived: players tap it, so a tap opens the spot's choice, as a hold on the
/// spot does.
class LooksGiftInteractionObj final : public InteractionObj {
 public:
  void Describe(Fields& f) override { f("spot", _spot).Required(); }
  InteractionType interactionType() const override { return InteractionType::PopupInteraction; }
  // Goes straight to `OnPressed` without a hold, so the lesson and the statue's explanation apply
  // here as well. With no looks to offer, the tap does nothing and shows no notice.
  void OnClicked() override {
    if (_spot && _spot->IsCanChange()) _spot->OnPressed();
  }

 private:
  void OnWake() override { AlwaysAvailable(); }

  Ref<ChangeablePressInteractionObj> _spot;
};
REGISTER_COMPONENT(LooksGiftInteractionObj);

}  // namespace
