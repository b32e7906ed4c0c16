/*
 * Turns an object's coming into view, its enabling or a cue of its animation into dialogues and
 * sounds, and runs the button that downloads an area. The base class compares the view test with
 * _isView every frame and calls the enter or leave hook only on a change; the dialogue and sound
 * classes fill in those hooks. An override of OnWake must call the base, which fetches the
 * collider that the test needs. The download button stands apart from this: Init gives it its key
 * and callbacks, and a click runs the whole download.
 */
#include "lobby/map/visible_objects.h"

#include <algorithm>

#include "base/console.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "cooking/map/cheats.h"
#include "engine/audio/audio.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/slider.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_story.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/sound/game_sound_controller.h"

REGISTER_COMPONENT(DialogueOnObjVisible);
REGISTER_COMPONENT(QuestDialogueOnObjVisible);
REGISTER_COMPONENT(PlaySoundOnObjVisible);
REGISTER_COMPONENT(PlaySoundOnObjEnableVisible);
REGISTER_COMPONENT(PlaySoundOnAnimVisObjible);
REGISTER_COMPONENT(MapDownloadView);
REGISTER_COMPONENT(MapDownloadInteractionObj);

namespace {

/// The story's first dialogue, which the café's hall asks for when it comes into view.
constexpr int FirstSightDialogue = 100;

}  // namespace

// Without a lobby camera nothing counts as seen.
bool IsInLobbyView(const Collider2D& collider) {
  const CameraController* camera = CameraController::Main();
  return camera && camera->GetCamera().WorldRect().Overlaps(collider.WorldBounds());
}

void IVisibleObj::OnWake() {
  _collider = GetComponent<Collider2D>();
  _isView = false;
}

// An object that stays in view for a hundred frames gets one enter call, on the first. The state
// is stored before the hook runs, so IsView is already right inside it.
void IVisibleObj::OnUpdate() {
  if (!_collider || !Watches()) return;
  const bool visible = IsInLobbyView(*_collider);
  if (visible == _isView) return;
  _isView = visible;
  visible ? OnEnterView() : OnLeaveView();
}

// Being disabled counts as leaving, but only if the object was in view; enabled again in view, it
// enters afresh.
void IVisibleObj::OnDisable() {
  if (std::exchange(_isView, false)) OnLeaveView();
}

void DialogueOnObjVisible::PlayDialogue() { StartMapDialogue(FirstSightDialogue); }

// The profile may not be read yet when the map wakes. Until TryInitialize has run, Watches keeps
// the view test off, so no dialogue is asked for too early.
void QuestDialogueOnObjVisible::OnWake() {
  DialogueOnObjVisible::OnWake();
  if (UserData::Instance()) return TryInitialize();
  MessageBroker::Receive<UserDataInitialized>().First().Subscribe(
      this, [this](const UserDataInitialized&) { TryInitialize(); });
}

void QuestDialogueOnObjVisible::TryInitialize() {
  // With no dialogue held back for this area the object switches itself off, and the per-frame
  // test with it.
  SetActive(HaveSkippedDialogueArea(MapArea));
  IsInitialized = true;
}

// Asked anew at the moment of viewing rather than remembered from the start; a group of 0 means
// there is nothing to play.
void QuestDialogueOnObjVisible::PlayDialogue() {
  if (const int group = GetSkippedOpenQuestDialogue(MapArea)) StartMapDialogue(group);
}

void PlaySoundOnObjVisible::Describe(Fields& f) {
  f("playBGM", playBGM);
  f("playSFX", playSFX);
  f("playLobbySFX", playLobbySFX);
}

void PlaySoundOnObjVisible::DescribeOperations(Operations& op) {
  IVisibleObj::DescribeOperations(op);
  // One name for both kinds: a music's name is tried first, then an effect's.
  op("Test_PlaySound", &PlaySoundOnObjVisible::Test_PlaySoundNamed);
}

// A name found in both lists plays as music; an unknown one is only reported.
void PlaySoundOnObjVisible::Test_PlaySoundNamed(std::string name) {
  if (const auto bgm = ParseEnum<BGM>(name)) return Test_PlaySound(*bgm);
  if (const auto sfx = ParseEnum<SFX>(name)) return Test_PlaySound(*sfx);
  Console::Error("No music or effect is called " + name);
}

void PlaySoundOnObjVisible::Test_PlaySound(BGM bgm) {
  if (Cheats::IsEnabled() && bgm != BGM::None) Audio::Play(EnumName(bgm));
}

void PlaySoundOnObjVisible::Test_PlaySound(SFX sfx) {
  if (Cheats::IsEnabled() && sfx != SFX::None) Audio::Play(EnumName(sfx));
}

// Only the first one set is played, in the order music, effect, lobby effect. StopSound must test
// in the same order, or it would stop something other than what was started.
void PlaySoundOnObjVisible::PlaySound() {
  const Ref<GameSoundController> sound = GameSoundController::Instance();
  if (!sound) return;
  if (playBGM != BGM::None) {
    sound->PlayBGM(playBGM);
  } else if (playSFX != SFX::None) {
    sound->PlaySfx(playSFX);
  } else if (playLobbySFX != LobbySFX::None) {
    sound->PlaySfx(playLobbySFX);
  }
}

