/*
 * Runs the player's clan life: membership, search, leaderboards, chat, stickers and the exchange
 * of lives between members. Requests go to the group, chat, script and leaderboard services, and
 * their answers are compared with the saved _state, which outlives a restart while the services'
 * caches have to be filled again. UpdateState_Player_Clan is where the cached groups and the saved
 * membership meet, so paths that change the membership have to order their steps around it.
 * Failures that put clans out of reach fire Clans_NotAvailable, which this controller also listens
 * to in order to reload the player's groups. Rewards and lives are marked in the save together
 * with their payment, so that an interrupted collection is neither lost nor paid twice.
 */
#include "cooking/state/social/controller_clans.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "backend/braincloud/braincloud_connectors.h"
#include "backend/braincloud/chat_service.h"
#include "backend/braincloud/group_service.h"
#include "backend/braincloud/leaderboard_service.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/random.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/clans_info.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/utils/text_utils.h"
#include "events/backend_events.h"
#include "events/battle_pass_events.h"
#include "events/clan_events.h"
#include "events/window_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"
#include "ids/level_id.h"

REGISTER_STATE_CONTROLLER(Controller_Clans);

namespace {

/// Collected help requests remembered.
constexpr size_t KeptCollectedHelp = 16;

void LogFailure(const Failure& error) { Log::TraceException(error, true); }

// The locale's name as the clan search compares it with summaryData.language; empty while there is
// no locale controller.
std::string LanguageText() {
  const Ref<Controller_Locale>& locale = Controller_Locale::Instance();
  return locale ? EnumName(locale->CurrentLocale()) : std::string();
}

/// The reports go out only for a player in a clan, under its id.
template <class Builder>
void Report(Builder builder, const std::string& clanId) {
  // The builder is a pointer to a member function of the statistics controller, so one helper
  // serves the create, join, leave, kick and help reports. An empty id drops the report without a
  // word, so callers must pass the id before they clear it from the state.
  const Ref<Controller_Statistics>& statistics = Controller_Statistics::Instance();
  if (statistics && !clanId.empty()) ((*statistics).*builder)(clanId);
}

// Falls back to the local UTC clock while there is no time controller, so join dates and message
// ages can always be worked out.
DateTime ServerTime() {
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  return time ? time->ServerTime() : Clock::UtcNow();
}

}  // namespace

Controller_Clans::Controller_Clans(Ref<IGameState> owner)
    : Controller_State(std::move(owner)),
      _groupService(std::make_unique<GroupService<Data_Cooking_Group>>(BrainCloudWrapperHolder::Instance())),
      _chatService(std::make_unique<ChatService>(BrainCloudWrapperHolder::Instance())),
      _scriptRunner(std::make_unique<ScriptRunner>(BrainCloudWrapperHolder::Instance())),
      _leaderboardService(std::make_unique<LeaderboardService>(BrainCloudWrapperHolder::Instance())) {}

// Defined here, where the service types are complete, because std::unique_ptr needs the complete
// type to delete what it holds.
Controller_Clans::~Controller_Clans() = default;

// The group service is initialised before the handlers are registered, since the login and
// not-available handlers both call it.
void Controller_Clans::Init() {
  _groupService->Init();
  Listen(&Controller_Clans::OnLoggedIn);
  Listen(&Controller_Clans::OnClansIsNotAvailable);
  Listen(&Controller_Clans::TryBroadcastPremiumPurchaseToClan);
  Listen(&Controller_Clans::OnWindowEnqueued);
}

void Controller_Clans::Load(XmlNode node) {
  _state.LastAskedLiveTimer.Load(node);
  _state.FirstRewardForEnter = node.GetAttrValue("first_reward", false);
  _state.LastClanRequest = node.GetAttrValue("last_clan_request", "");
  _state.ClanJoinDateTime = node.GetAttrValue("clan_join_date_time", DateTime::MinValue());
  _state.CurrentPlayerClan = node.GetAttrValue("cur_player_clan", "");
  _state.CurrentHelpRequest = node.GetAttrValue("cur_help_request", "");
  // The loops below only add entries, so the containers are emptied first; a second load into the
  // same controller would otherwise mix the earlier marks with the new ones.
  _state.ClaimingHelp.clear();
  _state.CollectedHelp.clear();
  // A save of one mark at most keeps it in attributes of the node.
  if (const std::string id = node.GetAttrValue("claiming_help", ""); !id.empty())
    _state.ClaimingHelp[id] = node.GetAttrValue("claiming_help_group", "");
  // The attribute form and the child nodes are both read. A node with claiming_help "m1" and
  // claiming_help_group "g1" as attributes ends up as the same entry, m1 to g1, that a child node
  // with this id and group gives.
  if (const std::string id = node.GetAttrValue("collected_help", ""); !id.empty()) _state.CollectedHelp.push_back(id);
  for (const XmlNode mark : node.Children("claiming_help"))
    _state.ClaimingHelp[mark.GetNotEmptyStringAttr("id")] = mark.GetAttrValue("group", "");
  for (const XmlNode collected : node.Children("collected_help"))
    _state.CollectedHelp.push_back(collected.GetNotEmptyStringAttr("id"));
  _state.WeeklyScore = node.GetAttrValue("weekly_score", 0);
  _state.OverallScore = node.GetAttrValue("overall_score", 0);
  _state.WeeklyScoreLastTime = node.GetAttrValue("weekly_score_last_time", TimeDelta());
  _state.LastChannelMessageId = node.GetAttrValue("last_channel_message_id", "");
  _state.UserStickers.clear();
  // A save without this node leaves the list empty, and PostLoad then puts the startup stickers
  // in.
  if (const XmlNode stickers = node.SelectFirstNode("user_stickers")) {
    for (const XmlNode sticker : stickers.Children("sticker"))
      _state.UserStickers.push_back(sticker.GetNotEmptyStringAttr("id"));
  }
  _state.NoticeReward_Battle_PassClaimed.clear();
  for (const XmlNode claim : node.Children("notice_battle_pass_rewards_claimed")) {
    _state.NoticeReward_Battle_PassClaimed[claim.GetNotEmptyStringAttr("name")] = claim.GetAttrValue("value", false);
  }
}

// The attribute and node names must match those in Load, and a field added to one has to be added
// to the other. Help marks are written as child nodes only, one for each request, so a save read
// in the attribute form comes out in the node form.
void Controller_Clans::Save(XmlNode node) {
  _state.LastAskedLiveTimer.Save(node);
  node.AddAttrValue("first_reward", _state.FirstRewardForEnter);
  node.AddAttrValue("last_clan_request", _state.LastClanRequest);
  node.AddAttrValue("clan_join_date_time", _state.ClanJoinDateTime);
  node.AddAttrValue("cur_player_clan", _state.CurrentPlayerClan);
  node.AddAttrValue("cur_help_request", _state.CurrentHelpRequest);
  for (const auto& [id, groupId] : _state.ClaimingHelp) {
    const XmlNode mark = node.AddChild("claiming_help");
    mark.AddAttrValue("id", id);
    mark.AddAttrValue("group", groupId);
  }
  for (const std::string& id : _state.CollectedHelp) node.AddChild("collected_help").AddAttrValue("id", id);
  node.AddAttrValue("weekly_score", _state.WeeklyScore);
  node.AddAttrValue("overall_score", _state.OverallScore);
  node.AddAttrValue("weekly_score_last_time", _state.WeeklyScoreLastTime);
  node.AddAttrValue("last_channel_message_id", _state.LastChannelMessageId);
  const XmlNode stickers = node.AddChild("user_stickers");
  for (const std::string& id : _state.UserStickers) stickers.AddChild("sticker").AddAttrValue("id", id);
  for (const auto& [id, claimed] : _state.NoticeReward_Battle_PassClaimed) {
    const XmlNode claim = node.AddChild("notice_battle_pass_rewards_claimed");
    claim.AddAttrValue("name", id);
    claim.AddAttrValue("value", claimed);
  }
}

