/*
 * Works out which season of the event and which pass within it is running, and keeps the player's
 * experience, collected steps and golden track for it. SetAllData reads the season and its
 * schedule, Evaluate turns them into flags, and TryResetLocalData ties the player's records to the
 * pass; they run in that order, as each reads what the one before has set. Play works on
 * `_localPassData`, a copy of the pass in the profile, while a pass that ended with rewards left
 * is read from the profile itself. Until those are collected, no new pass is bound.
 */
#include "lobby/features/passes/periodical_event_controller.h"

#include <algorithm>

#include "analytics/events/pass_reports.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/game_state.h"
#include "economy/invalidate.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/flow/event_notices.h"
#include "lobby/flow/first_view_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_local.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "lobby/ui/rewards/rewards_info_data.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/ui_view_controller.h"

namespace {

using GameData::PeriodicalEventData;

const LobbyController<PeriodicalEventController> Bound{LobbySlot::PeriodicalEventController};

constexpr const char* DefaultKey = "Botanical_0";
constexpr const char* SecondKey = "Botanical_1";
/// Two weak weeks in a row at or below this step make the next week easy.
constexpr int RebalancingStep = 7;
constexpr const char* WeekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

DateTime Now() { return AppUtils::GetGameTime(); }
// Takes a day's midnight and gives its 23:59:59. The tables name whole days, so an end date still
// counts up to its last second.
DateTime LastSecond(DateTime day) { return day.AddDays(1).AddSeconds(-1); }
// MinValue answers for an index outside the list, which is how an empty schedule shows in the pass
// times.
DateTime At(const std::vector<DateTime>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : DateTime::MinValue();
}

const PeriodicalEventData* Row(std::string_view key) {
  return key.empty() ? nullptr : GameData::Find<PeriodicalEventData>(key);
}

/// A season's opening task when it asks only for a level, after the tasks before it.
const GameData::QuestData* LevelOpening(const PeriodicalEventData* season) {
  const auto* row = season ? QuestData::GetData(season->OpenQuest) : nullptr;
  // A task that also asks for items, or for no level above 1, gives null, as a missing season
  // does.
  return row && row->NeedItem.empty() && row->NeedLevel > 1 ? row : nullptr;
}

// A task with nothing before it passes, since `all_of` is true for an empty list.
bool TasksBeforeDone(const UserData& user, const GameData::QuestData& row) {
  return std::ranges::all_of(row.NeedCompleteQuestToOpen,
                             [&user](int id) { return user.Quest->Completed.Contains(id); });
}

/// Such a task stands nowhere on the map and has no card to hand in: it is done the moment its level is reached.
/// At the lobby's start its follow-ups are left to the quests' own start-up pass, which opens them once the lobby
/// stands.
void CompleteLevelOpening(UserData& user, const PeriodicalEventData* season, bool openNext) {
  const auto* row = LevelOpening(season);
  // Once the task is in `Completed`, a further call stops here, so each refresh may ask again
  // without opening the follow-ups twice.
  if (!row || user.Quest->Completed.Contains(row->Id) || user.Level.Value() < row->NeedLevel ||
      !TasksBeforeDone(user, *row)) {
    return;
  }
  user.Quest->Opened.Remove(row->Id);
  user.Quest->Completed.Add(row->Id);
  // During play its follow-ups open at once rather than at the next start of the lobby.
  if (const auto quests = QuestController::Instance(); quests && openNext) {
    for (const int next : row->CompleteOpenQuest) quests->OpenQuest(next, false).Forget();
  }
}

// The name is looked up before its type is asked for. An empty or unknown name gives nothing, so
// HasLastItem is false and CheckEventComplete passes such a season over.
std::optional<ItemType> LastItem(const PeriodicalEventData& row) {
  if (row.LastItemType.empty() || !DataItem::FindDataByName(row.LastItemType)) return std::nullopt;
  return DataItem::GetItemType(row.LastItemType);
}

bool HasLastItem(const PeriodicalEventData& row) {
  const auto item = LastItem(row);
  return item && ItemCollectionController::HasCollection(*item);
}

bool Holds(const ReactiveCollection<int>& list, int step) { return list.Contains(step); }

}  // namespace

