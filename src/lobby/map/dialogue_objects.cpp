#include "lobby/map/dialogue_objects.h"

#include "base/message_broker.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/dialogue_controller.h"

REGISTER_COMPONENT(ActiveByDialogueObj);
REGISTER_COMPONENT(AnimateByDialogueObj);
REGISTER_COMPONENT(CameraMoveByDialogueObj);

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

void CameraMoveByDialogueObj::Describe(Fields& f) {
  CameraMoveObj::Describe(f);
  line.Describe(f);
}

void CameraMoveByDialogueObj::OnEnable() {
  if (std::exchange(_listening, true)) return;
  MessageBroker::Receive<DialoguePassed>()
      .First([this](const DialoguePassed& passed) { return line.Matches(passed); })
      .Subscribe(this, [this](const DialoguePassed&) { MoveToHere(); });
}