void Controller_Clans::PostLoad() {
  // Given again on every start, so the next save may keep them: saving in the middle of loading would not do.
  if (const ClansInfo* settings = ClansSettings()) AddStickers(settings->StartupStickers.Stickers);
  // The handle is stored in _iconsBundle when the download completes. A failure is logged and
  // leaves the member as it was; nothing else here waits for the bundle.
  Context_Cooking::Instance()
      .BundleLoader()
      .DownloadBundle("windows")
      .Then(this, [this](const BundleHandle& bundle) { _iconsBundle = bundle; })
      .Catch([](const Failure& error) { Log::TraceError(Tag_Cooking_Log::Kitchen, error.Message()); });
}

void Controller_Clans::Update() {
  if (!Features::BrainCloud() || !Features::BrainCloudClans()) return;
  _chatService->Update();
  // Fires its event on each pass and not just when the countdown changes, so listeners can use it
  // as a steady tick.
  OnTimerHadChanged();
}

void Controller_Clans::Reset() {
  _groupService->Reset();
  _chatService->Reset();
  Controller_State::Reset();
}

// Saves through the owner, and does nothing when there is none. The setters below call it right
// after a change, so calling several in a row asks for several saves.
void Controller_Clans::SaveState() {
  if (Owner) Owner->Save();
}

// What is known without asking.

bool Controller_Clans::IsAvailable() const {
  // Besides the two feature switches this looks at a flag that DisableClanForCurrentUser sets when
  // the back end answers that the feature is disabled for this player. The flag is not part of the
  // save.
  return Features::BrainCloud() && Features::BrainCloudClans() && !_featureDisabledForUser;
}

std::optional<std::string> Controller_Clans::CountryCode() const { return _groupService->CountryCode(); }

// Null when there is no defs controller, when its defs are not loaded yet, or when they have no
// clans section. The pointer leads into the loaded defs, so ask for it again at each use and do
// not keep it.
const ClansInfo* Controller_Clans::ClansSettings() const {
  const Ref<Controller_Defs>& defs = Controller_Defs::Instance();
  return defs && defs->HasDefs() && defs->Defs().Clans ? &*defs->Defs().Clans : nullptr;
}

// These limits read 0 while there is no config, so a caller has to decide what 0 means;
// RenameClan, for one, takes it as no limit.
int Controller_Clans::MaxClanNameSize() const { return ClansSettings() ? ClansSettings()->MaxClanNameCharSize : 0; }
int Controller_Clans::GetMaxMembersCount() const { return ClansSettings() ? ClansSettings()->MaxMembersCount : 0; }
int Controller_Clans::GetMaxHelpLivesCount() const { return ClansSettings() ? ClansSettings()->MaxLivesHelpCount : 0; }
int Controller_Clans::GetMaxMessageCharSize() const {
  return ClansSettings() ? ClansSettings()->MaxMessageCharSize : 0;
}
int Controller_Clans::GetHelpLivesRewardCount() const {
  return ClansSettings() ? ClansSettings()->LivesRewardCount : 0;
}

void Controller_Clans::SetLastClanRequest(const std::string& groupId) {
  _state.LastClanRequest = groupId;
  SaveState();
}
void Controller_Clans::SetLastClanMessage(const std::string& messageId) {
  _state.LastChannelMessageId = messageId;
  SaveState();
}
void Controller_Clans::SetCurHelpRequest(const std::string& messageId) {
  // The chat's history still holds a request once collected; it is no longer the one the player waits on.
  if (std::ranges::find(_state.CollectedHelp, messageId) != _state.CollectedHelp.end()) return;
  // An empty id gets past the check above and clears the request, which is how RemoveHelpMessage
  // uses this method.
  _state.CurrentHelpRequest = messageId;
  SaveState();
}
void Controller_Clans::SetOverallScore(int score) {
  _state.OverallScore = score;
  SaveState();
}
void Controller_Clans::SetWeeklyScore(int score) {
  _state.WeeklyScore = score;
  SaveState();
}

std::vector<Controller_Clans::Clan> Controller_Clans::GetCachedPlayerClans() const {
  return _groupService->GetCachedPlayerGroups();
}

// The player's clan is the first of the cached groups and does not come from the save. After a
// start it can be null although _state.CurrentPlayerClan names a clan, until the groups have been
// requested. Every caller has to handle null.
Controller_Clans::Clan Controller_Clans::GetCurrentPlayerClan() const {
  const std::vector<Clan> clans = GetCachedPlayerClans();
  return clans.empty() ? nullptr : clans.front();
}

bool Controller_Clans::IsPlayerJoinClan(const std::string& groupId) const {
  return std::ranges::any_of(GetCachedPlayerClans(), [&](const Clan& clan) { return clan->GroupId == groupId; });
}

// Empty without the login controller. Comparisons with it therefore have to rule out empty ids on
// the other side.
std::string Controller_Clans::PlayerId() {
  const Ref<Controller_Brain_Cloud>& brainCloud = Controller_Brain_Cloud::Instance();
  return brainCloud ? brainCloud->Connector().UserId() : std::string();
}

bool Controller_Clans::IsPlayerOwnClan(const std::string& groupId) const {
  const Clan clan = TryGetCachedClan(groupId);
  // The check for an empty owner matters: a clan record without an owner would otherwise belong to
  // a player whose own id is not known yet, because two empty strings are equal.
  return clan && !clan->OwnerId.empty() && clan->OwnerId == PlayerId();
}

Controller_Clans::Clan Controller_Clans::TryGetCachedClan(const std::string& groupId) const {
  return groupId.empty() ? nullptr : _groupService->TryGetCachedGroup(groupId);
}

// Works from the cache alone, so a clan that has not been loaded cannot be joined. With a minimum
// level of 120 the player gets in once the level of global index 120 is unlocked; a clan without
// summary data counts as having minimum 0.
bool Controller_Clans::CanJoinClan(const std::string& groupId) const {
  const Clan clan = TryGetCachedClan(groupId);
  const Ref<Controller_Progress>& progress = Controller_Progress::Instance();
  if (!clan || !progress) return false;
  const int minLevel = clan->SummaryData ? clan->SummaryData->minLevel : 0;
  return LevelId::FromGlobalIndex(minLevel).IsLessOrEquals(progress->UnlockedMaxLevelId());
}

// Global index of the first level of the configured region. Without a config it is 0, so
// IsFeatureAvailableByLevel then passes from index 0 on.
int Controller_Clans::FeatureLevelIndex() const {
  return ClansSettings() ? LevelId(ClansSettings()->RegionId, 0).GlobalIndex() : 0;
}

bool Controller_Clans::IsFeatureAvailableByLevel() const {
  const Ref<Controller_Progress>& progress = Controller_Progress::Instance();
  return progress && progress->MaxLevelGlobalIndex() >= FeatureLevelIndex();
}