// Walks the season day by day and gathers the passes. Each is announced the day before its start,
// ends with the last second of its closing weekday and expires just before the next one is
// announced. With a start on Friday (5) and an end on Tuesday (2), it expires at the end of
// Wednesday and the next is announced on Thursday.
PeriodicalSchedule PeriodicalSchedule::Of(const PeriodicalEventData* row, DateTime eventStart, DateTime eventLast) {
  PeriodicalSchedule schedule;
  if (!row) return schedule;
  const int s = row->PassStartDayOfWeek;
  const int e = row->PassEndDayOfWeek;
  int passDays = e - s + 1;
  // A pass that runs over the week's end comes out negative at first: 2 - 5 + 1 = -2, so it is
  // taken as 2 - 5 + 8 = 5 days, Friday to Tuesday.
  if (passDays < 0) passDays = e - s + 8;
  std::vector<DateTime> skipStarts, skipEnds;
  // Skip dates pair up by position; one without its partner is ignored.
  for (size_t i = 0; i < row->PassSkipStartDate.size() && i < row->PassSkipEndDate.size(); ++i) {
    skipStarts.push_back(TimeUtil::ParseIntToDateTime(row->PassSkipStartDate[i]));
    skipEnds.push_back(LastSecond(TimeUtil::ParseIntToDateTime(row->PassSkipEndDate[i])));
  }
  bool inside = false;
  // Looks at 365 days at most, fewer when the season ends sooner. A season that begins in the
  // middle of a pass's weekdays waits for the next start weekday.
  for (int offset = 0; offset < 365; ++offset) {
    const DateTime day = eventStart.AddDays(offset);
    if (day > eventLast) break;
    const int weekday = static_cast<int>(day.DayOfWeek());
    if (inside) {
      if (weekday == e) {
        schedule.End.push_back(LastSecond(day));
        // `day` is the midnight of the closing weekday. For the Tuesday above, 7 - 5 = 2 days
        // later less one second is Wednesday, 23:59:59.
        schedule.Expire.push_back(day.AddDays(7 - passDays).AddSeconds(-1));
        inside = false;
      }
    } else if (weekday == s) {
      schedule.ComingSoon.push_back(day.AddDays(-1));
      schedule.Start.push_back(day);
      inside = true;
    }
  }
  // Skipped passes are marked but stay in the lists. Taking them out would shift the index of
  // every later pass, and the saved records are found by that index.
  for (int j = 0; j < schedule.Count(); ++j) {
    if (TimeUtil::IsCollapsedAny(schedule.Start[j], schedule.End[j], skipStarts, skipEnds)) {
      schedule.Skipped.push_back(j);
    }
  }
  return schedule;
}

// A pass adds its first two times when it opens and the other two when it closes. A season that
// stops in the middle of a pass leaves a start without an end, and the shortest list leaves that
// pass out.
int PeriodicalSchedule::Count() const {
  return static_cast<int>(std::min({ComingSoon.size(), Start.size(), End.size(), Expire.size()}));
}

bool PeriodicalSchedule::IsSkipped(int index) const { return std::ranges::find(Skipped, index) != Skipped.end(); }

// Index 0 also answers when no window holds the time or there are no passes at all, so the result
// alone does not tell that a pass is running. Evaluate checks the times as well.
int PeriodicalSchedule::CurrentIndex(DateTime now) const {
  for (int j = 0; j < Count(); ++j) {
    if (TimeUtil::IsInside(now, ComingSoon[j], Expire[j])) return j;
  }
  return 0;
}

PeriodicalEventController::PeriodicalEventController(Container& container)
    : _localPassData(std::make_unique<PeriodicalEventPassLocal>()) {
  // Comes first, because the steps below reach the profile through `_user`.
  container.Fill(_user);
  Global<Ref<PeriodicalEventController>>() = Ref(this);
  _localPassData->DeepCopyFrom(GetEventLocalData().GetPassInitialize());
  _localPassData->Exp.Subscribe(this, [this](int) { _currentStep = CurrentStep(GetSeasonPassDataKeyFromUserData()); });

  // The order matters. SetAllData finds the season whose opening task CompleteLevelOpening may
  // finish, Evaluate asks whether that task is clear, and CheckStart needs both the flags and the
  // copy that TryResetLocalData has bound.
  SetAllData();
  CompleteLevelOpening(*_user, _seasonData, false);
  Evaluate();
  TryResetLocalData(false);
  CheckRebalancing();
  CheckStart(true);
  CheckEventComplete();

  // Every boundary of the schedule falls on a midnight; a level or a quest may open the season on any day.
  const auto refresh = [this] {
    SetAllData();
    CompleteLevelOpening(*_user, _seasonData, true);
    Evaluate();
    TryResetLocalData(false);
    CheckRebalancing();
    CheckStart(false);
  };
  TimeUtil::IntervalDay().Subscribe(this, refresh);
  // The first value is dropped, as the level at the start has been dealt with above.
  _user->Level.Skip(1).Subscribe(this, refresh);
  if (const auto quests = QuestController::Instance())
    quests->ObservableQuestOpenComplete().BatchFrame().Subscribe(this, refresh);
}

PeriodicalEventController::~PeriodicalEventController() {
  if (_localPassData) _localPassData->Dispose();
}

Ref<PeriodicalEventController> PeriodicalEventController::Instance() {
  return Global<Ref<PeriodicalEventController>>();
}

PeriodicalEventLocal& PeriodicalEventController::GetEventLocalData() const { return *_user->PeriodicalEventLocal; }

// Tries the seasons' own dates first, then the calendar's runs; the first that holds the present
// time wins. When none does, `row` is null and both times are MinValue.
std::pair<DateTime, DateTime> PeriodicalEventController::CurrentSeason(const PeriodicalEventData** row) const {
  const DateTime now = Now();
  *row = nullptr;
  for (const auto& season : GameData::All<PeriodicalEventData>()) {
    // Two zeros mark a season without dates of its own, which only a run below can bring on.
    if (season.StartDate == 0 && season.EndDate == 0) continue;
    const DateTime start = TimeUtil::ParseIntToDateTime(season.StartDate);
    const DateTime last = LastSecond(TimeUtil::ParseIntToDateTime(season.EndDate));
    // The comma operator fills the caller's `row` first and then returns the span.
    if (TimeUtil::IsInside(now, start, last)) return *row = &season, std::pair(start, last);
  }
  // The calendar's runs, for seasons that come back.
  for (const auto& run : GameData::All<GameData::PeriodicalEventRunData>()) {
    const auto* season = Row(run.Event);
    const DateTime start = TimeUtil::ParseIntToDateTime(run.StartDate);
    const DateTime last = LastSecond(TimeUtil::ParseIntToDateTime(run.EndDate));
    if (season && TimeUtil::IsInside(now, start, last)) return *row = season, std::pair(start, last);
  }
  return {DateTime::MinValue(), DateTime::MinValue()};
}

