/*
 * Caches other players' public records and publishes the player's own, driven by a small state
 * machine in Update. A login moves it to SafetyCheck, and once server time and the save are
 * settled it alternates between Processing and one running request, whose reply brings it back.
 * Fetched records go through ApplyState into the saved player list and two indexes, by Rave id and
 * by BrainCloud id, that share the same objects. Reset and ForceUpdate raise _generation, so
 * replies to requests started earlier no longer change the state.
 */
#include "cooking/state/social/controller_shared_state.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/braincloud/braincloud_calls.h"
#include "backend/braincloud/braincloud_client.h"
#include "backend/braincloud/braincloud_connectors.h"
#include "backend/braincloud/braincloud_records.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/json.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_friend_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "events/backend_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/xml/xml_node.h"
#include "services/braincloud_wire.h"

REGISTER_STATE_CONTROLLER(Controller_Shared_State);

namespace {

constexpr const char* Service = "BrainCloudCustomEntity";
constexpr int BrainCloudLogTag = 11;

using EntityPage = Dto::DataResponse<Dto::PageData<Dto::CustomEntity<RawJson>>>;

BrainCloudWrapper& Wrapper() { return BrainCloudWrapperHolder::Instance(); }

std::string PlayerId() {
  const Ref<Controller_Brain_Cloud>& brainCloud = Controller_Brain_Cloud::Instance();
  return brainCloud ? brainCloud->Connector().UserId() : std::string();
}

/// A page of records for ids of one kind. Its rows are as many as the ids, so that no id past the tenth is lost.
JsonValue PageRequest(const std::string& field, const std::vector<std::string>& ids) {
  const JsonValue context =
      Dto::RequestContext::Create(static_cast<int>(ids.size()), 1, Dto::SearchCriteria::In(field, ids), nullptr)
          .ToJsonValue();
  return {{"entityType", Controller_Shared_State::EntityType}, {"context", context}};
}

}  // namespace

// The furthest unlocked sub-level; a reached index past the level's sub-levels (a level shortened since) gives its
// last one.
SubLevelId Collector_Player_Progress::MaxUnlockedSubLevelId() {
  // Controller_Progress must exist by the time this runs, which includes each call of OwnRecord.
  const Controller_Progress& progress = *Controller_Progress::Instance();
  const LevelId level = progress.UnlockedMaxLevelId();
  // A negative index counts as 0. If the level now ends at sub-level 3 and the player had reached
  // 5, the result is sub-level 3; a level that does not exist has no last sub-level to fall back
  // to, so the reached id is returned as it is.
  const SubLevelId reached(level, std::max(0, progress.GetLevelMaxSubLevel(level)));
  if (reached.IsExists() || !level.IsExists()) return reached;
  return SubLevelId(level, level.MaxSublevel());
}

AvatarId Collector_Player_Progress::Avatar() {
  const Ref<Controller_Tournament>& tournament = Controller_Tournament::Instance();
  return tournament ? tournament->Avatar_Player() : AvatarId();
}

Controller_Shared_State::Controller_Shared_State(Ref<IGameState> owner) : Controller_State(std::move(owner)) {}
Controller_Shared_State::~Controller_Shared_State() = default;

void Controller_Shared_State::Init() { Listen(&Controller_Shared_State::OnLoginSuccess); }

void Controller_Shared_State::PostInit() { _queueTimer = 0; }

// WaitingForLogin keeps Update idle until the next login, and the raised generation makes a reply
// still under way count for nothing.
void Controller_Shared_State::Reset() {
  _status = ProcessStatus::WaitingForLogin;
  ClearQueue();
  ++_generation;
  Controller_State::Reset();
}

// Without loaded definitions the defaults are returned; the static object keeps that reference
// valid after the call. Callers treat a zero or negative setting as unset and put their own
// fallback in its place.
const SharedStateInfo& Controller_Shared_State::Settings() const {
  static const SharedStateInfo defaults;
  const Ref<Controller_Defs>& defs = Controller_Defs::Instance();
  return defs && defs->Defs().SharedState ? *defs->Defs().SharedState : defaults;
}

