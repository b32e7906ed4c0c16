/*
 * Keeps a table of what is known of each friend's game and refreshes it from the social-profile
 * service. Update and the two map handlers test IsAvailable and NeedToUpdate first; then
 * TryUpdateProgress picks the ids, FetchStates sends them in one GET, and OnFriendsReply writes
 * the answer through SaveFriendProgressState. Friends' shared records enter the same table through
 * ApplyFriendProgress and ApplyFriendEventData. In the other direction, SendLastProgress posts the
 * player's own level and avatar. Now reads Controller_Time without a null check, so the time
 * controller must exist before anything here asks for the time.
 */
#include "cooking/state/social/controller_friend_state.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "backend/nakama/nakama_session_api.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/json.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/settings_cooking_api.h"
#include "cooking/state/migration/version_support.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "events/battle_pass_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/scene_events.h"
#include "events/social_events.h"
#include "platform/encoding.h"
#include "platform/fetch.h"

REGISTER_STATE_CONTROLLER(Controller_Friend_State);

namespace {

// Both switches must be on. TryUpdateProgress then leaves the service alone, while
// SendLastProgress still posts to it and also queues the shared record.
bool BrainCloudFriendsOn() { return Features::BrainCloud() && Features::BrainCloudFriends(); }

/// Reused by every call, as the readers take the maps before they ask again: one for a city, one for all.
OrderedMap<std::string, SubLevelId>& ProgressScratch() {
  static OrderedMap<std::string, SubLevelId> scratch;
  return scratch;
}
OrderedMap<std::string, SubLevelId>& TotalProgressScratch() {
  static OrderedMap<std::string, SubLevelId> scratch;
  return scratch;
}

// Fractional hours, negative when `from` is the later time. That is why activity ahead of the
// server clock passes the "recent enough" tests in NeedRefresh and IsFriendUsable.
double HoursBetween(DateTime from, DateTime to) { return (to - from).TotalHours(); }

/// A reply's progress: its part before ";", in this build's layout when it names an old one; empty when no such level.
SubLevelId ParseProgress(const std::string& text) {
  // With no ";" in the text, find gives npos and substr keeps the whole string, so "level;avatar"
  // and a bare "level" both yield "level".
  const SubLevelId id = SubLevelId::FromString(text.substr(0, text.find(';')));
  if (id.IsExists()) return id;
  const SubLevelId fixed = Utils_Compatibility::TryFixOldStyleSubLevelId(id);
  return fixed.IsExists() ? fixed : SubLevelId();
}

}  // namespace

void Controller_Friend_State::Init() {
  Listen(&Controller_Friend_State::OnSubLevelChanged);
  Listen(&Controller_Friend_State::OnProgressCheat);
  Listen(&Controller_Friend_State::OnMapOpen);
  Listen(&Controller_Friend_State::OnWorldMapOpen);
  Listen(&Controller_Friend_State::OnPremiumActivated);
}

void Controller_Friend_State::LocalLoad(XmlNode node) {
  // Loading replaces the table rather than merging into it, so records held before the call are
  // gone.
  _state.States.Clear();
  for (const XmlNode child : node.Children("state")) {
    State_Friend record;
    record.UserId = child.GetNotEmptyStringAttr("name");
    // A missing time reads as 0, the Unix epoch, which makes the record look long out of date and
    // puts it early in the refresh order.
    record.LastUpdate = DateTime::FromUnixSeconds(child.GetAttrValue("time", int64_t{0}));
    record.LastActivity = DateTime::FromUnixSeconds(child.GetAttrValue("activity", int64_t{0}));
    record.Progress = SubLevelId::FromString(child.GetAttrValue("progress", ""));
    record.Avatar = AvatarId::FromString(child.GetAttrValue("avatar", ""));
    record.BattlePassPremium = child.GetAttrValue("battle_pass_premium", false);
    _state.States.Set(record.UserId, std::move(record));
  }
}