// Loads all that hangs on the calendar, without touching the player's records. When no season
// runs, the key is empty, the schedule has no passes and the times are MinValue, which the methods
// below take as nothing running.
void PeriodicalEventController::SetAllData() {
  const auto [start, last] = CurrentSeason(&_seasonData);
  _schedule = PeriodicalSchedule::Of(_seasonData, start, last);
  _eventKey = _seasonData ? _seasonData->Key : std::string();
  _eventStartTime = start;
  _eventEndTime = last;
  _passIndex = _schedule.CurrentIndex(Now());
  const int index = _passIndex.Value();
  _passComingSoonTime = At(_schedule.ComingSoon, index);
  _passStartTime = At(_schedule.Start, index);
  _passEndTime = At(_schedule.End, index);
  _passExpireTime = At(_schedule.Expire, index);
}

// Moves the index to the present pass as well as answering, so the call has an effect even when
// its result is not used.
bool PeriodicalEventController::PassIndexTest() {
  _passIndex = _schedule.CurrentIndex(Now());
  return !_schedule.IsSkipped(_passIndex.Value());
}

// Turns the times from SetAllData into flags. The event needs its opening quest clear, and without
// a quest controller it stays off. The three pass flags need the event on and a pass that is not
// skipped, so in a skipped week all three are false though the clock stands within the pass.
void PeriodicalEventController::Evaluate() {
  const DateTime now = Now();
  const auto quests = QuestController::Instance();
  _isEventEnabled = IsEventValid() && _seasonData && quests && quests->IsQuestClear(_seasonData->OpenQuest) &&
                    TimeUtil::IsInside(now, _eventStartTime, _eventEndTime);
  const bool open = _isEventEnabled.Value();
  _isPassEnabled = open && PassIndexTest() && TimeUtil::IsInside(now, _passStartTime, _passEndTime);
  _isPassComingSoon = open && PassIndexTest() && TimeUtil::IsInside(now, _passComingSoonTime, _passStartTime);
  _isPassEnd = open && PassIndexTest() && TimeUtil::IsInside(now, _passEndTime, _passExpireTime);
  // Also at once, not only at the next midnight: the end popup of a launch after the season asks for it.
  _isEventEnd = now > _eventEndTime;
}

bool PeriodicalEventController::IsEventValid() const { return Row(_eventKey.Value()) != nullptr; }

// Gives 0 when no level is awaited: the season opens in another way, tasks before this one are
// still undone, or the level has been reached.
int PeriodicalEventController::GetAwaitedOpeningLevel() const {
  const auto* row = LevelOpening(_seasonData);
  const bool awaited = row && !_user->Quest->Completed.Contains(row->Id) && TasksBeforeDone(*_user, *row) &&
                       _user->Level.Value() < row->NeedLevel;
  return awaited ? row->NeedLevel : 0;
}

// The row's place in the table. An unknown key gives 0 too, the same as the first row.
int PeriodicalEventController::GetEventIndex(std::string_view key) {
  int index = 0;
  for (const auto& row : GameData::All<PeriodicalEventData>()) {
    if (row.Key == key) return index;
    ++index;
  }
  return 0;
}

// MinValue means that the season has no further complete pass.
DateTime PeriodicalEventController::GetNextPassStartTime() const {
  const int next = _passIndex.Value() + 1;
  return next < _schedule.Count() ? At(_schedule.Start, next) : DateTime::MinValue();
}

// Goes by the clock alone, while `_isPassEnd` also wants the event on and the pass not skipped.
bool PeriodicalEventController::IsPassExpireTime() const {
  return TimeUtil::IsInside(Now(), _passEndTime, _passExpireTime);
}

TimeSpan PeriodicalEventController::GetEventRemainTime() const {
  const DateTime now = Now();
  return TimeUtil::IsInside(now, _eventStartTime, _eventEndTime) ? _eventEndTime - now : TimeSpan();
}

TimeSpan PeriodicalEventController::GetPassRemainTime() const {
  const DateTime now = Now();
  return TimeUtil::IsInside(now, _passStartTime, _passEndTime) ? _passEndTime - now : TimeSpan();
}

// Tests any moment, not just the present, against each pass of the running season. The opening
// quest and the skipped weeks play no part.
bool PeriodicalEventController::IsPassEnabledTime(DateTime time) const {
  if (!_seasonData) return false;
  const int count = static_cast<int>(std::min(_schedule.Start.size(), _schedule.End.size()));
  for (int j = 0; j < count; ++j) {
    if (TimeUtil::IsInside(time, _schedule.Start[j], _schedule.End[j])) return true;
  }
  return false;
}

std::string PeriodicalEventController::GetEventCenterObjectArea() const {
  return _seasonData ? _seasonData->CenterObjectArea : "BotanicalGarden";
}

int PeriodicalEventController::GetEventCenterObjectIndex() const {
  return _seasonData ? _seasonData->CenterObjectIndex : 0;
}

