/*
 * Connects to a chat channel, turns incoming real-time messages into NewChatMessage events, and
 * catches up after a dropped connection. Connecting first makes sure the real-time channel is
 * enabled, then asks for recent history and records its message ids. A later drop marks the state,
 * and Update(), which has to be called repeatedly, reconnects and delivers the messages missed in
 * between. The recorded ids keep a message from being delivered a second time from the history.
 */
#include "backend/braincloud/chat_service.h"

#include <nlohmann/json.hpp>

#include "events/backend_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "platform/device.h"

namespace {
const std::string Service = "BrainCloudChat";
}

Promise<std::vector<Dto::ChannelMessage>> ChatService::ConnectToChannel(const std::string& id, int recentMessageCount) {
  // Each connect starts a fresh state, so ids recorded for an earlier channel or connection are
  // dropped.
  _state = std::make_shared<ChatChannelState>();
  _state->ChannelId = id;
  _state->IsConnectionInProgress = true;
  // Weak, because another connect or a disconnect may replace the state before the answer comes.
  // The late ids then go nowhere instead of into the wrong state.
  const std::weak_ptr<ChatChannelState> state = _state;
  return EnsureRtt().Then(this, [this, id, recentMessageCount, state] {
    return _api
        .Call<Dto::DataResponse<Dto::ChannelMessages>>(_wrapper, Service, "ChannelConnect",
                                                       {{"channelId", id}, {"maxReturn", recentMessageCount}})
        .Then([state](const Dto::DataResponse<Dto::ChannelMessages>& response) {
          if (const auto current = state.lock()) {
            for (const Dto::ChannelMessage& message : response.data.messages)
              current->RecordedMessages.insert(message.msgId);
          }
          return response.data.messages;
        });
  });
}

Promise<> ChatService::EnsureRtt() {
  BrainCloudRtt& rtt = _wrapper.RTTService();
  if (rtt.IsRTTEnabled()) return Promise<>::Resolved();
  const ApiCallHelper<JsonValue> helper{"BrainCloudRTT", "EnableRTT", Promise<JsonValue>(), true};
  const Ref<ChatService> self(this);
  rtt.EnableRTT(
      [self, helper](const std::string&) {
        if (helper.Result.IsPending()) helper.Result.Resolve(JsonValue::object());
        if (self && self->_state) self->_state->IsConnectionInProgress = false;
      },
      [self, helper](int status, int code, const std::string& error) {
        // While the first enable is pending, the error goes to whoever waits on the promise. Once
        // that is settled, an error means a lost connection.
        if (helper.TryReject(status, code, error)) return;
        // Enabled before, and dropped now.
        if (self && self->_state) {
          self->_state->IsConnectionInProgress = false;
          self->_state->ShouldReconnect = true;
        }
      });
  return helper.Result.AsVoid().Then(this, [this] {
    _wrapper.RTTService().RegisterRTTChatCallback([self = Ref<ChatService>(this)](const std::string& json) {
      if (self) self->OnChatMessage(json);
    });
  });
}

void ChatService::OnChatMessage(const std::string& json) {
  Dto::RttMessage<Dto::ChannelMessage> message;
  try {
    message = TypedJsonSerializer::ToObject<Dto::RttMessage<Dto::ChannelMessage>>(json, true);
  } catch (const std::exception& error) {
    // A malformed message is logged and dropped, so the exception does not escape into the
    // real-time client's callback.
    Log::TraceException(error, true);
    Log::TraceError(LogTag::BrainCloud, Format("{0}.{1}: failed to parse RTT message", "ChatService", "OnChatMessage"));
    return;
  }
  if (message.service != "chat" && message.operation != "INCOMING") {
    Log::TraceError(LogTag::BrainCloud, Format("{0}.{1}: unexpected RTT message", "ChatService", "OnChatMessage"));
    return;
  }
  Deliver(message.data);
}

void ChatService::Deliver(const Dto::ChannelMessage& message) {
  // Notes live messages that arrive during a reconnection, so the history answer does not deliver
  // them again.
  if (_reconnectionSeen) _reconnectionSeen->insert(message.msgId);
  EventManager::Fire(NewChatMessage{std::make_shared<Dto::ChannelMessage>(message)});
  // Tested after the event, since a handler that disconnects clears the state.
  if (_state) _state->RecordedMessages.insert(message.msgId);
}

void ChatService::Update() {
  if (!_state || !_state->ShouldReconnect || _state->IsConnectionInProgress ||
      !Device::Current().IsNetworkReachable()) {
    return;
  }
  // Ticked only when a reconnect is wanted and possible; calls that return above do not advance
  // it.
  if (!_connectionTimer.UnscaledDeltaTick()) return;
  // Copied because connecting starts with an empty record. Shared, so that Deliver() can add to
  // the same set while the answer is awaited.
  const auto earlier = std::make_shared<std::set<std::string>>(_state->RecordedMessages);
  // A copy: connecting replaces the state that holds the id.
  const std::string channelId = _state->ChannelId;
  ConnectToChannel(channelId, 100)
      .Then(this,
            [this, earlier](const std::vector<Dto::ChannelMessage>& messages) {
              // Compares pointers, not contents: a set that belongs to a newer reconnection is
              // left alone.
              if (_reconnectionSeen == earlier) _reconnectionSeen.reset();
              if (!_state) return;
              for (const Dto::ChannelMessage& message : messages) {
                // With a and b recorded and c received live meanwhile, a history of b, c, d
                // delivers just d.
                if (earlier->insert(message.msgId).second) Deliver(message);
              }
            })
      .Catch(this, [this, earlier](const Failure& error) {
        if (_reconnectionSeen == earlier) _reconnectionSeen.reset();
        Log::TraceException(error, true);
      });
  _reconnectionSeen = earlier;
}

Promise<> ChatService::DisconnectFromChannel(const std::string& id) {
  // Cleared before the call, so the answer to a reconnection still under way finds no state and
  // delivers nothing.
  _state.reset();
  _reconnectionSeen.reset();
  return _api.Call(_wrapper, Service, "ChannelDisconnect", {{"channelId", id}});
}

Promise<> ChatService::SendMessage(const std::string& channelId, const std::string& messageText,
                                   const std::string& type, const std::optional<std::vector<std::string>>& parameters) {
  const JsonValue content = {{"content_type", type},
                             {"custom_params", parameters ? JsonValue(*parameters) : JsonValue(nullptr)},
                             {"text", messageText}};
  // Recording in the history lets the message be found by a later ConnectToChannel().
  return _api.Call(_wrapper, Service, "PostChatMessage",
                   {{"channelId", channelId}, {"content", content}, {"recordInHistory", true}});
}

Promise<std::vector<Dto::ChatChannel>> ChatService::GetSubscribedChannels(const std::string& type) {
  return _api
      .Call<Dto::DataResponse<Dto::ChatChannels>>(_wrapper, Service, "GetSubscribedChannels", {{"channelType", type}})
      .Then([](const Dto::DataResponse<Dto::ChatChannels>& response) { return response.data.channels; });
}

void ChatService::Reset() {
  // The channel state itself stays; a reconnection answer still to come uses its own copy of the
  // set.
  _reconnectionSeen.reset();
  _wrapper.RTTService().DeregisterRTTChatCallback();
}
