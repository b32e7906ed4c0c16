#pragma once

#include "base/task.h"
#include "engine/scene/component.h"
#include "lobby/map/active_conditions.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/sound/sound_ids.h"

struct DialoguePassed;

/// Which line of which dialogue an object waits for: when it shows, or when the player passes it.
struct DialogueLine {
  void Describe(Fields& f);
  bool Matches(const DialoguePassed& passed) const;

  int dialogueGroup = 0;
  int dialogueIndex = 0;
  bool isStart = true;
};

/// Shown or hidden at one line of a story dialogue.
class ActiveByDialogueObj final : public Component {
 public:
  void Describe(Fields& f) override;
  void ActiveObject(bool matched);

  DialogueLine line;
  float delaySec = 0;
  bool onOff = false;
  bool initOnOff = false;
  /// Back to the other state at the next line it hears while it shows its own.
  bool isBothways = false;

 private:
  void OnWake() override;
  Task<> Later(bool matched);

  AnyTask _timer;
  int _accepted = 0;
};

/// Plays its animation at one line of a story dialogue.
class AnimateByDialogueObj final : public AnimateObj {
 public:
  void Describe(Fields& f) override;
  void TriggerStart() override;

  DialogueLine line;
  float delaySec = 0;
  SFX playedSFX = SFX::None;

 private:
  void OnWake() override;
  Task<> Later();

  AnyTask _timer;
};

/// The camera glides here when a given line of a dialogue shows or is passed.
class CameraMoveByDialogueObj final : public CameraMoveObj {
 public:
  void Describe(Fields& f) override;

  DialogueLine line;

 private:
  void OnEnable() override;

  bool _listening = false;
};
