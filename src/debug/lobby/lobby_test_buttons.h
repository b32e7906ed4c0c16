#pragma once

#include <string>

#include "base/task.h"
#include "engine/scene/component.h"

class Text;

// The testers' buttons of the lobby: each sits beside a button and runs its shortcut on a click, only behind the
// debug gate.

/// The base: listens to the button on its object from its start.
class LobbyTestButton : public Component {
 protected:
  void OnStart() override;
  virtual void OnClick() = 0;
};

/// Flips the next decoration of the newest area, or rolls the last flip back.
class MapLoadButton_Test final : public LobbyTestButton {
 public:
  void Describe(Fields& f) override;
  void OnClick() override;

  bool Load = true;
  bool IsNew = true;
};

/// Completes the next open quest, or rolls the last completed one back; never during a quest's presentation.
class QuestLoadButton_Test final : public LobbyTestButton {
 public:
  void Describe(Fields& f) override;
  void OnClick() override;

  bool Load = true;
  bool isNew = false;
};

/// Moves the lobby's test clock on, or back to the device's time.
class TimeButton_Test final : public LobbyTestButton {
 public:
  void Describe(Fields& f) override;
  void OnClick() override;

  bool isReturn = false;
  int testHours = 0;
  int testMins = 0;
};

/// Clears the guides.
class TutorialClearButton_Test final : public LobbyTestButton {
 public:
  void Describe(Fields&) override {}
  void OnClick() override;
};

/// A shortcut button that writes its label on itself.
class UpdateOnlyButtonBase : public LobbyTestButton {
 public:
  void Describe(Fields& f) override;

 protected:
  explicit UpdateOnlyButtonBase(std::string name) : testName(std::move(name)) {}
  void OnStart() override;

  Ref<::Text> _text;
  std::string testName;
};

/// The seasonal event's points, the fortress reward view and the periodical date.
class UpdateOnlyButton1_Test final : public UpdateOnlyButtonBase {
 public:
  UpdateOnlyButton1_Test() : UpdateOnlyButtonBase("Get Pearl (10000)") {}
  void DescribeOperations(Operations& op) override;
  void OnClick() override { AddLobbyEventPoint().Forget(); }
  Task<> AddLobbyEventPoint();
  void ShowFortressReward();
  void PreiodicalDate();
};

/// Passes the quests that the summer event's shop needs.
class UpdateOnlyButton2_Test final : public UpdateOnlyButtonBase {
 public:
  UpdateOnlyButton2_Test() : UpdateOnlyButtonBase("Clear the quest required for the lobby event") {}
  void DescribeOperations(Operations& op) override;
  void OnClick() override { ClearQuestToLobbyEventShop().Forget(); }
  Task<> ClearQuestToLobbyEventShop();
  void ShowFortressReward();
  void PreiodicalDate();
};

/// Moves the test clock to the summer event's start.
class UpdateOnlyButton_Summer_Date_Test final : public UpdateOnlyButtonBase {
 public:
  UpdateOnlyButton_Summer_Date_Test() : UpdateOnlyButtonBase("Get summer event date") {}
  void DescribeOperations(Operations& op) override;
  void OnClick() override { Date().Forget(); }
  Task<> Date();
  void ShowFortressReward();
};

/// Passes the quests up to the summer event, with its points.
class UpdateOnlyButton_Summer_Quest_Test final : public UpdateOnlyButtonBase {
 public:
  UpdateOnlyButton_Summer_Quest_Test() : UpdateOnlyButtonBase("Until the summer event quest") {}
  void OnClick() override { UntilQuest().Forget(); }
  Task<> UntilQuest();
  /// Ends when no lobby view is open.
  static Task<> WaitUntilHideAll();
};

/// The piggy banks' points, the periodical event's quests and the fortress event.
class UpdateOnlyButton_Test final : public UpdateOnlyButtonBase {
 public:
  UpdateOnlyButton_Test() : UpdateOnlyButtonBase("Get Piggybank Points") {}
  void DescribeOperations(Operations& op) override;
  void OnClick() override { AddPiggyBank(); }
  void AddPiggyBank();
  void UntilPeriodicalQuest();
  void PlayFortress();
};

/// Counts the quests reachable from the first one.
class Quest_Test final : public Component {
 public:
  void Describe(Fields&) override {}
  void DescribeOperations(Operations& op) override;
  std::string Test_GetTotalQuest();
};

/// Sets the sorting order of the sprite on its object.
class TrySetOrder_Test final : public Component {
 public:
  void Describe(Fields&) override {}
  void DescribeOperations(Operations& op) override;
  void Test_SetOrder(int order);
};

/// Marks an object for the testers; it does nothing.
class InvertLR_Test final : public Component {
 public:
  void Describe(Fields&) override {}
};
