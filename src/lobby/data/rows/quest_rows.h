#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/game_data.h"

namespace GameData {

/// A task of the lobby's story. Its key is its id.
struct QuestData final : Row {
  static constexpr std::string_view Schema = "Quest";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int Id = 0;
  std::string Type = {};
  std::string AreaGroupKey = {};
  /// Entry 0 is the star price; the others are items or currencies by name.
  std::vector<std::string> NeedItem = {};
  std::vector<int> NeedItemCount = {};
  int NeedLevel = 0;
  std::string NeedEvent = {};
  /// City, region and level joined by "_".
  std::string NeedStage = {};
  std::vector<int> NeedCompleteQuestToOpen = {};
  std::vector<int> CompleteOpenQuest = {};
  std::vector<int> CompleteSelectableQuest = {};
  /// 0 for a quest that is done once.
  int RepeatType = 0;
  std::string CompleteAreaKey = {};
  std::vector<int> CompleteObjIndexes = {};
  std::vector<bool> CompleteObjOnOff = {};
  int CompletePosIndex = 0;
  int CompleteDialogue = 0;
  int CompleteDialogue2 = 0;
  std::string OpenAreaKey = {};
  std::vector<int> OpenObjIndexes = {};
  std::vector<bool> OpenObjOnOff = {};
  int OpenPosIndex = 0;
  int OpenDialogue = 0;
  std::string LocalEvent = {};
  /// Each a reward name and a count joined by "-".
  std::vector<std::string> Reward = {};
  std::string CityKey = {};
  std::string TaskKey = {};
  std::string Title = {};
  std::string Desc = {};
  int TaskImageIndex = 0;
  std::string CustomTaskImage = {};
  std::vector<int> EventEndOpenQuest = {};
  std::vector<int> EventEndMaxLevelOpenQuest = {};

  /// The state of object `i` after completion; a short list repeats its first entry.
  bool CompleteStateOf(size_t i) const;
};

}  // namespace GameData
