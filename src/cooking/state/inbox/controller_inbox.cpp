/*
 * Fetches the inbox's messages from a service, decides which are listed, and reports back what the
 * player does with them. UpdateAllMessages asks the service and OnUpdated stores the answer in
 * _messages, from which the lists and texts are read. A player's step goes through
 * ScheduleMessageAction into the ActionQueue of the message's record. Update then lets ReportNext
 * send one queued id at a time, and OnReported moves it to ReportedActions. Those records are what
 * Load and Save keep across restarts; the messages, the closed ids and the flags are not saved.
 */
#include "cooking/state/inbox/controller_inbox.h"

#include <algorithm>
#include <cmath>

#include "backend/environment.h"
#include "base/frame_time.h"
#include "base/strings.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/settings_cooking_api.h"
#include "engine/scene/application.h"
#include "events/map_events.h"
#include "events/message_events.h"
#include "framework/context/service_settings.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "framework/text/text_tools.h"
#include "platform/encoding.h"
#include "platform/inbox_kit.h"

REGISTER_STATE_CONTROLLER(Controller_Inbox);

namespace {

constexpr int Tag = Tag_Cooking_Log::Quarnet;
// Compared with a fractional number of days: 3.9 days left counts as expiring, exactly 4.0 does
// not.
constexpr double ExpiringDays = 4.0;

bool Has(const std::vector<std::string>& ids, const std::string& id) { return std::ranges::find(ids, id) != ids.end(); }

const Quarnet::MessageAction* FindAction(const Quarnet::Message& message, const std::string& actionId) {
  // The result points into the message's own list, so it is good only while that message stays in
  // place.
  const auto it = std::ranges::find(message.messageActions, actionId, &Quarnet::MessageAction::id);
  return it == message.messageActions.end() ? nullptr : &*it;
}

/// Messages carry gifts, so they come only from the local services or over a connection whose certificate is
/// checked, never over plain HTTP.
bool IsTrustedServiceUrl(std::string_view url) {
  // The slash after the local host ends the host name. Without it, a longer name that merely
  // begins the same way would match too.
  return url.starts_with("https://") || url.starts_with(Format("http://{0}/", ServiceSettings::LocalHost));
}

/// The device's inbox kit asks the cooking side's message service, which the local services answer unless a services
/// file names a real one.
const BootHook ConfigureInboxKit{
    BootStage::BeforeFirstScene, [] {
      const Settings_Cooking_Api api = Init_Api_Settings::CreateApiSettings();
      // These values become parts of an address, so they are escaped before being put in: a
      // reserved character such as & would otherwise change the query.
      const std::string token = UrlText::Escape(ServiceSettings::Current().GetString("app_id"));
      const std::string user = UrlText::Escape(Defines::GetUniqueIdentifier());
      const std::string zone = "0";
      const std::string messages = Format(api.QuarnetApiGetMessagesFmt(), token, user, zone);
      if (!IsTrustedServiceUrl(messages)) {
        Log::TraceWarningFormat(Tag, "The inbox's service is not checked: {0}", messages);
        // Leaves before Configure, so the kit gets neither of the two addresses.
        return;
      }
      // The first argument is the text {0} itself. It puts a placeholder back into the result, so
      // the report address still has one slot open after the token, user and zone are filled in.
      InboxKit::Current().Configure(messages, Format(api.QuarnetApiReportMessageFmt(), "{0}", token, user, zone));
    }};

}  // namespace

// A service exists from construction on and is only ever swapped for another, which lets the code
// use _service without a null check.
Controller_Inbox::Controller_Inbox(Ref<IGameState> owner)
    : Controller_State(std::move(owner)), _service(std::make_unique<Service_Inbox_Adapter>()) {}

Controller_Inbox::~Controller_Inbox() = default;

void Controller_Inbox::PostInit() {
  if (Features::Quarnet()) UpdateAllMessages();
}

