#pragma once

#include <string>

#include "cooking/ui/windows/window_type.h"
#include "engine/scene/component.h"
#include "ids/avatar_id.h"

class Button;
class Image;
namespace Tournament {
struct PlayerInfo;
}
struct ProfileChange;
struct Social_UserPictureChange;
struct Tournament_AvatarsLoaded;
struct TournamentAvatarChanged;

/// A player's picture on the social screens: the player's own chosen avatar and frame, another player's avatar, or the
/// default. It redraws itself as pictures arrive and as the player changes their own.
class Avatar_Player final : public Component {
 public:
  void Describe(Fields& f) override;

  void Setup(const AvatarId& avatar, const std::string& raveId);
  void Setup(const Tournament::PlayerInfo& player);
  void Setup(const AvatarId& avatar) { Setup(avatar, std::string()); }
  void Setup(const std::string& raveId) { Setup(AvatarId::Empty(), raveId); }
  /// The player's own avatar and frame; it then follows the player's changes.
  void SetupSelf();
  void SetupFrame();
  /// The built-in chef friend: the default picture, nothing to edit.
  void SetupChef();
  void ResetToDefault();
  void TryUpdateAvatar() { TryUpdateAvatar(_raveId); }
  void TryUpdateAvatar(const std::string& raveId);
  void DrawAvatar();
  void ActiveButton(bool active);
  /// A tap on an avatar that can be edited: until the pictures are in, the download panel shakes to say why
  /// nothing opens yet.
  static void OnEditWhileLoading();

  const std::string& RaveId() const { return _raveId; }
  const AvatarId& ShownAvatar() const { return _avatarId; }
  bool IsMe() const { return _isMe; }

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnPictureChange(const Social_UserPictureChange& e);
  void OnAvatarChanged(const TournamentAvatarChanged& e);
  void OnAvatarsLoaded(const Tournament_AvatarsLoaded& e);
  void OnProfileChange(const ProfileChange& e);
  void OnEditTap();

  /// The picker the edit button opens, bound on the template; None leaves the button without the loading shake.
  WindowType _windowTypeToOpen = WindowType::None;
  Ref<Button> _editAvatarButton;
  bool _isButtonActive = false;
  /// Shows the player from the start, where no caller sets it up.
  bool _showSelf = false;
  Ref<Image> _avatarImage, _avatarFrameImage, _avatarFrameImageDefault;
  std::string _raveId;
  AvatarId _avatarId = AvatarId::Empty();
  bool _isMe = false;
};