int Controller_Shared_State::MaxStateBatchCount() const {
  // A batch of zero would let FetchBatch return without sending anything or shrinking a queue, so
  // 0 or less becomes 25, while 1 stays 1.
  const int count = Settings().MaxStateBatchCount;
  return count < 1 ? 25 : count;
}

// Due times, publish gaps and record stamps all use this clock; the device's UTC time stands in
// when there is no time controller.
DateTime Controller_Shared_State::Now() const {
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  return time ? time->InterpolatedTime() : Clock::UtcNow();
}

// Saved

void Controller_Shared_State::LocalLoad(XmlNode node) {
  // Starting from an empty state keeps a repeated load from appending the same players twice.
  // Missing times default to the distant past, which makes the next publish and fetch due.
  _localState = {};
  _localState.LastPublishTime = node.GetAttrValue("last_publish_time", DateTime::UnixEpoch());
  _localState.LastUpdateTime = node.GetAttrValue("last_update_time", DateTime::UnixEpoch());
  for (const XmlNode players : node.Children("players")) {
    for (const XmlNode player : players.Children("player")) {
      auto state = std::make_shared<Data_Player_Shared_State>();
      state->RaveId = player.GetAttrValue("rave_id", "");
      state->BrainCloudId = player.GetAttrValue("braincloud_id", "");
      state->DisplayName = player.GetAttrValue("display_name", "");
      // Text that matches no PlayerKind gives Unknown instead of failing the load.
      state->Kind = ParseEnum<PlayerKind>(player.GetAttrValue("kind", "Unknown")).value_or(PlayerKind::Unknown);
      state->LastUpdate = player.GetAttrValue("last_update", DateTime::MinValue());
      state->LastActivity = player.GetAttrValue("last_activity", DateTime::MinValue());
      state->Progress = SubLevelId::FromString(player.GetAttrValue("progress", ""));
      state->Avatar = AvatarId::FromString(player.GetAttrValue("avatar", ""));
      state->BattlePassPremium = player.GetAttrValue("battle_pass_premium", false);
      _localState.Players.push_back(state);
    }
  }
  for (const XmlNode outdated : node.Children("outdated_player")) {
    _localState.OutdatedPlayers[outdated.GetNotEmptyStringAttr("name")] =
        outdated.GetAttrValue("last_update", DateTime::MinValue());
  }
}

// Has to follow LocalLoad, because until then the indexes still point at the records from before
// the load. SaveToCache also fires its event for each loaded record, so listeners hear of saved
// players just as they do of fetched ones.
void Controller_Shared_State::PostLocalLoad() {
  _raveCache.clear();
  _brainCloudCache.clear();
  for (const auto& state : _localState.Players) SaveToCache(state);
}

// Element and attribute names must match those in LocalLoad, where an attribute that is not found
// silently takes its default.
void Controller_Shared_State::LocalSave(XmlNode node) {
  node.AddAttrValue("last_publish_time", _localState.LastPublishTime);
  node.AddAttrValue("last_update_time", _localState.LastUpdateTime);
  const XmlNode players = node.AddChild("players");
  for (const auto& state : _localState.Players) {
    const XmlNode player = players.AddChild("player");
    player.AddAttrValue("rave_id", state->RaveId);
    player.AddAttrValue("braincloud_id", state->BrainCloudId);
    player.AddAttrValue("display_name", state->DisplayName);
    player.AddAttrValue("kind", ToText(state->Kind));
    player.AddAttrValue("last_update", state->LastUpdate);
    player.AddAttrValue("last_activity", state->LastActivity);
    player.AddAttrValue("progress", state->Progress.ToString());
    player.AddAttrValue("avatar", state->Avatar.ToString());
    player.AddAttrValue("battle_pass_premium", state->BattlePassPremium);
  }
  for (const auto& [raveId, time] : _localState.OutdatedPlayers) {
    const XmlNode outdated = node.AddChild("outdated_player");
    outdated.AddAttrValue("name", raveId);
    outdated.AddAttrValue("last_update", time);
  }
}

