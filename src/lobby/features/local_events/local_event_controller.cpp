/*
 * Follows a timed board event from its running time to the claim of its rewards. Experience
 * written to the user's event record comes back through a subscription to OnExp, which sets the
 * level that the reward and percentage methods read. A one-second tick refreshes the time left
 * and, once it is gone, sends the player off an event board. GetReward grants what the reached
 * levels earned and then calls CheckEventFinished, which closes the run, opens follow-up quests
 * and removes the board. Initialize has to run first, since it makes the subscriptions.
 */
#include "lobby/features/local_events/local_event_controller.h"

#include <algorithm>

#include "analytics/events/live_event_reports.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/game_state.h"
#include "engine/injection/container.h"
#include "lobby/board/enum_assistant.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/profile/user_profile_assistant.h"
#include "lobby/scene/quest_arrow_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "lobby/ui/rewards/rewards_info_data.h"
#include "utils/lobby/game_time.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

const LobbyController<LocalEventController> Bound{LobbySlot::LocalEventController};

/// The lemon tree's openings: the first, and the one that every later run opens again.
constexpr int LemonOpenQuests[] = {100000, 100010, 100020, 100030};
constexpr int LemonRepeatQuest = 100010;

const GameData::QuestData* QuestRow(int id) { return GameData::Find<GameData::QuestData>(id); }

const GameData::LocalEventData* EventRow(const GameData::QuestData* row) {
  if (!row || row->LocalEvent.empty()) return nullptr;
  return GameData::Find<GameData::LocalEventData>(row->LocalEvent);
}

// Merges equal rewards, so 5 diamonds from one level and 10 from another become a single entry of
// 15.
void Add(LocalEventRewardList& list, LocalEventReward reward, int count) {
  const auto found = std::ranges::find(list, reward, &std::pair<LocalEventReward, int>::first);
  if (found != list.end()) {
    found->second += count;
  } else {
    list.emplace_back(reward, count);
  }
}

}  // namespace

// Counterpart of GetBoardIdent: a new event needs its key in both. For an unknown value this gives
// an empty key, while GetBoardIdent gives Main.
std::string LocalEventController::GetEventKey(MergeBoardIdent board) {
  switch (board) {
    case MergeBoardIdent::LemonTree: return "Lemon";
    case MergeBoardIdent::CityMan: return "CityMan";
    case MergeBoardIdent::Fortress: return "Fortress";
    default: return {};
  }
}

LocalEventController::LocalEventController(Container& container) {
  container.Fill(_user);
  // Shares the user's own event data, so writes through _record land there. Fill has to come first
  // because it supplies _user.
  _record = _user->EventDataLocal;
  Global<Ref<LocalEventController>>() = Ref(this);
}

Ref<LocalEventController> LocalEventController::Instance() { return Global<Ref<LocalEventController>>(); }

void LocalEventController::Initialize() {
  // Restarting comes first, so that an opening it adds also goes through the duplicate check.
  RestartEventQuests();
  RemoveSameEventQuests();
  const DateTime end = _record->EndTime.Value();
  const TimeSpan untilEnd = end - AppUtils::GetGameTime();
  // A run that is already over gives a negative span, raised to 0 so that the timer is due at
  // once. The timer keeps the end time known here; a later change of EndTime signals through its
  // own stream.
  Observable<> endReached = Streams::Timer(std::max(0.0, untilEnd.TotalSeconds()), TimeMode::Unscaled);
  // Skip(1) drops the value each property already holds at subscription, which leaves the real
  // changes. BatchFrame merges signals that fall in one frame, as when a key and its times are set
  // together.
  _checkEvent = Streams::AnyOf(Observable<DateTime>(_record->OpenTime).Skip(1).AsUnit(),
                               Observable<DateTime>(_record->EndTime).Skip(1).AsUnit(), endReached,
                               Observable<std::string>(_record->EventKey).Skip(1).AsUnit())
                    .BatchFrame()
                    .Share();
  _checkEvent.Subscribe(this, [this] {
    if (const auto arrows = QuestArrowController::Instance(); arrows && SceneGame::Exist())
      arrows->CheckEventEntranceArrow(EventKey());
  });
  Observable<int>(_record->Exp).Subscribe(this, &LocalEventController::OnExp);
  // CheckEvent goes first because CheckBackToLobby decides by the _leftTime it writes. Unscaled
  // time keeps the tick independent of the game's time scale.
  Streams::Ticks(0, 1, TimeMode::Unscaled).Subscribe(this, [this] {
    CheckEvent();
    CheckBackToLobby();
  });
  if (const auto screens = ScreenController::Instance()) {
    Observable<ScreenState>(screens->ScreenState()).Subscribe(this, [this] { CheckBackToLobby(); });
  }
  // Opening an event board whose time is up sends the player back before the next tick.
  if (const auto boards = MergeBoardController::Instance()) {
    Observable<MergeBoardIdent>(boards->BoardIdent()).Subscribe(this, [this] { CheckBackToLobby(); });
  }
}

