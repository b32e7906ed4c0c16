#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/ordered_map.h"
#include "base/promise.h"
#include "cooking/state/inbox/quarnet.h"

enum class ResponseStatus { Unknown, Fail, Success, NotFound };

struct UpdateMessagesResponse {
  ResponseStatus Status = ResponseStatus::Unknown;
  /// None when the update failed.
  std::optional<OrderedMap<std::string, Quarnet::Message>> Messages;
};

struct ReportMessageActionResponse {
  ResponseStatus Status = ResponseStatus::Unknown;
  std::string MessageId;
  std::string ActionId;
};

/// Where the inbox's messages come from and its reports go.
class IInboxService {
 public:
  virtual ~IInboxService() = default;
  virtual void Reset() = 0;
  virtual Promise<UpdateMessagesResponse> UpdateMessages() = 0;
  virtual Promise<ReportMessageActionResponse> ReportMessageAction(const Quarnet::Message& message,
                                                                   const Quarnet::MessageAction& action) = 0;
};

/// The device's inbox kit. One update and one report at a time: a second call while one is pending shares it.
class Service_Inbox_Adapter final : public IInboxService, private IQuarnetListener {
 public:
  Service_Inbox_Adapter();
  ~Service_Inbox_Adapter() override;

  void Reset() override;
  Promise<UpdateMessagesResponse> UpdateMessages() override;
  Promise<ReportMessageActionResponse> ReportMessageAction(const Quarnet::Message& message,
                                                           const Quarnet::MessageAction& action) override;

 private:
  void OnMessagesReceived(const Quarnet::Messages& messages) override;
  void OnMessageRequestFailed(const std::string& error) override;
  void OnReportActionSucceeded(const std::string& text) override;
  void OnReportActionFailed(const std::string& error) override;
  void SettleReport(ResponseStatus status);

  std::optional<Promise<UpdateMessagesResponse>> _updateMessagesPromise;
  std::optional<Promise<ReportMessageActionResponse>> _reportActionPromise;
  std::string _reportMessageId;
  std::string _reportActionId;
};

/// A stand-in that only the testers' tools switch on: it holds the messages they add, and answers after a short
/// delay of game time.
class Service_Inbox_Fake final : public IInboxService {
 public:
  static constexpr float MinDelay = 1.0f;
  static constexpr float MaxDelay = 5.0f;

  void Reset() override {}
  Promise<UpdateMessagesResponse> UpdateMessages() override;
  Promise<ReportMessageActionResponse> ReportMessageAction(const Quarnet::Message& message,
                                                           const Quarnet::MessageAction& action) override;

  bool HasMessage(const std::string& messageId) const { return _messages.Contains(messageId); }
  void AddMessage(Quarnet::Message message);

  bool FailUpdate = false;
  bool FailReport = false;

 private:
  void CompleteMessage(const std::string& actionId);

  OrderedMap<std::string, Quarnet::Message> _messages;
  std::set<std::string> _reportedActions;
  /// Answers still waiting when the fake goes are dropped.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
