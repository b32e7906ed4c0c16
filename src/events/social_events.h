#pragma once

#include <string>

#include "base/date_time.h"
#include "ids/sub_level_id.h"

/// The player logged in to the social service, or out of it.
struct Social_LoggedInChange {};

/// The reward for the first social login was granted.
struct Social_FirstFacebookLogin {};

/// The friend list changed.
struct Social_FriendsChange {};

/// The player's display name changed.
struct Social_StandartNameChange {};

/// The state service sent the player's user code.
struct Social_UserCodeReceived {
  std::string Code;
};

/// A user's picture changed.
struct Social_UserPictureChange {
  std::string RaveId;
};

/// The player's avatar or frame was changed, granted or withdrawn.
struct ProfileChange {};

/// A friend's progress was read.
struct State_Friend_Updated {
  std::string RaveId;
  SubLevelId Progress;
  DateTime LastActivity;
};

/// A user was ticked or unticked in a list.
struct UI_UserSelected {
  std::string UserId;
  bool Selected = false;
};
