#pragma once

#include "base/object.h"
#include "ids/avatar_frame.h"
#include "ids/avatar_id.h"

class Selectable_Tournament_Avatar;
class Selectable_Tournament_Frame;

/// The avatar and frame pictures are downloaded.
struct Tournament_AvatarsLoaded {};

/// The player's avatar was set and saved.
struct TournamentAvatarChanged {
  ::AvatarId AvatarId;
};

/// The player's avatar frame was set and saved.
struct TournamentAvatarFrameChanged {
  ::AvatarFrame AvatarFrame;
};

/// An avatar became the player's for the first time.
struct Avatar_Opened {
  ::AvatarId AvatarId;
};

/// An avatar no longer counts as new.
struct Avatar_Viewed {
  ::AvatarId AvatarId;
};

/// An avatar was highlighted in the picker; nothing is stored yet.
struct Avatar_Selected {
  Ref<Selectable_Tournament_Avatar> AvatarSelectable;
};

/// A frame was highlighted in the picker; nothing is stored yet.
struct AvatarFrame_Selected {
  Ref<Selectable_Tournament_Frame> AvatarFrameSelectable;
};
