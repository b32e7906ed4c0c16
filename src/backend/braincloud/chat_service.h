#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/braincloud/braincloud_calls.h"
#include "backend/braincloud/braincloud_records.h"
#include "base/object.h"
#include "base/promise.h"
#include "framework/time/custom_timer.h"

/// One chat channel at a time: its recent history, its pushes as `NewChatMessage`, and a reconnection that brings
/// the messages missed while the real-time channel was down.
class ChatService final : public Object {
 public:
  static constexpr float ReconnectionSeconds = 5;

  struct ChatChannelState {
    std::string ChannelId;
    std::set<std::string> RecordedMessages;
    bool IsConnectionInProgress = false;
    bool ShouldReconnect = false;
  };

  explicit ChatService(BrainCloudWrapper& wrapper) : _wrapper(wrapper) {}

  Promise<std::vector<Dto::ChannelMessage>> ConnectToChannel(const std::string& id, int recentMessageCount);
  Promise<> DisconnectFromChannel(const std::string& id);
  Promise<> SendMessage(const std::string& channelId, const std::string& messageText, const std::string& type,
                        const std::optional<std::vector<std::string>>& parameters);
  Promise<std::vector<Dto::ChatChannel>> GetSubscribedChannels(const std::string& type);

  void Update();
  void Reset();

  const ChatChannelState* State() const { return _state.get(); }
  /// The text of one real-time push.
  void OnChatMessage(const std::string& json);

 private:
  Promise<> EnsureRtt();
  void Deliver(const Dto::ChannelMessage& message);

  BrainCloudWrapper& _wrapper;
  ApiCallRunner _api;
  CustomTimer _connectionTimer{ReconnectionSeconds};
  std::shared_ptr<ChatChannelState> _state;
  // The ids a reconnection under way will not hand over again. A message missed during a drop can come by the new
  // channel's push before the history that also holds it arrives; the push's id joins them, so it shows once.
  std::shared_ptr<std::set<std::string>> _reconnectionSeen;
};
