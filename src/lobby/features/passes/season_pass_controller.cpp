/*
 * Runs a season whose steps are reached by experience, unlocked by handing in items from the
 * season's merge board, and paid on a free and a golden track, beside quests that ask for items
 * from the same board. Once a second the controller looks for a season to start and refreshes the
 * flag that says one is running. The step and quest functions work on the player's saved record,
 * where lists of taken steps and finished quests keep a reward from being paid twice. Marks and
 * grants are grouped under one claim so that they are saved together. Calls that take a data key
 * serve other events and are passed on to their controllers.
 */
#include "lobby/features/passes/season_pass_controller.h"

#include <algorithm>

#include "analytics/events/pass_reports.h"
#include "backend/environment.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/game_state.h"
#include "economy/game_data.h"
#include "economy/invalidate.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/product_buff_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/data_item.h"
#include "lobby/data/reward_data.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/mini_pass.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/dialogue_data_local.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "lobby/ui/rewards/rewards_info_data.h"
#include "utils/lobby/game_time.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

const LobbyController<SeasonPassController> Bound{LobbySlot::SeasonPassController};

using StepRow = GameData::SeasonPassStepData;
using QuestRow = GameData::SeasonPassQuestData;

// Both ends count as inside, so a season whose end is set to the present moment still passes for
// that moment and fails from the next on.
bool Inside(DateTime time, DateTime first, DateTime last) { return first <= time && time <= last; }

// Stops at the shorter list and drops names the item table lacks: names A and B with the single
// count 2 give just A with 2. `StepNeeds` differs by keeping unknown names as `None`.
std::vector<std::pair<ItemType, int>> Pairs(const std::vector<std::string>& names, const std::vector<int>& counts) {
  std::vector<std::pair<ItemType, int>> pairs;
  for (size_t i = 0; i < names.size() && i < counts.size(); ++i) {
    if (DataItem::GetDataByName(names[i])) pairs.emplace_back(DataItem::GetItemType(names[i]), counts[i]);
  }
  return pairs;
}

/// A step keeps a name the item table lacks, as an item that no board holds, so that the step stays locked rather
/// than opening for less than it asks.
std::vector<std::pair<ItemType, int>> StepNeeds(const GameData::SeasonPassStepData& row) {
  std::vector<std::pair<ItemType, int>> pairs;
  for (size_t i = 0; i < row.NeedItem.size() && i < row.NeedItemCount.size(); ++i) {
    const bool known = DataItem::GetDataByName(row.NeedItem[i]) != nullptr;
    pairs.emplace_back(known ? DataItem::GetItemType(row.NeedItem[i]) : ItemType::None, row.NeedItemCount[i]);
  }
  return pairs;
}

// The result can be null when the player has no season board yet, so the callers test it before
// use.
std::shared_ptr<MergeBoardLocal> SeasonBoard(const UserData& user) {
  return user.DictBoardLocals.GetOr(MergeBoardIdent::Season);
}

/// What a row asks of the season board, with how many of each the board holds.
std::vector<SeasonQuestProgress::Need> NeedsOnBoard(const std::shared_ptr<MergeBoardLocal>& board,
                                                    const std::vector<std::string>& names,
                                                    const std::vector<int>& counts) {
  std::vector<SeasonQuestProgress::Need> needs;
  for (size_t i = 0; i < names.size() && i < counts.size(); ++i) {
    const bool known = DataItem::GetDataByName(names[i]) != nullptr;
    // An unknown name, or a missing board, counts as 0 held, so the need is still listed with its
    // goal.
    const int held = known && board ? board->GetNormalItemCount(DataItem::GetItemType(names[i])) : 0;
    needs.push_back({names[i], counts[i], held});
  }
  return needs;
}

// False without a board. With one, an empty list of needs is met, so a step that asks for no items
// waits for experience alone. A `None` entry can never be met, which is what keeps a step with an
// unknown item locked.
bool BoardHolds(const UserData& user, const std::vector<std::pair<ItemType, int>>& needs) {
  const auto board = SeasonBoard(user);
  return board && std::ranges::all_of(needs, [&board](const auto& need) {
           return need.first != ItemType::None && board->GetNormalItemCount(need.first) >= need.second;
         });
}