JsonValue Controller_Clans::GetAdditionalSearchCriteria(std::optional<bool> isOpen, bool requireAllLanguages) const {
  const Ref<Controller_Progress>& progress = Controller_Progress::Instance();
  // The $lt bounds are strict: with a maximum of 50 members the bound is 49, so clans of up to 48
  // match. An unset isOpen leaves out that condition and finds open and closed clans alike, and
  // requireAllLanguages drops the language condition in the same way.
  JsonValue criteria = {{"memberCount", {{"$lt", GetMaxMembersCount() - 1}}},
                        {"summaryData.minLevel", {{"$lt", progress ? progress->MaxLevelGlobalIndex() : 0}}}};
  if (isOpen) criteria["isOpenGroup"] = *isOpen;
  if (!requireAllLanguages) criteria["summaryData.language"] = LanguageText();
  return criteria;
}

// Descending on both keys: the fullest clans first, and among equals the ones updated last.
JsonValue Controller_Clans::GetSortCriteria() { return {{"memberCount", -1}, {"updatedAt", -1}}; }

std::vector<Controller_Clans::Clan> Controller_Clans::GetCachedAvailableClans(const std::string& name,
                                                                              const std::string& countryCode,
                                                                              std::optional<bool> isOpen,
                                                                              int pageNumber, int pageSize,
                                                                              bool requireAllLanguages) const {
  std::vector<Clan> clans;
  // Built from the same helpers as RequestAvailableClans, so that the lookup describes the page
  // just as the request did. The criteria follow the player's current level and language, so a
  // lookup after either has changed no longer matches a request made before. An empty result does
  // not tell a page never requested from one without clans.
  _groupService->TryGetCachedAvailableGroups(name, countryCode, pageNumber, pageSize,
                                             GetAdditionalSearchCriteria(isOpen, requireAllLanguages),
                                             GetSortCriteria(), clans);
  return clans;
}

bool Controller_Clans::CanUpdatePlayersStatesInLocalSave() {
  const float timeout = ClansSettings() ? ClansSettings()->PlayersStateRefreshTimeOut : 0;
  // Asking has an effect: a true answer starts the next wait, so call this only when the refresh
  // will really be made. With a timeout of 30 and the last refresh at 100, a call at 130 gets
  // false, and one at 131 gets true and moves the mark to 131.
  if (!(FrameTime::RealTime() - _lastRefreshPlayerStateTimer > timeout)) return false;
  _lastRefreshPlayerStateTimer = FrameTime::RealTime();
  return true;
}

std::string Controller_Clans::GenerateClanName() const {
  const ClansInfo* settings = ClansSettings();
  // Only indexes that have a text in the current locale are drawn, and these may have gaps, so the
  // random number picks a position in the list and not an index: from 1, 4 and 7, position 1 gives
  // 4. When no index is available, index 0 is used.
  const auto pick = [](int count, const char* key) {
    const OrderedSet<int> available = Utils_Locale::GetIndexesAvailableInLocale(count, key);
    if (available.empty()) return 0;
    const std::vector<int> indexes(available.begin(), available.end());
    return indexes[Random::Range(0, static_cast<int>(indexes.size()))];
  };
  const int first = pick(settings ? settings->FirstClanNameLength : 0, FirstClanNameLocKey);
  const int second = pick(settings ? settings->SecondClanNameLength : 0, SecondClanNameLocKey);
  return Controller_Locale::Trans(Format(FirstClanNameLocKey, first)) + " " +
         Controller_Locale::Trans(Format(SecondClanNameLocKey, second));
}

void Controller_Clans::ResetCachedAvailableClans() { _groupService->ResetCachedAvailableGroups(); }
void Controller_Clans::ResetCachedPlayerClans() { _groupService->ResetCachedPlayerGroups(); }
void Controller_Clans::ResetCachedClans() {
  _groupService->ResetCachedPlayerGroups();
  _groupService->ResetCachedAvailableGroups();
  _groupService->ClearCache();
}

void Controller_Clans::DisableClanForCurrentUser() {
  // Set before the event goes out, so that a listener asking IsAvailable already gets false.
  _featureDisabledForUser = true;
  EventManager::Fire(Clans_NotAvailable{});
}

// Membership.

void Controller_Clans::UpdateState_Player_Clan() {
  // Turns the difference between the cached groups and the saved state into at most one event. The
  // cases are tried in order: a saved clan with no cached one means the player was kicked; a
  // cached clan with a request waiting and no saved clan means the request was accepted; a request
  // still waiting is checked against the clan's record; anything else just copies the cache into
  // the state. Code that removes the player on purpose must clear CurrentPlayerClan beforehand, or
  // the change is announced as a kick.
  const std::vector<Clan> clans = GetCachedPlayerClans();
  State& state = _state;
  if (!state.CurrentPlayerClan.empty() && clans.empty()) {
    // Copied before the clear, because the report at the end needs the id and Report drops an
    // empty one.
    const std::string kickedFrom = state.CurrentPlayerClan;
    state.CurrentPlayerClan.clear();
    state.LastClanRequest.clear();
    EventManager::Fire(Clans_Current_Player_Kicked{});
    SaveState();
    Report(&Controller_Statistics::ClansKickPlayer, kickedFrom);
    return;
  }
  if (!clans.empty() && state.CurrentPlayerClan.empty() && !state.LastClanRequest.empty()) {
    state.CurrentPlayerClan = clans.front()->GroupId;
    state.LastClanRequest.clear();
    // JoinClan sets this date only for a player added at once; one who had to wait gets it here,
    // when the acceptance is noticed.
    state.ClanJoinDateTime = ServerTime();
    EventManager::Fire(Clans_Join_Request_Accepted{});
    SaveState();
    return;
  }
  if (state.CurrentPlayerClan.empty() && !state.LastClanRequest.empty()) {
    if (const Clan requested = TryGetCachedClan(state.LastClanRequest)) {
      // Both conditions are needed. A record without full information may show no pending members
      // just because they were never read, and that would pass for a refusal. While the player is
      // still listed as pending, or the record is incomplete, the method returns and leaves the
      // request waiting.
      if (requested->HasInfo && !requested->PendingMembers.contains(PlayerId())) {
        state.LastClanRequest.clear();
        EventManager::Fire(Clans_Join_Request_Declined{});
        SaveState();
      }
      return;
    }
  }
  // Reached also when a request waits on a clan that is not cached: nothing can be decided then,
  // so LastClanRequest is kept. Once a clan is cached, a leftover request is dropped.
  if (clans.empty()) {
    state.CurrentPlayerClan.clear();
  } else {
    state.CurrentPlayerClan = clans.front()->GroupId;
    state.LastClanRequest.clear();
  }
  SaveState();
}

void Controller_Clans::CheckBrainCloudExceptionReasonCodes(const Failure& error) {
  const auto* brainCloud = error.As<BrainCloudException>();
  // Other kinds of failure end here, with neither a log entry nor an event; the caller still gets
  // them, since RequestPlayerClans passes the failure on.
  if (!brainCloud) return;
  if (brainCloud->Code == CustomReasonCodes::FeatureDisabled) {
    DisableClanForCurrentUser();
  } else if (error.As<NoSessionException>() || error.As<SessionExpiredException>() ||
             error.As<PlayerSessionLoggedOutException>()) {
    // A sign-in change drops the session until the next login, and a look at the clans may fall between: no fault
    // of ours. The next login asks again for a member's clan, and the clans button forces a fresh list.
    Log::TraceWarning(Tag_Cooking_Log::Clans, error.Message());
  } else {
    LogFailure(error);
  }
  EventManager::Fire(Clans_NotAvailable{});
}

// The failure is examined and then thrown on, so callers need a Catch of their own even when they
// have nothing to do in it.
Promise<> Controller_Clans::RequestPlayerClans(bool invalidateCache) {
  return _groupService->RequestPlayerGroups(invalidateCache)
      .Then(this, [this] { UpdateState_Player_Clan(); })
      .Catch(this, [this](const Failure& error) {
        CheckBrainCloudExceptionReasonCodes(error);
        error.Rethrow();
      });
}

