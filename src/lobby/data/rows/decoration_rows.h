#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/game_data.h"

namespace GameData {

/// A decoration that the player can own.
struct LobbyObjectData final : Row {
  static constexpr std::string_view Schema = "LobbyObject";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  std::string MapArea;
  int ChangeableIndex = 0;
  std::string AdditionalLobbyObject;
  std::string NameKey;
  std::string IconKey;
  std::string RewardIconKey;
  std::string PreviewKey;
  std::string LobbyEvent;
};

/// The options of one kind of decoration spot. Each list has an entry for each variant.
struct ChangeableObjectData final : Row {
  static constexpr std::string_view Schema = "ChangeableObject";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  std::vector<std::string> NeedItemTypes;
  std::vector<int> NeedItemCounts;
  /// The decorations that the variants after the item ones show; each must be owned to be chosen.
  std::vector<std::string> NeedLobbyObjects;
  /// Offered even when its need is not met.
  std::vector<int> ShowAlways;
  /// Hours until it withers; 0 never does.
  std::vector<int> ItemDurations;
  std::vector<std::string> DefaultAfterImages;
  std::vector<std::string> AfterFX;
  std::vector<int> AfterCustomQuest;
  std::vector<int> AfterFirstSetDialogue;
  /// All of them completed before the spot can be changed.
  std::vector<int> NeedCompleteQuest;
};

/// A profile picture that can be won.
struct ProfileImageData final : Row {
  static constexpr std::string_view Schema = "ProfileImage";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int Index = 0;
  /// The order on the profile screen.
  int Order = 0;
  std::string NameKey;
  /// Replaces the description made from the conditions.
  std::string NeedDescKey;
  /// How it is won: every condition must hold (`ProfileCondition`).
  std::vector<int> ConditionList;
  int NeedLevel = 0;
  std::vector<int> NeedCompleteQuests;
  std::vector<std::string> NeedItems;
  std::vector<std::string> NeedLobbyObjects;
  std::vector<std::string> NeedLocalEvents;
  std::vector<std::string> NeedCompleteArea;
};

}  // namespace GameData