const std::string& LocalEventController::EventKey() const { return _record->EventKey.Value(); }
int LocalEventController::Exp() const { return _record->Exp.Value(); }
int LocalEventController::Level() const { return _record->Level.Value(); }

int LocalEventController::StartExp() const {
  if (Level() < 2) return 0;
  const auto* row = EventLevelData::GetData(EventKey(), Level());
  return row ? row->Exp : 0;
}

int LocalEventController::NextExp() const {
  const auto* row = EventLevelData::GetDataNextLevel(EventKey(), Level());
  return row ? row->Exp : 0;
}

float LocalEventController::LevelUpPercent() const {
  const auto* current = EventLevelData::GetData(EventKey(), Level());
  const int cur = current ? current->Exp : 0;
  const int next = NextExp();
  // At the top the next row is absent or the current one again, so the difference is below 1;
  // answering with a full bar also avoids dividing by zero. With a start of 100, a next level at
  // 300 and 150 experience, the result is 50 / 200 = 0.25.
  if (next - cur < 1) return 1;
  return std::clamp(static_cast<float>(Exp() - cur) / static_cast<float>(next - cur), 0.0f, 1.0f);
}

bool LocalEventController::IsReachMaxLevel() const {
  const auto* next = EventLevelData::GetDataNextLevel(EventKey(), Level());
  return !next || next->Level == Level();
}

bool LocalEventController::IsProgress() const { return _record->IsProgress(); }

Observable<> LocalEventController::Changed() const {
  return Streams::AnyOf(Observable<std::string>(_record->EventKey).AsUnit(), Observable<int>(_record->Exp).AsUnit(),
                        Observable<int>(_record->Level).AsUnit())
      .BatchFrame();
}

void LocalEventController::CheckEvent() {
  // Outside the run's dates the time left becomes zero, which CheckBackToLobby reads as time up.
  _leftTime = _record->IsProgressDate() ? _record->EndTime.Value() - AppUtils::GetGameTime() : TimeSpan();
}

void LocalEventController::CheckBackToLobby() {
  const auto screens = ScreenController::Instance();
  const auto boards = MergeBoardController::Instance();
  if (!screens || !boards) return;
  const bool holds = _leftTime.Value() <= TimeSpan() && screens->ScreenState().Value() == ScreenState::MissionGame &&
                     EnumAssistant::IsEventBoard(boards->BoardIdent().Value());
  // Once each time the three come to hold together, as entering an event board whose time is up does.
  if (holds && _sentBack != true) {
    screens->Transition(ScreenState::Lobby);
    if (const auto views = UIViewController::Instance()) views->HideAll();
  }
  // Stored on every full pass, so leaving the board resets it and a new entry sends the player
  // back again, while further ticks in the same state do nothing. It starts empty, which counts as
  // not yet sent back.
  _sentBack = holds;
}

void LocalEventController::OnExp(int exp) {
  // The level is looked up from the total experience rather than counted up, so one large gain can
  // skip levels. Without a matching row the level stays as it was.
  const auto* row = EventLevelData::GetDataByExp(EventKey(), exp);
  if (!row) return;
  _record->Level = row->Level;
  _record->SetMaxLevel(EventKey(), row->Level);
}

const GameData::LocalEventData* LocalEventController::IsEventProgress() const { return _record->GetData(); }

void LocalEventController::AddEventXp(int amount) { _record->Exp = _record->Exp.Value() + amount; }

