/*
 * Runs the player's life requests and reminders: who may be asked today, what is sent and what the
 * inbox holds. Life messages pass through the carrier in _controller, whose form on this device
 * keeps them in a list in memory, while reminders go out through Controller_Game_Request. A
 * refresh stamps the time, announces a change of readiness and retrieves the unread messages,
 * which replace _state.Inbox and fire events. Progress flags in _state hold back a new send or new
 * inbox work while one is running. The days of requests are saved, so the once-a-day limit
 * outlives a session.
 */
#include "cooking/state/messaging/controller_message.h"

#include <algorithm>

#include "backend/braincloud/braincloud_connectors.h"
#include "base/format.h"
#include "base/random.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_friend_state.h"
#include "cooking/state/social/controller_game_request.h"
#include "cooking/state/social/controller_social.h"
#include "events/app_events.h"
#include "events/message_events.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "framework/text/text_tools.h"
#include "utils/cooking/rand_utils.h"

REGISTER_STATE_CONTROLLER(Controller_Message);

namespace {

constexpr int Tag = Tag_Cooking_Log::Messages;

void LogUnknownType(const char* operation, MessageType type) {
  Log::TraceErrorFormat(Tag, "{0}.{1}: unknown message type: {2}", "Controller_Message", operation, type);
}

Controller_Statistics* Statistics() { return Controller_Statistics::Instance().Get(); }

DateTime TimeZoneNow() {
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  return time ? time->TimeZoneTime() : Clock::Now();
}

}  // namespace

// Content and sender are sanitized on the way in, but the id is kept exactly as given, because
// updates and removals find a message by comparing it.
Message_Incoming::Message_Incoming(std::string content, std::string sender, MessageType type, std::string id,
                                   MessageStatus status)
    : Content(StringSanitizer::Sanitize(content, "Message_Incoming.Content")),
      Sender(StringSanitizer::Sanitize(sender, "Message_Incoming.Sender")),
      Type(type),
      Id(std::move(id)),
      Status(status) {}

// The carrier on this device.

std::vector<UserInfo> Controller_Mock_Message::Friends() const {
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  if (!social || !social->IsLoggedInAsUser()) return {};
  // The signed-in account is its own only friend on this carrier, so a message to oneself can make
  // the whole round trip.
  return {social->CurrentUser()};
}

void Controller_Mock_Message::Send(const Message_Outgoing& message, Done onComplete) {
  // Only a message for the player's own account has anywhere to go; its sender is that signed-in account.
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  const std::string self = social && social->IsLoggedInAsUser() ? social->CurrentUser().RaveId : std::string();
  if (!self.empty() && std::ranges::find(message.Destinations, self) != message.Destinations.end()) {
    // Two draws of 16 hex digits each make a 32-digit id, which Update, RemoveFakeInboxMessage and
    // the check for new messages rely on to tell messages apart.
    const std::string id = Format("{0:x16}{1:x16}", Random::NextBits(), Random::NextBits());
    _inbox.push_back({Message_Incoming(message.Content, message.Sender, message.Type, id, MessageStatus::Unread),
                      message.ExpireTime});
  }
  // Success is reported even when no destination matched, and before Send returns. A caller
  // therefore has to set its progress flag before the call, or the callback would clear it first
  // and leave it set for good.
  onComplete(true);
}

void Controller_Mock_Message::Retrieve(MessageStatus status, Retrieved onComplete) {
  const DateTime now = TimeZoneNow();
  // Expired messages are dropped only here, before the search. The comparison is strict, so a
  // message whose time is exactly now is still delivered.
  std::erase_if(_inbox, [&](const Held& held) { return held.Expires < now; });
  std::vector<Message_Incoming> found;
  for (const Held& held : _inbox) {
    if (held.Message.Status == status) found.push_back(held.Message);
  }
  onComplete(std::move(found));
}