// Counts the saved passes that earned experience; a record still at 0 is left out.
int PeriodicalEventController::GetEventPassParticipatedCount() const {
  return static_cast<int>(std::ranges::count_if(
      GetEventLocalData().PassData, [](const auto& entry) { return entry.second && entry.second->Exp.Value() > 0; }));
}

std::string PeriodicalEventController::GetEventPassDayOfWeekStr(bool isShort) const {
  if (!_seasonData) return {};
  std::string text;
  bool started = false;
  // Two weeks are walked so that the days may run past Saturday. From 5 to 2 the text starts at i
  // = 5 and stops at i = 9: Friday, Saturday, Sunday, Monday, Tuesday.
  for (int i = 0; i < 14; ++i) {
    const int weekday = i % 7;
    if (!started && weekday != _seasonData->PassStartDayOfWeek) continue;
    started = true;
    if (!text.empty()) text += ", ";
    text += AppUtils::TermFormat(Format(isShort ? "DayOfWeek_Short_{0}" : "DayOfWeek_{0}", WeekdayNames[weekday]));
    if (weekday == _seasonData->PassEndDayOfWeek) break;
  }
  return text;
}

bool PeriodicalEventController::IsEventComplete() const { return GetEventLocalData().EventCompletedPassIndex != -1; }

std::string PeriodicalEventController::GetSeasonPassDataKeyFromUserData() const {
  return GetSeasonPassDataKeyFromUserData(GetEventLocalData().LatestPlayingPassIndex);
}

// Picks the step table for a pass. It goes by the season in the profile, not the one running now,
// so a pass that is over still finds its table once the calendar has moved on. A completed season
// is looked at first, then the easy flag of an earlier pass; otherwise the season's plain table
// serves.
std::string PeriodicalEventController::GetSeasonPassDataKeyFromUserData(int passIndex) const {
  const PeriodicalEventLocal& local = GetEventLocalData();
  const auto* row = Row(local.EventKey.Value());
  if (!row) return DefaultKey;
  // The pass in which the season was completed keeps the table it had. Completed in pass 2 and
  // still playing 2 goes on below; playing 3 takes `CompletePassKey`.
  if (local.EventCompletedPassIndex != -1 && local.EventCompletedPassIndex < local.LatestPlayingPassIndex) {
    return row->CompletePassKey;
  }
  // The nearest earlier pass with a record decides, and gaps are stepped over: for pass 4 with no
  // record of 3, the flag of 2 is read.
  for (int k = passIndex - 1; k >= 0; --k) {
    if (const auto* pass = local.FindPass(k)) return pass->IsRebalancingReserved.Value() ? row->EasyPassKey : row->Key;
  }
  return row->Key;
}

// Notes the pass in which the season's last item was found in the collection. The index is written
// once, as -1 is the only value that lets the check go on. It needs the flags from Evaluate and
// the records already moved to this season.
void PeriodicalEventController::CheckEventComplete() {
  PeriodicalEventLocal& local = GetEventLocalData();
  if (!_seasonData || local.EventCompletedPassIndex != -1 || !IsEventEnabled() || !HasLastItem(*_seasonData)) return;
  local.EventCompletedPassIndex = _passIndex.Value();
}

// Swaps the working copy for the record of the present pass. The step is worked out again by hand,
// because the new pass may differ both in experience and in its table.
void PeriodicalEventController::BindPass() {
  _localPassData->Dispose();
  _localPassData->DeepCopyFrom(GetEventLocalData().GetPass(_passIndex.Value(), _passEndTime));
  _currentStep = CurrentStep(GetSeasonPassDataKeyFromUserData());
}

// Moves the player's records on to the present season and pass. It stops while an ended pass still
// has rewards to collect, since clearing or binding anew would lose sight of them. `force` binds
// again even when the pass has not changed.
void PeriodicalEventController::TryResetLocalData(bool force) {
  if (HasUnreceivedRewardInPastPasses() || !_seasonData) return;
  // Compares the saved pass index with the present one, so it has to run before the records are
  // cleared or bound.
  TryResetShopData();
  PeriodicalEventLocal& local = GetEventLocalData();
  if (local.EventKey.Value() != _seasonData->Key) {
    local.Clear();
    local.EventKey = _seasonData->Key;
    // The copy stood for a pass of the season before.
    _isInitialized = false;
  }
  // The first binding reports no step; CheckStart does so once the pass is enabled.
  if (!_isInitialized) {
    _isInitialized = true;
    BindPass();
  } else if (local.LatestPlayingPassIndex != _passIndex.Value() || force) {
    BindPass();
    if (!_localPassData->CheckPassStart.Value()) {
      // Set along with the report, so CheckStart does not send the same one again.
      _localPassData->CheckPassStart = true;
      AnalyticsController::LogAppEvent_PeriodicalEventPassStep(_eventKey.Value());
    }
  }
  CheckRebalancing();
}