void Controller_Inbox::Load(XmlNode node) {
  // Starts from nothing, so records of an earlier load do not mix with those read now.
  _state = {};
  for (const XmlNode element : node.SelectNodes("message")) {
    State_Inbox_Message record;
    const std::string name = element.GetNotEmptyStringAttr("name");
    record.Timestamp = element.GetAttrValue<int64_t>("timestamp", 0);
    record.MessageId = element.GetAttrValue("message_id", "");
    for (const XmlNode id : element.SelectNodes("queued_action"))
      record.ActionQueue.push_back(id.GetNotEmptyStringAttr("id"));
    for (const XmlNode id : element.SelectNodes("reported_action")) {
      record.ReportedActions.push_back(id.GetNotEmptyStringAttr("id"));
    }
    // The record is filed under name, while ReportNext finds its message by MessageId. Both must
    // hold the same id, as they do in the records made by ScheduleMessageAction and OnReported.
    _state.Messages.Set(name, std::move(record));
  }
}

void Controller_Inbox::Save(XmlNode node) {
  for (const auto& [name, record] : _state.Messages) {
    const XmlNode element = node.AddChild("message");
    element.AddAttrValue("name", name);
    element.AddAttrValue("timestamp", record.Timestamp);
    element.AddAttrValue("message_id", record.MessageId);
    // Written in queue order and read back by appending, so the oldest action is still first after
    // a restart.
    for (const std::string& id : record.ActionQueue) element.AddChild("queued_action").AddAttrValue("id", id);
    for (const std::string& id : record.ReportedActions) element.AddChild("reported_action").AddAttrValue("id", id);
  }
}

void Controller_Inbox::PostLoad() {
  Controller_State::PostLoad();
  Listen(&Controller_Inbox::OnMapOpen);
}

// With the feature off, nothing is refreshed or sent, and queued reports simply stay in their
// records.
void Controller_Inbox::Update() {
  if (!Features::Quarnet()) return;
  UpdateTimer();
  ReportNext();
}

void Controller_Inbox::Reset() {
  Controller_State::Reset();
  _service->Reset();
}

// Swaps the service while the game runs. The reporting flag is cleared because the answer it waits
// for belongs to the old service, and ReportNext sends nothing while it is set. IsReady is false
// again until the next UpdateAllMessages. The messages already fetched stay until the new service
// delivers a list.
void Controller_Inbox::SetDebugService(bool isEnabled) {
  if (_updateTimer) _updateTimer->Elapsed = 0;
  _firstUpdateHappened = false;
  _isMessageReporting = false;
  _service->Reset();
  if (isEnabled) {
    _service = std::make_unique<Service_Inbox_Fake>();
  } else {
    _service = std::make_unique<Service_Inbox_Adapter>();
  }
}

// The predicates.

const Quarnet::Message* Controller_Inbox::GetMessage(const std::string& messageId) const {
  if (messageId.empty()) {
    Log::TraceWarningFormat(Tag, "GetMessage: MessageId is invalid");
    return nullptr;
  }
  // The pointer leads into _messages, whose content OnUpdated replaces. Don't keep it across
  // anything that may bring in a new list.
  const Quarnet::Message* message = _messages.Find(messageId);
  if (!message) Log::TraceWarningFormat(Tag, "GetMessage: Message '{0}' isn't found", messageId);
  return message;
}

DateTime Controller_Inbox::Now() const {
  const Ref<Controller_Time> time = Controller_Time::Instance();
  // Without a time controller the answer is a default DateTime, not the present moment;
  // IsTimeKnown tells whether the clock can be relied on.
  return time ? time->InterpolatedTime() : DateTime();
}

bool Controller_Inbox::IsTimeKnown() const {
  const Ref<Controller_Time> time = Controller_Time::Instance();
  return time && time->IsAvailable();
}

bool Controller_Inbox::IsOutdated(const Quarnet::Message& message) const {
  // While the clock is unknown no message counts as outdated, so none is hidden on the strength of
  // a wrong time. Once it is known, a message still counts as current at the exact moment of its
  // end.
  if (!IsTimeKnown()) return false;
  return Now() > DateTime::FromUnixMilliseconds(message.endTimestamp);
}