void Controller_Mock_Message::Update(const std::vector<std::string>& messageIds, MessageStatus status,
                                     Done onComplete) {
  for (Held& held : _inbox) {
    // Ids that match nothing are passed over, and the caller is still told that the update went
    // well.
    if (std::ranges::find(messageIds, held.Message.Id) != messageIds.end()) held.Message.Status = status;
  }
  onComplete(true);
}

void Controller_Mock_Message::AddFakeInboxMessage(const Message_Incoming& message) {
  // The latest possible expiry keeps such a message from being dropped by Retrieve, so it stays
  // until RemoveFakeInboxMessage takes it out.
  _inbox.push_back({message, DateTime::MaxValue()});
}

void Controller_Mock_Message::RemoveFakeInboxMessage(const std::string& messageId) {
  const auto it = std::ranges::find_if(_inbox, [&](const Held& held) { return held.Message.Id == messageId; });
  if (it != _inbox.end()) _inbox.erase(it);
}

// The controller.

Controller_Message::Controller_Message(Ref<IGameState> owner) : Controller_State(std::move(owner)) {}

Controller_Message::~Controller_Message() { *_alive = false; }

void Controller_Message::PostInit() {
  Listen(&Controller_Message::OnConnectionChange);
  SetUpService();
}

void Controller_Message::TryRefreshConfig() {
  Controller_State::TryRefreshConfig();
  SetUpService();
}

void Controller_Message::SetUpService() {
  // The cast of an empty pointer gives null, so the first call makes the carrier. Later config
  // refreshes keep the one there is, and with it the messages it holds in memory.
  if (!dynamic_cast<Controller_Mock_Message*>(_controller.get()))
    _controller = std::make_unique<Controller_Mock_Message>();
}

void Controller_Message::Reset() {
  *_alive = false;
  Controller_State::Reset();
}

void Controller_Message::Load(XmlNode node) {
  // Both lists are emptied first, so that loading replaces the days in memory and does not mix
  // them with another save's.
  _state.AskLiveRequests = {};
  _state.RemindRequests = {};
  for (const XmlNode entry : node.SelectNodes("ask_lives")) {
    _state.AskLiveRequests.Set(entry.GetNotEmptyStringAttr("name"), entry.GetAttrValue("value", 0));
  }
  for (const XmlNode entry : node.SelectNodes("reminders")) {
    _state.RemindRequests.Set(entry.GetNotEmptyStringAttr("name"), entry.GetAttrValue("value", 0));
  }
}

void Controller_Message::Save(XmlNode node) {
  // Each friend gets an ask_lives element of their own, which Load gathers again by that name; the
  // two names have to stay the same in both methods.
  for (const auto& [id, day] : _state.AskLiveRequests) {
    const XmlNode entry = node.AddChild("ask_lives");
    entry.AddAttrValue("name", id);
    entry.AddAttrValue("value", day);
  }
  for (const auto& [id, day] : _state.RemindRequests) {
    const XmlNode entry = node.AddChild("reminders");
    entry.AddAttrValue("name", id);
    entry.AddAttrValue("value", day);
  }
}

void Controller_Message::Update() {
  const Ref<Controller_Map>& map = Controller_Map::Instance();
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  if (_state.AutoRefreshLocked || !map || !map->IsMapActive() || !time) return;
  // The absolute value matters when the clock is corrected backwards: a last refresh that now lies
  // an hour ahead still counts as an hour ago, where a negative difference would hold polling back
  // until the clock caught up.
  const double since = std::abs((time->InterpolatedTime() - _state.LastRefreshTime).TotalSeconds());
  if (since > Controller_Defs::Instance()->MessagesInfo().RefreshInterval.Sec()) TryRefresh();
}

// Readiness.

bool Controller_Message::IsAvailable() const {
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  return Features::Controller_Message() && social && social->IsFacebookLogged();
}