// When the pass has changed, clears the purchase counts of the goods sold for this event, so that
// the golden track can be bought again, and moves the end of their shop group to the new pass's
// end. Goods listed for other events keep their counts.
void PeriodicalEventController::TryResetShopData() {
  const std::string& key = _eventKey.Value();
  if (GetEventLocalData().LatestPlayingPassIndex == _passIndex.Value() || key.empty()) return;
  ShopLocal& shop = *_user->Shop;
  const auto* found = shop.ShopItems.Find(DataShop::PeriodicalPass);
  if (!found || !*found) return;
  ShopItemDailyCollection& pass = **found;
  for (const auto& [itemKey, item] : pass.Items) {
    const auto row = DataShop::GetData(itemKey);
    if (row && row->Has(SaleType::PeriodicalEventPass) &&
        std::ranges::find(row->PeriodicalEventKeyList, key) != row->PeriodicalEventKeyList.end()) {
      item->ResetPurchaseCount();
    }
  }
  pass.SetEndTime(_passEndTime);
}

// Decides whether the next pass is to use the easy table; GetSeasonPassDataKeyFromUserData reads
// the flag from this pass later on. It does nothing unless the saved records and the working copy
// both stand at the present pass, as the flag would otherwise land on the wrong one.
void PeriodicalEventController::CheckRebalancing() {
  const PeriodicalEventLocal& local = GetEventLocalData();
  if (!IsEventValid() || local.EventKey.Value() != _eventKey.Value()) return;
  const int index = _passIndex.Value();
  if (local.LatestPlayingPassIndex != index || _localPassData->Index.Value() != index) return;
  // Owning the last item sets the flag whatever the steps reached.
  if (_seasonData && HasLastItem(*_seasonData)) {
    _localPassData->IsRebalancingReserved = true;
    return;
  }
  int weak = 0;
  int seen = 0;
  // Takes the two latest passes with a record, the present one included. Steps 5 and 7 make both
  // weak and set the flag, 5 and 8 do not, and a single record is too few.
  for (int k = index; k >= 0 && seen < 2; --k) {
    const auto* pass = local.FindPass(k);
    if (!pass) continue;
    ++seen;
    // Each pass is measured with its own table, since the same experience may reach another step
    // in the easy one.
    const std::string key = GetSeasonPassDataKeyFromUserData(k);
    if (LobbyEventPassStepData::GetDataByExp(key, pass->Exp.Value()).Step <= RebalancingStep) ++weak;
  }
  _localPassData->IsRebalancingReserved = seen == 2 && weak == 2;
}

// Two flags share a name here: `local.CheckStart` belongs to the season and guards its dialogue,
// while the one in `_localPassData` belongs to the pass and guards its start report.
void PeriodicalEventController::CheckStart(bool fromInit) {
  PeriodicalEventLocal& local = GetEventLocalData();
  // `_watchesStart` keeps a second refresh from asking again while the first dialogue is still
  // waiting for its turn.
  if (IsPassEnabled() && !local.CheckStart.Value() && !_watchesStart) {
    _watchesStart = true;
    if (fromInit) {
      // During start-up the dialogue waits for this message; later in play it is tried at once.
      MessageBroker::Receive<GameInitializedDialogue>().First().Subscribe(
          this, [this](const GameInitializedDialogue&) { _dialogue = TryShowDialogue(); });
    } else {
      _dialogue = TryShowDialogue();
    }
  }
  // Each report is sent once for a pass, its flag being set just before. The end is reported only
  // for a pass whose start was.
  if (IsPassEnabled()) {
    if (!_localPassData->CheckStart.Value()) {
      _localPassData->CheckStart = true;
      AnalyticsController::LogEvent_SEASON_PASS_STARTED(_eventKey.Value());
    }
    if (!_localPassData->CheckPassStart.Value()) {
      _localPassData->CheckPassStart = true;
      AnalyticsController::LogAppEvent_PeriodicalEventPassStep(_eventKey.Value());
    }
  } else if (_localPassData->CheckStart.Value() && !_localPassData->CheckEnd.Value()) {
    _localPassData->CheckEnd = true;
    AnalyticsController::LogEvent_SEASON_PASS_END(_eventKey.Value());
  }
}

// Shows the season's opening dialogue once, after any open views have closed. Leaving before the
// flag is set, as when the lobby's scene is gone, keeps the dialogue for a later try.
Task<> PeriodicalEventController::TryShowDialogue() {
  PeriodicalEventLocal& local = GetEventLocalData();
  if (local.CheckStart.Value()) co_return;
  const auto views = UIViewController::Instance();
  const auto reward = GetRewardPopup::Instance();
  if (views && (!views->IsEmpty() || (reward && reward->IsShown()))) co_await views->WaitUntilHideAll();
  // Asked again after the wait, during which the flag may have been set or the scene left.
  if (local.CheckStart.Value() || !SceneGame::Exist()) co_return;
  local.CheckStart = true;
  int group = 202205120;
  if (_seasonData) {
    group = _seasonData->StartDialogue;
    if (_seasonData->Key == SecondKey) {
      // The magnolia's dialogue follows on from the summer event, when the player met it.
      const auto events = LobbyEventController::Instance();
      // The first case that fits wins; when none does, the season's own `StartDialogue` stays.
      if (!events || !events->HasPassDialogue("Summer_0")) {
        group = 2022081003;
      } else if (events->CanEarnEventPoint(LobbyEvent::Summer_0)) {
        group = 2022072701;
      } else if (events->GetPurchasableLobbyObjectCount("Summer_0", "Terrarium") == 0) {
        group = 2022072700;
      }
    }
  }
  // A group of 0 means no dialogue, but the season's flag is set by now all the same.
  if (group == 0) co_return;
  if (const auto dialogue = DialogueController::Instance()) dialogue->StartDiaglogue(group, false).Forget();
}