void Controller_Shared_State::SaveLocal() {
  if (Owner) Owner->SaveLocalOnly();
}

// The cache

std::shared_ptr<Data_Player_Shared_State> Controller_Shared_State::TryGetSharedStateForRaveId(
    const std::string& raveId) const {
  // Null means the player is not cached. An empty id gives null too, and SaveToCache keeps no
  // record under an empty key.
  const auto found = _raveCache.find(raveId);
  return raveId.empty() || found == _raveCache.end() ? nullptr : found->second;
}

std::shared_ptr<Data_Player_Shared_State> Controller_Shared_State::TryGetSharedStateForBrainCloudId(
    const std::string& brainCloudId) const {
  const auto found = _brainCloudCache.find(brainCloudId);
  return brainCloudId.empty() || found == _brainCloudCache.end() ? nullptr : found->second;
}

std::string Controller_Shared_State::GetBrainCloudIdFromRaveId(const std::string& raveId) const {
  // An empty result covers both an unknown player and a record without a BrainCloud id; FillQueue
  // then asks by Rave id instead.
  const auto state = TryGetSharedStateForRaveId(raveId);
  return state ? state->BrainCloudId : std::string();
}

// The comparison is strict: with the 10-minute fallback, a record updated at 12:00 is still fresh
// at 12:10 and due just after.
bool Controller_Shared_State::IsUpdateRequired(DateTime now, const Data_Player_Shared_State& state) const {
  const TimeDelta interval =
      Settings().ActivePlayerUpdateInterval.Sec() > 0 ? Settings().ActivePlayerUpdateInterval : TimeDelta::FromMin(10);
  return state.LastUpdate + interval.Span < now;
}

void Controller_Shared_State::RequireExternalState(const std::string& brainCloudId) {
  if (brainCloudId.empty()) return;
  const auto state = TryGetSharedStateForBrainCloudId(brainCloudId);
  // A cached record that is still fresh is not fetched again, and the set absorbs repeated
  // requests for the same player.
  if (!state || IsUpdateRequired(Now(), *state)) _immediateRequests.insert(brainCloudId);
}

// Not a plain query: friends without a cached record are stamped as asked when they are returned,
// so calling this uses up their turn. With the 4-hour fallback, a friend returned at 12:00 comes
// up again after 16:00. Friends with a record are not stamped and stay due until ApplyState renews
// LastUpdate.
std::vector<std::string> Controller_Shared_State::GetRaveIdsForUpdate() {
  std::vector<std::string> ids;
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  if (!social) return ids;
  const DateTime now = Now();
  const TimeDelta interval = Settings().OutdatedPlayerUpdateInterval.Sec() > 0 ? Settings().OutdatedPlayerUpdateInterval
                                                                               : TimeDelta::FromHours(4);
  for (const auto& user : social->UserFriends()) {
    if (const auto state = TryGetSharedStateForRaveId(user.RaveId)) {
      if (IsUpdateRequired(now, *state)) ids.push_back(user.RaveId);
      continue;
    }
    // A friend seen for the first time starts at MinValue and is therefore due at once.
    DateTime& last = _localState.OutdatedPlayers.try_emplace(user.RaveId, DateTime::MinValue()).first->second;
    if (last + interval.Span < now) {
      // The stamp is set before any reply, so a friend who has no record on the server is not
      // asked for on every pass.
      last = now;
      ids.push_back(user.RaveId);
    }
  }
  SaveLocal();
  return ids;
}