// True once a preventing action of this message has been reported. The record is saved, so the
// message stays away after a restart even if the service sends it again.
bool Controller_Inbox::IsPrevented(const Quarnet::Message& message) const {
  const State_Inbox_Message* record = _state.Messages.Find(message.id);
  if (!record) return false;
  return std::ranges::any_of(message.messageActions, [&](const Quarnet::MessageAction& action) {
    return action.preventAction && Has(record->ReportedActions, action.id);
  });
}

// The same question for an action still waiting to be reported. It is kept out of IsActual on
// purpose: ScheduleMessageAction asks IsActual, and would otherwise refuse the remaining actions
// of a message as soon as its preventing one was queued.
bool Controller_Inbox::IsPreventQueued(const Quarnet::Message& message) const {
  const State_Inbox_Message* record = _state.Messages.Find(message.id);
  if (!record) return false;
  return std::ranges::any_of(message.messageActions, [&](const Quarnet::MessageAction& action) {
    return action.preventAction && Has(record->ActionQueue, action.id);
  });
}

// Takes null as not actual, so the result of a lookup can be passed in unchecked.
bool Controller_Inbox::IsActual(const Quarnet::Message* message) const {
  return message && !IsOutdated(*message) && !IsPrevented(*message);
}

// The first flag says only that a list was asked for, the second that the service has answered;
// the inbox is ready when both hold.
bool Controller_Inbox::IsReady() const { return Features::Quarnet() && _firstUpdateHappened && _anyResponseSucceeded; }

std::vector<Quarnet::Message> Controller_Inbox::GetAllMessages() const {
  std::vector<Quarnet::Message> listed;
  for (const auto& [id, message] : _messages) {
    // Copies go out, so a caller may keep the list while a refresh replaces _messages.
    if (IsActual(&message) && !Has(_closedMessages, id) && !IsPreventQueued(message)) listed.push_back(message);
  }
  return listed;
}

bool Controller_Inbox::IsFleetingMessage(const std::string& messageId) const {
  const Quarnet::Message* message = GetMessage(messageId);
  return message && std::ranges::any_of(message->messageActions, &Quarnet::MessageAction::preventAction);
}

bool Controller_Inbox::IsExpiringMessage(const std::string& messageId) const {
  const Quarnet::Message* message = GetMessage(messageId);
  // An end of 0 is taken as no end at all; converted to a date it would lie in 1970.
  if (!message || message->endTimestamp == 0) return false;
  const TimeSpan left = DateTime::FromUnixMilliseconds(message->endTimestamp) - Now();
  // With 3.5 days left the answer is true, with 5 days or with the end already past it is false. A
  // fleeting message is left out whatever its time.
  return left.TotalSeconds() > 0 && left.TotalDays() < ExpiringDays && !IsFleetingMessage(messageId);
}

TimeDelta Controller_Inbox::GetExpirationTime(const std::string& messageId) const {
  const Quarnet::Message* message = GetMessage(messageId);
  if (!message) return TimeDelta::Zero();
  // The difference is not cut off at zero here: for a message past its end it is negative. Zero is
  // the answer for an unknown id.
  return TimeDelta::FromSpan(DateTime::FromUnixMilliseconds(message->endTimestamp) - Now());
}

// Texts.

const Quarnet::Content_Message* Controller_Inbox::GetContent(const Quarnet::Message& message) const {
  // The name of the language's enum value is the very text compared with languageCode, such as de.
  // If it isn't found, English is tried, unless English was what just failed.
  const std::string language = EnumName(Provider_Language_Code::GetLanguageCode());
  const auto& contents = message.messageContents;
  auto it = std::ranges::find(contents, language, &Quarnet::Content_Message::languageCode);
  if (it == contents.end() && language != "en")
    it = std::ranges::find(contents, "en", &Quarnet::Content_Message::languageCode);
  if (it != contents.end()) return &*it;
  Log::TraceWarningFormat(Tag, "GetContent: no content for '{0}'", "en");
  return nullptr;
}