/// Takes them off the season board's record, and off the live board when it is the one shown.
void TakeFromBoard(UserData& user, std::vector<std::pair<ItemType, int>> needs) {
  const auto board = SeasonBoard(user);
  // The board's "none" would match every item.
  std::erase_if(needs, [](const auto& need) { return need.first == ItemType::None; });
  if (!board) return;
  std::vector<MergeBoardLocal::Record> removed;
  // The record goes first because it reports which pieces it removed; the live board then drops
  // exactly those, and the two stay equal.
  board->RemoveBoardNormalItem(needs, &removed);
  if (MergeBoardController::OpenBoard() == MergeBoardIdent::Season) {
    if (const auto boards = MergeBoardController::Instance(); boards && boards->Content()) {
      for (const auto& item : removed) boards->Content()->ItemContentManager.Remove(item);
    }
  }
}

// Empty when the step has no row, the side has no reward name, or the parser yields nothing.
// Callers mark the step as taken even then, so a side that pays nothing does not stay open.
std::optional<RewardData> StepReward(int step, bool isVip) {
  const auto* row = GameData::Find<StepRow>(step);
  // A side may pay nothing; the parser would take an empty name for a broken one.
  if (!row || (isVip ? row->RewardVip : row->Reward).empty()) return std::nullopt;
  const auto rewards = isVip ? RewardData::Parse({row->RewardVip}, {row->RewardVipCount})
                             : RewardData::Parse({row->Reward}, {row->RewardCount});
  return rewards.empty() ? std::nullopt : std::optional(rewards.front());
}

// Claiming one step and claiming all that are left both pay through here, so both are reported in
// the same way.
void Grant(const RewardData& reward, int step, bool isVip) {
  if (const auto rewards = RewardController::Instance()) {
    rewards->GetReward(reward, AnalyticsController::EarnedBy::SeasonPassStepReward);
  }
  AnalyticsController::LogEvent_SEASON_PASS_GET_ITEM("Christmas_0", reward.GetRewardStr(), step, isVip, 0);
}

}  // namespace

SeasonPassController::SeasonPassController(Container& container) {
  container.Fill(_user, _buff);
  Global<Ref<SeasonPassController>>() = this;
}

SeasonPassController::~SeasonPassController() = default;

Ref<SeasonPassController> SeasonPassController::Instance() { return Global<Ref<SeasonPassController>>(); }

SeasonPassLocal& SeasonPassController::Local() const { return *_user->SeasonPass; }

// Takes the last started row in table order, so the rows must be sorted by start date. With starts
// on days 1, 50 and 100, day 60 gives the second row. The row may already be over; `Update` checks
// its end. Null before the first start.
const GameData::SeasonPassData* SeasonPassController::GetData() {
  // The calendar ships the seasons of years to come as well: the current one is the last that has begun.
  const DateTime now = Clock::Now();
  const GameData::SeasonPassData* current = nullptr;
  for (const auto& row : GameData::All<GameData::SeasonPassData>()) {
    if (row.GetStartDate() <= now) current = &row;
  }
  return current;
}

DateTime SeasonPassController::GetEndTime() {
  const auto& user = UserData::Instance();
  return user ? user->SeasonPass->EndTime.Value() : DateTime::MinValue();
}

void SeasonPassController::Initialize() {
  // Quests opened by a later table, or follow-ups of quests completed before it, open on the next start.
  if (!GlobalVars::BoardEditor()) {
    SeasonPassQuests::CheckDefault(*_user);
    SeasonPassQuests::CheckOpen(*_user);
  }
  Update();
  if (!_user->DialogueData->IsCompletedOneTime(IntroDialogue)) {
    // Takes a single true value, so the greeting is started at most once per controller, even if
    // another season begins later. `Update` has run by now and the flag is already current.
    _enabled.First([](bool valid) { return valid; }).Subscribe(this, [this](bool) { _intro = PlayIntroDialogue(); });
  }
}

