#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/user_info.h"
#include "ids/message_types.h"

struct Connection_Change;

/// A friend's message as it arrived.
struct Message_Incoming {
  Message_Incoming() = default;
  Message_Incoming(std::string content, std::string sender, MessageType type, std::string id, MessageStatus status);

  std::string Content;
  std::string Sender;
  MessageType Type = MessageType::Unknown;
  std::string Id;
  MessageStatus Status = MessageStatus::Unknown;
};

struct Message_Outgoing {
  DateTime StartTime, ExpireTime;
  std::string Content;
  std::vector<std::string> Destinations;
  std::string Sender;
  std::string Context;
  MessageType Type = MessageType::Unknown;
};

/// Carries friend messages.
class IController_Message {
 public:
  using Done = std::function<void(bool)>;
  using Retrieved = std::function<void(std::vector<Message_Incoming>)>;

  virtual ~IController_Message() = default;
  virtual void Send(const Message_Outgoing& message, Done onComplete) = 0;
  virtual void Retrieve(MessageStatus status, Retrieved onComplete) = 0;
  virtual void Update(const std::vector<std::string>& messageIds, MessageStatus status, Done onComplete) = 0;
  virtual void AddFakeInboxMessage(const Message_Incoming& message) = 0;
  virtual void RemoveFakeInboxMessage(const std::string& messageId) = 0;
  virtual void FakeRetrieve(MessageStatus status, Retrieved onComplete) = 0;
  virtual std::vector<UserInfo> Friends() const = 0;
};

/// The only carrier: the player's own inbox on this device. A message to the player's own account arrives there,
/// any other is taken and dropped, and nothing leaves the device. It lives in memory only.
class Controller_Mock_Message final : public IController_Message {
 public:
  void Send(const Message_Outgoing& message, Done onComplete) override;
  void Retrieve(MessageStatus status, Retrieved onComplete) override;
  void Update(const std::vector<std::string>& messageIds, MessageStatus status, Done onComplete) override;
  void AddFakeInboxMessage(const Message_Incoming& message) override;
  void RemoveFakeInboxMessage(const std::string& messageId) override;
  void FakeRetrieve(MessageStatus status, Retrieved onComplete) override { Retrieve(status, std::move(onComplete)); }
  std::vector<UserInfo> Friends() const override;

 private:
  struct Held {
    Message_Incoming Message;
    DateTime Expires;
  };
  std::vector<Held> _inbox;
};

/// Friend messages: asking friends for lives, sending one back, collecting one that came, and reminding friends who
/// stayed away. Each friend is asked or reminded at most once a day. A built-in chef answers every request with a
/// life. They need a signed-in player, so without one they stay unavailable.
class Controller_Message final : public Controller_State<Controller_Message> {
 public:
  static constexpr const char* ChefFriendId = "chef:internal";
  static constexpr double MinimalPollInterval = 30.0;

  explicit Controller_Message(Ref<IGameState> owner);
  ~Controller_Message() override;

  void PostInit() override;
  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void TryRefreshConfig() override;
  void Update() override;
  /// Carries by another carrier until the config is read again; tests hold answers back so.
  void SetCarrier(std::unique_ptr<IController_Message> carrier) { _controller = std::move(carrier); }
  void Reset() override;

  bool IsAvailable() const;
  bool CanAskLives() const;
  bool IsReadyToUse() const;
  bool InAnyProgress() const { return _state.InRetrieveProgress || _state.InUpdateProgress || _state.InSendProgress; }
  bool AutoRefreshLocked() const { return _state.AutoRefreshLocked; }
  void SetAutoRefreshLocked(bool locked) { _state.AutoRefreshLocked = locked; }

  UserInfo ChefFriend() const;
  bool IsChefFriend(const std::string& userId) const { return userId == ChefFriendId; }
  /// None without a carrier.
  std::optional<std::vector<UserInfo>> Friends() const;
  std::vector<UserInfo> GetFriends(MessageType type);
  bool CanSendToUser(MessageType type, const std::string& userId) const;
  int GetWaitHours() const;

  void OnFriendsSelectedForLives(const std::vector<std::string>& selectedFriends);
  void OnFriendsSelectedForRemind(const std::vector<std::string>& selectedFriends);

  void TryRefresh();
  void TryRefreshWithMinimalInterval();
  /// None unless ready to use.
  std::optional<std::vector<Message_Incoming>> GetInbox() const;
  bool HasVisibleMessages(MessageType type) const;
  void PerformMessageAction(const std::string& messageId, std::function<void(bool)> callback);
  /// Testers' tools: anyone may be asked again.
  void ForceResetAllDays();
  std::string GetContext() const;

  const OrderedMap<std::string, int>& AskLiveRequests() const { return _state.AskLiveRequests; }
  const OrderedMap<std::string, int>& RemindRequests() const { return _state.RemindRequests; }

 private:
  struct State {
    bool LastAvailable = false;
    DateTime LastRefreshTime = DateTime::MinValue();
    bool InRetrieveProgress = false;
    bool InUpdateProgress = false;
    bool InSendProgress = false;
    std::vector<Message_Incoming> Inbox;
    bool AutoRefreshLocked = false;
    OrderedMap<std::string, int> AskLiveRequests;
    OrderedMap<std::string, int> RemindRequests;
  };

  bool IsBrainCloudReady() const;
  bool IsSafeToProcessInbox() const;
  bool CanSend() const;
  bool IsMessageVisible(const Message_Incoming& message) const;
  bool CanAskLivesFromUser(const std::string& userId) const;
  bool CanRemind(const std::string& userId) const;
  bool CanBeReminded(const UserInfo& user) const;
  int CurrentDay() const;
  void CleanUp(OrderedMap<std::string, int>& requests);
  void Record(OrderedMap<std::string, int>& requests, const std::vector<std::string>& ids);
  void Retrieve();
  void QuietRetrieve();
  void OnRetrieved(std::vector<Message_Incoming> messages);
  std::string SenderId() const;
  Message_Outgoing Outgoing(MessageType type, std::vector<std::string> destinations) const;
  void SendToMany(MessageType type, std::vector<std::string> ids, std::function<void(bool)> onComplete);
  void SendToOne(MessageType type, const std::string& id, std::function<void(bool)> onComplete);
  void UpdateStatus(const std::string& messageId, MessageStatus status, std::function<void(bool)> onComplete);
  void SetProgress(bool& flag, bool value);
  void SetUpService();
  void OnConnectionChange(const Connection_Change&);

  State _state;
  std::unique_ptr<IController_Message> _controller;
  std::vector<UserInfo> _askFriends, _remindFriends;
  /// Answers that come after the controller has gone go nowhere.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