std::string Controller_Inbox::GetLocalizedHeader(const std::string& messageId) const {
  const Quarnet::Message* message = GetMessage(messageId);
  const Quarnet::Content_Message* content = message ? GetContent(*message) : nullptr;
  return content ? content->header : "";
}

std::string Controller_Inbox::GetLocalizedBody(const std::string& messageId) const {
  const Quarnet::Message* message = GetMessage(messageId);
  const Quarnet::Content_Message* content = message ? GetContent(*message) : nullptr;
  return content ? content->body : "";
}

// Reads a two-level map: the entry under ActionKey holds a type and perhaps data. A CUSTOM type
// shows its data, so data of "Play" in quotes gives Play; other known types get their text from
// the factory. Whatever is absent or unknown on the way ends in an empty text.
std::string Controller_Inbox::GetLocalizedButton(const std::string& messageId) const {
  const Quarnet::Message* message = GetMessage(messageId);
  const Quarnet::Content_Message* content = message ? GetContent(*message) : nullptr;
  const auto* action = content ? content->messagePayload.Find(ActionKey) : nullptr;
  const std::string* typeText = action ? action->Find(ActionTypeKey) : nullptr;
  if (!typeText) return "";
  const MessagePayloadActionType type = Factory_Message_Payload_Action_Type::Parse(StripQuotes(*typeText), true);
  if (type == MessagePayloadActionType::Unknown) return "";
  if (type == MessagePayloadActionType::CUSTOM) {
    const std::string* data = action->Find(ActionDataKey);
    return data ? StripQuotes(*data) : "";
  }
  return Factory_Message_Payload_Action_Type::GetButtonText(type);
}

// Scheduling.

const std::vector<const Quarnet::MessageAction*>& Controller_Inbox::Filter(const Quarnet::Message& message,
                                                                           MessageActionType type) const {
  // One list serves all calls: the next call empties what the previous one returned. Its pointers
  // lead into the message passed in, which has to outlive their use.
  static std::vector<const Quarnet::MessageAction*> scratch;
  scratch.clear();
  for (const Quarnet::MessageAction& action : message.messageActions) {
    if (Factory_Message_Action_Type::Parse(action.type) == type) scratch.push_back(&action);
  }
  return scratch;
}

void Controller_Inbox::SaveState() {
  if (Owner) Owner->Save();
}

void Controller_Inbox::ScheduleMessageAction(const Quarnet::Message& message, const Quarnet::MessageAction& action) {
  if (!IsActual(&message)) return;
  // An action goes out once per message. If an impression was reported yesterday, opening the
  // inbox today queues nothing, as the id is already in ReportedActions.
  if (const State_Inbox_Message* record = _state.Messages.Find(message.id)) {
    if (Has(record->ReportedActions, action.id) || Has(record->ActionQueue, action.id)) return;
  }
  State_Inbox_Message* record = _state.Messages.Find(message.id);
  if (!record) {
    record = &_state.Messages.Set(message.id, {.Timestamp = message.endTimestamp, .MessageId = message.id});
  }
  record->ActionQueue.push_back(action.id);
  // Saved as soon as it is queued, so a report not yet sent is still there after a restart.
  SaveState();
}

void Controller_Inbox::ScheduleAll(const std::string& messageId, MessageActionType type) {
  const Quarnet::Message* message = GetMessage(messageId);
  if (!message) return;
  // The filter's list is shared, and scheduling may save: take a copy.
  const std::vector<const Quarnet::MessageAction*> actions = Filter(*message, type);
  for (const Quarnet::MessageAction* action : actions) ScheduleMessageAction(*message, *action);
}