/// The season's greeting waits for the lobby's map, with no view over it, as the story's dialogues do.
Task<> SeasonPassController::PlayIntroDialogue() {
  if (const auto screens = ScreenController::Instance();
      screens && screens->ScreenState().Value() != ScreenState::Lobby) {
    co_await screens->WaitUntilScreen(ScreenState::Lobby);
  }
  const auto views = UIViewController::Instance();
  const auto reward = GetRewardPopup::Instance();
  if (views && (!views->IsEmpty() || (reward && reward->IsShown()))) co_await views->WaitUntilHideAll();
  while (!SceneGame::Exist()) co_await Wait::NextFrame();
  // Its one-time mark is made as it begins: owed, a game closed on it tells it again at the next start.
  DialogueController::Owe(IntroDialogue);
  if (const auto dialogue = DialogueController::Instance()) dialogue->StartDiaglogue(IntroDialogue, false).Forget();
}

void SeasonPassController::ShowLobbyObjectView(const RewardData& reward, Action<> done) {
  _presentation = PresentLobbyObject(reward, std::move(done));
}

// The reward is taken by value because the coroutine outlives the call: a reference to the
// caller's object could dangle after the first wait. For a reward that is not a lobby item it ends
// after the popup closes, without running `done`.
Task<> SeasonPassController::PresentLobbyObject(RewardData reward, Action<> done) {
  const auto views = UIViewController::Instance();
  if (views) co_await views->WaitUntilHide(ViewDB::GetReward);
  // This test also guards the next line, which reads the reward as a string.
  if (reward.RewardType != LobbyRewardType::LobbyItem) co_return;
  const auto* row = GameData::Find<GameData::LobbyObjectData>(std::get<std::string>(reward.Reward));
  if (views) views->HideAll();
  // Row and callback are captured by value, since the screen transition may run this after the
  // coroutine's own frame is gone. Without a screen controller it runs at once.
  const auto place = [row, done] {
    const auto objects = LobbyObjectController::Instance();
    if (!objects) return;
    objects->TrySetLobbyObject(row, done, {}).Forget();
  };
  if (const auto screens = ScreenController::Instance()) {
    screens->Transition(ScreenState::Lobby, {screens, place});
  } else {
    place();
  }
}

void SeasonPassController::FixedTick() {
  // The window is looked at once a second, as a season starts in the second its quest is done.
  const DateTime now = Clock::Now();
  // Whole seconds are compared: ticks at 12.10 and 12.90 seconds both give 12, so the second
  // returns here, while 13.05 gives 13 and goes on.
  if (now.Ticks() / TimeSpan::FromSeconds(1).Ticks() == _lastSecond) return;
  _lastSecond = now.Ticks() / TimeSpan::FromSeconds(1).Ticks();
  Update();
}

void SeasonPassController::Update() {
  const DateTime now = Clock::Now();
  // Comparing the key with the saved name keeps a running season from being cleared and started
  // again each second. A new one also needs its own dates to hold the present and its condition
  // quest to be completed.
  if (const auto* row = GetData(); row && row->Key != Local().Name &&
                                   Inside(now, row->GetStartDate(), row->GetEndDate()) &&
                                   _user->Quest->Completed.Contains(row->ConditionQuest)) {
    SetSeason(*row);
  }
  // Read from the saved record, not the table row, because a season runs for its own span. Coming
  // after `SetSeason`, it switches on in the same update that starts the season.
  _enabled.Set(Inside(now, Local().StartTime.Value(), Local().EndTime.Value()));
}

bool SeasonPassController::IsVip() const { return Local().IsVip.Value(); }

int SeasonPassController::CurrentExp() const { return Local().Exp.Value(); }

// The icon outlasts the season while rewards are unclaimed. With `UnlockStep` 3 and the golden
// track the product is 6, so five recorded claims still show it and six do not.
bool SeasonPassController::IsShowLobbyIcon() const {
  const SeasonPassLocal& local = Local();
  const int unlocked = local.UnlockStep.Value() * (local.IsVip.Value() ? 2 : 1);
  return _enabled.Value() || unlocked > local.GetRewardStep.Count() + local.GetRewardStepVip.Count();
}

TimeSpan SeasonPassController::GetRemainTime() const {
  const DateTime now = Clock::Now();
  const SeasonPassLocal& local = Local();
  return Inside(now, local.StartTime.Value(), local.EndTime.Value()) ? local.EndTime.Value() - now : TimeSpan();
}

