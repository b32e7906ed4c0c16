#include "cooking/state/inbox/inbox_service.h"

#include <algorithm>

#include "base/random.h"
#include "base/task.h"

namespace {

OrderedMap<std::string, Quarnet::Message> ById(const std::vector<Quarnet::Message>& messages) {
  OrderedMap<std::string, Quarnet::Message> map;
  for (const Quarnet::Message& message : messages) map.Set(message.id, message);
  return map;
}

// The answer is taken by value so that the coroutine's frame owns it across the wait; a reference
// would dangle once the caller's temporary is gone.
Task<> AfterDelay(std::function<void()> answer) {
  co_await Wait::Seconds(Random::Range(Service_Inbox_Fake::MinDelay, Service_Inbox_Fake::MaxDelay));
  answer();
}

}  // namespace

Service_Inbox_Adapter::Service_Inbox_Adapter() { Quarnet::Instance().RegisterListener(this); }

Service_Inbox_Adapter::~Service_Inbox_Adapter() { Quarnet::Instance().DeregisterListener(this); }

void Service_Inbox_Adapter::Reset() {
  Quarnet::Instance().DeregisterListener(this);
  Quarnet::Instance().Shutdown();
}

Promise<UpdateMessagesResponse> Service_Inbox_Adapter::UpdateMessages() {
  if (_updateMessagesPromise) return *_updateMessagesPromise;
  _updateMessagesPromise.emplace();
  // Copied before the request goes out, because an answer that arrives during the call empties the
  // slot.
  const Promise<UpdateMessagesResponse> pending = *_updateMessagesPromise;
  Quarnet::Instance().RegisterListener(this);
  Quarnet::Instance().RequestMessages();
  return pending;
}

Promise<ReportMessageActionResponse> Service_Inbox_Adapter::ReportMessageAction(const Quarnet::Message& message,
                                                                                const Quarnet::MessageAction& action) {
  // A caller who joins a pending report gets the first report's ids in the response; its own
  // action is not sent.
  if (_reportActionPromise) return *_reportActionPromise;
  _reportActionPromise.emplace();
  const Promise<ReportMessageActionResponse> pending = *_reportActionPromise;
  _reportMessageId = message.id;
  _reportActionId = action.id;
  Quarnet::Instance().RegisterListener(this);
  Quarnet::Instance().ReportMessageAction(message, action);
  return pending;
}

void Service_Inbox_Adapter::OnMessagesReceived(const Quarnet::Messages& messages) {
  if (!_updateMessagesPromise) return;
  // The slot is emptied before resolving, so a continuation that asks again starts a new request
  // instead of joining the finished one.
  const Promise<UpdateMessagesResponse> pending = *std::exchange(_updateMessagesPromise, std::nullopt);
  const ResponseStatus status = messages.messages.empty() ? ResponseStatus::NotFound : ResponseStatus::Success;
  pending.Resolve({.Status = status, .Messages = ById(messages.messages)});
}

void Service_Inbox_Adapter::OnMessageRequestFailed(const std::string&) {
  if (!_updateMessagesPromise) return;
  std::exchange(_updateMessagesPromise, std::nullopt)->Resolve({.Status = ResponseStatus::Fail});
}

void Service_Inbox_Adapter::OnReportActionSucceeded(const std::string&) { SettleReport(ResponseStatus::Success); }

void Service_Inbox_Adapter::OnReportActionFailed(const std::string&) { SettleReport(ResponseStatus::Fail); }

void Service_Inbox_Adapter::SettleReport(ResponseStatus status) {
  if (!_reportActionPromise) return;
  const Promise<ReportMessageActionResponse> pending = *std::exchange(_reportActionPromise, std::nullopt);
  ReportMessageActionResponse response{.Status = status,
                                       .MessageId = std::exchange(_reportMessageId, {}),
                                       .ActionId = std::exchange(_reportActionId, {})};
  pending.Resolve(std::move(response));
}

void Service_Inbox_Fake::AddMessage(Quarnet::Message message) {
  std::string id = message.id;
  _messages.Set(std::move(id), std::move(message));
}

Promise<UpdateMessagesResponse> Service_Inbox_Fake::UpdateMessages() {
  const Promise<UpdateMessagesResponse> promise;
  // The weak flag is checked before any member is touched, since the fake may be destroyed during
  // the wait; the promise then stays unresolved.
  AfterDelay([this, promise, alive = std::weak_ptr<bool>(_alive)] {
    if (!alive.lock()) return;
    if (FailUpdate) return promise.Resolve({.Status = ResponseStatus::Fail});
    const ResponseStatus status = _messages.empty() ? ResponseStatus::NotFound : ResponseStatus::Success;
    promise.Resolve({.Status = status, .Messages = _messages});
  }).Forget();
  return promise;
}

Promise<ReportMessageActionResponse> Service_Inbox_Fake::ReportMessageAction(const Quarnet::Message& message,
                                                                             const Quarnet::MessageAction& action) {
  const Promise<ReportMessageActionResponse> promise;
  AfterDelay([this, promise, alive = std::weak_ptr<bool>(_alive), messageId = message.id, actionId = action.id] {
    if (!alive.lock()) return;
    _reportedActions.insert(actionId);
    CompleteMessage(actionId);
    promise.Resolve({.Status = FailReport ? ResponseStatus::Fail : ResponseStatus::Success,
                     .MessageId = messageId,
                     .ActionId = actionId});
  }).Forget();
  return promise;
}

// Finds the first message holding the action and removes it once its preventing actions have all
// been reported. With preventing actions A and B and a plain C, reporting A keeps the message and
// reporting B then removes it; a message with no preventing action stays.
void Service_Inbox_Fake::CompleteMessage(const std::string& actionId) {
  for (const auto& [id, message] : _messages) {
    const auto& actions = message.messageActions;
    if (std::ranges::none_of(actions, [&](const auto& action) { return action.id == actionId; })) continue;
    const bool anyPreventing = std::ranges::any_of(actions, [](const auto& action) { return action.preventAction; });
    const bool allReported = std::ranges::all_of(
        actions, [&](const auto& action) { return !action.preventAction || _reportedActions.contains(action.id); });
    if (anyPreventing && allReported) {
      // Copied because the loop's id refers into the entry being removed; the return below leaves
      // the loop before its iterator is used again.
      const std::string completed = id;
      _messages.Remove(completed);
    }
    return;
  }
}