LocalEventRewardList LocalEventController::GetRewardList(int level) const {
  LocalEventRewardList list;
  const auto* row = EventLevelData::GetData(EventKey(), level);
  if (!row) return list;
  for (size_t i = 0; i < row->Reward.size() && i < row->RewardCount.size(); ++i) {
    const std::string& name = row->Reward[i];
    // Items are tried before currencies, so a name known as both counts as an item. The unused
    // half of the pair stays None, which is how GetReward tells the two apart.
    if (DataItem::FindDataByName(name)) {
      Add(list, {DataItem::GetItemType(name), Currencies::None}, row->RewardCount[i]);
    } else if (const auto currency = ParseEnum<Currencies>(name)) {
      Add(list, {ItemType::None, *currency}, row->RewardCount[i]);
    } else {
      throw FormatException("A level rewards " + name + ", which is neither an item nor a currency");
    }
  }
  return list;
}

LocalEventRewardList LocalEventController::GetRewardList() const {
  LocalEventRewardList list;
  for (int level = 1; level <= Level(); ++level) {
    for (const auto& [reward, count] : GetRewardList(level)) Add(list, reward, count);
  }
  return list;
}

// Expects a run that is over: CheckEventFinished returns at once while the run is in progress, so
// nothing would be closed after the grant.
void LocalEventController::GetReward() {
  // The run's rewards and its end in one write: a level or VIP points on the way save the profile, which must not
  // keep the rewards without the end that marks them taken.
  Group_Claim claim(GameState::Instance());
  const auto rewards = RewardController::Instance();
  const auto fund = FundController::Instance();
  for (const auto& [reward, count] : GetRewardList()) {
    // Items are granted one per call, so a count of 3 makes three calls, while a currency goes in
    // as one sum. Diamonds take their own path to carry their source and the event key.
    if (reward.Item != ItemType::None) {
      for (int i = 0; i < count && rewards; ++i)
        rewards->GetReward(reward.Item, false, false, AnalyticsController::EarnedBy::ETC);
    } else if (!fund) {
      continue;
    } else if (reward.Currency == Currencies::Diamond) {
      fund->AddCurrency(Currencies::Diamond, count, {AnalyticsController::JewelEarnedBy::LocalEvent, EventKey()});
    } else {
      fund->AddCurrency(reward.Currency, count);
    }
  }
  // Comes last because the reward list depends on the key and level of the run that this closes.
  CheckEventFinished(false);
}

void LocalEventController::CheckEventFinished(bool /*force*/) {
  if (_record->IsProgress()) return;
  // A copy, because EventKey() returns a reference into the record and the key is still needed
  // after TryFinishEvent has worked on that record.
  const std::string key = EventKey();
  // Logged before the run is closed, hence the + 1: with two past completions this reports 3.
  AnalyticsController::LogEvent_EVENT_CURRENCY(key, _record->GetPastCompleteCount(key) + 1);
  const int reachedBefore = _record->GetReachMaxLevel(key);
  const int questId = _record->TryFinishEvent();
  if (questId == 0) return;
  const int reached = _record->GetReachMaxLevel(key);
  // The best level must have risen with this finish and landed on the top. With a top of 10, going
  // from 4 to 10 opens the extra quests, while 10 before and after does not.
  const bool firstAtTop = reached != reachedBefore && reached == EventLevelData::GetMaxLevel(key);
  if (const auto* row = QuestRow(questId); row && QuestController::Instance()) {
    const auto quests = QuestController::Instance();
    for (const int next : row->EventEndOpenQuest) quests->OpenQuest(next, false).Forget();
    if (firstAtTop) {
      for (const int next : row->EventEndMaxLevelOpenQuest) quests->OpenQuest(next, false).Forget();
    }
  }
  if (const auto arrows = QuestArrowController::Instance(); arrows && SceneGame::Exist())
    arrows->CheckEventEntranceArrow(key);
  if (const MergeBoardIdent board = GetBoardIdent(key); EnumAssistant::IsEventBoard(board))
    UserProfileAssistant::RemoveBoard(*_user, board);
}

std::vector<const GameData::QuestData*> LocalEventController::GetQuestsOpenableEvent() const {
  std::vector<const GameData::QuestData*> rows;
  for (const int id : _user->Quest->Opened.Items()) {
    if (const auto* row = QuestRow(id); row && !row->LocalEvent.empty()) rows.push_back(row);
  }
  return rows;
}

void LocalEventController::ShowEventEndPopup() { ShowEventEndPopup(GetBoardIdent(EventKey())); }

void LocalEventController::ShowEventEndPopup(MergeBoardIdent board) {
  if (EventKey().empty()) return;
  switch (board) {
    case MergeBoardIdent::LemonTree: UIViewController::ShowView(ViewDB::EventLevel); break;
    case MergeBoardIdent::CityMan: ShowCityManEnd(); break;
    case MergeBoardIdent::Fortress:
      UIViewController::ShowView(_record->IsCurrentReachMaxLevel() ? ViewDB::EventFortressReward
                                                                   : ViewDB::EventFortressFailed);
      break;
    default: break;
  }
}

