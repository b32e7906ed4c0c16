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
  bool isStart = false;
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
class AnimateByDialogueObj : public AnimateObj {
 public:
  void Describe(Fields& f) override;
  void TriggerStart() override;

  DialogueLine line;
  float delaySec = 0;
  SFX playedSFX = SFX::None;

 protected:
  void OnWake() override;

  /// One pending delayed call: a later one replaces it.
  AnyTask _timer;

 private:
  Task<> Later();
};

/// A story scene staged inside a running dialogue: the box steps aside while the clip plays, and the dialogue goes
/// on two seconds after the clip's end. Its progress is a map progress value, which other map objects can follow.
class AnimateByDialogueStoryObj : public AnimateByDialogueObj {
 public:
  void DescribeOperations(Operations& op) override;
  void OnAnimateEnd() override;
  /// Called by an event of the clip.
  void OnAnimateHaptic();

 protected:
  AnimateByDialogueStoryObj(std::string key, int quest) : _key(std::move(key)), _quest(quest) {}
  void OnWake() override;
  /// Brings the value to its finished state when the scene's task is done although the scene never ended.
  virtual void Repair() = 0;
  int Progress() const;
  void SetProgress(int value) const;
  bool QuestDone() const;
  static void HideDialogue();

  /// The value that says the scene has played.
  int _played = 1;

 private:
  Task<> FinishLater();

  std::string _key;
  int _quest;
};

/// The time capsule found in the story: a chime, then the box steps aside.
class AnimateByDialogueMysteryObj final : public AnimateByDialogueStoryObj {
 public:
  AnimateByDialogueMysteryObj() : AnimateByDialogueStoryObj("ReceivedTimeCapsule", 23520) {}
  void TriggerStart() override;

 private:
  void Repair() override;
  Task<> ChimeLater();
  Task<> HideLater();
};

/// The bluebird that flies off in the garden's dialogue.
class AnimateByDialogueMazeGardenObj final : public AnimateByDialogueStoryObj {
 public:
  // Keyed on the task after the swing's: it opens only once the swing's dialogue has been read to its end, so a
  // scene cut short while that dialogue is still owed is told again rather than finished behind its back.
  AnimateByDialogueMazeGardenObj() : AnimateByDialogueStoryObj("MazeBluebirdFly", 2310) {}
  void TriggerStart() override;

 private:
  void Repair() override;
};

/// The waterfall that starts in the reservoir's dialogue, with the camera drawn back to see it.
class AnimateByDialogueReservoirObj final : public AnimateByDialogueStoryObj {
 public:
  AnimateByDialogueReservoirObj() : AnimateByDialogueStoryObj("ReservoirWaterFall", 62600) { _played = 2; }
  void TriggerStart() override;

 private:
  void Repair() override;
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
