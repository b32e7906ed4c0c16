#pragma once

#include <optional>

#include "lobby/guide/guide_step.h"

/// Once a quest can be paid, moves the lobby's camera to where it is carried out and points there, at each return to
/// the map; finishes when the quest is completed.
class GuideStepQuestComplete final : public GuideStepObject {
 public:
  GuideStepQuestComplete(GuideStepIdentity identity, int questId, std::optional<GuidePreSolving> preSolving = {},
                         std::optional<GuideAppEventV2> appEvent2 = {});

  void Initialize() override;
  int QuestId() const { return _questId; }
  /// On the board with the quest payable: nothing more is shown there.
  bool Possible() const;
  void Run() {}
  void LobbyMoveToQuest();
  void Finish() { *_identity.Property = true; }

 private:
  void Register(const Observable<bool>& observableLife);

  GuideStepIdentity _identity;
  int _questId;
  std::optional<GuidePreSolving> _preSolving;
  std::optional<GuideAppEventV2> _appEvent2;
};

/// Shows nothing: notes the moment a quest is completed.
class GuideStepQuestClear final : public GuideStepObject {
 public:
  GuideStepQuestClear(GuideStepIdentity identity, int questId) : _identity(std::move(identity)), _questId(questId) {}

  void Initialize() override;
  void Finish() { *_identity.Property = true; }

 private:
  GuideStepIdentity _identity;
  int _questId;
};