void Controller_Shared_State::ApplyState(const std::string& brainCloudId, const std::string& data) {
  // Removed before parsing, so that a record that does not read is not requested over and over
  // with high priority.
  _immediateRequests.erase(brainCloudId);
  JsonValue record;
  try {
    record = ParseJson(data);
  } catch (const std::exception& error) {
    Log::TraceError(BrainCloudLogTag, Format("A player's shared record does not read: {0}", error.what()));
    return;
  }
  if (!record.is_object()) return;
  // A known player's object is updated in place, so holders of the shared pointer see the new
  // values. A new one must also join Players, the list that is saved and from which the indexes
  // are rebuilt.
  auto state = TryGetSharedStateForBrainCloudId(brainCloudId);
  if (!state) {
    state = std::make_shared<Data_Player_Shared_State>();
    _localState.Players.push_back(state);
  }
  const std::string raveId = record.value("raveId", "");
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  bool isFriend = false;
  if (social && !raveId.empty()) {
    for (const auto& user : social->UserFriends()) isFriend = isFriend || user.RaveId == raveId;
  }
  state->RaveId = raveId;
  state->BrainCloudId = brainCloudId;
  state->DisplayName = record.value("displayName", "");
  // The kind reflects the friend list at the time of the fetch; without the social controller or a
  // Rave id the player counts as External.
  state->Kind = isFriend ? PlayerKind::Friend : PlayerKind::External;
  state->LastUpdate = Now();
  // A record without a progress object leaves the cached progress, avatar and activity as they
  // were, and an activity date that does not parse keeps the former one.
  if (const auto progress = record.find("progress"); progress != record.end() && progress->is_object()) {
    if (const auto activity = progress->find("activity"); activity != progress->end() && activity->is_string()) {
      if (const auto parsed = DateTime::TryParse(activity->get<std::string>())) state->LastActivity = *parsed;
    }
    state->Progress = SubLevelId::FromString(progress->value("progress", ""));
    state->Avatar = AvatarId::FromString(progress->value("avatar", ""));
  }
  // Told apart from the premium flag so that the friend controller can distinguish a record
  // without battle pass data from a pass that is not premium.
  bool hasPass = false;
  if (const auto events = record.find("eventData"); events != record.end() && events->is_object()) {
    if (const auto pass = events->find("battlePass"); pass != events->end() && pass->is_object()) {
      hasPass = true;
      state->BattlePassPremium = pass->value("premium", false);
    }
  }
  // Comes after the fields are filled, because it fires the event and listeners receive this same
  // object.
  SaveToCache(state);
  // A friend's record is also their progress on the maps and in the friend booster.
  const Ref<Controller_Friend_State>& friends = Controller_Friend_State::Instance();
  if (isFriend && friends) {
    if (const auto progress = record.find("progress"); progress != record.end() && progress->is_object()) {
      friends->ApplyFriendProgress(raveId, state->Progress.ToString(), state->Avatar.ToString(), state->LastActivity);
    }
    friends->ApplyFriendEventData(raveId, hasPass, state->BattlePassPremium);
  }
  // The friend now has a cached record, so the shorter active-player interval decides the next
  // fetch and the stamp is no longer needed.
  _localState.OutdatedPlayers.erase(raveId);
  SaveLocal();
}

// The event is fired for refreshed records as well as new ones. A record with just one of its ids
// is found by that id alone.
void Controller_Shared_State::SaveToCache(const std::shared_ptr<Data_Player_Shared_State>& state) {
  if (!state->RaveId.empty()) _raveCache[state->RaveId] = state;
  if (!state->BrainCloudId.empty()) _brainCloudCache[state->BrainCloudId] = state;
  EventManager::Fire(SharedState_Data_Player_Shared_StateAdded{state, state->BrainCloudId});
}

// The processor: one request at a time, publishing the player's own record and fetching the others'.

void Controller_Shared_State::OnLoginSuccess(const BrainCloudLoginSuccess& e) {
  // Requests wait in SafetyCheck even after a repeated login, and each login asks for a new
  // publish. An anonymous login is remembered because IsStableState then does not demand an
  // uploaded save.
  _status = ProcessStatus::SafetyCheck;
  _needToPublishState = true;
  _needToPublishAnonymousState = e.ConnectorType == ConnectorType::Anonymous;
}

// Goes straight to Processing without SafetyCheck, though publishing still tests IsStableState.
// The friend queues are dropped and the batch timer starts again from zero.
void Controller_Shared_State::ForceUpdate() {
  _status = ProcessStatus::Processing;
  ClearQueue();
  _queueTimer = 0;
  ++_generation;
}

