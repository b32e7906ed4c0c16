#pragma once

#include "base/enum.h"

/// What a friend's message asks or tells.
NAMED_ENUM(MessageType, Unknown, AskLives, AskLivesConfirm, Remind);

NAMED_ENUM(MessageStatus, Unknown, Unread, Read);
