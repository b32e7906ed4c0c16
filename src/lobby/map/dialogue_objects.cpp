/*
 * Lets map objects react to the DialoguePassed messages of a story. Each compares a message with
 * its DialogueLine, then switches its visibility, plays its animation or moves the camera. Story
 * scenes extend the animated kind: they correct a progress value in the map data at wake, and
 * after the clip's end they write that value and advance the dialogue. Apart from the chime, an
 * object's delayed steps share one timer, so a new step cancels the pending one.
 */
#include "lobby/map/dialogue_objects.h"

#include "base/message_broker.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "platform/device.h"

REGISTER_COMPONENT(ActiveByDialogueObj);
REGISTER_COMPONENT(AnimateByDialogueObj);
REGISTER_COMPONENT(CameraMoveByDialogueObj);
REGISTER_COMPONENT(AnimateByDialogueMysteryObj);
REGISTER_COMPONENT(AnimateByDialogueMazeGardenObj);
REGISTER_COMPONENT(AnimateByDialogueReservoirObj);

void DialogueLine::Describe(Fields& f) {
  f("dialogueGroup", dialogueGroup);
  f("dialogueIndex", dialogueIndex);
  f("isStart", isStart);
}

bool DialogueLine::Matches(const DialoguePassed& passed) const {
  return passed.Group == dialogueGroup && passed.Index == dialogueIndex && passed.IsStart == isStart;
}

void ActiveByDialogueObj::Describe(Fields& f) {
  line.Describe(f);
  f("delaySec", delaySec);
  f("onOff", onOff);
  f("initOnOff", initOnOff);
  f("isBothways", isBothways);
}

void ActiveByDialogueObj::OnWake() {
  SetActive(initOnOff);
  MessageBroker::Receive<DialoguePassed>().Subscribe(this, [this](const DialoguePassed& passed) {
    const bool matched = line.Matches(passed);
    // In both-ways mode any line counts while the object is in its onOff state. With onOff true
    // and initOnOff false, the matching line shows it, the next message of whatever line hides it,
    // and the limit of two then shuts out the rest.
    const bool accepted = matched || (isBothways && IsActiveSelf() == onOff);
    if (!accepted || _accepted >= (isBothways ? 2 : 1)) return;
    ++_accepted;
    if (delaySec == 0) return ActiveObject(matched);
    _timer.Cancel();
    _timer = Later(matched);
  });
}

Task<> ActiveByDialogueObj::Later(bool matched) {
  co_await Wait::Seconds(delaySec);
  ActiveObject(matched);
}

void ActiveByDialogueObj::ActiveObject(bool matched) {
  if (matched) {
    SetActive(onOff);
  } else if (isBothways) {
    SetActive(!onOff);
  }
}

void AnimateByDialogueObj::Describe(Fields& f) {
  AnimateObj::Describe(f);
  line.Describe(f);
  f("delaySec", delaySec);
  f("playedSFX", playedSFX);
}

void AnimateByDialogueObj::OnWake() {
  // First takes a single match, so the animation is triggered from here at most once. TriggerStart
  // is virtual, so a story scene's own version runs, with or without the delay.
  MessageBroker::Receive<DialoguePassed>()
      .First([this](const DialoguePassed& passed) { return line.Matches(passed); })
      .Subscribe(this, [this](const DialoguePassed&) {
        if (delaySec == 0) return TriggerStart();
        _timer.Cancel();
        _timer = Later();
      });
}

Task<> AnimateByDialogueObj::Later() {
  co_await Wait::Seconds(delaySec);
  TriggerStart();
}

void AnimateByDialogueObj::TriggerStart() {
  AnimateObj::TriggerStart();
  if (playedSFX == SFX::None) return;
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(playedSFX);
}

namespace {

void PlaySound(SFX sound) {
  if (const auto controller = GameSoundController::Instance()) controller->PlaySfx(sound);
}

MapAdditionalDataLocal* ProgressValues() {
  const auto& user = UserData::Instance();
  if (!user || !user->MapData) return nullptr;
  // Created on first use, so callers meet null only when the profile or its map data is not there.
  if (!user->MapData->MapAdditionalData) user->MapData->MapAdditionalData = std::make_shared<MapAdditionalDataLocal>();
  return user->MapData->MapAdditionalData.get();
}

}  // namespace

void AnimateByDialogueStoryObj::DescribeOperations(Operations& op) {
  AnimateByDialogueObj::DescribeOperations(op);
  op("OnAnimateHaptic", &AnimateByDialogueStoryObj::OnAnimateHaptic);
}