bool Controller_Message::CanAskLives() const {
  // Asking for lives needs the classic login on top of IsAvailable, which accepts any Facebook
  // login. IsAvailable also proves that the social controller exists before it is used here.
  return IsAvailable() && Controller_Social::Instance()->IsFacebookClassicLogged();
}

bool Controller_Message::IsBrainCloudReady() const {
  // With either feature off the back end takes no part in messaging, so there is nothing to wait
  // for.
  if (!Features::BrainCloud() || !Features::BrainCloudMessaging()) return true;
  // Friend messages over the back end go from the player's own account there, never from an anonymous one.
  const Ref<Controller_Brain_Cloud>& cloud = Controller_Brain_Cloud::Instance();
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  return cloud && cloud->Connector().IsLoggedIn(true) && social && social->IsLoggedInAsUser();
}

bool Controller_Message::IsReadyToUse() const {
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  const Ref<Controller_Download>& download = Controller_Download::Instance();
  return IsAvailable() && time && time->IsAvailable() && download && download->IsConnected() && IsBrainCloudReady();
}

bool Controller_Message::IsSafeToProcessInbox() const {
  // An update blocks a retrieval too: an inbox fetched before the new status has landed could
  // bring a handled message back as unread.
  return IsReadyToUse() && !_state.InRetrieveProgress && !_state.InUpdateProgress;
}

// Only another send blocks sending. PerformMessageAction depends on this, as it sends its answer
// straight after starting an update of the same message.
bool Controller_Message::CanSend() const { return IsReadyToUse() && !_state.InSendProgress; }

bool Controller_Message::IsMessageVisible(const Message_Incoming& message) const {
  switch (message.Type) {
    // A life that was sent stays hidden while lives are full, since it could not be collected
    // then; it shows again once one is spent.
    case MessageType::AskLivesConfirm: return !Controller_Lives::Instance()->IsMaxLives();
    case MessageType::AskLives: return IsAvailable();
    default: LogUnknownType("IsMessageVisible", message.Type); return false;
  }
}

bool Controller_Message::HasVisibleMessages(MessageType type) const {
  return std::ranges::any_of(
      _state.Inbox, [&](const Message_Incoming& message) { return IsMessageVisible(message) && message.Type == type; });
}

std::optional<std::vector<Message_Incoming>> Controller_Message::GetInbox() const {
  // No value means that messaging is not ready, which a caller can tell apart from an inbox that
  // is ready but empty.
  if (!IsReadyToUse()) return std::nullopt;
  return _state.Inbox;
}

std::string Controller_Message::GetContext() const { return Controller_Defs::Instance()->MessagesInfo().Context; }

// Friends and cooldowns.

UserInfo Controller_Message::ChefFriend() const {
  UserInfo chef;
  chef.RaveId = ChefFriendId;
  chef.DisplayName = Controller_Locale::Trans("Common.ChefFriendName");
  return chef;
}

std::optional<std::vector<UserInfo>> Controller_Message::Friends() const {
  if (!_controller) return std::nullopt;
  std::vector<UserInfo> friends;
  if (Controller_Social::Instance()->IsFacebookClassicLogged()) friends = _controller->Friends();
  // The chef is added whatever the login, so the list is never empty once there is a carrier.
  friends.push_back(ChefFriend());
  return friends;
}

int Controller_Message::CurrentDay() const { return Controller_Time::Instance()->TimeZoneInterpolatedDay(); }

bool Controller_Message::CanAskLivesFromUser(const std::string& userId) const {
  if (!CanAskLives()) return false;
  const int* day = _state.AskLiveRequests.Find(userId);
  // The stored number is the day of the last request. If today is day 120, a friend asked on day
  // 120 has to wait, while one asked on day 119, or never, can be asked.
  return !day || *day < CurrentDay();
}