void Controller_Friend_State::LocalSave(XmlNode node) {
  // The attribute names and the whole-second times must match what LocalLoad reads; a name changed
  // on one side alone would load as its default.
  for (const auto& [id, record] : _state.States) {
    const XmlNode child = node.AddChild("state");
    child.AddAttrValue("name", id);
    child.AddAttrValue("time", record.LastUpdate.ToUnixSeconds());
    child.AddAttrValue("activity", record.LastActivity.ToUnixSeconds());
    child.AddAttrValue("progress", record.Progress.ToString());
    child.AddAttrValue("avatar", record.Avatar.ToString());
    child.AddAttrValue("battle_pass_premium", record.BattlePassPremium);
  }
}

// Readiness.

const State_FriendInfo& Controller_Friend_State::Info() const { return Controller_Defs::Instance()->Defs().Friends; }

DateTime Controller_Friend_State::Now() const { return Controller_Time::Instance()->InterpolatedTime(); }

// The order matters: each controller is tested for null before it is asked anything, as one may
// not exist yet. Update and OnMapOpened call this before NeedToUpdate, which needs the clock.
bool Controller_Friend_State::IsAvailable() const {
  const Ref<Controller_Download>& download = Controller_Download::Instance();
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  return download && download->IsConnected() && social && social->IsFacebookClassicLogged() && time &&
         time->IsAvailable();
}

void Controller_Friend_State::FixLastUpdateTime() {
  // The first refresh falls due almost at once.
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  // MinValue marks "never refreshed". Setting the time one interval back leaves the elapsed time
  // equal to the interval, and as NeedToUpdate compares with ">", the refresh falls due once the
  // clock has moved on a little.
  if (time && time->IsAvailable() && _state.LastUpdateTime == DateTime::MinValue()) {
    _state.LastUpdateTime = Now() - Info().RefreshInterval.Span;
  }
}

TimeSpan Controller_Friend_State::TimeSinceLastUpdate() {
  FixLastUpdateTime();
  return Now() - _state.LastUpdateTime;
}

bool Controller_Friend_State::NeedToUpdate() {
  // The absolute value covers a clock that has moved back: with an interval of 600 seconds, an
  // elapsed time of -3600 counts as 3600 and brings a refresh, instead of blocking it until the
  // clock catches up.
  return std::abs(TimeSinceLastUpdate().TotalSeconds()) > Info().RefreshInterval.Sec();
}

// Without a login the list is empty rather than an error, so callers can loop over it without a
// check.
std::vector<UserInfo> Controller_Friend_State::FriendsToUpdate() const {
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  return social && social->IsFacebookClassicLogged() ? social->UserFriends() : std::vector<UserInfo>{};
}

int Controller_Friend_State::MaxStates() const { return Info().MaxStates; }

// Queries.

const OrderedMap<std::string, SubLevelId>& Controller_Friend_State::FindProgress(const std::string& cityName) {
  OrderedMap<std::string, SubLevelId>& found = ProgressScratch();
  found.Clear();
  for (const auto& [id, record] : _state.States) {
    if (record.Progress.LevelId().RegionId().CityName() == cityName) found.Set(id, record.Progress);
  }
  return found;
}

const OrderedMap<std::string, SubLevelId>& Controller_Friend_State::FindTotalProgress() {
  OrderedMap<std::string, SubLevelId>& found = TotalProgressScratch();
  found.Clear();
  for (const auto& [id, record] : _state.States) found.Set(id, record.Progress);
  return found;
}

bool Controller_Friend_State::TryFindAvatar(const std::string& userId, AvatarId& avatar) const {
  const State_Friend* record = _state.States.Find(userId);
  // The out value is written in both cases, so a caller that ignores the result gets the empty
  // avatar and not a leftover one.
  avatar = record ? record->Avatar : AvatarId::Empty();
  return record;
}