// The pass.

int PeriodicalEventController::CurrentStep(const std::string& dataKey) const {
  if (!IsEventValid() || LobbyEventPassStepData::GetAllData(dataKey).empty()) return 0;
  return LobbyEventPassStepData::GetDataByExp(dataKey, _localPassData->Exp.Value()).Step;
}

void PeriodicalEventController::AddPassEXP(int exp) {
  if (!IsPassEnabled()) return;
  // Read before `Exp` changes, as the subscription from the constructor also updates
  // `_currentStep` and would hide the rise.
  const int before = _currentStep.Value();
  _localPassData->Exp = _localPassData->Exp.Value() + exp;
  _currentStep = CurrentStep(GetSeasonPassDataKeyFromUserData());
  // One report goes out for each gain, even when it climbs several steps.
  if (_currentStep.Value() > before) AnalyticsController::LogAppEvent_PeriodicalEventPassStep(_eventKey.Value());
}

void PeriodicalEventController::AddPassEXP(int exp, Vector3 fromPosition) {
  if (!IsPassEnabled()) return;
  // Kept from before the gain, so that the slider can run from the old amount to the new one.
  const int from = _localPassData->Exp.Value();
  AddPassEXP(exp);
  if (const auto effects = GetEffectController::Instance()) {
    effects->ShowSlider_PeriodicalEvent(_eventKey.Value(), from, _localPassData->Exp.Value(), fromPosition);
  }
}

ReadOnlyReactiveProperty<int> PeriodicalEventController::GetPassEXP() const { return _localPassData->Exp; }

bool PeriodicalEventController::IsPassVip() const { return _localPassData->IsVip.Value(); }

int PeriodicalEventController::GetPassStep(const std::string& dataKey) const { return CurrentStep(dataKey); }

// Reaching the top step's need is enough; whether its rewards were collected does not count.
bool PeriodicalEventController::IsPassCompleted() const {
  const std::string key = GetSeasonPassDataKeyFromUserData();
  return IsEventValid() && !LobbyEventPassStepData::GetAllData(key).empty() &&
         _localPassData->Exp.Value() >= LobbyEventPassStepData::GetMaxData(key).NeedXP;
}

// Either list of collected steps may change several times in a frame, and BatchFrame gathers those
// changes into one notice.
Observable<> PeriodicalEventController::GetObservablePassReceived() const {
  return Streams::AnyOf(_localPassData->GetRewardStep.ObserveAnyChange(),
                        _localPassData->GetRewardStepVip.ObserveAnyChange())
      .BatchFrame();
}

// Goes by the marks alone, so a reached step counts until it is marked, whatever it gives. Step 0
// is left out; SetVip marks its golden side.
bool PeriodicalEventController::HasUnreceivedReward() const {
  if (!IsEventValid()) return false;
  const int reached = _currentStep.Value();
  for (int step = 1; step <= reached; ++step) {
    if (IsPassVip() && !Holds(_localPassData->GetRewardStepVip, step)) return true;
    if (!Holds(_localPassData->GetRewardStep, step)) return true;
  }
  return false;
}

// The step must be reached and unmarked, and the golden side needs the golden track as well.
bool PeriodicalEventController::CanGetReward(const std::string& dataKey, int step, bool isVip) const {
  const auto& received = isVip ? _localPassData->GetRewardStepVip : _localPassData->GetRewardStep;
  return CurrentStep(dataKey) >= step && !Holds(received, step) && (!isVip || IsPassVip());
}

bool PeriodicalEventController::IsAlreadyAcceptReward(const std::string& dataKey, int step, bool isVip) const {
  const auto& received = isVip ? _localPassData->GetRewardStepVip : _localPassData->GetRewardStep;
  return IsEventValid() && CurrentStep(dataKey) >= step && Holds(received, step);
}

// With step 3 reached, steps 0 to 3 are `Unlock`, 4 is `CurrentLock` and those from 5 on are
// `Lock`. A step missing from the table is `Lock` too.
SeasonPassStepState PeriodicalEventController::GetStepState(int step) const {
  const std::string key = GetSeasonPassDataKeyFromUserData();
  if (!IsEventValid() || !LobbyEventPassStepData::GetData(key, step)) return SeasonPassStepState::Lock;
  const int current = _currentStep.Value();
  if (step <= current) return SeasonPassStepState::Unlock;
  return step == current + 1 ? SeasonPassStepState::CurrentLock : SeasonPassStepState::Lock;
}