bool Controller_Message::CanBeReminded(const UserInfo& user) const {
  if (!Features::Social_Reminders() || IsChefFriend(user.RaveId)) return false;
  // Only a friend who has been away is reminded to come back.
  const Ref<Controller_Friend_State>& friends = Controller_Friend_State::Instance();
  return friends && !friends->IsFriendUsable(user.RaveId);
}

bool Controller_Message::CanRemind(const std::string& userId) const {
  // The chef is no account of the network's, so looking him up finds nobody: tell him by his id.
  if (!Features::Social_Reminders() || IsChefFriend(userId)) return false;
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  if (!social || !CanBeReminded(social->FindUser(userId))) return false;
  const int* day = _state.RemindRequests.Find(userId);
  return !day || *day < CurrentDay();
}

bool Controller_Message::CanSendToUser(MessageType type, const std::string& userId) const {
  switch (type) {
    case MessageType::AskLives: return CanAskLivesFromUser(userId);
    // Answering a request has no daily limit; only asking and reminding do.
    case MessageType::AskLivesConfirm: return true;
    case MessageType::Remind: return CanRemind(userId);
    default: LogUnknownType("CanSendToUser", type); return false;
  }
}

// 1500, not 1440: the wait runs to one in the morning.
int Controller_Message::GetWaitHours() const {
  const DateTime clock = Controller_Time::Instance()->TimeZoneTime();
  // At 22:30 this gives 1500 - 1320 - 30 = 150 minutes, shown as 2 whole hours. At 23:59 61
  // minutes are left, which is 1 hour, and at 00:10 it is 1490 minutes, or 24 hours.
  const int minutes = std::max(1500 - 60 * clock.Hour() - clock.Minute(), 1);
  return std::max(minutes / 60, 1);
}

std::vector<UserInfo> Controller_Message::GetFriends(MessageType type) {
  const std::vector<UserInfo> friends = Friends().value_or(std::vector<UserInfo>{});
  if (type == MessageType::Remind) {
    _remindFriends.clear();
    for (const UserInfo& user : friends) {
      if (CanRemind(user.RaveId)) _remindFriends.push_back(user);
    }
    return _remindFriends;
  }
  if (type != MessageType::AskLives) return friends;
  _askFriends.clear();
  for (const UserInfo& user : friends) {
    if (CanAskLivesFromUser(user.RaveId)) _askFriends.push_back(user);
  }
  const int max = Controller_Defs::Instance()->MessagesInfo().MaxFriends;
  // Friends are dropped at random until the limit fits, so a long list does not offer the same
  // first names each time. A limit of 0 or less means no limit, and then nothing is trimmed or
  // filled up.
  while (max > 0 && std::ssize(_askFriends) > max) {
    _askFriends.erase(_askFriends.begin() + RandUtils::GetRandomInt(0, static_cast<int>(_askFriends.size())));
  }
  // Filled up with friends who may still be waiting out their day; the window asks about each.
  for (const UserInfo& user : friends) {
    if (max <= 0 || std::ssize(_askFriends) >= max) break;
    // With a limit of 5 and 3 friends free to be asked, the first 2 others in list order are
    // added. The check by RaveId keeps anyone from being listed twice.
    if (std::ranges::none_of(_askFriends, [&](const UserInfo& added) { return added.RaveId == user.RaveId; })) {
      _askFriends.push_back(user);
    }
  }
  return _askFriends;
}

void Controller_Message::CleanUp(OrderedMap<std::string, int>& requests) {
  const int today = CurrentDay();
  // Only today's entries can still refuse a request, so dropping the older ones changes no answer
  // and keeps the save from growing.
  requests.RemoveIf([&](const auto& entry) { return entry.second < today; });
  if (Owner) Owner->Save();
}

void Controller_Message::Record(OrderedMap<std::string, int>& requests, const std::vector<std::string>& ids) {
  const int today = CurrentDay();
  for (const std::string& id : ids) requests.Set(id, today);
  // Fired once all the days are set, so a listener that asks again who can be sent to gets the new
  // answer for every friend.
  EventManager::Fire(Message_CanSendChanged{});
  if (Owner) Owner->Save();
}