bool Controller_Shared_State::IsStableState() const {
  const Ref<Controller_Download>& download = Controller_Download::Instance();
  if (!download) return _needToPublishAnonymousState;
  // Either the save was uploaded, or the player is anonymous, and no conflict is open; or a
  // conflict has been applied, which is enough by itself. Without a download controller only an
  // anonymous player passes.
  return ((download->LastSaveUploadTime() > 0 || _needToPublishAnonymousState) && !download->HasConflictedState()) ||
         download->IsConflictStateAplied();
}

bool Controller_Shared_State::IsSafeToMakeRequests() const {
  return Controller_Time::Instance() && Controller_Time::Instance()->IsAvailable() && IsStableState();
}

// Empties the friend queues alone; ids in _immediateRequests stay and are fetched first.
void Controller_Shared_State::ClearQueue() {
  _queuedRaveIds.clear();
  _queuedBrainCloudIds.clear();
}

void Controller_Shared_State::FillQueue() {
  ClearQueue();
  for (std::string& raveId : GetRaveIdsForUpdate()) {
    // Two queues are needed because one request can search by a single field: the owner id when it
    // is known, otherwise the Rave id inside the record.
    std::string known = GetBrainCloudIdFromRaveId(raveId);
    if (known.empty()) {
      _queuedRaveIds.push_back(std::move(raveId));
    } else {
      _queuedBrainCloudIds.push_back(std::move(known));
    }
  }
}

bool Controller_Shared_State::ShouldPublishProgress() const {
  if (!_needToPublishState || !IsStableState()) return false;
  const TimeDelta gap =
      Settings().MinStatePublishInterval.Sec() > 0 ? Settings().MinStatePublishInterval : TimeDelta::FromSec(300);
  // A permission refusal holds publishing back just as a publish does. With the 300-second
  // fallback, a publish at 12:00 and a refusal at 12:04 allow the next try after 12:09.
  return std::max(_localState.LastPublishTime, _lastPermissionIssueTime) + gap.Span < Now();
}

void Controller_Shared_State::TryTrackPermissionIssue(const Failure& error) {
  // The pointer cast gives null for other kinds of error, and those leave the time untouched. The
  // time is not saved, so the wait it causes lasts no longer than this run.
  const auto* refused = dynamic_cast<const BrainCloudException*>(&error.Get());
  if (!refused || refused->Code != BrainCloudWire::ReasonCode::InsufficientPermissions) return;
  _lastPermissionIssueTime = Now();
  Log::TraceError(BrainCloudLogTag,
                  Format("Processor_Shared_State.TryTrackPermissionIssue: insufficient permissions error happens, set "
                         "last issue time to {0}",
                         _lastPermissionIssueTime.ToString("o")));
}

void Controller_Shared_State::Update() {
  switch (_status) {
    case ProcessStatus::SafetyCheck:
      if (IsSafeToMakeRequests()) _status = ProcessStatus::Processing;
      return;
    case ProcessStatus::Processing: {
      // The player's own record goes before any fetch, and since PublishSharedState changes the
      // status, the fetch waits for its outcome.
      if (ShouldPublishProgress()) return PublishSharedState();
      const float interval = Settings().UpdateInterval.Sec() > 0 ? Settings().UpdateInterval.Sec() : 2;
      // Immediate requests skip both the batch timer and the delay between passes.
      const bool high = HasHighPriorityRequest();
      if (!high) {
        // The timer runs only in Processing, so the interval is counted from the last reply. With
        // 60 profile ids queued, a batch of 25 and 2 seconds, the fetches take 25, 25 and 10 ids,
        // each at least 2 seconds after the previous reply.
        _queueTimer += FrameTime::UnscaledDelta();
        if (_queueTimer < interval) return;
        _queueTimer = 0;
        // The long delay is tested only when the queues are empty, so a pass already under way
        // goes on at the short interval. With the 15-minute fallback, a pass that ended at 12:00
        // is followed by a new one after 12:15.
        if (!HasQueuedIds()) {
          const TimeDelta delay =
              Settings().FurtherUpdateDelay.Sec() > 0 ? Settings().FurtherUpdateDelay : TimeDelta::FromMin(15);
          if (_localState.LastUpdateTime + delay.Span >= Now()) return;
          FillQueue();
          if (!HasQueuedIds()) {
            // No friend to read: the friend list may be behind, so it is synchronised, and the next pass waits as
            // after one that read.
            if (const Ref<Controller_Brain_Cloud>& cloud = Controller_Brain_Cloud::Instance()) {
              cloud->SyncFriendsOnceInSession();
            }
            _localState.LastUpdateTime = Now();
            return;
          }
        }
      }
      return FetchBatch();
    }
    // Waiting for a login or for a reply needs no work here; OnLoginSuccess or the request's
    // callback moves the status on.
    default: return;
  }
}