// Raises experience and nothing more. A step reached this way still has to be opened through
// `TryUnlockStep`, which takes its items.
void SeasonPassController::AddExp(int amount) { Local().Exp = Local().Exp.Value() + amount; }

// The flag is set before step 0 is accepted, as `AcceptReward` refuses the golden track without
// it. Energy and buff both take the record's start and end, so a season must have been set
// beforehand.
void SeasonPassController::SetVip() {
  SeasonPassLocal& local = Local();
  local.IsVip = true;
  SeasonPassSteps::AcceptReward(*_user, 0, true);
  if (const auto energy = EnergyController::Instance()) {
    energy->SetEnergyIncMax(local.StartTime.Value(), local.EndTime.Value());
    energy->FullCharge();
  }
  if (_buff) _buff->SetBuff(local.StartTime.Value(), local.EndTime.Value(), 0.2F);
  Invalidate::Publish(Invalidate::TargetType::All);
}

void SeasonPassController::SetSeason(const GameData::SeasonPassData& row) {
  // A season lasts its days, but no longer than until the next row begins: that row's start clears it, so a
  // timer running past it would promise days the player never gets.
  const DateTime now = Clock::Now();
  DateTime end = now.AddDays(row.ProgressDay);
  for (const auto& later : GameData::All<GameData::SeasonPassData>()) {
    // With a start on day 10 and 28 days of progress the end is day 38; if another row begins on
    // day 30, the end becomes day 30. The strict comparison leaves out the row itself.
    if (later.GetStartDate() > row.GetStartDate() && later.GetStartDate() < end) end = later.GetStartDate();
  }
  SetSeason(row.Key, now, end);
}

void SeasonPassController::SetSeason(const std::string& name, DateTime start, DateTime end) {
  SeasonPassLocal& local = Local();
  // Clearing comes before the name and times are written, and before the quests open, since
  // `OpenQuest` skips ids still listed from the last season.
  local.Clear();
  local.Name = name;
  local.StartTime = start;
  local.EndTime = end;
  // An end at the minimum date means no season: the record stays emptied, with no quests opened
  // and no board made. Otherwise the board is replaced by a first one, so items of the last season
  // do not carry over.
  if (end > DateTime::MinValue()) {
    SeasonPassQuests::CheckDefault(*_user);
    _user->DictBoardLocals.Set(MergeBoardIdent::Season, MergeBoardLocal::CreateFirst(MergeBoardIdent::Season));
  }
}

// Name and progress stay. The kept name stops `Update` from starting the same row again, and the
// unlocked steps can still be claimed. A record without a season keeps the minimum date, its sign
// for none.
void SeasonPassController::EndSeason() {
  if (Local().EndTime.Value() != DateTime::MinValue()) Local().EndTime = Clock::Now();
}

// Lobby events are asked first, so a key found in both tables counts as a lobby event.
SeasonPassController::PassEventType SeasonPassController::GetPassType(std::string_view dataKey) {
  if (LobbyEventController::GetRow(dataKey)) return PassEventType::LobbyEvent;
  if (GameData::Find<GameData::PeriodicalEventData>(dataKey)) return PassEventType::PeriodicalEvent;
  return PassEventType::None;
}

// A lobby event answers from its own saved data. For a periodical event the key merely picks the
// controller, which answers for its current pass. The minimum date stands for no answer.
DateTime SeasonPassController::GetPassStartTime(std::string_view dataKey) const {
  if (const auto data = _user->LobbyEventLocal->GetLobbyEventData(dataKey)) return data->EventStartTime;
  if (GetPassType(dataKey) == PassEventType::PeriodicalEvent) {
    if (const auto periodical = PeriodicalEventController::Instance()) return periodical->GetPassStartTime();
  }
  return DateTime::MinValue();
}

// An empty result means the key is no lobby event, which callers can tell apart from an event with
// 0 points.
std::optional<ReadOnlyReactiveProperty<int>> SeasonPassController::GetPassEXP(std::string_view key) const {
  if (!LobbyEventController::GetRow(key)) return std::nullopt;
  return _user->LobbyEventLocal->GetEventPoint(key);
}

std::optional<Observable<Unit>> SeasonPassController::GetObservablePassReceived(std::string_view key) const {
  if (key.empty() || !LobbyEventController::GetRow(key)) return std::nullopt;
  return _user->LobbyEventLocal->GetObservablePassReceived(key);
}