void Controller_Message::ForceResetAllDays() {
  // This clears the days in memory only; the save follows when the state is next written, and no
  // event tells the windows.
  _state.AskLiveRequests = {};
  _state.RemindRequests = {};
}

// Refreshing.

void Controller_Message::TryRefresh() {
  // The time is stamped before readiness is known, so a failed try also waits out the full
  // interval and Update does not try again on every call.
  _state.LastRefreshTime = Controller_Time::Instance()->InterpolatedTime();
  const bool available = IsReadyToUse();
  // The event fires only when readiness flips, not at each poll.
  if (available != _state.LastAvailable) {
    _state.LastAvailable = available;
    EventManager::Fire(Message_AvailableChanged{});
  }
  if (available) Retrieve();
}

void Controller_Message::TryRefreshWithMinimalInterval() {
  const double since = (Controller_Time::Instance()->InterpolatedTime() - _state.LastRefreshTime).TotalSeconds();
  if (since > MinimalPollInterval) TryRefresh();
}

void Controller_Message::OnConnectionChange(const Connection_Change&) { TryRefresh(); }

void Controller_Message::SetProgress(bool& flag, bool value) {
  // The flag is written before the event, because InAnyProgress reads it to tell listeners the
  // combined state.
  flag = value;
  EventManager::Fire(Message_InProgress{InAnyProgress()});
}

void Controller_Message::Retrieve() {
  if (!IsSafeToProcessInbox() || !_controller) return;
  SetProgress(_state.InRetrieveProgress, true);
  // The callback holds only a weak pointer to _alive, so an answer that arrives after the
  // controller is gone returns before touching any member. The sends and updates below guard
  // themselves in the same way.
  _controller->Retrieve(MessageStatus::Unread, [this, alive = std::weak_ptr<bool>(_alive)](auto messages) {
    if (!alive.lock()) return;
    // The flag is cleared before the messages are handed on, so that listeners to the inbox events
    // find the inbox free to work with.
    SetProgress(_state.InRetrieveProgress, false);
    OnRetrieved(std::move(messages));
  });
}

void Controller_Message::QuietRetrieve() {
  if (_state.InRetrieveProgress || !_controller) return;
  // Unlike Retrieve, this raises no progress flag and does not ask for readiness, so a change to
  // the chef's messages shows at once without a busy sign.
  _controller->FakeRetrieve(MessageStatus::Unread, [this, alive = std::weak_ptr<bool>(_alive)](auto messages) {
    if (alive.lock()) OnRetrieved(std::move(messages));
  });
}

void Controller_Message::OnRetrieved(std::vector<Message_Incoming> messages) {
  // The new inbox is in place before any event fires, so a listener that looks up the new
  // message's id finds it. The old list is kept just long enough to compare ids.
  const std::vector<Message_Incoming> previous = std::exchange(_state.Inbox, std::move(messages));
  for (const Message_Incoming& message : _state.Inbox) {
    // If the old inbox held a and b and the new one holds b and c, only c is announced as new.
    const bool known = std::ranges::any_of(previous, [&](const auto& old) { return old.Id == message.Id; });
    if (!known) EventManager::Fire(Message_New{message.Type, message.Id});
  }
  EventManager::Fire(Message_InboxChanged{});
}

// Sending.

std::string Controller_Message::SenderId() const {
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  return social && social->IsLoggedInAsUser() ? social->CurrentUser().RaveId : std::string();
}

Message_Outgoing Controller_Message::Outgoing(MessageType type, std::vector<std::string> destinations) const {
  const DateTime start = Controller_Time::Instance()->CleanInterpolatedTime();
  return {.StartTime = start,
          .ExpireTime = start + Controller_Defs::Instance()->MessagesInfo().ExpireInterval.Span,
          .Content = EnumName(type),
          .Destinations = std::move(destinations),
          .Sender = SenderId(),
          .Context = GetContext(),
          .Type = type};
}

