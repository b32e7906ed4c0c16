#pragma once

#include <string>

#include "ids/message_types.h"
#include "ids/notice_message_types.h"

/// Friend messages became usable or unusable.
struct Message_AvailableChanged {};

/// A request or reminder was sent, which changes who may be asked today.
struct Message_CanSendChanged {};

/// A send, update or retrieval of messages started or ended.
struct Message_InProgress {
  bool InProgress = false;  ///< Whether any of the three is still running.
};

/// The friend messages were retrieved.
struct Message_InboxChanged {};

/// A retrieval brought a message not seen before.
struct Message_New {
  MessageType Type{};
  std::string MessageId;
};

/// The messages window is to show a short notice.
struct Message_Notice {
  NoticeMessageTypes Type{};
  std::string FormatValue;  ///< For the text's placeholder, if it has one.
};

/// The platform inbox was refreshed, or the player closed one of its items.
struct InboxUpdated {};
