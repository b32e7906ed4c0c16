#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "economy/game_data.h"

namespace GameData {

/// A season of the botanic garden: a plant to grow, and a pass each week on fixed weekdays.
struct PeriodicalEventData final : Row {
  static constexpr std::string_view Schema = "PeriodicalEvent";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  /// The quest after which the player meets the event.
  int OpenQuest = 0;
  /// yyyyMMdd, both days whole. A season may leave them 0 and run in the runs of `PeriodicalEventRunData` instead.
  int StartDate = 0;
  int EndDate = 0;
  /// Sunday is 0.
  int PassStartDayOfWeek = 1;
  int PassEndDayOfWeek = 5;
  /// Pairs of days, yyyyMMdd, on which no pass runs.
  std::vector<int> PassSkipStartDate;
  std::vector<int> PassSkipEndDate;
  int StartDialogue = 0;
  /// The plant that completes the season.
  std::string LastItemType;
  /// Step tables: after a weak run, and once the plant is grown. The row's key names the usual one.
  std::string EasyPassKey;
  std::string CompletePassKey;
  /// The three offers of the golden track: with a basket slot, plain, and once the plant is grown.
  std::string PassShopKeyInventory;
  std::string PassShopKeyNormal;
  std::string PassShopKeyComplete;
  std::string CenterObjectArea;
  int CenterObjectIndex = 0;
  std::string NoticeName;
  std::string EndPopupName;
  /// Hours.
  int NoticeFirstViewCoolTime = 0;
  std::string ItemCategory;
  std::string NameKey;
  std::string LobbyObjectItem;
  std::string UIObjectFx;
  std::string BookBeforeFindDescKey;
  std::string BookDuringEventDescKey;
  std::string BookAfterFindDescKey;
  std::string BookAfterRewardFindDescKey;
};

/// One run of a season, as the calendar gives them: the seasons keep their keys, so that their saved passes, views
/// and plant book tab stay theirs, while their dates move on.
struct PeriodicalEventRunData final : Row {
  static constexpr std::string_view Schema = "PeriodicalEventRun";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  std::string Event;
  int StartDate = 0;
  int EndDate = 0;
};

/// One step of an event pass: the experience that reaches it, and its free and golden rewards. Keyed
/// "{pass}_{step}".
struct LobbyEventSeasonPassData final : Row {
  static constexpr std::string_view Schema = "LobbyEventSeasonPass";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  std::string DataKey;
  int Step = 0;
  int NeedXP = 0;
  std::string Reward;
  int RewardCount = 0;
  std::string RewardVip;
  int RewardVipCount = 0;
};

}  // namespace GameData