namespace {
/// Logs, tells the windows that clans are out of reach for now, and passes the failure on.
template <class T = void>
auto NotAvailable() {
  // T has to be the value type of the promise that the handler is attached to. The returned
  // promise is rejected with the same failure, so a later Then does not run as if the request had
  // succeeded.
  return [](const Failure& error) {
    EventManager::Fire(Clans_NotAvailable{});
    LogFailure(error);
    return Promise<T>::Rejected(error);
  };
}
template <class T = void>
auto LogOnly() {
  // Unlike NotAvailable it fires no event, so a failed search, creation or join does not make
  // OnClansIsNotAvailable clear the group cache.
  return [](const Failure& error) {
    LogFailure(error);
    return Promise<T>::Rejected(error);
  };
}
}  // namespace

Promise<Controller_Clans::Clan> Controller_Clans::ReadClanInfo(const std::string& groupId) {
  return _groupService->RequestFullGroupInfo(groupId)
      .Then(this,
            [this](const Clan& clan) {
              // Fired before the membership is compared, so a listener that runs at once still
              // finds the saved state as it was. The update then decides on a waiting request from
              // the record just read.
              EventManager::Fire(Clans_FullInfoAvailable{});
              UpdateState_Player_Clan();
              return clan;
            })
      .Catch(NotAvailable<Clan>());
}

// The callback runs only after a successful read. Without a cached clan, or when the read fails,
// it is never called, so nothing that must happen in any case may depend on it.
void Controller_Clans::RequestCurrentClanInfo(std::function<void()> onRequestSuccess) {
  const Clan clan = GetCurrentPlayerClan();
  if (!clan) return;
  ReadClanInfo(clan->GroupId)
      .Then([onRequestSuccess = std::move(onRequestSuccess)] {
        if (onRequestSuccess) onRequestSuccess();
      })
      .Catch([](const Failure&) {});
}

Promise<> Controller_Clans::RequestAvailableClans(const std::string& name, const std::string& countryCode,
                                                  std::optional<bool> isOpen, int pageNumber, int pageSize,
                                                  bool requireAllLanguages) {
  return _groupService
      ->RequestAvailableGroups(name, countryCode, pageNumber, pageSize,
                               GetAdditionalSearchCriteria(isOpen, requireAllLanguages), GetSortCriteria())
      .Catch(LogOnly());
}

Promise<> Controller_Clans::CreateClan(const std::string& name, bool isOpen, const LevelId& minLevel,
                                       const std::string& language, const std::string& iconId) {
  // The level is sent as its global index, the form in which CanJoinClan reads it back from the
  // summary. The player's groups are then requested anew, because the new clan's id is taken from
  // that list.
  return _groupService
      ->CreateGroup(name, minLevel.GlobalIndex(), GroupServiceCore::DefaultGroupType, isOpen, language, iconId)
      .Then(this, [this] { return _groupService->RequestPlayerGroups(true); })
      .Then(this,
            [this] {
              // The creating window tells of it, once, after it has closed.
              UpdateState_Player_Clan();
              // Has to come after UpdateState_Player_Clan, which writes the new clan's id into the
              // state; before that the id would be empty and the report would be dropped.
              Report(&Controller_Statistics::ClansCreateRemove, _state.CurrentPlayerClan);
            })
      .Catch(LogOnly());
}

Promise<Dto::JoinResult> Controller_Clans::JoinClan(const std::string& groupId) {
  // Refused here without a request when the clan is not cached or the player's level is too low.
  if (!CanJoinClan(groupId)) return Promise<Dto::JoinResult>::Rejected(InvalidOperationException("Can't join clan"));
  return _groupService->JoinGroup(groupId)
      .Then(this,
            [this, groupId](const Dto::JoinResult& result) {
              // A request waits in the clan's record: read it again first, or the player's clans would find the
              // cached record without the request and take it for declined.
              const Promise<> fresh =
                  result.joinResult == PendingRequestResult ? ReadClanInfo(groupId).AsVoid() : Promise<>::Resolved();
              // Runs beside the returned promise: the caller gets the join result without waiting
              // for the refresh, and a failure in it does not turn a successful join into a failed
              // one.
              fresh.Then(this, [this] { return RequestPlayerClans(true); })
                  .Then(this, [this] { RequestLeaderboardsAndSendJoinStatistics(); })
                  .Catch([](const Failure&) {});
              // Only a player who became a member at once gets the event and the join date here.
              // With a pending request both wait for UpdateState_Player_Clan, which announces the
              // acceptance with an event of its own.
              if (result.joinResult == AddedAsMemberResult) {
                EventManager::Fire(Clans_Join{});
                _state.ClanJoinDateTime = ServerTime();
                SaveState();
              }
              return result;
            })
      .Catch(LogOnly<Dto::JoinResult>());
}

Promise<> Controller_Clans::LeaveClan(const std::string& groupId) {
  if (groupId.empty()) return Promise<>::Rejected(ArgumentException("No clan to leave"));
  const std::vector<std::string> parameters = {PlayerId(), PlayerLeaveMessageKey};
  return ReadClanInfo(groupId).Then(this, [this, groupId, parameters] {
    // Cleared after ReadClanInfo and before the leave request, and both matter. ReadClanInfo ends
    // in UpdateState_Player_Clan, which would write the still cached clan back into the state.
    // Were the id still set once the groups are gone, the next update would report the player as
    // kicked.
    _state.CurrentPlayerClan.clear();
    SaveState();
    // The farewell goes out before the leave request, and its failure is swallowed so that trouble
    // with the chat does not keep the player in the clan.
    return SendClanChannelMessage(groupId, "", Content_MessageType::Notice, parameters)
        .Catch([](const Failure&) {})
        .Then(this, [this, groupId] { return PostLeaveClan(groupId); });
  });
}

Promise<> Controller_Clans::PostLeaveClan(const std::string& groupId) {
  // Uses the id handed in, because LeaveClan has already emptied CurrentPlayerClan.
  Report(&Controller_Statistics::ClansJoinLeave, groupId);
  return _groupService->LeaveGroup(groupId).Then(this, [this] { ResetCachedPlayerClans(); }).Catch(NotAvailable());
}

Promise<> Controller_Clans::DeleteClan(const std::string& groupId) {
  // The record is read again so that the deletion carries the clan's current version; a cached
  // record may hold an older one.
  return _groupService->RequestFullGroupInfo(groupId)
      .Then(this, [this, groupId](const Clan& clan) { return _groupService->DeleteGroup(groupId, clan->Version); })
      .Then(this, [this] { return _groupService->RequestPlayerGroups(true); })
      .Catch(NotAvailable());
}

Promise<> Controller_Clans::RenameClan(const std::string& groupId, const std::string& newName) {
  // The back end keeps whatever it is given: the limit of the create window holds for a rename too.
  if (MaxClanNameSize() > 0 && Strings::CountCodePoints(newName) > static_cast<size_t>(MaxClanNameSize())) {
    return Promise<>::Rejected(ArgumentException("Clan name too long"));
  }
  return _groupService->UpdateGroupName(groupId, newName)
      .Then(this, [this] { return _groupService->RequestPlayerGroups(true); })
      .Catch(NotAvailable());
}