void Controller_Message::SendToMany(MessageType type, std::vector<std::string> ids, std::function<void(bool)> done) {
  // The same conditions hold for a request to the chef alone, so it is refused as well while
  // another send is running or nobody is signed in.
  if (!CanSend() || !_controller || SenderId().empty()) return done(false);
  // The chef's id is taken out because the carrier has no such account. With the chef and two
  // friends chosen, the carrier gets the two and its result stands for all three.
  const bool hadChef = std::erase(ids, std::string(ChefFriendId)) > 0;
  // The chef is on this device: asking only the chef needs no carrier.
  if (hadChef && ids.empty()) return done(true);
  SetProgress(_state.InSendProgress, true);
  _controller->Send(Outgoing(type, std::move(ids)), [this, done, alive = std::weak_ptr<bool>(_alive)](bool ok) {
    if (!alive.lock()) return;
    // Cleared before done runs, so that done can start another send at once.
    SetProgress(_state.InSendProgress, false);
    done(ok);
  });
}

void Controller_Message::SendToOne(MessageType type, const std::string& id, std::function<void(bool)> done) {
  // Both are worked out before the test so that the log can say which condition stopped the
  // message.
  const bool canSend = CanSend();
  const std::string sender = SenderId();
  if (!canSend || !_controller || sender.empty()) {
    Log::TraceErrorFormat(Tag, "{0}.{1}: can't send message (can send? {2}, controller? {3}, sender? {4})",
                          "Controller_Message", "Send", canSend, _controller != nullptr, !sender.empty());
    return done(false);
  }
  SetProgress(_state.InSendProgress, true);
  _controller->Send(Outgoing(type, {id}), [this, done, alive = std::weak_ptr<bool>(_alive)](bool ok) {
    if (!alive.lock()) return;
    SetProgress(_state.InSendProgress, false);
    done(ok);
  });
}

void Controller_Message::OnFriendsSelectedForLives(const std::vector<std::string>& selectedFriends) {
  if (selectedFriends.empty()) return;
  CleanUp(_state.AskLiveRequests);
  // False only when the chef is the single choice; the chef chosen along with a friend still
  // counts as a request to friends.
  const bool fromFriend = !(selectedFriends.size() == 1 && IsChefFriend(selectedFriends.front()));
  if (Controller_Statistics* statistics = Statistics()) {
    // Counted before the send, so a request that then fails is in the statistics too.
    statistics->RequestLive(fromFriend, static_cast<int>(selectedFriends.size()));
    if (fromFriend) statistics->SocialRequestLive();
  }
  SendToMany(
      MessageType::AskLives, selectedFriends, [this, selectedFriends, alive = std::weak_ptr<bool>(_alive)](bool ok) {
        if (!alive.lock()) return;
        if (const Ref<MapStarter>& map = MapStarter::Instance()) {
          if (!ok) return map->OpenWindow_Notice(NoticeMessageTypes::message_error);
          EventManager::Fire(Message_Notice{NoticeMessageTypes::message_sent, {}});
        }
        // A failed request stops here when there is no map to show the error on. No day is used
        // up, and the friends can be asked again.
        if (!ok) return;
        if (std::ranges::find(selectedFriends, ChefFriendId) != selectedFriends.end() && _controller) {
          // The chef answers at once with a life. His id serves as both sender and message id,
          // which is how UpdateStatus later knows the message for one that is only on this device.
          _controller->AddFakeInboxMessage(
              Message_Incoming({}, ChefFriendId, MessageType::AskLivesConfirm, ChefFriendId, MessageStatus::Unread));
          QuietRetrieve();
        }
        // The original selection is recorded, chef included, so his life is also limited to one
        // request a day.
        Record(_state.AskLiveRequests, selectedFriends);
      });
}