bool Controller_Friend_State::TryFindActivity(const std::string& userId, DateTime& activity) const {
  const State_Friend* record = _state.States.Find(userId);
  activity = record ? record->LastActivity : DateTime::MinValue();
  return record;
}

bool Controller_Friend_State::IsFriendUsable(const std::string& userId) const {
  const State_Friend* record = _state.States.Find(userId);
  // The limit itself still counts: with 72 hours configured, a friend last active exactly 72 hours
  // ago is usable, one at 72.5 is not.
  return record && HoursBetween(record->LastActivity, Now()) <= Info().ActivityHours;
}

// Shared records.

void Controller_Friend_State::ApplyFriendProgress(const std::string& raveId, const std::string& progress,
                                                  const std::string& avatar, DateTime activity) {
  const SubLevelId subLevel = SubLevelId::FromString(progress);
  SaveFriendProgressState(raveId, subLevel, activity, AvatarId::FromString(avatar));
  // Fired after the record is stored, so a listener that queries this controller finds the new
  // values.
  EventManager::Fire(State_Friend_Updated{raveId, subLevel, activity});
}

void Controller_Friend_State::ApplyFriendEventData(const std::string& raveId, bool hasBattlePass, bool premium) {
  // A friend not yet in the table gets a record here. Its LastUpdate stays at MinValue, so
  // TryUpdateProgress sorts it to the front and its progress is soon asked for.
  State_Friend& record = _state.States[raveId];
  record.UserId = raveId;
  record.BattlePassPremium = hasBattlePass && premium;
  SaveLocal();
}

// Refresh.

void Controller_Friend_State::Update() {
  // Until the first refresh has gone ahead, every frame is tried, as the controllers it needs may
  // come up at different times. After that the checks run on frames 337, 674 and so on.
  if (!_first && FrameTime::FrameCount() % UpdateFramePeriod != 0) return;
  if (!IsAvailable() || !NeedToUpdate()) return;
  _first = false;
  TryUpdateProgress();
}

bool Controller_Friend_State::NeedRefresh(const State_Friend& record, DateTime now) const {
  const State_FriendInfo& info = Info();
  // A recently active friend is asked for at the active interval, others at the inactive one, both
  // in seconds. The comparison is strict: at exactly ActivityHours the friend already falls under
  // the inactive interval.
  const int interval = HoursBetween(record.LastActivity, now) < info.ActivityHours ? info.ActiveRefreshInterval
                                                                                   : info.InactiveRefreshInterval;
  return (now - record.LastUpdate).TotalSeconds() > interval;
}

void Controller_Friend_State::TryUpdateProgress() {
  // With the back end's friends, their records bring the progress.
  if (BrainCloudFriendsOn()) return;
  const DateTime now = Now();
  std::vector<std::string> ids;
  const std::vector<UserInfo> friends = FriendsToUpdate();
  // std::exchange returns the old flag, so this block runs on the first pass alone. It drops
  // loaded records whose id matches no current friend, before they can take up places in the
  // request.
  if (!std::exchange(_friendsCleared, true)) {
    OrderedMap<std::string, State_Friend> kept;
    for (const auto& [id, record] : _state.States) {
      if (std::ranges::any_of(friends, [&](const UserInfo& user) { return user.RaveId == id; })) kept.Set(id, record);
    }
    _state.States = std::move(kept);
    if (Owner) Owner->Save();
  }
  // Clamped before the cast, as a negative setting would otherwise turn into a huge size_t and
  // lift the limit.
  const auto max = static_cast<size_t>(std::max(0, MaxStates()));
  // Friends without a record come first and stale records fill what is left: with a limit of 50
  // and 3 new friends, up to 47 known ones are asked for again.
  for (const UserInfo& user : friends) {
    if (ids.size() >= max) break;
    if (!user.RaveId.empty() && !_state.States.Contains(user.RaveId)) ids.push_back(user.RaveId);
  }
  if (ids.size() < max) {
    // Sorting works on a copy, so the table keeps its own order. The longest-unrefreshed records
    // come first, which lets all of them get their turn over several passes when the limit is
    // small.
    std::vector<State_Friend> records = _state.States.Values();
    std::ranges::stable_sort(records, std::less<>());
    for (const State_Friend& record : records) {
      if (ids.size() >= max) break;
      if (!record.UserId.empty() && NeedRefresh(record, now)) ids.push_back(record.UserId);
    }
  }
  FetchStates(ids);
  // Set when the request is sent, not when it is answered, and also when no id was due. A failed
  // request is therefore not repeated before the next interval, but its records keep their old
  // LastUpdate and remain due.
  _state.LastUpdateTime = now;
}