Promise<> Controller_Clans::UpdateGroupSummary(const std::string& groupId, int minLevel, const std::string& language,
                                               const std::string& iconId, bool invalidateCache) {
  const Clan cached = TryGetCachedClan(groupId);
  if (!cached) {
    return Promise<>::Rejected(InvalidOperationException("No cached group '" + groupId + "' found"));
  }
  Dto::CustomGroupSummary summary;
  // The summary is sent as a whole, so the country code, which is not among the arguments, has to
  // be carried over from the cached record or it would be lost.
  summary.countryCode = cached->SummaryData ? cached->SummaryData->countryCode : std::nullopt;
  // A minLevel of -1 means leave it as it is: with 40 in the cached summary, -1 sends 40 and 60
  // sends 60.
  summary.minLevel = minLevel == -1 && cached->SummaryData ? cached->SummaryData->minLevel : minLevel;
  summary.language = language;
  summary.iconId = iconId;
  return _groupService->RequestFullGroupInfo(groupId)
      .Then(this, [this, groupId, summary](
                      const Clan& clan) { return _groupService->UpdateGroupSummary(groupId, clan->Version, summary); })
      .Then(this, [this, invalidateCache] { return _groupService->RequestPlayerGroups(invalidateCache); })
      .Catch(NotAvailable());
}

Promise<> Controller_Clans::SetClanOpen(const std::string& groupId, bool isOpen, bool /*ignoreFullGroupRequest*/) {
  return _groupService->SetGroupOpen(groupId, isOpen)
      .Then(this, [this, groupId] { return _groupService->RequestFullGroupInfo(groupId).AsVoid(); })
      .Catch(NotAvailable());
}

Promise<> Controller_Clans::RespondToClanJoinRequest(const std::string& groupId, const std::string& profileId,
                                                     bool accept) {
  // The record is read again after an acceptance and a refusal alike, since either one changes the
  // list of pending members.
  return _groupService->RespondToGroupJoinRequest(groupId, profileId, accept)
      .Then(this, [this, groupId] { return _groupService->RequestFullGroupInfo(groupId).AsVoid(); })
      .Catch(NotAvailable());
}

Promise<> Controller_Clans::CancelClanJoinRequest(const std::string& groupId, const std::string& profileId) {
  // Withdrawing a request is the same call as declining it.
  return RespondToClanJoinRequest(groupId, profileId, false);
}

Promise<> Controller_Clans::RemoveClanMember(const std::string& groupId, const std::string& profileId) {
  return _groupService->RemoveGroupMember(groupId, profileId)
      .Then(this, [this, groupId] { return _groupService->RequestFullGroupInfo(groupId).AsVoid(); })
      .Then(this,
            [this, groupId, profileId] {
              // The notice names the removed member and not the sender; IsTrustedNotice accepts
              // that because it comes from the owner. It is not waited for, and its failure does
              // not undo or fail the removal.
              SendClanChannelMessage(groupId, "", Content_MessageType::Notice,
                                     std::vector<std::string>{profileId, PlayerLeaveMessageKey})
                  .Catch([](const Failure&) {});
            })
      .Catch(NotAvailable());
}

Promise<> Controller_Clans::TryTransferOwnership(const std::string& groupId, const std::string& newOwnerId) {
  if (!TryGetCachedClan(groupId)) {
    return Promise<>::Rejected(ArgumentException("Group '" + groupId + "' is not found"));
  }
  // No successor chosen is not an error: the ownership stays where it is and the promise resolves.
  if (newOwnerId.empty()) return Promise<>::Resolved();
  return _groupService->ChangeMemberRole(groupId, newOwnerId, GroupRole::OWNER).Then(this, [this, groupId, newOwnerId] {
    // When this goes out the sender is no longer the owner, which is why IsTrustedNotice has a
    // case of its own for a handover that names the present owner.
    return SendClanChannelMessage(groupId, "", Content_MessageType::Notice,
                                  std::vector<std::string>{newOwnerId, BecameLeaderMessageKey});
  });
}

void Controller_Clans::RequestLeaderboardsAndSendJoinStatistics() {
  const Clan clan = GetCurrentPlayerClan();
  if (!clan) return;
  const std::string id = clan->GroupId;
  // Looks for the clan's own entry on the board. Without one there is no score, and the saved
  // score is left as it is instead of dropping to 0.
  const auto scoreOf = [id](const Dto::GroupLeaderboard& board) -> std::optional<int> {
    for (const Dto::GroupLeaderboardScore& entry : board.leaderboard) {
      if (entry.groupId == id) return static_cast<int>(entry.score);
    }
    return std::nullopt;
  };
  // The steps form a chain: the overall score is stored first, then the join is reported, and only
  // then is the weekly board requested. If the first request fails, the report and the weekly
  // score are skipped too.
  RequestPlayerClanLeaderboard(LeaderboardType::WorldClan, false)
      .Then(this,
            [this, scoreOf](const Dto::GroupLeaderboard& board) {
              if (const auto score = scoreOf(board)) SetOverallScore(*score);
              Report(&Controller_Statistics::ClansJoinLeave, _state.CurrentPlayerClan);
              return RequestPlayerClanLeaderboard(LeaderboardType::WorldClanThisWeek, false);
            })
      .Then(this,
            [this, scoreOf](const Dto::GroupLeaderboard& board) {
              if (const auto score = scoreOf(board)) SetWeeklyScore(*score);
            })
      .Catch([](const Failure& error) { LogFailure(error); });
}

namespace {
// {0} stands for the country code. A kind that is not in the map gets an empty id, which
// RequestLeaderboard rejects and RequestPlayerClanLeaderboard answers with an empty board.
const std::map<LeaderboardType, const char*>& LeaderboardIds() {
  static const std::map<LeaderboardType, const char*> ids = {
      {LeaderboardType::WorldClan, "Clan_WorldWide_Overall"},
      {LeaderboardType::MyCountryClan, "Clan_Country_Overall_{0}"},
      {LeaderboardType::WorldClanThisWeek, "Clan_WorldWide_Rotation"},
      {LeaderboardType::MyCountryClanThisWeek, "Clan_Country_Rotation_{0}"},
  };
  return ids;
}
}  // namespace

std::string Controller_Clans::TryGetPlayerClanCountryLeaderboardId(LeaderboardType type) const {
  const auto found = LeaderboardIds().find(type);
  if (found == LeaderboardIds().end()) return {};
  const bool isCountry = type == LeaderboardType::MyCountryClan || type == LeaderboardType::MyCountryClanThisWeek;
  const std::optional<std::string> country = CountryCode();
  // For the country DE, MyCountryClan gives "Clan_Country_Overall_DE"; with no country known it
  // gives "Clan_Country_Overall_null". The world boards have no placeholder, so the argument
  // leaves their ids unchanged.
  return Format(found->second, isCountry && country && !country->empty() ? *country : std::string("null"));
}

Promise<Dto::GroupLeaderboard> Controller_Clans::RequestLeaderboard(LeaderboardType type) {
  const std::string id = TryGetPlayerClanCountryLeaderboardId(type);
  if (id.empty()) return Promise<Dto::GroupLeaderboard>::Rejected(ArgumentException("No clan board of this kind"));
  // A cached page has no expiry: it is served until ClearLeaderboardsCache is called. Only
  // successful answers are stored, so a failed request is made again at the next call.
  if (const auto cached = _leaderboardsCache.find(type); cached != _leaderboardsCache.end()) {
    return Promise<Dto::GroupLeaderboard>::Resolved(cached->second);
  }
  return _leaderboardService->GetLatestGroupGlobalLeaderboardPage(id, 0, LeaderboardPageSize, SortOrder::HIGH_TO_LOW)
      .Then(this, [this, type](const Dto::GroupLeaderboard& board) {
        _leaderboardsCache[type] = board;
        return board;
      });
}