bool SeasonPassController::CanGetReward(std::string_view key, int step, bool isVip, bool checkIsVip) const {
  return MiniPass::CanGetReward(key, step, isVip, checkIsVip);
}

// Without the lobby event controller the step reads as locked, so nothing is offered that
// `AcceptReward` would then refuse.
SeasonPassStepState SeasonPassController::GetStepState(std::string_view dataKey, int step) const {
  const auto events = LobbyEventController::Instance();
  return events ? events->GetStepState(dataKey, step) : SeasonPassStepState::Lock;
}

bool SeasonPassController::AcceptReward(std::string_view dataKey, int step, bool isVip) {
  const auto events = LobbyEventController::Instance();
  return events && events->AcceptReward(dataKey, step, isVip);
}

bool SeasonPassController::IsPassVip(std::string_view key) const {
  return LobbyEventController::GetRow(key) && _user->LobbyEventLocal->IsPassVip(key);
}

// True for an empty list as well, which is why `GetSortProgresses` leaves out quests that ask for
// nothing.
bool SeasonQuestProgress::IsComplete() const {
  return std::ranges::all_of(Items, [](const Need& need) { return need.Cur >= need.Goal; });
}

// For a quest with two needs, none met gives 3, one gives 4 and both give 5. The list is sorted
// from high to low, so quests ready to hand in come first.
int SeasonQuestProgress::SortOrder() const {
  if (IsComplete()) return 5;
  return 3 + static_cast<int>(std::ranges::count_if(Items, [](const Need& need) { return need.Cur >= need.Goal; }));
}

namespace SeasonPassSteps {

// The highest step the experience pays for, whether unlocked or not. If steps 0, 1 and 2 need 0,
// 10 and 25, an experience of 12 gives 1. The whole table is scanned, so its order does not
// matter, and 0 is the floor.
int RewardStep(const SeasonPassLocal& local) {
  int reached = 0;
  for (const StepRow& row : GameData::All<StepRow>()) {
    if (row.NeedXP <= local.Exp.Value()) reached = std::max(reached, row.Step);
  }
  return reached;
}

int MaxStep() {
  int top = 0;
  for (const StepRow& row : GameData::All<StepRow>()) top = std::max(top, row.Step);
  return top;
}

// Steps open strictly one after another. With `UnlockStep` 4, steps up to 4 are unlocked, 5 is the
// current one and 6 is locked whatever the experience. The current step can be opened once
// experience and board items both suffice. A step without a row is locked.
SeasonPassStepState GetStepState(UserData& user, int step) {
  const auto* row = GameData::Find<StepRow>(step);
  const SeasonPassLocal& local = *user.SeasonPass;
  if (!row) return SeasonPassStepState::Lock;
  if (local.UnlockStep.Value() >= step) return SeasonPassStepState::Unlock;
  if (step != local.UnlockStep.Value() + 1) return SeasonPassStepState::Lock;
  const bool ready = RewardStep(local) >= step && SeasonBoard(user) && BoardHolds(user, StepNeeds(*row));
  return ready ? SeasonPassStepState::CurrentPossibleUnlock : SeasonPassStepState::CurrentLock;
}

std::vector<SeasonQuestProgress::Need> GetNeedItemInfos(const UserData& user, int step) {
  const auto* row = GameData::Find<StepRow>(step);
  return row ? NeedsOnBoard(SeasonBoard(user), row->NeedItem, row->NeedItemCount)
             : std::vector<SeasonQuestProgress::Need>();
}

// The state is tested before anything is taken, so a refusal costs no items. That test also proves
// that the row exists and that the step directly follows the last unlocked one. What is taken
// comes from the same `StepNeeds` list that was checked.
bool TryUnlockStep(UserData& user, int step) {
  if (GetStepState(user, step) != SeasonPassStepState::CurrentPossibleUnlock) return false;
  const auto* row = GameData::Find<StepRow>(step);
  TakeFromBoard(user, StepNeeds(*row));
  user.SeasonPass->UnlockStep = step;
  return true;
}

// A mark counts as taken only while the experience reaches the step.
bool IsAlreadyAcceptReward(const SeasonPassLocal& local, int step, bool isVip) {
  if (RewardStep(local) < step) return false;
  return (isVip ? local.GetRewardStepVip : local.GetRewardStep).Contains(step);
}

bool IsUnlocked(const SeasonPassLocal& local, int step) { return local.UnlockStep.Value() >= step; }

bool IsUnlockMaxStep(const SeasonPassLocal& local) { return IsUnlocked(local, MaxStep()); }

// Refuses when the experience falls short, the golden track is not owned, or the step is already
// marked. The mark is what makes a second call fail.
bool AcceptReward(UserData& user, int step, bool isVip) {
  SeasonPassLocal& local = *user.SeasonPass;
  if (RewardStep(local) < step || (isVip && !local.IsVip.Value())) return false;
  auto& list = isVip ? local.GetRewardStepVip : local.GetRewardStep;
  if (list.Contains(step)) return false;
  // Golden step 0 is the mark of the purchase, so it is recorded without a payout.
  const auto reward = isVip && step == 0 ? std::nullopt : StepReward(step, isVip);
  {
    // The step's mark and its reward reach the disk in one write.
    Group_Claim claim(GameState::Instance());
    list.Add(step);
    if (reward) Grant(*reward, step, isVip);
  }
  // A step with nothing to pay is still marked and reported as accepted, just without sound or
  // popup.
  if (!reward) return true;
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_shiming_wanquande);
  // The popup has to open before the decoration's presentation starts, because that begins by
  // waiting for the reward view to hide.
  if (const auto popup = GetRewardPopup::Instance()) popup->SetView(RewardDataAssistant::ToRewardsInfoData(*reward));
  if (const auto pass = SeasonPassController::Instance()) {
    pass->ShowLobbyObjectView(*reward, {pass, [] { UIViewController::ShowView("SeasonStep"); }});
  }
  return true;
}