// Other players' games read this text in ApplyState, so the keys for ids, name, progress and
// battle pass must stay the same in both places.
std::string Controller_Shared_State::OwnRecord() const {
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  // Without the social controller a default user is used, so the record is still built.
  auto user = social ? social->CurrentUser() : decltype(social->CurrentUser()){};
  // The device's own name goes out: the held copy of the record only echoes what was published before.
  if (social) user.DisplayName = social->OwnDisplayName();
  const Ref<Controller_Battle_Pass>& pass = Controller_Battle_Pass::Instance();
  const Ref<Controller_Download>& download = Controller_Download::Instance();
  const JsonValue userCode =
      download && !download->UserCode().empty() ? JsonValue(download->UserCode()) : JsonValue(nullptr);
  // Premium is true only while the pass is both premium and its event active. The activity time is
  // the moment of publishing, which readers take as LastActivity.
  const JsonValue record = {
      {"clientUniqueVersion", Configs::Version().ClientUniqueVer()},
      {"serverUserCode", userCode},
      {"raveId", user.RaveId},
      {"displayName", user.DisplayName},
      {"progress",
       {{"activity", Now().ToString("o")},
        {"progress", Collector_Player_Progress::MaxUnlockedSubLevelId().ToString()},
        {"avatar", Collector_Player_Progress::Avatar().ToString()}}},
      {"eventData", {{"battlePass", {{"premium", pass && pass->IsPremiumActive() && pass->IsEventActive()}}}}}};
  return DumpJson(record);
}

// Reads the player's record first, because an update needs its entity id and version, and creates
// one if the read finds none.
void Controller_Shared_State::PublishSharedState() {
  const std::string me = PlayerId();
  // Without a profile id the status stays Processing and the publish stays queued, so a later
  // Update tries again.
  if (me.empty()) return;
  _status = ProcessStatus::PublishProgress;
  // Captured by value so that done can tell whether Reset or ForceUpdate came in between; if so,
  // it leaves status, flag and times alone.
  const int generation = _generation;
  const auto done = [this, generation](bool published) {
    if (generation != _generation) return;
    _status = ProcessStatus::Processing;
    // A failure keeps _needToPublishState set. The owner mismatch below ends in a resolved promise
    // and so arrives as published, which clears the flag.
    if (!published) return;
    _needToPublishState = false;
    _localState.LastPublishTime = Now();
    SaveLocal();
  };
  ApiCallRunner()
      .Call<EntityPage>(Wrapper(), Service, "GetEntityPage", PageRequest("ownerId", {me}))
      .Then(this,
            [this, me](const EntityPage& page) -> Promise<> {
              const auto* found =
                  page.data.results && !page.data.results->items.empty() ? &page.data.results->items.front() : nullptr;
              if (found && !found->ownerId.empty() && found->ownerId != me) {
                Log::TraceError(BrainCloudLogTag, Format("Processor_Shared_State.OnState_Player_SharedReceived: "
                                                         "brainCloudId in response is '{0}', but current brainCloudId "
                                                         "is '{1}'",
                                                         found->ownerId, me));
                // The login changed under the read: nothing is published until the next login, which starts over.
                return Promise<>();
              }
              // Built after the read has returned, so the record carries the progress and time of
              // the write, not of the request.
              const JsonValue data = ParseJson(OwnRecord());
              if (found) {
                // Both the update and the creation set the public read-only access, since other
                // players have to be able to fetch the record.
                return ApiCallRunner().Call(Wrapper(), Service, "UpdateEntity",
                                            {{"entityType", EntityType},
                                             {"entityId", found->entityId},
                                             {"version", found->version},
                                             {"dataJson", data},
                                             {"acl", ParseJson(CustomAcl::PublicReadOnly)}});
              }
              return ApiCallRunner().Call(
                  Wrapper(), Service, "CreateEntity",
                  {{"entityType", EntityType}, {"dataJson", data}, {"acl", ParseJson(CustomAcl::PublicReadOnly)}});
            })
      .Then(this, [done] { done(true); })
      .Catch(this, [this, done](const Failure& error) {
        Log::TraceException(error, true);
        // Stamps a refusal for lack of permissions, so that the publish left in the queue waits
        // out the gap.
        TryTrackPermissionIssue(error);
        done(false);
      });
}