// Marks a step as collected and hands out its reward, then shows it. False means that nothing
// changed: the step is not reached, already marked, or golden without the golden track.
bool PeriodicalEventController::AcceptReward(int step, bool isVip) {
  if (!IsEventValid()) return false;
  const std::string key = GetSeasonPassDataKeyFromUserData();
  auto& received = isVip ? _localPassData->GetRewardStepVip : _localPassData->GetRewardStep;
  if (CurrentStep(key) < step || (isVip && !IsPassVip()) || Holds(received, step)) return false;
  // Step 0 of the golden side is only marked; no reward is handed out for it here.
  const auto reward = step == 0 && isVip ? std::nullopt : LobbyEventPassStepData::GetReward(key, step, isVip);
  {
    // The step's mark and its reward reach the disk in one write.
    Group_Claim claim(GameState::Instance());
    received.Add(step);
    if (const auto rewards = RewardController::Instance(); rewards && reward)
      rewards->GetReward(*reward, AnalyticsController::EarnedBy::SeasonPassStepReward);
  }
  // A step that gives nothing still counts as collected, but without sound, popup or report.
  if (!reward) return true;
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_shiming_wanquande);
  if (const auto popup = UIViewController::GetView<GetRewardPopup>(ViewDB::GetReward, true)) {
    popup->SetView(RewardDataAssistant::ToRewardsInfoData(*reward));
  }
  // A decoration is placed on its spot once its popup has closed, from the lobby.
  if (const auto pass = SeasonPassController::Instance()) pass->ShowLobbyObjectView(*reward);
  AnalyticsController::LogEvent_SEASON_PASS_GET_ITEM(_eventKey.Value(), reward->GetRewardStr(), step, isVip,
                                                     _passIndex.Value());
  AnalyticsController::LogAppEvent_PeriodicalEventPassGetReward(_eventKey.Value(), step, isVip, reward->GetRewardStr());
  return true;
}

// The golden track.

bool PeriodicalEventController::IsInventoryAddable() const {
  const auto* limit = GameData::Find<GameData::Game_BaseData>("PeriodicalEventInventoryAmountAddableCount");
  return _user->InventoryAmountPeriodicalEvent.Value() < (limit ? limit->Var_1 : 0);
}

// The pass that adds inventory is offered as long as the limit allows. After that, a completed
// season sells its own variant and any other the normal one.
std::string PeriodicalEventController::GetPassShopKey() const {
  if (!_seasonData) return {};
  if (IsInventoryAddable()) return _seasonData->PassShopKeyInventory;
  return IsEventComplete() ? _seasonData->PassShopKeyComplete : _seasonData->PassShopKeyNormal;
}

bool PeriodicalEventController::IsInventoryPassShopKey(std::string_view key) const {
  const auto* row = Row(_eventKey.Value());
  return row && key == row->PassShopKeyInventory;
}

// Only the variant on offer right now can be bought, and only while the pass runs without the
// golden track.
bool PeriodicalEventController::IsVipPurchasable(std::string_view shopKey) const {
  if (!IsPassEnabled() || !Row(_eventKey.Value()) || IsPassVip()) return false;
  return shopKey == GetPassShopKey();
}

// Compares with the season's three keys rather than with the one on offer. Just the inventory
// variant also raises the player's inventory amount.
void PeriodicalEventController::CheckVipPurchase(std::string_view shopKey) {
  const auto* row = Row(_eventKey.Value());
  if (!IsPassEnabled() || !row || shopKey.empty()) return;
  if (shopKey == row->PassShopKeyInventory) {
    SetVip(true);
    AnalyticsController::LogEvent_SEASON_PASS_PURCHASED(shopKey, _eventKey.Value());
    AnalyticsController::LogAppEvent_PeriodicalEventPassBuyVIP(_eventKey.Value());
  } else if (shopKey == row->PassShopKeyNormal || shopKey == row->PassShopKeyComplete) {
    SetVip(false);
    AnalyticsController::LogEvent_SEASON_PASS_PURCHASED(shopKey, _eventKey.Value());
  }
}

void PeriodicalEventController::SetVip(bool addInventory) {
  // Has to be set before AcceptReward below, which refuses a golden step while the track is not
  // owned.
  _localPassData->IsVip = true;
  if (addInventory) _user->InventoryAmountPeriodicalEvent = _user->InventoryAmountPeriodicalEvent.Value() + 1;
  AcceptReward(0, true);
  // Published last, so that views drawn again find the track, the amount and the mark in place.
  Invalidate::Publish(Invalidate::TargetType::All);
}

// A pass that ended with rewards left.

bool PeriodicalEventController::PastPassHolds() const {
  const PeriodicalEventLocal& local = GetEventLocalData();
  return Row(local.EventKey.Value()) && local.FindPass(local.LatestPlayingPassIndex) &&
         Now() > local.LatestPayingPassEndTime;
}

// Reads the saved record, not the working copy, and the table of the saved season. While this is
// true, TryResetLocalData leaves the player's records as they are.
bool PeriodicalEventController::HasUnreceivedRewardInPastPasses() const {
  if (!PastPassHolds()) return false;
  const PeriodicalEventLocal& local = GetEventLocalData();
  const auto& pass = *local.FindPass(local.LatestPlayingPassIndex);
  const std::string key = GetSeasonPassDataKeyFromUserData();
  if (LobbyEventPassStepData::GetAllData(key).empty()) return false;
  const int maxStep = LobbyEventPassStepData::GetDataByExp(key, pass.Exp.Value()).Step;
  for (int step = 1; step <= maxStep; ++step) {
    if (pass.IsVip.Value() && !Holds(pass.GetRewardStepVip, step)) return true;
    if (!Holds(pass.GetRewardStep, step)) return true;
  }
  return false;
}