bool RewardAvailable(const SeasonPassLocal& local) {
  // Steps count from 0, hence the added 1: `UnlockStep` 3 with the golden track makes (3 + 1) * 2
  // = 8 rewards due. Only totals are compared, which holds because a step is added to each list
  // once.
  const int due = (local.UnlockStep.Value() + 1) * (local.IsVip.Value() ? 2 : 1);
  return due > local.GetRewardStep.Count() + local.GetRewardStepVip.Count();
}

// A missing golden mark counts here whether or not the golden track is owned.
bool HaveUnreceivedRewards(const SeasonPassLocal& local, int step) {
  if (RewardStep(local) < step) return false;
  return !local.GetRewardStep.Contains(step) || !local.GetRewardStepVip.Contains(step);
}

// Searches down from the highest unlocked step. Without the golden track, `withoutVip` decides
// whether its rewards count as left. With `UnlockStep` 3 and free steps 0, 1 and 3 taken, true
// gives 2, while false gives 3, whose golden side is open.
std::optional<int> HaveUnreceivedRewards(const SeasonPassLocal& local, bool withoutVip) {
  for (int step = local.UnlockStep.Value(); step >= 0; --step) {
    const bool free = !local.GetRewardStep.Contains(step);
    const bool paid = local.IsVip.Value() ? !local.GetRewardStepVip.Contains(step) : !withoutVip;
    if (free || paid) return step;
  }
  return std::nullopt;
}

// Lists without marking or granting, so it has to run before `AcceptAllRewards`, after which
// nothing is left to list. With `UnlockStep` 1, the golden track and no claims, the order is 0
// free, 0 golden, 1 free, 1 golden. If several steps give a decoration, the last one's name is
// returned.
std::vector<std::pair<int, bool>> GetAllUnreceivedRewards(const SeasonPassLocal& local, std::string& lobbyObject) {
  std::vector<std::pair<int, bool>> list;
  lobbyObject.clear();
  for (int step = 0; step <= local.UnlockStep.Value(); ++step) {
    for (const bool isVip : {false, true}) {
      if (isVip && !local.IsVip.Value()) continue;
      if ((isVip ? local.GetRewardStepVip : local.GetRewardStep).Contains(step)) continue;
      list.emplace_back(step, isVip);
      const auto reward = StepReward(step, isVip);
      if (!reward || reward->RewardType != LobbyRewardType::LobbyItem) continue;
      lobbyObject = std::get<std::string>(reward->Reward);
      if (const auto objects = LobbyObjectController::Instance()) objects->StartChange(lobbyObject);
    }
  }
  // Step 1's golden reward names the winter's carousel; it never hides a decoration that the steps really gave.
  if (lobbyObject.empty() && std::ranges::find(list, std::pair(1, true)) != list.end())
    lobbyObject = "Christmas_0_FlowerGardenEvent_MerryGoRound";
  return list;
}