void Controller_Friend_State::FetchStates(const std::vector<std::string>& userIds) {
  if (userIds.empty()) return;
  // Each id is escaped, so none can add to the address; the commas between them stay as the service reads them.
  std::string url =
      Format(Init_Api_Settings::CreateApiSettings().ServerGetSocialProfileFmt(), Configs::Version().Major);
  // Each id is followed by a comma, the last one too: "a" and "b" give "a,b,".
  for (const std::string& id : userIds) url += UrlText::Escape(id) + ",";
  HttpRequest request{.Method = HttpMethod::Get, .Url = std::move(url)};
  request.Headers.emplace_back("Content-Type", "text/plain");
  RequestStates(std::move(request)).Forget();
}

// The request is taken by value, so the coroutine owns it while it waits; the caller's variable is
// gone by then.
Task<> Controller_Friend_State::RequestStates(HttpRequest request) {
  const HttpResponse response = co_await Fetch(std::move(request));
  OnFriendsReply(response);
}

void Controller_Friend_State::OnFriendsReply(const HttpResponse& response) {
  // A 304 is accepted as long as it carries a body; an empty body ends here whatever the status.
  if (!(response.IsSuccess() || response.Status == 304) || response.Body.empty()) return;
  // With exceptions turned off, malformed text gives a discarded value, which is no array and so
  // fails the next test.
  const JsonValue reply = JsonValue::parse(response.Body, nullptr, false);
  if (!reply.is_array() || reply.empty()) return;
  // Lives until the function returns, so the group spans the save that each record in the loop
  // asks for. Without an owner there is no group, and SaveLocal does nothing either.
  std::optional<Group_Unsave> group;
  if (Owner) group.emplace(Owner->BeginGroup_Unsave());
  for (const JsonValue& element : reply) {
    if (!element.is_object()) continue;
    const auto id = element.find("id");
    const auto progress = element.find("progress");
    const auto activity = element.find("last_activity");
    // One bad element is skipped without losing the rest. The type checks come before the get
    // calls below, which would throw on a mismatch.
    if (id == element.end() || id->is_null() || progress == element.end() || !progress->is_string() ||
        activity == element.end() || !activity->is_number_integer()) {
      continue;
    }
    // A numeric id becomes its digits, so 123 and "123" lead to the same record.
    const std::string userId = id->is_string() ? id->get<std::string>() : id->dump();
    const SubLevelId subLevel = ParseProgress(progress->get<std::string>());
    const int64_t seconds = activity->get<int64_t>();
    if (userId.empty() || !subLevel.IsExists() || seconds <= 0) continue;
    const DateTime lastActivity = DateTime::FromUnixSeconds(seconds);
    const auto avatar = element.find("avatar_id");
    // A missing avatar, or one that is not a string, falls back to the Facebook picture; the
    // record is still taken.
    SaveFriendProgressState(userId, subLevel, lastActivity,
                            avatar != element.end() && avatar->is_string()
                                ? AvatarId::FromString(avatar->get<std::string>())
                                : AvatarId::AvatarIdFacebook());
    const auto premium = element.find("battle_pass_premium");
    if (premium != element.end() && premium->is_boolean()) {
      // At relies on the entry that SaveFriendProgressState has just made, so this must stay after
      // it. A reply without the flag leaves the stored value as it was.
      _state.States.At(userId).BattlePassPremium = premium->get<bool>();
      EventManager::Fire(State_Friend_Updated{userId, subLevel, lastActivity});
    }
  }
}

