#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/inbox/handler_message_action.h"
#include "cooking/state/inbox/inbox_service.h"
#include "framework/time/time_delta.h"

struct Map_Open;

/// What the inbox has queued and reported of one message.
struct State_Inbox_Message {
  /// Written once, never read for a decision.
  int64_t Timestamp = 0;
  std::string MessageId;
  /// Oldest first.
  std::vector<std::string> ActionQueue;
  std::vector<std::string> ReportedActions;
};

struct InboxState {
  OrderedMap<std::string, State_Inbox_Message> Messages;
};

/// The inbox of the maker's messages: which of them are listed, their texts, what the player does with them, and
/// the reports of each impression, opening, closing and action, sent one at a time and once each, also across
/// restarts.
class Controller_Inbox final : public Controller_State<Controller_Inbox> {
 public:
  static constexpr const char* ActionKey = "action";
  static constexpr const char* ActionTypeKey = "type";
  static constexpr const char* ActionDataKey = "data";

  explicit Controller_Inbox(Ref<IGameState> owner);
  ~Controller_Inbox() override;

  void PostInit() override;
  void Load(XmlNode node) override;
  void PostLoad() override;
  void Save(XmlNode node) override;
  void Update() override;
  void Reset() override;

  bool IsReady() const;
  std::vector<Quarnet::Message> GetAllMessages() const;
  int MessagesCount() const { return static_cast<int>(GetAllMessages().size()); }
  bool AnyActualMessagesReady() const { return MessagesCount() > 0; }

  void UpdateAllMessages();
  void ReportOpenInbox();
  void ReportOpenMessage(const std::string& messageId);
  /// Hides the message until the game starts again.
  void ReportCloseMessage(const std::string& messageId);
  void PerformMessageAction(const std::string& messageId);

  bool IsFleetingMessage(const std::string& messageId) const;
  /// Ends within four days, and is not fleeting.
  bool IsExpiringMessage(const std::string& messageId) const;
  TimeDelta GetExpirationTime(const std::string& messageId) const;
  std::string GetLocalizedHeader(const std::string& messageId) const;
  std::string GetLocalizedBody(const std::string& messageId) const;
  std::string GetLocalizedButton(const std::string& messageId) const;

  /// The testers' stand-in in place of the device's inbox, or back.
  void SetDebugService(bool isEnabled);
  IInboxService& Service() { return *_service; }
  const InboxState& State() const { return _state; }

 private:
  struct Timer {
    float Interval = 0;
    float Elapsed = 0;
  };

  const Quarnet::Message* GetMessage(const std::string& messageId) const;
  bool IsOutdated(const Quarnet::Message& message) const;
  bool IsPrevented(const Quarnet::Message& message) const;
  bool IsActual(const Quarnet::Message* message) const;
  bool IsPreventQueued(const Quarnet::Message& message) const;
  const std::vector<const Quarnet::MessageAction*>& Filter(const Quarnet::Message& message,
                                                           MessageActionType type) const;
  void ScheduleMessageAction(const Quarnet::Message& message, const Quarnet::MessageAction& action);
  void ScheduleAll(const std::string& messageId, MessageActionType type);
  const Quarnet::Content_Message* GetContent(const Quarnet::Message& message) const;
  void UpdateTimer();
  void ReportNext();
  void OnReported(const ReportMessageActionResponse& response);
  void OnUpdated(const UpdateMessagesResponse& response);
  void DropReportsOfAbsentMessages();
  void OnMapOpen(const Map_Open&);
  DateTime Now() const;
  bool IsTimeKnown() const;
  void SaveState();

  Handler_Message_Action _actionHandler;
  InboxState _state;
  OrderedMap<std::string, Quarnet::Message> _messages;
  std::vector<std::string> _closedMessages;
  std::optional<Timer> _updateTimer;
  bool _firstUpdateHappened = false;
  bool _anyResponseSucceeded = false;
  bool _isMessageReporting = false;
  /// Reports answered "Fail", by message and action; they wait for the next list.
  std::set<std::pair<std::string, std::string>> _heldReports;
  std::unique_ptr<IInboxService> _service;
};