Promise<Dto::GroupLeaderboard> Controller_Clans::RequestPlayerClanLeaderboard(LeaderboardType type, bool updateCache) {
  const Clan clan = GetCurrentPlayerClan();
  const std::string id = TryGetPlayerClanCountryLeaderboardId(type);
  // Resolves with an empty board instead of rejecting, so that RequestCompositeLeaderboard still
  // shows the top page to a player without a clan.
  if (!clan || id.empty()) return Promise<Dto::GroupLeaderboard>::Resolved(Dto::GroupLeaderboard());
  // updateCache skips the cached board but still stores the new answer, so later calls without it
  // get the fresh one.
  if (const auto cached = _leaderboardsPlayerClanCache.find(type);
      cached != _leaderboardsPlayerClanCache.end() && !updateCache) {
    return Promise<Dto::GroupLeaderboard>::Resolved(cached->second);
  }
  return _leaderboardService->GetLatestGroupLeaderboardView(id, clan->GroupId, 0, 0, SortOrder::HIGH_TO_LOW)
      .Then(this, [this, type](const Dto::GroupLeaderboard& board) {
        _leaderboardsPlayerClanCache[type] = board;
        return board;
      });
}

Promise<std::vector<Dto::GroupLeaderboardScore>> Controller_Clans::RequestCompositeLeaderboard(LeaderboardType type) {
  // The two requests are made one after the other for what they leave in the caches; the last step
  // builds the list from there and not from their results.
  return RequestLeaderboard(type)
      .Then(this, [this, type] { return RequestPlayerClanLeaderboard(type, false); })
      .Then(this, [this, type] {
        std::vector<Dto::GroupLeaderboardScore> entries;
        if (const auto top = _leaderboardsCache.find(type); top != _leaderboardsCache.end()) {
          entries = top->second.leaderboard;
        }
        const auto own = _leaderboardsPlayerClanCache.find(type);
        if (own != _leaderboardsPlayerClanCache.end() && !own->second.leaderboard.empty()) {
          const Dto::GroupLeaderboardScore& first = own->second.leaderboard.front();
          const bool listed = std::ranges::any_of(
              entries, [&](const Dto::GroupLeaderboardScore& entry) { return entry.groupId == first.groupId; });
          // A clan missing from the top page is put at its end: a page of A, B and C with own clan
          // F becomes A, B, C, F, while own clan B leaves it unchanged. The last position
          // therefore says nothing about the clan's rank.
          if (!listed) entries.push_back(first);
        }
        return entries;
      });
}

void Controller_Clans::ClearLeaderboardsCache() {
  _leaderboardsCache.clear();
  _leaderboardsPlayerClanCache.clear();
}

void Controller_Clans::PostPlayerTournamentScores(int score) {
  // Scores of 0 or less are not sent, nor is anything without a clan in the cache. A failed post
  // is logged and not tried again.
  if (!Features::BrainCloudClans() || score <= 0 || !GetCurrentPlayerClan()) return;
  _leaderboardService->PostGroupFinalScores(GetCurrentPlayerClan()->GroupId, score).Catch([](const Failure& error) {
    LogFailure(error);
  });
}

void Controller_Clans::OnLoggedIn(const BrainCloudLoginSuccess&) {
  if (!Features::BrainCloud() || !Features::BrainCloudClans()) return;
  // A collection that a kill cut short: the server takes the request's closing twice, and the lives come once.
  // Copied: each answer takes its own mark away.
  for (const auto& [id, groupId] : std::map(_state.ClaimingHelp)) CloseHelpRequest(groupId, id).Catch(LogOnly());
  // A restart knows the player's clan from the save before the back end has been asked.
  if (const Clan clan = GetCurrentPlayerClan()) {
    ReadClanInfo(clan->GroupId).Catch([](const Failure&) {});
  } else if (!_state.CurrentPlayerClan.empty() || !_state.LastClanRequest.empty()) {
    // Either saved value is reason enough to ask, since UpdateState_Player_Clan can then find out
    // whether the player was kicked or accepted in the meantime. A player with neither causes no
    // request at login.
    RequestPlayerClans(true).Catch([](const Failure&) {});
  }
}

void Controller_Clans::OnWindowEnqueued(const Window_Show& e) {
  // The clans' start window is for players without a clan.
  if (e.Window && e.Window->Type == WindowType::Window_Clans_Start && IsPlayerJoinedAnyClan()) e.Window->Hide();
}

void Controller_Clans::OnClansIsNotAvailable(const Clans_NotAvailable&) {
  _groupService->ClearCache();
  // Goes to the service directly and swallows the failure. Through RequestPlayerClans a back end
  // failure would fire Clans_NotAvailable again, and this handler would keep on requesting for as
  // long as the failure lasts.
  _groupService->RequestPlayerGroups(true).Catch([](const Failure&) {});
}

// Chat.

std::string Controller_Clans::GetClanChatChannelId(const std::string& groupId) {
  // For the app id 123 and the group abc this is "123:gr:abc". Connecting, disconnecting and
  // sending all have to use this id to reach the same channel.
  return BrainCloudWrapperHolder::Instance().AppId() + ":gr:" + groupId;
}

Promise<std::vector<Dto::ChannelMessage>> Controller_Clans::ConnectToClanChatChannel(const std::string& groupId) {
  return _chatService->ConnectToChannel(GetClanChatChannelId(groupId), ChatHistoryCount)
      .Catch(NotAvailable<std::vector<Dto::ChannelMessage>>());
}

Promise<> Controller_Clans::DisconnectFromClanChatChannel(const std::string& groupId) {
  return _chatService->DisconnectFromChannel(GetClanChatChannelId(groupId)).Catch(LogOnly());
}

Promise<> Controller_Clans::SendClanChannelMessage(const std::string& groupId, const std::string& text,
                                                   Content_MessageType type,
                                                   const std::optional<std::vector<std::string>>& parameters) {
  // The type travels as a string, and GetContent_MessageType parses it back. Notices are sent with
  // an empty text and their meaning in the parameters: the player concerned and a message key, or
  // the battle pass key followed by the decorations and the buyer. NoticeParts returns them in
  // this order.
  return _chatService
      ->SendMessage(GetClanChatChannelId(groupId), text, Content_MessageTypeFactoryExtensions::ConvertToString(type),
                    parameters)
      .Catch(NotAvailable());
}

Promise<std::vector<Dto::ChatChannel>> Controller_Clans::GetSubscribedChatChannels() {
  return _chatService->GetSubscribedChannels("all").Catch(LogOnly<std::vector<Dto::ChatChannel>>());
}

Content_MessageType Controller_Clans::GetContent_MessageType(const Dto::ChannelMessage& message) {
  // A message that carries no type is treated as ordinary text.
  if (!message.content || message.content->content_type.empty()) return Content_MessageType::Message;
  return Content_MessageTypeFactory::Parse(message.content->content_type);
}

bool Controller_Clans::IsPlayerMessage(const Dto::ChannelMessage& message) {
  // Without the first check, a message that names no sender would count as the player's own while
  // the player's id is unknown.
  return !message.from.id.empty() && message.from.id == PlayerId();
}

std::vector<std::string> Controller_Clans::NoticeParts(const Dto::ChannelMessage& message) {
  if (!message.content) return {};
  // Parameters take precedence over the text, even when their list is empty. Only a message
  // without them is split, so that "p1|key" gives p1 and key.
  if (message.content->custom_params) return *message.content->custom_params;
  if (message.content->text.empty()) return {};
  return Strings::Split(message.content->text, '|');
}