void PlaySoundOnObjVisible::StopSound() {
  const Ref<GameSoundController> sound = GameSoundController::Instance();
  if (!sound) return;
  if (playBGM != BGM::None) {
    // Back to the music of the place, not to silence.
    sound->PlayBGM();
  } else if (playSFX != SFX::None) {
    sound->StopSfx(playSFX);
  } else if (playLobbySFX != LobbySFX::None) {
    sound->StopSfx(playLobbySFX);
  }
}

void PlaySoundOnObjEnableVisible::Describe(Fields& f) {
  PlaySoundOnObjVisible::Describe(f);
  f("playSubSFX", playSubSFX);
}

// The per-frame test is switched off in this class, so the first check has to be made here.
void PlaySoundOnObjEnableVisible::OnWake() {
  PlaySoundOnObjVisible::OnWake();
  CheckOnEnable();
}

void PlaySoundOnObjEnableVisible::OnEnable() {
  // Enabling can come before waking, when there is no collider yet; OnWake makes the check in that
  // case.
  if (HasWoken() && _collider) CheckOnEnable();
}

// One test at the moment of enabling; moving the camera later changes nothing. Enabled out of
// view, it stops the sound, which for music means going back to that of the place.
void PlaySoundOnObjEnableVisible::CheckOnEnable() {
  IsActiveInHierarchy() && _collider&& IsInLobbyView(*_collider) ? PlaySound() : StopSound();
}

// The second effect sounds along with the base's choice, not instead of it.
void PlaySoundOnObjEnableVisible::PlaySound() {
  const Ref<GameSoundController> sound = GameSoundController::Instance();
  if (!sound) return;
  PlaySoundOnObjVisible::PlaySound();
  if (playSubSFX != SFX::None) sound->PlaySfx(playSubSFX);
}

void PlaySoundOnObjEnableVisible::StopSound() {
  const Ref<GameSoundController> sound = GameSoundController::Instance();
  if (!sound) return;
  PlaySoundOnObjVisible::StopSound();
  if (playSubSFX != SFX::None) sound->StopSfx(playSubSFX);
}

void PlaySoundOnAnimVisObjible::DescribeOperations(Operations& op) {
  PlaySoundOnObjVisible::DescribeOperations(op);
  op("TriggerPlaySound", &PlaySoundOnAnimVisObjible::TriggerPlaySound);
}

void PlaySoundOnAnimVisObjible::TriggerPlaySound() {
  // Named with its class on purpose: this class's own PlaySound only sets _canPlay, so a plain
  // call would make no sound.
  if (_canPlay) PlaySoundOnObjVisible::PlaySound();
}

void MapDownloadView::Describe(Fields& f) { f("_slider", _slider); }

void MapDownloadView::StartDownload() {
  // The view comes from a pool and may still show the last download's value.
  if (_slider) _slider->SetValue(0);
}

void MapDownloadView::OnUpdated(float value) {
  if (_slider) _slider->SetValue(std::clamp(value, 0.f, 1.f));
}

// Must run before the first click, which downloads the area under this key. Either callback may be
// empty.
void MapDownloadInteractionObj::Init(std::string key, Action<float> onUpdated, Action<> onCompleted) {
  _key = std::move(key);
  _onUpdated = std::move(onUpdated);
  _onCompleted = std::move(onCompleted);
  AlwaysAvailable();
}

Task<> MapDownloadInteractionObj::Download() {
  // Hidden first, so a second click cannot start the same download again while this one runs.
  SetActive(false);
  const Ref<SceneGame> lobby = SceneGame::Instance();
  if (!lobby) co_return;
  const Ref<MapDownloadView> view = lobby->gamePools->Spawn<MapDownloadView>("MapDownloadView", true, &GetTransform());
  if (view) {
    // On the lobby screen's map layer, where the button stands: the bar belongs to the map, so any window that opens
    // covers it.
    const Ref<Camera> camera = Camera::Main();
    if (const Ref<SceneObject> layer = SceneObject::Find("Canvas/MapTexts"); layer && camera) {
      view->GetTransform().SetParent(&layer->GetTransform(), false);
      // The button stands in the world and the bar on the canvas, so its position is converted to
      // the screen's. That is done once: the bar does not follow the camera.
      view->GetTransform().SetPosition(camera->WorldToScreen(GetTransform().Position()));
    }
    view->StartDownload();
  }
  // The view is held by the callback and tested on each call, so progress still reaches _onUpdated
  // when no bar was spawned.
  const Action<float> progress(this, [this, view](float value) {
    if (_onUpdated) _onUpdated(value);
    if (view) view->OnUpdated(value);
  });
  const bool done = co_await lobby->mapManager->Init_MapAreaAsync(_key, progress);
  if (done) {
    if (_onCompleted) _onCompleted();
  } else {
    // A failed download brings the button back for another try; after a successful one it stays
    // hidden.
    SetActive(true);
  }
  // The bar goes back to its pool after success and failure alike. The pool is looked up only now,
  // after the wait.
  if (const Ref<UIPoolsManager> pools = UIPoolsManager::Instance(); pools && view)
    pools->Despawn(&view->GetTransform());
}