void Controller_Message::OnFriendsSelectedForRemind(const std::vector<std::string>& selectedFriends) {
  if (selectedFriends.empty()) return;
  CleanUp(_state.RemindRequests);
  const auto& requests = Controller_Game_Request::Instance();
  const auto& social = Controller_Social::Instance();
  std::vector<UserInfo> users;
  for (const std::string& id : selectedFriends) {
    if (social) users.push_back(social->FindUser(id));
  }
  // The selection is captured by value, since the reference passed in may be gone by the time the
  // answer comes.
  const auto done = [this, selectedFriends, alive = std::weak_ptr<bool>(_alive)](bool ok) {
    if (!alive.lock()) return;
    // A reminder that did not go uses up nobody's day.
    if (ok) Record(_state.RemindRequests, selectedFriends);
    if (const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance())
      starter->OpenWindow_Notice(ok ? NoticeMessageTypes::message_sent : NoticeMessageTypes::message_error);
  };
  // Going through done shows the player the error notice here as well.
  if (!requests) return done(false);
  requests->SendRequest(users, done);
}

void Controller_Message::UpdateStatus(const std::string& messageId, MessageStatus status,
                                      std::function<void(bool)> onComplete) {
  if (!IsSafeToProcessInbox() || !_controller) return onComplete(false);
  if (messageId == ChefFriendId) {
    // The chef's message is removed, not marked as read, and the quiet retrieval then rebuilds the
    // inbox without it.
    _controller->RemoveFakeInboxMessage(messageId);
    QuietRetrieve();
    return;
  }
  SetProgress(_state.InUpdateProgress, true);
  _controller->Update({messageId}, status, [this, onComplete, alive = std::weak_ptr<bool>(_alive)](bool ok) {
    if (!alive.lock()) return;
    // The order matters: Retrieve refuses to run while an update is in progress, so the refresh
    // below would fetch nothing if the flag were still set.
    SetProgress(_state.InUpdateProgress, false);
    onComplete(ok);
    TryRefresh();
  });
}

void Controller_Message::PerformMessageAction(const std::string& messageId, std::function<void(bool)> callback) {
  const auto it = std::ranges::find(_state.Inbox, messageId, &Message_Incoming::Id);
  if (it == _state.Inbox.end()) return;
  // A copy is needed because UpdateStatus can replace the whole inbox before it returns, as the
  // carrier on this device answers at once. The iterator would then point into a freed list.
  const Message_Incoming message = *it;
  const bool fromFriend = !IsChefFriend(message.Sender);
  switch (message.Type) {
    case MessageType::AskLives: {
      // The request is marked as read without waiting for the answer to be sent, so it leaves the
      // inbox even if that send fails. The callback passed in reports on the send alone.
      UpdateStatus(message.Id, MessageStatus::Read, [this](bool) { TryRefreshWithMinimalInterval(); });
      if (Controller_Statistics* statistics = Statistics()) {
        statistics->SendLive(fromFriend);
        if (fromFriend) statistics->SocialSendLive();
      }
      SendToOne(MessageType::AskLivesConfirm, message.Sender,
                [this, callback, alive = std::weak_ptr<bool>(_alive)](bool ok) {
                  if (!alive.lock()) return;
                  TryRefresh();
                  if (callback) callback(ok);
                });
      return;
    }
    case MessageType::AskLivesConfirm: {
      // The life is restored first. If that is refused, the message stays unread with nothing
      // counted, and can be collected later.
      if (!Controller_Lives::Instance()->TryRestoreOneLive()) return;
      if (Controller_Statistics* statistics = Statistics()) {
        statistics->CollectLive(fromFriend);
        if (fromFriend) statistics->SocialReceiveLive();
      }
      UpdateStatus(message.Id, MessageStatus::Read, [this](bool) { TryRefresh(); });
      return;
    }
    default: LogUnknownType("PerformMessageAction", message.Type);
  }
}
