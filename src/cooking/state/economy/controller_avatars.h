#pragma once

#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/avatar_frame.h"
#include "cooking/state/model/avatar_id.h"
#include "engine/render/sprite.h"

/// The portraits and frames that the player owns.
class Controller_Avatars final : public Controller_Unbuilt<Controller_Avatars> {
 public:
  UNBUILT("avatars");
  using Controller_Unbuilt::Controller_Unbuilt;

  void Open(const AvatarId&) {}
  void OpenFrame(const AvatarFrame&) {}
  /// Empty for one that is not known.
  Sprite TryGetAvatar(const AvatarId&) const { return {}; }
  Sprite TryGetAvatarFrame(const AvatarFrame&) const { return {}; }
};
REGISTER_STATE_CONTROLLER(Controller_Avatars);