void AcceptAllRewards(UserData& user) {
  SeasonPassLocal& local = *user.SeasonPass;
  // One claim spans the whole loop, so all marks and grants are saved together. Marked steps are
  // skipped, and a second run pays nothing more.
  Group_Claim claim(GameState::Instance());
  for (int step = 0; step <= local.UnlockStep.Value(); ++step) {
    for (const bool paid : {false, true}) {
      if (paid && !local.IsVip.Value()) continue;
      auto& list = paid ? local.GetRewardStepVip : local.GetRewardStep;
      if (list.Contains(step)) continue;
      list.Add(step);
      if (const auto reward = StepReward(step, paid)) Grant(*reward, step, paid);
    }
  }
}

void TryStartPastRewards(UserData& user) {
  const auto* row = GameData::Find<GameData::SeasonPassData>(user.SeasonPass->Name);
  const auto events = LobbyEventController::Instance();
  // While the linked event can still earn points, the rewards are left for the player to take.
  // Without a row, a linked event or the event controller, it cannot be told that the season is
  // over, and nothing is granted.
  if (!row || !row->LobbyEvent || !events || events->CanEarnEventPoint(row->LobbyEvent.Key)) return;
  AcceptAllRewards(user);
}

// Looks at the next step alone: with `UnlockStep` 4 it reads row 5. Past the last step there is no
// row and no item is needed.
bool IsNeedItem(const SeasonPassLocal& local, ItemType type) {
  const auto* row = GameData::Find<StepRow>(local.UnlockStep.Value() + 1);
  return row && std::ranges::any_of(row->NeedItem, [type](const std::string& name) {
           return DataItem::GetDataByName(name) && DataItem::GetItemType(name) == type;
         });
}

// Skips the experience and the items. Claiming through `AcceptReward` still asks for the
// experience of each step.
void ForceUnlockAllStep(SeasonPassLocal& local) { local.UnlockStep = MaxStep(); }

void ForceUnlockStep(SeasonPassLocal& local) { local.UnlockStep = std::min(local.UnlockStep.Value() + 1, MaxStep()); }

}  // namespace SeasonPassSteps