void Controller_Inbox::ReportOpenInbox() {
  // Every newly queued impression asks for a save, and the group spans the whole loop to take them
  // together. It is optional because it can only be begun on an owner, which may be null.
  std::optional<Group_Unsave> group;
  if (Owner) group.emplace(Owner->BeginGroup_Unsave());
  for (const Quarnet::Message& message : GetAllMessages()) ScheduleAll(message.id, MessageActionType::IMPRESSION);
}

void Controller_Inbox::ReportOpenMessage(const std::string& messageId) {
  ScheduleAll(messageId, MessageActionType::OPEN);
}

void Controller_Inbox::ReportCloseMessage(const std::string& messageId) {
  if (!GetMessage(messageId)) return;
  // Hides the message from GetAllMessages at once. IsActual doesn't look at this list, so the
  // closing can still be scheduled on the next line.
  _closedMessages.push_back(messageId);
  ScheduleAll(messageId, MessageActionType::CLOSE);
}

// Carries out what the message offers and queues a report for each action that worked. The null
// test inside IsActual has to come first, because the second condition reads through the pointer.
void Controller_Inbox::PerformMessageAction(const std::string& messageId) {
  const Quarnet::Message* found = GetMessage(messageId);
  // A message that the list leaves out is not carried out again: its gift would be granted twice.
  if (!IsActual(found) || IsPreventQueued(*found)) return;
  // A gift may show a window, which may fire events that refresh the list: work on a copy.
  const Quarnet::Message message = *found;
  // A gift and its queued report, which keeps it from being taken again, reach the disk in one write.
  Group_Claim claim(Owner);
  for (const Quarnet::MessageAction& action : message.messageActions) {
    const MessageActionType type = Factory_Message_Action_Type::Parse(action.type);
    // The report is queued only after the action has succeeded. A gift that fails therefore leaves
    // no trace in the record, and the player can try again. Types without a handler, such as
    // IMPRESSION, are passed over here and are scheduled by the Report methods.
    if (_actionHandler.HasHandler(type) && _actionHandler.TryPerformAction(&action)) {
      ScheduleMessageAction(message, action);
    }
  }
}

// Reports.

void Controller_Inbox::ReportNext() {
  // One report is under way at a time. The flag falls when the answer or a failure arrives, or
  // when the service is swapped.
  if (_isMessageReporting) return;
  for (auto& [name, record] : _state.Messages) {
    if (record.ActionQueue.empty()) continue;
    // Only the front of each queue is considered, which keeps one message's reports in order. A
    // held front blocks the rest of its own queue, but the loop goes on to other messages. The id
    // is copied because erasing it from the queue would destroy what a reference points to.
    const std::string actionId = record.ActionQueue.front();
    if (_heldReports.contains({record.MessageId, actionId})) continue;
    const Quarnet::Message* message = _messages.Find(record.MessageId);
    const Quarnet::MessageAction* action = message ? FindAction(*message, actionId) : nullptr;
    if (!action) {
      // Until a list has come, an absent message may yet arrive: its report waits rather than being lost.
      if (!_anyResponseSucceeded) continue;
      std::erase(record.ActionQueue, actionId);
      SaveState();
      return;
    }
    // Set before the call: if the answer came at once, setting it afterwards would leave it raised
    // with nothing under way, and reporting would stop.
    _isMessageReporting = true;
    const std::string messageId = record.MessageId;
    _service->ReportMessageAction(*message, *action)
        .Then(this, &Controller_Inbox::OnReported)
        .Catch(this, [this, messageId, actionId](const Failure& error) {
          Log::TraceException(error.Get(), true);
          _isMessageReporting = false;
          // A failure of the call drops the report for good, unlike an answer of Fail, which
          // leaves it queued. The record is looked up afresh by the copied id, since it may have
          // gone by the time this runs.
          if (State_Inbox_Message* failed = _state.Messages.Find(messageId)) std::erase(failed->ActionQueue, actionId);
          SaveState();
        });
    return;
  }
}