bool Controller_Clans::IsTrustedNotice(const Dto::ChannelMessage& message, const std::string& ownerId) {
  const std::vector<std::string> params = NoticeParts(message);
  if (params.empty()) return false;
  // The third entry is the buyer, and it must be the sender: not even the owner can announce a
  // purchase for someone else.
  if (params[0] == BattlePassPremiumKey) return params.size() > 2 && params[2] == message.from.id;
  // Kicks and handovers are the owner's to announce; a handover is told by the leader who went, naming the new one.
  if (params.size() > 1 && params[1] == BecameLeaderMessageKey && !ownerId.empty() && params[0] == ownerId) return true;
  // A member may speak of themselves and the owner of anybody. With owner O, a notice about M is
  // accepted from M or O but not from N. When the owner is not known, only the notices members
  // send about themselves are left.
  return params[0] == message.from.id || (!ownerId.empty() && message.from.id == ownerId);
}

bool Controller_Clans::CanHideHelpMessageByTimeOver(const Dto::ChannelMessage& message) const {
  if (GetContent_MessageType(message) != Content_MessageType::Help || !ClansSettings()) return false;
  // The message date is in milliseconds since the Unix epoch. With a configured wait of 4 hours,
  // or 14400 seconds, a request sent 14460 seconds ago can be hidden. UpdateLastAskedHelp uses the
  // same setting, so an old request goes at about the time its sender may ask again.
  const double age = (ServerTime() - DateTime::FromUnixMilliseconds(static_cast<int64_t>(message.date))).TotalSeconds();
  return age > ClansSettings()->HoursToNextLiveHelp.Sec();
}

// The battle pass's notice.

namespace {
// The map of claimed notices holds two kinds of keys: plain message ids, and this prefix followed
// by the buyer's id.
constexpr std::string_view BuyerKeyPrefix = "buyer:";

/// Who bought the pass, as the notice names them; empty for anything else.
std::string BuyerOf(const Dto::ChannelMessage& message) {
  // Looks only at the parameters and not at the text form that NoticeParts also understands. A
  // notice in that form has no buyer here and is tracked by its message id alone.
  if (!message.content || !message.content->custom_params) return {};
  const std::vector<std::string>& params = *message.content->custom_params;
  return params.size() > 2 && params[0] == Controller_Clans::BattlePassPremiumKey ? params[2] : std::string();
}
}  // namespace

void Controller_Clans::TryBroadcastPremiumPurchaseToClan(const BattlePass_PremiumActivated&) {
  if (_battlePassPremiumActivated) return;
  const Clan clan = GetCurrentPlayerClan();
  const Ref<Controller_Battle_Pass>& pass = Controller_Battle_Pass::Instance();
  const std::string decorations = pass ? pass->CurrentDecorations() : std::string();
  if (!clan || decorations.empty()) return;
  // Set only once there is a clan and a decoration to name, so a purchase made outside a clan does
  // not use it up. It is set before sending, so a failed message is not repeated by a later event.
  _battlePassPremiumActivated = true;
  SendClanChannelMessage(clan->GroupId, "", Content_MessageType::Notice,
                         std::vector<std::string>{BattlePassPremiumKey, decorations, PlayerId()})
      .Catch([](const Failure&) {});
}

bool Controller_Clans::CanClaimBattlePassNoticeReward(const Dto::ChannelMessage& message) const {
  const auto claimed = [&](const std::string& key) {
    const auto found = _state.NoticeReward_Battle_PassClaimed.find(key);
    return found != _state.NoticeReward_Battle_PassClaimed.end() && found->second;
  };
  const std::string buyer = BuyerOf(message);
  // One reward for each buyer, however often the purchase is announced: claiming m1 from buyer p7
  // marks both "m1" and "buyer:p7", so a second notice m2 from p7 is refused.
  return !claimed(message.msgId) && (buyer.empty() || !claimed(std::string(BuyerKeyPrefix) + buyer));
}

void Controller_Clans::ChangeToClaimedBattlePassNoticeReward(const Dto::ChannelMessage& message) {
  _state.NoticeReward_Battle_PassClaimed[message.msgId] = true;
  if (const std::string buyer = BuyerOf(message); !buyer.empty()) {
    _state.NoticeReward_Battle_PassClaimed[std::string(BuyerKeyPrefix) + buyer] = true;
  }
  SaveState();
}

std::optional<RewardInfo> Controller_Clans::ClaimBattlePassNoticeReward(const Dto::ChannelMessage& message) {
  if (!CanClaimBattlePassNoticeReward(message)) return std::nullopt;
  // A copy, so filling in the town below does not change the config.
  RewardInfo reward = ClansSettings() ? ClansSettings()->ClansChatNoticeReward : RewardInfo();
  // The config names no town: its coins are the town's the player is in, or they could not be paid at all.
  if (reward.Price.CityName.empty()) reward.Price.CityName = Controller_Progress::Instance()->CurrentCityName();
  {
    // The mark saved alone would lose the reward, the reward alone would be paid again at the next look.
    Group_Claim claim(Owner);
    ChangeToClaimedBattlePassNoticeReward(message);
    if (!reward.IsEmpty()) Controller_Progress::Instance()->ApplyReward(reward, 0, "Pass_Clans_Chat_Notice_Battle");
  }
  // An empty reward is still returned as claimed, and its mark is saved; std::nullopt means only
  // that the notice had been claimed before.
  return reward;
}

void Controller_Clans::CleanupNonExistingBattlePassNoticeReward(const std::vector<Dto::ChannelMessage>& messages) {
  // Pass the complete history: a message id that is not in the list is forgotten, and an empty
  // list drops all the marks kept under message ids.
  std::erase_if(_state.NoticeReward_Battle_PassClaimed, [&](const auto& entry) {
    // A buyer's claim outlives the messages that named them.
    if (entry.first.starts_with(BuyerKeyPrefix)) return false;
    return std::ranges::none_of(messages, [&](const Dto::ChannelMessage& m) { return m.msgId == entry.first; });
  });
  SaveState();
}

// Stickers.

void Controller_Clans::AddStickers(const std::vector<std::string>& stickers) {
  // Keeps the order and adds no id twice, so the startup stickers can be given on each start. It
  // does not save by itself, which PostLoad relies on; TryAddStickers is the variant that does.
  for (const std::string& id : stickers) {
    if (std::ranges::find(_state.UserStickers, id) == _state.UserStickers.end()) _state.UserStickers.push_back(id);
  }
}

void Controller_Clans::TryAddStickers(const std::vector<std::string>& stickers) {
  if (stickers.empty()) return;
  AddStickers(stickers);
  SaveState();
}

bool Controller_Clans::CanSendSticker(const std::string& id) const {
  return std::ranges::find(_state.UserStickers, id) != _state.UserStickers.end();
}

// Help with lives.

bool Controller_Clans::CanAskHelpByTimeLimit() const {
  // A timer with no length does not block either. That covers a timer started by
  // UpdateLastAskedHelp while there was no config to give the wait.
  return _state.LastAskedLiveTimer.Ended() || _state.LastAskedLiveTimer.DeltaTime == TimeDelta();
}

TimeDelta Controller_Clans::NextHelpTime() const { return _state.LastAskedLiveTimer.NextTickDelta(); }

void Controller_Clans::UpdateLastAskedHelp() {
  // Starts a new timer with the full wait and saves it at once, so that a restart does not shorten
  // the wait.
  _state.LastAskedLiveTimer = OffTimer(ClansSettings() ? ClansSettings()->HoursToNextLiveHelp : TimeDelta());
  SaveState();
}