namespace SeasonPassQuests {

void OpenQuest(UserData& user, int id) {
  SeasonPassLocal& local = *user.SeasonPass;
  // A quest already open or done is left alone, which lets `CheckDefault` and `CheckOpen` run
  // again at each start without reopening anything.
  if (local.QuestCompleted.Contains(id) || local.QuestOpened.Contains(id)) return;
  local.QuestOpened.Add(id);
  // What a quest asks shows in the item book as seen, before it is ever owned.
  const auto* row = GameData::Find<QuestRow>(id);
  const auto book = ItemCollectionController::Instance();
  if (!row || !book) return;
  for (const std::string& name : row->NeedItem) {
    if (DataItem::GetDataByName(name)) book->AddCollectionQuest(DataItem::GetItemType(name));
  }
}

void CheckDefault(UserData& user) {
  for (int id = 1010; id <= 1019; ++id) {
    // Ids without a row are passed over, so the table may fill fewer than the ten.
    if (GameData::Find<QuestRow>(id)) OpenQuest(user, id);
  }
}

// One pass suffices: opening a follow-up adds nothing to the completed list, so no further
// follow-ups come due.
void CheckOpen(UserData& user) {
  const std::vector<int> completed = user.SeasonPass->QuestCompleted.Items();
  for (const int id : completed) {
    if (const auto* row = GameData::Find<QuestRow>(id)) {
      for (const int next : row->CompleteOpenQuest) OpenQuest(user, next);
    }
  }
}

bool IsQuestComplete(const UserData& user, int id) {
  const auto* row = GameData::Find<QuestRow>(id);
  // The test for an empty list is needed because `BoardHolds` accepts one, and a quest that asks
  // for nothing would count as complete.
  return row && !row->NeedItem.empty() && BoardHolds(user, Pairs(row->NeedItem, row->NeedItemCount));
}

// Fails for an unknown quest or one not open, so a second call pays nothing. Whether the board
// holds the items is answered by `IsQuestComplete`, not here.
bool CompleteQuest(UserData& user, int id) {
  SeasonPassLocal& local = *user.SeasonPass;
  const auto* row = GameData::Find<QuestRow>(id);
  if (!row || !local.QuestOpened.Contains(id)) return false;
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_shiming_wanquande);
  // The quest marked done, its items taken and its rewards in one write: experience that brings a level saves the
  // kitchens on its way, which must not take the mark without the rest.
  Group_Claim claim(GameState::Instance());
  local.QuestOpened.Remove(id);
  if (!local.QuestCompleted.Contains(id)) local.QuestCompleted.Add(id);
  TakeFromBoard(user, Pairs(row->NeedItem, row->NeedItemCount));
  const auto rewards = RewardController::Instance();
  for (const RewardData& reward : RewardData::Parse(row->Reward, row->RewardCount)) {
    if (!rewards) break;
    if (reward.RewardType == LobbyRewardType::Currency) {
      rewards->GetReward(reward, AnalyticsController::EarnedBy::SeasonPassQuestReward);
    } else if (reward.RewardType == LobbyRewardType::MissionGameItem) {
      // This form of `GetReward` takes an item type without a count, so a reward of 3 is granted
      // in three calls.
      for (int i = 0; i < reward.Count; ++i) {
        rewards->GetReward(std::get<ItemType>(reward.Reward), true, false, AnalyticsController::EarnedBy::ETC);
      }
    }
  }
  // Still within the claim, so the follow-ups are saved with the completion. The quest is already
  // marked done and cannot be reopened by a row that names it.
  for (const int next : row->CompleteOpenQuest) OpenQuest(user, next);
  return true;
}

bool IsQuestItem(const SeasonPassLocal& local, ItemType type) {
  return std::ranges::any_of(local.QuestOpened, [type](int id) {
    const auto* row = GameData::Find<QuestRow>(id);
    return row && std::ranges::any_of(row->NeedItem, [type](const std::string& name) {
             return DataItem::GetDataByName(name) && DataItem::GetItemType(name) == type;
           });
  });
}

// Tells whether an open quest or the next step asks for the item. The answer is worked out once at
// the start, then again when the open quests or the unlocked step change, and is passed on only
// when it flips.
Observable<bool> ObservableIsMarked(const UserData& user, ItemType type) {
  // The stream shares ownership of the record, so the record lives as long as the stream does, and
  // `user` itself is not kept.
  const std::shared_ptr<SeasonPassLocal> local = user.SeasonPass;
  return Streams::AnyOf(local->QuestOpened.ObserveAnyChange(), local->UnlockStep.AsUnit())
      .StartWith()
      .Select([local, type](const Unit&) {
        return SeasonPassQuests::IsQuestItem(*local, type) || SeasonPassSteps::IsNeedItem(*local, type);
      })
      .DistinctUntilChanged();
}

std::vector<SeasonQuestProgress> GetSortProgresses(const UserData& user) {
  std::vector<SeasonQuestProgress> progresses;
  const auto board = SeasonBoard(user);
  for (const int id : user.SeasonPass->QuestOpened) {
    const auto* row = GameData::Find<QuestRow>(id);
    if (!row || row->NeedItem.empty()) continue;
    SeasonQuestProgress progress{.Id = id, .Items = NeedsOnBoard(board, row->NeedItem, row->NeedItemCount)};
    // A quest counts no further than it asks.
    for (auto& need : progress.Items) need.Cur = std::min(need.Cur, need.Goal);
    progresses.push_back(std::move(progress));
  }
  // A stable sort keeps quests of equal rank in the order they were opened, so the list does not
  // jump about between refreshes.
  std::ranges::stable_sort(progresses, std::greater<>(), &SeasonQuestProgress::SortOrder);
  return progresses;
}

}  // namespace SeasonPassQuests