// Lists step and side in order: step 1 free, step 1 golden, step 2 free and so on. Though const,
// it has effects: it starts the change of each lobby object among the rewards and reports the
// settlement. Call it before TryStartPastPassRewards, which marks the steps and so leaves the list
// empty.
std::vector<std::pair<int, bool>> PeriodicalEventController::GetAllUnreceivedPassRewards(
    std::string* lobbyObject) const {
  std::vector<std::pair<int, bool>> list;
  if (lobbyObject) lobbyObject->clear();
  if (!PastPassHolds()) return list;
  const PeriodicalEventLocal& local = GetEventLocalData();
  const auto& pass = *local.FindPass(local.LatestPlayingPassIndex);
  const std::string key = GetSeasonPassDataKeyFromUserData();
  if (LobbyEventPassStepData::GetAllData(key).empty()) return list;
  const int maxStep = LobbyEventPassStepData::GetDataByExp(key, pass.Exp.Value()).Step;
  for (int step = 1; step <= maxStep; ++step) {
    for (const bool vip : {false, true}) {
      if (vip && !pass.IsVip.Value()) continue;
      if (Holds(vip ? pass.GetRewardStepVip : pass.GetRewardStep, step)) continue;
      const auto reward = LobbyEventPassStepData::GetReward(key, step, vip);
      if (!reward || reward->GetRewardStr().empty()) continue;
      list.emplace_back(step, vip);
      if (reward->RewardType == LobbyRewardType::LobbyItem) {
        const auto& object = std::get<std::string>(reward->Reward);
        if (const auto objects = LobbyObjectController::Instance()) objects->StartChange(object);
        // With several lobby objects the caller gets the last one.
        if (lobbyObject) *lobbyObject = object;
      }
    }
  }
  if (!list.empty()) {
    // For a pass from 9 to 15 May the id reads like "Botanical_0_V0509_0515".
    const std::string id =
        Format("{0}_V{1:MMdd}_{2:MMdd}", local.EventKey.Value(), At(_schedule.Start, local.LatestPlayingPassIndex),
               At(_schedule.End, local.LatestPlayingPassIndex));
    AnalyticsController::LogAppEvent_PeriodicalEventPassSettlement(id, maxStep, pass.IsVip.Value());
  }
  return list;
}

// Hands out all that an ended pass still holds, writing the marks straight into the saved record.
// It shows no popups.
void PeriodicalEventController::TryStartPastPassRewards() {
  if (!PastPassHolds()) return;
  PeriodicalEventLocal& local = GetEventLocalData();
  auto& pass = *local.PassData.at(local.LatestPlayingPassIndex);
  const std::string key = GetSeasonPassDataKeyFromUserData();
  if (LobbyEventPassStepData::GetAllData(key).empty()) return;
  const int maxStep = LobbyEventPassStepData::GetDataByExp(key, pass.Exp.Value()).Step;
  const auto rewards = RewardController::Instance();
  for (int step = 1; step <= maxStep; ++step) {
    for (const bool vip : {false, true}) {
      auto& received = vip ? pass.GetRewardStepVip : pass.GetRewardStep;
      if ((vip && !pass.IsVip.Value()) || Holds(received, step)) continue;
      // Marked before the reward is looked up, so that a step that gives nothing is marked too.
      // Left unmarked, it would keep HasUnreceivedRewardInPastPasses true and hold back the next
      // pass.
      received.Add(step);
      const auto reward = LobbyEventPassStepData::GetReward(key, step, vip);
      if (!reward || reward->GetRewardStr().empty()) continue;
      if (rewards) rewards->GetReward(*reward, AnalyticsController::EarnedBy::SeasonPassStepReward);
      AnalyticsController::LogEvent_SEASON_PASS_GET_ITEM(local.EventKey.Value(), reward->GetRewardStr(), step, vip,
                                                         local.LatestPlayingPassIndex);
    }
  }
  // The copy still shows that pass; it must not write its old lists back.
  if (_localPassData->Index.Value() == local.LatestPlayingPassIndex) {
    _localPassData->Dispose();
    _localPassData->DeepCopyFrom(pass);
  }
}

// True tells the caller that rewards are waiting, even when the popup was already asked for by
// someone else.
bool PeriodicalEventController::CheckShowPassEndPopup() {
  if (!HasUnreceivedRewardInPastPasses()) return false;
  // Several callers may ask in one start-up; one popup is enough.
  if (!_passEndPopup.IsRunning()) _passEndPopup = ShowPassEndPopup();
  return true;
}

Task<> PeriodicalEventController::ShowPassEndPopup() {
  co_await EventNotices::DeferredShow(*this, [this] {
    // Collected meanwhile, from a popup the player opened.
    if (!HasUnreceivedRewardInPastPasses()) return;
    UIViewController::ShowView(GetViewDBName(), GetEventLocalData().EventKey.Value(),
                               SeasonStepGuideViewType::AfterEvent);
  });
}

// Wants at least 1 experience in some pass of the saved season, so a player who took no part is
// not shown its end.
bool PeriodicalEventController::IsEventEndPopupEnable() const {
  const PeriodicalEventLocal& local = GetEventLocalData();
  const bool played = std::ranges::any_of(
      local.PassData, [](const auto& entry) { return entry.second && entry.second->Exp.Value() >= 1; });
  return played && IsEventEnd() && !local.IsEndPopupShown;
}

// Any key but the second, the empty one after a season included, gives the first season's view.
std::string PeriodicalEventController::GetViewDBName() const {
  return _eventKey.Value() == SecondKey ? "EventPass_Botanical_1" : "EventPass_Botanical_0";
}

std::string PeriodicalEventController::GetPurchaseViewDBName() const {
  return _eventKey.Value() == SecondKey ? "EventPassPurchase_Botanical_1" : "EventPassPurchase_Botanical_0";
}