void LocalEventController::ShowCityManEnd() {
  const std::string key = "CityMan";
  const int top = EventLevelData::GetMaxLevel(key);
  if (!_record->IsCurrentReachMaxLevel()) {
    UIViewController::ShowView(ViewDB::EventCityManFailed);
  } else if (_record->GetReachMaxLevel(key) >= top) {
    // A repeat at the top: the plain reward popup grants, and closing it finishes the run.
    const auto* row = EventLevelData::GetData(key, top);
    if (!row) return;
    if (const auto popup = UIViewController::GetView<GetRewardPopup>(ViewDB::GetReward, false)) {
      popup->SetViewDelayed(RewardsInfoData::GetRewardsInfo(row->Reward, row->RewardCount), 2, true);
    }
    AnalyticsController::LogEvent_CITYEVENT_ENDLOG(key);
  } else {
    UIViewController::ShowView(ViewDB::EventCityManReward);
  }
}

bool LocalEventController::IsOpenedEventOpenQuest(const GameData::QuestData* row) const {
  const auto* event = EventRow(row);
  if (!event || row->Type != "EventOpen" || event->Key.empty() || row->RepeatType != 1) return true;
  int repeat = 0;
  if (event->Key == "CityMan") repeat = CityManRepeatOpenID;
  if (event->Key == "Fortress") repeat = FortressRepeatOpenID;
  if (repeat == 0) return true;
  // With the fortress at its top level, its repeatable opening is held back until
  // FortressRepeatOpenID is among the completed quests; one level below the top it stays
  // available.
  const bool atTop = _record->GetReachMaxLevel(event->Key) >= EventLevelData::GetMaxLevel(event->Key);
  return !(atTop && !_user->Quest->Completed.Contains(repeat));
}

void LocalEventController::TryAddActivityData(const std::string& key, DateTime start, DateTime end,
                                              const std::string& price) {
  _record->TryAddActivityData(key, start, end, price);
}

void LocalEventController::RestartEventQuests() {
  auto& quests = *_user->Quest;
  const auto any = [](const ReactiveCollection<int>& list) {
    return std::ranges::any_of(LemonOpenQuests, [&](int id) { return list.Contains(id); });
  };
  // All three conditions matter: a completed opening shows that the player has had the event, no
  // opened one avoids a second offer, and a progress id of 0 means that no run is being tracked.
  if (any(quests.Completed) && !any(quests.Opened) && _record->ProgressQuestID.Value() == 0)
    quests.Opened.Add(LemonRepeatQuest);
}

void LocalEventController::RemoveSameEventQuests() {
  auto& opened = _user->Quest->Opened;
  if (_record->IsProgress()) {
    const auto* progress = QuestRow(_record->ProgressQuestID.Value());
    const auto* event = EventRow(progress);
    if (!event) return;
    // Walks a copy, because Remove changes the list itself.
    for (const int id : std::vector<int>(opened.Items())) {
      const auto* row = QuestRow(id);
      const auto* other = EventRow(row);
      // The type has to match as well, so the event's quests of other types stay open during the
      // run.
      if (other && other->Key == event->Key && row->Type == progress->Type) opened.Remove(id);
    }
    return;
  }
  std::vector<const GameData::QuestData*> kept;
  for (const int id : opened.Items()) {
    if (const auto* row = QuestRow(id); row && row->Type == "EventOpen" && EventRow(row)) kept.push_back(row);
  }
  if (kept.size() < 2) return;
  std::vector<std::string> seenKeys;
  // The first opened quest of each event key survives: 100010 followed by 100020 under one key
  // leaves 100010. Without seenKeys, the later row would have its own turn as first and remove the
  // survivor.
  for (const auto* first : kept) {
    const std::string& key = EventRow(first)->Key;
    if (std::ranges::find(seenKeys, key) != seenKeys.end()) continue;
    seenKeys.push_back(key);
    int occurrences = 0;
    for (const auto* row : kept) {
      if (EventRow(row)->Key != key) continue;
      if (row->Id != first->Id) {
        opened.Remove(row->Id);
      } else if (++occurrences > 1) {
        opened.Remove(row->Id);
      }
    }
  }
}
