#pragma once

#include <exception>
#include <memory>
#include <string>

#include "ids/connector_type.h"

class BrainCloudConnector;
namespace Dto {
struct ChannelMessage;
}
struct Data_Player_Shared_State;
namespace Dto {
struct UserInfo;
}

/// A connector logged in.
struct BrainCloudLoginSuccess {
  std::shared_ptr<Dto::UserInfo> UserInfo;
  ::ConnectorType ConnectorType{};
};

/// A connector gave up logging in.
struct BrainCloudLoginFailure {
  BrainCloudConnector* Connector = nullptr;
  std::exception_ptr Exception;
};

/// A message arrived on the clan's chat channel.
struct NewChatMessage {
  std::shared_ptr<Dto::ChannelMessage> Message;
};

/// Another player's shared state was put into the cache, which later updates it in place.
struct SharedState_Data_Player_Shared_StateAdded {
  std::shared_ptr<::Data_Player_Shared_State> Data_Player_Shared_State;
  std::string BrainCloudId;
};