void Controller_Clans::OnTimerHadChanged() {
  const TimeDelta left = NextHelpTime();
  // A time that has already run out is reported as zero, never as negative: 5 seconds past the end
  // goes out as 0.
  EventManager::Fire(Clans_ClansAskHelpTimerChange{left.Sec() > 0 ? left : TimeDelta()});
}

std::map<std::string, std::vector<std::string>> Controller_Clans::GetHelpData(const std::string& groupId) const {
  // An empty id stands for the player's own clan. The result is a copy that maps the message id of
  // each help request to the ids of the players who have helped; it is empty when the clan is not
  // cached.
  const Clan clan = groupId.empty() ? GetCurrentPlayerClan() : TryGetCachedClan(groupId);
  return clan ? clan->Data.help_requests : std::map<std::string, std::vector<std::string>>();
}

int Controller_Clans::GetHelpCountForMessage(const std::string& messageId) const {
  // Kept in a local variable because GetHelpData returns by value; an iterator into the temporary
  // would dangle on the next line.
  const auto help = GetHelpData();
  const auto found = help.find(messageId);
  return found == help.end() ? 0 : static_cast<int>(found->second.size());
}

bool Controller_Clans::IsPlayerAlreadySentHelp(const std::string& messageId) const {
  const auto help = GetHelpData();
  const auto found = help.find(messageId);
  return found != help.end() && std::ranges::find(found->second, PlayerId()) != found->second.end();
}

int Controller_Clans::GetTotalCountInCounterSplit(const std::map<std::string, int>* split) {
  int total = 0;
  // Null counts as no help at all. Days with 2 and 3 helps add up to 5.
  if (split) {
    for (const auto& [day, count] : *split) total += count;
  }
  return total;
}

int Controller_Clans::GetUserHelpCounter(const std::string& profileId, const Clan& given) const {
  const Clan clan = given ? given : GetCurrentPlayerClan();
  // The counters are read only from a record with full information, so 0 can also mean that the
  // clan has not been read yet. A null argument stands for the player's own clan.
  if (!clan || !clan->HasInfo) return 0;
  const auto& split = clan->Data.help_requests_counters.user_help_count_days_split;
  const auto found = split.find(profileId);
  return found == split.end() ? 0 : GetTotalCountInCounterSplit(&found->second);
}

Promise<> Controller_Clans::SendClanHelp(const std::string& groupId, const std::string& messageId) {
  return _scriptRunner->RunScript("SendClanHelp", Dto_Send_Clan_Help{groupId, messageId}.ToJsonValue())
      .Then(this,
            [this] {
              if (const Clan clan = GetCurrentPlayerClan()) {
                ReadClanInfo(clan->GroupId).Catch([](const Failure&) {});
                Report(&Controller_Statistics::ClansHelpFill, clan->GroupId);
              }
              // The clan's record is still being read when this event goes out, so a listener may
              // find the old help counts. Clans_FullInfoAvailable tells when the new record is
              // there.
              EventManager::Fire(Clans_SendHelp{});
            })
      .Catch(NotAvailable());
}

Promise<> Controller_Clans::ClaimClanHelp(const std::string& groupId, const std::string& messageId) {
  if (messageId.empty()) return Promise<>::Rejected(ArgumentException("No help request to collect"));
  // A repeated tap on a request that has been collected succeeds without asking the server or
  // giving lives again.
  if (std::ranges::find(_state.CollectedHelp, messageId) != _state.CollectedHelp.end()) return Promise<>::Resolved();
  // A mark that is already there belongs to an attempt without a final answer. It is on the disk
  // already, so the request goes straight to the server again.
  if (!_state.ClaimingHelp.contains(messageId)) {
    // On the disk before the server hears of it: closed there first, the lives would be lost to a kill.
    Group_Claim claim(Owner);
    _state.ClaimingHelp[messageId] = groupId;
    // Close tells whether the save worked. If it did not, the mark is taken back so that memory
    // matches the disk, and the server is not asked at all.
    if (!claim.Close()) {
      _state.ClaimingHelp.erase(messageId);
      return Promise<>::Rejected(InvalidOperationException("The help request's collection could not be saved"));
    }
  }
  return CloseHelpRequest(groupId, messageId).Catch(NotAvailable());
}

// Shared by ClaimClanHelp and the replay at login. The mark in ClaimingHelp must exist before the
// call, because CollectHelpLives gives nothing without it.
Promise<> Controller_Clans::CloseHelpRequest(const std::string& groupId, const std::string& messageId) {
  return _scriptRunner->RunScript("ClaimClanHelp", Dto_Claim_Clan_Help{groupId, messageId}.ToJsonValue())
      .Then(this, [this, messageId] { CollectHelpLives(messageId); })
      .Catch(this, [this, messageId](const Failure& error) {
        // Out of the clan, the request can no longer be closed by this player, and nothing is owed. Any other
        // failure leaves it owed, for the player to try again or the next start.
        const auto* refused = error.As<BrainCloudException>();
        // The erase count is checked so that a save is made only when a mark was really removed.
        if (refused && refused->Status == 403 && _state.ClaimingHelp.erase(messageId) > 0) SaveState();
        error.Rethrow();
      });
}

void Controller_Clans::CollectHelpLives(const std::string& messageId) {
  // One answer gives the lives: a second, from a tap and a start's replay both in flight, finds the mark gone.
  const auto mark = _state.ClaimingHelp.find(messageId);
  if (mark == _state.ClaimingHelp.end()) return;
  // Copied out because erasing the mark below destroys the string, and the report at the end still
  // needs it.
  const std::string groupId = mark->second;
  {
    // Removing the mark, remembering the request and giving the lives belong in one save. Split
    // up, a kill in between could leave the lives paid with the mark still standing, or the mark
    // gone without the lives.
    Group_Claim claim(Owner);
    _state.ClaimingHelp.erase(mark);
    // New ids go to the back and the oldest is at the front, so the seventeenth id pushes out the
    // first.
    _state.CollectedHelp.push_back(messageId);
    // Enough to cover any view a player still holds: a request once collected is gone from the clan's list.
    if (_state.CollectedHelp.size() > KeptCollectedHelp) _state.CollectedHelp.erase(_state.CollectedHelp.begin());
    if (_state.CurrentHelpRequest == messageId) _state.CurrentHelpRequest.clear();
    if (const Ref<Controller_Lives>& lives = Controller_Lives::Instance()) {
      lives->TryRestoreLives(GetHelpLivesRewardCount());
    }
  }
  if (const Clan clan = GetCurrentPlayerClan()) ReadClanInfo(clan->GroupId).Catch([](const Failure&) {});
  Report(&Controller_Statistics::ClansHelpCollect, groupId);
}

Promise<> Controller_Clans::RemoveHelpMessage(const std::string& groupId, const std::string& messageId) {
  if (messageId.empty()) return Promise<>::Rejected(ArgumentException("No help request to close"));
  // Runs the same server script as CloseHelpRequest, but sets no mark and gives no lives: the
  // request is closed without being collected.
  return _scriptRunner->RunScript("ClaimClanHelp", Dto_Claim_Clan_Help{groupId, messageId}.ToJsonValue())
      .Then(this,
            [this] {
              if (GetCurrentPlayerClan()) SetCurHelpRequest("");
            })
      .Catch(this, [this](const Failure& error) {
        // Cleared after a failure as well, so that the player is not left waiting on a request
        // they wanted gone. The caller still gets the failure.
        SetCurHelpRequest("");
        EventManager::Fire(Clans_NotAvailable{});
        LogFailure(error);
        error.Rethrow();
      });
}