void Controller_Inbox::OnReported(const ReportMessageActionResponse& response) {
  _isMessageReporting = false;
  // Only Fail counts as not reported; with any other status the action is entered as done.
  if (response.Status == ResponseStatus::Fail) {
    // Not reported: it stays queued, and is tried again once the next list has come.
    _heldReports.insert({response.MessageId, response.ActionId});
    return;
  }
  // The record may have vanished while the report was under way, for instance through a Load. It
  // is made anew, so that the action is still remembered as reported.
  State_Inbox_Message* record = _state.Messages.Find(response.MessageId);
  if (!record) {
    record =
        &_state.Messages.Set(response.MessageId, {.Timestamp = Now().ToUnixSeconds(), .MessageId = response.MessageId});
  }
  {
    // The inner block ends the group before ForceSave below. The two changes belong together: an
    // id in neither list could be scheduled again.
    std::optional<Group_Unsave> group;
    if (Owner) group.emplace(Owner->BeginGroup_Unsave());
    record->ReportedActions.push_back(response.ActionId);
    std::erase(record->ActionQueue, response.ActionId);
  }
  // Written out by force, so that a restart right after the answer doesn't find the action still
  // queued and send it twice.
  if (Owner) Owner->ForceSave();
}

// Updates.

void Controller_Inbox::UpdateAllMessages() {
  // Any refresh, also one caused by opening the map, starts the wait for the next timed one over.
  if (_updateTimer) _updateTimer->Elapsed = 0;
  _service->UpdateMessages().Then(this, &Controller_Inbox::OnUpdated).Catch(this, [](const Failure& error) {
    Log::TraceException(error.Get(), true);
  });
  _firstUpdateHappened = true;
}

void Controller_Inbox::OnUpdated(const UpdateMessagesResponse& response) {
  // A list may come with a status that is no success. It is shown all the same, but it doesn't
  // release held reports or drop queued ones.
  if (response.Messages) {
    _messages = *response.Messages;
    // Fired after the list is replaced, so listeners that ask the controller read the new
    // messages.
    EventManager::Fire(InboxUpdated{});
  }
  // NotFound is an answer too: the service was reached. From here on, a message that isn't in the
  // list counts as gone and no longer as still to come.
  if (response.Status == ResponseStatus::Success || response.Status == ResponseStatus::NotFound) {
    _anyResponseSucceeded = true;
    _heldReports.clear();
    DropReportsOfAbsentMessages();
  }
}

// Removes queued ids whose message or action is no longer in the list, as there is nothing left to
// report them with. ReportedActions stays untouched, so a message that returns later is still
// known as dealt with.
void Controller_Inbox::DropReportsOfAbsentMessages() {
  bool changed = false;
  for (auto& [name, record] : _state.Messages) {
    const Quarnet::Message* message = _messages.Find(record.MessageId);
    // The or-assignment evaluates its right side every time, so all the records are cleaned even
    // after the first change.
    changed |= std::erase_if(record.ActionQueue,
                             [&](const std::string& id) { return !message || !FindAction(*message, id); }) > 0;
  }
  if (changed) SaveState();
}

void Controller_Inbox::UpdateTimer() {
  const Ref<Controller_Defs> defs = Controller_Defs::Instance();
  const float interval = defs ? static_cast<float>(defs->Defs().QuarnetInfo.RefreshInterval) : 0;
  if (!_updateTimer) _updateTimer = Timer{.Interval = interval};
  // A changed interval replaces the whole timer, so the time already counted is given up and the
  // wait starts from zero.
  if (_updateTimer->Interval != interval) _updateTimer = Timer{.Interval = interval};
  _updateTimer->Elapsed += FrameTime::UnscaledDelta();
  if (_updateTimer->Elapsed > _updateTimer->Interval) {
    // The remainder of a division by zero would be NaN, and a NaN never compares greater than the
    // interval, hence the separate case.
    _updateTimer->Elapsed = interval > 0 ? std::fmod(_updateTimer->Elapsed, interval) : 0;
    UpdateAllMessages();
  }
}

void Controller_Inbox::OnMapOpen(const Map_Open&) { UpdateAllMessages(); }