// The scene's value is put right before the dialogue line is listened for, so a later object of the same visit
// already sees it finished.
void AnimateByDialogueStoryObj::OnWake() {
  if (ProgressValues()) Repair();
  AnimateByDialogueObj::OnWake();
}

int AnimateByDialogueStoryObj::Progress() const {
  MapAdditionalDataLocal* values = ProgressValues();
  // Without map data the scene reads as 0, the same as one that has not started.
  if (!values) return 0;
  values->CheckValue(_key, 0);
  return values->ETCDatas.At(_key);
}

void AnimateByDialogueStoryObj::SetProgress(int value) const {
  if (MapAdditionalDataLocal* values = ProgressValues()) values->SetValue(_key, value);
}

bool AnimateByDialogueStoryObj::QuestDone() const {
  const auto& user = UserData::Instance();
  return user && user->Quest->Completed.Contains(_quest);
}

void AnimateByDialogueStoryObj::HideDialogue() {
  if (const auto view = FullDialogueView::Instance()) view->TryOffContent();
}

void AnimateByDialogueStoryObj::OnAnimateEnd() {
  // The timer may still hold another delayed step, such as the mystery scene's HideLater; the end
  // of the clip drops it.
  _timer.Cancel();
  _timer = FinishLater();
}

Task<> AnimateByDialogueStoryObj::FinishLater() {
  co_await Wait::Seconds(2);
  // Written before the dialogue moves on, so whatever the next line sets off already reads the
  // scene as finished.
  SetProgress(_played);
  if (const auto view = FullDialogueView::Instance()) view->ClickDialogue();
}

void AnimateByDialogueStoryObj::OnAnimateHaptic() {
  const auto& user = UserData::Instance();
  if (user && user->Settings->OptionHaptic.Value()) Device::Current().Vibrate(HapticStrength::Success);
}

void AnimateByDialogueMysteryObj::Repair() {
  if (Progress() == 0 && QuestDone()) SetProgress(1);
}

void AnimateByDialogueMysteryObj::TriggerStart() {
  AnimateByDialogueObj::TriggerStart();
  // The chime belongs to the find itself, so a later delayed call does not cut it.
  ChimeLater().Forget();
  _timer.Cancel();
  _timer = HideLater();
}

Task<> AnimateByDialogueMysteryObj::ChimeLater() {
  co_await Wait::Seconds(0.1f);
  PlaySound(SFX::xu_shenmi_xunqiu_wanquande);
}

Task<> AnimateByDialogueMysteryObj::HideLater() {
  // The box stays up at first here, while the other two scenes hide it before their clip starts.
  co_await Wait::Seconds(3);
  HideDialogue();
}

void AnimateByDialogueMazeGardenObj::Repair() {
  if (Progress() == 0 && QuestDone()) SetProgress(1);
}

void AnimateByDialogueMazeGardenObj::TriggerStart() {
  HideDialogue();
  AnimateByDialogueObj::TriggerStart();
}

void AnimateByDialogueReservoirObj::Repair() {
  const int progress = Progress();
  // A value of 1 means the clip was started but FinishLater never wrote 2. Once the quest is done,
  // such a cut-off scene is lifted to 2 just like an unplayed one.
  if ((progress == 0 || progress == 1) && QuestDone()) SetProgress(2);
}

void AnimateByDialogueReservoirObj::TriggerStart() {
  HideDialogue();
  // Marks the scene as started before the clip runs; the final 2 comes from _played when the clip
  // has ended.
  SetProgress(1);
  AnimateByDialogueObj::TriggerStart();
  PlaySound(SFX::xu_pubu);
  CameraController* camera = CameraController::Main();
  const auto map = MapController::Instance();
  // Only the camera move depends on these two: progress, clip and sound have been dealt with by
  // now.
  if (!camera || !map) return;
  camera->MoveTo(map->GetPlaceable("Reservoir", 259));
  camera->UpdateScreenToMax();
}

void CameraMoveByDialogueObj::Describe(Fields& f) {
  CameraMoveObj::Describe(f);
  line.Describe(f);
}

void CameraMoveByDialogueObj::OnEnable() {
  // OnEnable can run many times; the flag keeps it to one subscription, and First to one camera
  // move.
  if (std::exchange(_listening, true)) return;
  MessageBroker::Receive<DialoguePassed>()
      .First([this](const DialoguePassed& passed) { return line.Matches(passed); })
      .Subscribe(this, [this](const DialoguePassed&) { MoveToHere(); });
}
