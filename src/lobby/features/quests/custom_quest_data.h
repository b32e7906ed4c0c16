#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/game_data.h"

namespace GameData {

/// A quest that a grown decoration opens on its spot. Its key is its id.
struct CustomQuestData final : Row {
  static constexpr std::string_view Schema = "CustomQuest";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int Id = 0;
  /// For quests that ask for a level and nothing else.
  int NeedLevel = 0;
  int OpenDialogue = 0;
  int CompleteDialogue = 0;
  std::string Title;
  std::string Desc;
  /// Entry 0's count is the price in the gold of the area's city; the names are not read.
  std::vector<std::string> NeedItem;
  std::vector<int> NeedItemCount;
  /// Board items by name.
  std::vector<std::string> Reward;
};

}  // namespace GameData