void Controller_Shared_State::FetchBatch() {
  const int batch = MaxStateBatchCount();
  std::vector<std::string> ids;
  std::string field = "ownerId";
  for (auto it = _immediateRequests.begin(); it != _immediateRequests.end() && static_cast<int>(ids.size()) < batch;
       ++it) {
    // Immediate ids are copied, not removed: they leave the set when a reply arrives, and after a
    // failed request they are asked for again.
    ids.push_back(*it);
  }
  // One batch asks by one field only: profile ids first, then the friends known only by Rave id.
  const auto take = [&](std::vector<std::string>& queue) {
    // With 30 ids queued and a batch of 25, 25 are taken and 5 stay. Taken ids leave the queue at
    // once, so those of a failed request wait for a later pass.
    const size_t count = std::min(queue.size(), static_cast<size_t>(std::max(batch, 0)));
    ids.assign(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
  };
  // The helper overwrites ids, so it may run only while the list is still empty.
  if (ids.empty()) take(_queuedBrainCloudIds);
  if (ids.empty()) {
    take(_queuedRaveIds);
    field = "data.raveId";
  }
  if (ids.empty()) return;
  _status = ProcessStatus::UpdateProgress;
  const int generation = _generation;
  ApiCallRunner()
      .Call<EntityPage>(Wrapper(), Service, "GetEntityPage", PageRequest(field, ids))
      .Then(this,
            [this, ids, generation](const EntityPage& page) {
              // A stale reply is dropped whole, before it touches the cache or the status.
              if (generation != _generation) return;
              std::set<std::string> found;
              if (page.data.results) {
                for (const auto& entity : page.data.results->items) {
                  // Records are matched by owner id. For a batch asked by Rave id, the erase below
                  // finds nothing to remove, as _immediateRequests holds BrainCloud ids.
                  found.insert(entity.ownerId);
                  ApplyState(entity.ownerId, entity.data.text);
                }
              }
              // An id without a record is not asked for again until something requires it anew.
              for (const std::string& id : ids) {
                if (!found.contains(id)) _immediateRequests.erase(id);
              }
              EndBatch();
            })
      .Catch(this, [this, generation](const Failure& error) {
        Log::TraceException(error, true);
        // A failed last batch still ends the pass: the next one waits its full delay, not one batch interval.
        if (generation == _generation) EndBatch();
      });
}

void Controller_Shared_State::EndBatch() {
  // The pass ends when nothing is left to ask for, and the long delay counts from then. With 5 ids
  // still queued, LastUpdateTime is left alone and the next batch follows after the short
  // interval.
  if (!HasQueuedIds() && _immediateRequests.empty()) {
    _localState.LastUpdateTime = Now();
    SaveLocal();
  }
  // Set in both cases, since Update does nothing while the status is UpdateProgress.
  _status = ProcessStatus::Processing;
}
