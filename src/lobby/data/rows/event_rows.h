#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "economy/game_data.h"
#include "ids/item_type.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/data/rows/periodical_rows.h"

namespace GameData {

/// The first and the last second of a day written yyyyMMdd. Anything else throws `FormatException`.
DateTime StartOfDay(int date);
DateTime EndOfDay(int date);

/// A date of a row, converted on the first ask and kept, since rows do not change once loaded.
class KeptDate {
 public:
  template <class Convert>
  DateTime Get(Convert convert) const {
    if (!_date) _date = convert();
    return *_date;
  }

 private:
  mutable std::optional<DateTime> _date;
};

/// A row that is in force from one day to another.
struct DatedRow : Row {
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  DateTime GetStartDate() const {
    return _start.Get([this] { return StartOfDay(StartDate); });
  }
  DateTime GetEndDate() const {
    return _end.Get([this] { return EndOfDay(EndDate); });
  }

  int StartDate = 0;
  int EndDate = 0;

 private:
  KeptDate _start, _end;
};

struct LobbyEventData;

/// One season of the pass, keyed by its name. Its dates bound when a player may start it; it then lasts
/// `ProgressDay` days from that moment.
struct SeasonPassData final : DatedRow {
  static constexpr std::string_view Schema = "SeasonPass";
  void Describe(Fields& f) override;

  int ProgressDay = 0;
  /// The lobby quest that opens the season.
  int ConditionQuest = 0;
  Link<LobbyEventData> LobbyEvent;
};

/// A step of the season pass, keyed by its number: reached by experience, unlocked with season-board items.
struct SeasonPassStepData final : Row {
  static constexpr std::string_view Schema = "SeasonPassStep";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int Step = 0;
  int NeedXP = 0;
  std::string Reward;
  int RewardCount = 0;
  std::string RewardVip;
  int RewardVipCount = 0;
  std::vector<std::string> NeedItem;
  std::vector<int> NeedItemCount;
};

/// A delivery order of the season board, keyed by its id.
struct SeasonPassQuestData final : Row {
  static constexpr std::string_view Schema = "SeasonPassQuest";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  std::vector<std::string> NeedItem;
  std::vector<int> NeedItemCount;
  std::vector<std::string> Reward;
  std::vector<int> RewardCount;
  std::vector<int> CompleteOpenQuest;
};

/// An offer in a seasonal event's shop: items or a decoration, for the event's points.
struct LobbyEventShopData final : DatedRow {
  static constexpr std::string_view Schema = "LobbyEventShop";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  /// The event's key.
  std::string LobbyEvent;
  std::string GroupKey;
  /// A negative one is never listed.
  int Index = 0;
  int Cost = 0;
  /// -1 for no limit.
  int PurchasableCount = -1;
  /// 1: the count starts again each calendar day.
  int ResetType = 0;
  std::vector<std::string> ItemKey;
  std::vector<int> ItemCount;
  Link<LobbyObjectData> LobbyObject;
  std::vector<int> NeedCompleteQuest;
  std::vector<std::string> NeedPurchaseItems;
};

/// What the merge boards drop during a seasonal event. Chances run from 0 to 1.
struct LobbyEventMissiongameEarnData final : Row {
  static constexpr std::string_view Schema = "LobbyEventMissiongameEarn";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int SpawnLevelStartMergeLevel = 0;
  float ProductChance = 0;
  float SelfProductChance = 0;
  float FlowerMysteryPouchProductChance = 0;
  float FlowerPouchProductChance = 0;
  float MergeChance = 0;
  Link<ItemData> SpawnItem;
  Link<ItemData> FlowerMysterySpawnItem;
  std::vector<int> SpawnLevel;
  std::vector<int> MergeLevelList;
  std::vector<float> SpawnLevelChanceList;
  std::vector<float> SpecificProductChanceList;
  std::vector<float> CategoryProductChanceList;
  std::vector<float> MergeLevelChanceList;
  std::vector<std::string> SpecificProductList;
  std::vector<std::string> CategoryProductList;
  std::vector<std::string> MergeCategoryProductList;
};

/// One run of a seasonal event, keyed by the run; `Kind` names the event it is a run of.
struct LobbyEventData final : Row {
  static constexpr std::string_view Schema = "LobbyEvent";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  DateTime GetPointStartDate() const {
    return _pointStart.Get([this] { return StartOfDay(PointStartDate); });
  }
  DateTime GetPointStartDateMin() const {
    return _pointStartMin.Get([this] { return StartOfDay(PointStartDateMin); });
  }
  DateTime GetPointEndDate() const {
    return _pointEnd.Get([this] { return EndOfDay(PointEndDate); });
  }
  DateTime GetShopStartDate() const {
    return _shopStart.Get([this] { return StartOfDay(ShopStartDate); });
  }
  DateTime GetShopEndDate() const {
    return _shopEnd.Get([this] { return EndOfDay(ShopEndDate); });
  }
  DateTime GetNoticeStartDate() const {
    return _noticeStart.Get([this] { return StartOfDay(NoticeStartDate); });
  }
  /// Without a multiplier these are 0, and its window lies in the distant past.
  DateTime GetMultipleStartDate() const;
  DateTime GetMultipleEndDate() const;
  const std::string& PassKey() const { return Kind.empty() ? Key : Kind; }