void Controller_Friend_State::SaveFriendProgressState(const std::string& userId, const SubLevelId& progress,
                                                      DateTime activity, const AvatarId& avatar) {
  // Creates the record if needed and otherwise overwrites it in place. BattlePassPremium is left
  // alone, as it comes from elsewhere. The new LastUpdate moves the friend to the back of the
  // refresh order.
  State_Friend& record = _state.States[userId];
  record.UserId = userId;
  record.Progress = progress;
  record.LastActivity = activity;
  record.Avatar = avatar;
  record.LastUpdate = Now();
  SaveLocal();
}

void Controller_Friend_State::SaveLocal() {
  if (Owner) Owner->SaveLocalOnly();
}

// The player's own progress.

void Controller_Friend_State::SendLastProgress() {
  const SubLevelId progress = Collector_Player_Progress::MaxUnlockedSubLevelId();
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  if (!social || !social->IsFacebookLogged()) return;
  const std::string me = social->CurrentUser().RaveId;
  if (me.empty()) return;
  HttpRequest request{.Method = HttpMethod::Post,
                      .Url = Format(Init_Api_Settings::CreateApiSettings().ServerPostSocialProfileFmt(),
                                    Configs::Version().Major, UrlText::Escape(me)),
                      .Body = progress.ToString() + ";" + Collector_Player_Progress::Avatar().ToString()};
  request.Headers.emplace_back("Content-Type", "text/plain");
  request.Headers.emplace_back("Content-Length", std::to_string(request.Body.size()));
  // The service keeps a user's progress for the player signed in to the game server, and for no one else.
  PostProgress(std::move(request)).Forget();
  if (BrainCloudFriendsOn()) {
    if (const auto& shared = Controller_Shared_State::Instance()) shared->EnqueuePublishState();
  }
}

Task<> Controller_Friend_State::PostProgress(HttpRequest request) {
  NakamaSessionApi& session = NakamaSessionApi::Instance();
  // The token is read after Authenticate has succeeded, since the session may not exist before
  // that. If it fails, the post is dropped, and the next level change or due map opening tries
  // again.
  if (!co_await session.Authenticate()) co_return;
  request.Headers.emplace_back("Authorization", "Bearer " + session.Session()->AuthToken);
  co_await Fetch(std::move(request));
}

void Controller_Friend_State::OnSubLevelChanged(const Progress_SubLevelChanged&) {
  // In cheat mode ordinary level changes are not posted; the explicit progress cheat, handled
  // below, still is.
  if (Owner && Owner->IsCheatMode()) return;
  SendLastProgress();
}

void Controller_Friend_State::OnProgressCheat(const Cheats_ProgressCheat&) { SendLastProgress(); }

void Controller_Friend_State::OnMapOpened() {
  // Shares its interval with Update. When TryUpdateProgress goes to the service it moves
  // LastUpdateTime on, so opening several maps in a row does not repeat the post and the request.
  if (!IsAvailable() || !NeedToUpdate()) return;
  SendLastProgress();
  TryUpdateProgress();
}

void Controller_Friend_State::OnMapOpen(const Map_Open&) { OnMapOpened(); }

void Controller_Friend_State::OnWorldMapOpen(const WorldMap_Open&) { OnMapOpened(); }

void Controller_Friend_State::OnPremiumActivated(const BattlePass_PremiumActivated&) {
  // The posted text holds only level and avatar, so the premium state can reach friends through
  // the shared record alone.
  if (!BrainCloudFriendsOn()) return;
  if (const auto& shared = Controller_Shared_State::Instance()) shared->EnqueuePublishState();
}
