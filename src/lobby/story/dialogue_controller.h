#pragma once

#include <deque>
#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"

namespace GameData {
struct DialogueData;
}

/// A line went on screen with a speaker (`IsStart`), or the player passed it.
struct DialoguePassed {
  int Group = 0;
  int Index = 0;
  bool IsStart = false;
};

/// A dialogue ended by itself; `Group` is the one whose next line was missing.
struct DialogueFinish {
  int Group = 0;
};

/// What the end of a dialogue brings, by its group.
struct DialogueFinishEvent {
  static void OnDialogueFinish(int group);
  /// The Workshop dialogue's end points at the board.
  static void Handle10105();
};

/// Plays the story's dialogues in the lobby: finds their lines, puts the lobby into dialogue mode, moves the speakers,
/// shows each line full-screen, and opens the quests that the lines name once the dialogue ends.
class FullDialogueView;

class DialogueController final : public Component {
 public:
  using Line = std::vector<const GameData::DialogueData*>;

  /// What a dialogue pushes on the top bar and the HUD's buttons.
  static constexpr const char* DialogueHudKey = "DialogueView";
  static constexpr int SelectableMax = 10;
  static constexpr int FirstIndex = 1;
  static constexpr int LevelUpTutorialGroup = 300;
  static constexpr int LevelUpTutorialIndex = 2;
  static constexpr int ChangeableTutorialGroup = 3760002;
  static constexpr int ChangeableTutorialIndex = 1;
  static constexpr const char* ChangeableTutorialMapArea = "FlowerGardenCustom";
  static constexpr int ChangeableTutorialObjIndex = 31;
  static constexpr int MysteryIslandTutorialGroup = 2352000;
  static constexpr int MysteryIslandTutorialIndex = 5;

  void Describe(Fields& f) override;

  /// None outside the lobby.
  static Ref<DialogueController> Instance();
  /// A story dialogue is under way.
  static bool IsProgress();
  /// A lesson or the level-up display runs, and a dialogue asked for now waits for it.
  static bool IsHeldBack();

  /// Plays the group, or queues it behind the one under way. Completes once line 1 is up, not at the end.
  Task<> StartDiaglogue(int group, bool force);
  /// The group falls due now, unless it has been told already as often as it may be: until it has been read to its
  /// end, each lobby start tells it again.
  static void Owe(int group);
  /// Asks again for each dialogue that fell due and was not read to its end, in the order they fell due.
  void TellOwed();
  /// Puts up that line, or ends the dialogue when there is none.
  Task<> StartNextDialogue(int group, int index);
  /// Ends the dialogue: leaves dialogue mode, tells the lobby, opens the quests of its lines.
  void FinishDialogue(int group);
  /// Leaves dialogue mode only; those who abort a dialogue clear `isProgress` themselves.
  void FinishDialogue();

  const Line& GetDatas() const { return _currentDialogueDatas; }
  void SetDialogueData(const GameData::DialogueData* option) { _currentDialogueDatas = {option}; }
  /// Exactly that one line is on screen.
  bool ShowsOnly(int group, int index) const;

  /// The records of one line: a single one, or up to ten options.
  static Line GetDiaglogueData(int group, int index);
  /// Every record that the group can reach, branches included, each group walked once.
  static Line GetTotalDiaglues(int group);
  static std::vector<int> GetOpenQuests(int group);
  static bool IsTutorial(int group, int index);

  void StartSpeechBubble();
  /// For testers: story dialogues are passed over for the next five seconds.
  void Test_TryTempPass();
  bool GetPassing() const;

  bool isProgress = false;
  /// Characters per second of typed text.
  float TextSpeed = 20;
  /// A line's characters are still walking; taps wait for them.
  bool MovingCharacter = false;

 private:
  void OnWake() override;
  void OnDestroy() override;
  /// Waits for a quiet screen. A group that opens on a lesson's line belongs to the lesson on screen, and does not
  /// wait for lessons to end.
  Task<> AsyncDelay(int group);
  Task<> Request(int group, bool force, bool owed);
  static bool MayPlay(int group);
  bool PassesCoolTime(int group);
  bool IsUnderWay(int group) const;
  void EnterDialogueMode();
  /// That line is still the one under way.
  bool IsCurrent(const GameData::DialogueData* record) const;
  Task<> MoveAndShow(const GameData::DialogueData* record);
  Task<> ShowLine();
  Task<> PutUpView(Ref<FullDialogueView> view);

  Line _currentDialogueDatas;
  std::deque<int> _waitingDialogue;
  std::vector<int> _openQuests;
  /// The groups begun since the last one ended: a chosen branch ends the group it left as well.
  std::vector<int> _chain;
  float _passUntil = -1;
};