  int PointStartDate = 0;
  int PointStartDateMin = 0;
  int PointEndDate = 0;
  int ShopStartDate = 0;
  int ShopEndDate = 0;
  int MultipleStartDate = 0;
  int MultipleEndDate = 0;
  int NoticeStartDate = 0;
  /// A name of `LobbyEvent`: what the run is, which chooses its views, pass steps and texts.
  std::string Kind;
  /// 1 points and a shop, 2 a pass, 4 neither.
  int EventType = 0;
  /// The earned categories that count; 99 takes every one.
  std::vector<int> EarnPointType;
  /// The quests that open the event for a player; the notice button waits for `StartNoticeQuest`.
  std::vector<int> StartQuest;
  std::vector<int> StartNoticeQuest;
  /// The dialogue group that a run's first day of points plays; 0 for none.
  int StartDialogue = 0;
  /// Hours from a player's first day of points to their own end; 0 for the shop's end alone.
  int ShopDuration = 0;
  std::string NoticeName;
  /// Hours before the notice may open by itself again.
  int NoticeFirstViewCoolTime = 0;
  std::string EndPopupName;
  /// Coins for each point left at the end, and at most this many coins.
  float PointExchangeRate = 0;
  int MaxPointExchange = 0;
  int FlowerItemPoint = 0;
  /// The flower that speeds up energy while it fills the garden.
  std::string FlowerItemKey;
  /// The chain of the event's point item.
  std::string ItemCategoryName;
  Link<LobbyEventMissiongameEarnData> MissiongameEarnType;
  /// Rolled first.
  Link<LobbyEventMissiongameEarnData> MissiongameSpecialEarnType;

 private:
  KeptDate _pointStart, _pointStartMin, _pointEnd, _shopStart, _shopEnd, _multipleStart, _multipleEnd, _noticeStart;
};

/// A timed event with a merge board of its own, keyed by the event ("Lemon").
struct LocalEventData final : Row {
  static constexpr std::string_view Schema = "LocalEvent";
  void Describe(Fields& f) override;

  int Index = 0;
  /// Hours between the end of one run and the start of the next; below 1 for none.
  int Cooltime = 0;
  /// The event's level from which its shop tab opens.
  int OpenedLevel = 0;
  /// Hours of one run.
  int OpenPeriod = 0;
  /// 2: a run also ends at the top level.
  int EventEndType = 0;
  int MarkObjIndex = 0;
  std::string DescriptionKey;
  std::string NameKey;
  std::string RewardDescriptionKey;
  std::string ShopTabKey;
  std::string MarkAreaKey;
  std::string OpenQuestArrow;
  std::string EnterEventMark;
};

/// A step of a local event's story, which may ask for items.
struct LocalEventDialogueQuestData final : Row {
  static constexpr std::string_view Schema = "LocalEventDialogueQuest";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  bool IsQuest() const { return !NeedItem.empty(); }
  /// Its place in the story; the options of one choice share it.
  int Index = 0;
  /// 0 a spoken line, 1 a separator, 2 a description, 3 the fortress's picture.
  int Type = 0;
  /// -1 for a row that is not an option.
  int SelectableIndex = -1;
  /// 0 speaks from the left.
  int CharacterPos = 0;
  /// An option's choice, and the row that follows it; above 0, what follows any row.
  int SelectingIndex = 0;
  /// Above 0, the row belongs to the branch of that choice.
  int FromSelecting = 0;
  std::string TitleKey;
  std::string Expression;
  std::string Actor;
  std::string ActorNameKey;
  std::string DescriptionKey;
  std::string VoiceKey;
  std::string LocalEventKey;
  std::string SelectingActor;
  std::string SelectingActorNameKey;
  std::string SelectingExpression;
  std::string SelectingDescKey;
  void SetCurrent(std::vector<int> counts) const;
  /// Asks `factory` once for each slot.
  ItemType GetItemType(int slot, const std::function<ItemType()>& factory) const;

  std::vector<std::string> NeedItem;
  std::vector<int> NeedItemCount;
  std::vector<std::string> RewardItem;
  std::vector<int> RewardItemCount;
  std::vector<std::string> AddRewardItem;
  std::vector<int> AddRewardItemCount;

  // Kept while the game runs, and never stored.
  mutable std::vector<int> CurrentItemCount;
  mutable std::map<int, ItemType> NeedItemTypes;
};

}  // namespace GameData
