/*
 * Shows a player's avatar and frame and keeps them current through events. Setup clears the
 * widget, stores the ids, requests a social picture where one is wanted and draws what is
 * available at once; later events draw again from the stored ids. SetupSelf feeds the same path
 * with the local player's data and marks the widget with _isMe, which decides whether profile and
 * avatar changes concern it. Controllers may be absent, so each use checks for them.
 */
#include "cooking/ui/avatars/avatar_player.h"

#include "base/fields.h"
#include "cooking/delivery/content_loading.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/state/social/tournament/tournament_state.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/avatar_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Avatar_Player);

void Avatar_Player::Describe(Fields& f) {
  f("WindowTypeToOpen", _windowTypeToOpen);
  f("EditAvatarButton", _editAvatarButton);
  f("IsButtonActive", _isButtonActive);
  f("AvatarImage", _avatarImage);
  f("AvatarFrameImage", _avatarFrameImage);
  f("AvatarFrameImageDefualt", _avatarFrameImageDefault);
  f("ShowSelf", _showSelf);
}

void Avatar_Player::OnEnable() {
  if (_showSelf) SetupSelf();
  ActiveButton(_isButtonActive);
}

// Subscribed from waking to destruction rather than while enabled, so a hidden widget keeps up
// with changes too. Each line needs its counterpart in OnDestroy.
void Avatar_Player::OnWake() {
  EventManager::Subscribe(this, &Avatar_Player::OnPictureChange);
  EventManager::Subscribe(this, &Avatar_Player::OnAvatarChanged);
  EventManager::Subscribe(this, &Avatar_Player::OnAvatarsLoaded);
  EventManager::Subscribe(this, &Avatar_Player::OnProfileChange);
}

void Avatar_Player::OnDestroy() {
  EventManager::Unsubscribe(this, &Avatar_Player::OnPictureChange);
  EventManager::Unsubscribe(this, &Avatar_Player::OnAvatarChanged);
  EventManager::Unsubscribe(this, &Avatar_Player::OnAvatarsLoaded);
  EventManager::Unsubscribe(this, &Avatar_Player::OnProfileChange);
}

void Avatar_Player::ResetToDefault() {
  // Forgetting the id also keeps a late picture event for the previous player from redrawing this
  // widget.
  _raveId.clear();
  _avatarId = AvatarId::Empty();
  _isMe = false;
  const auto& avatars = Controller_Avatars::Instance();
  if (_avatarImage && avatars) _avatarImage->SetSprite(avatars->DefaultAvatarSprite());
  if (_avatarFrameImage && avatars) _avatarFrameImage->SetSprite(avatars->DefaultAvatarFrameSprite());
}

void Avatar_Player::Setup(const AvatarId& avatar, const std::string& raveId) {
  // Comes first because it clears both ids. For the same reason the arguments must not refer to
  // this widget's own _avatarId or _raveId, which would be emptied before they are copied.
  ResetToDefault();
  _avatarId = avatar;
  _raveId = raveId;
  TryUpdateAvatar(raveId);
  DrawAvatar();
}

void Avatar_Player::Setup(const Tournament::PlayerInfo& player) { Setup(player.Avatar, player.RaveId); }

void Avatar_Player::TryUpdateAvatar(const std::string& raveId) {
  // A picture is requested for an empty avatar or one with PreferRave set, and only with an id to
  // ask for. A chosen avatar without that flag needs no request.
  if ((!_avatarId.IsEmpty() && !_avatarId.PreferRave) || raveId.empty()) return;
  // The social picture arrives later, with a picture-change event for this id.
  if (const auto& social = Controller_Social::Instance()) social->TryUpdateUserPicture(_raveId, _isMe);
}

void Avatar_Player::DrawAvatar() {
  if (!_avatarImage) return;
  const auto& avatars = Controller_Avatars::Instance();
  if (!avatars) return;
  const Sprite picture = avatars->GetAvatar_Player(_avatarId, _raveId);
  // Falls back to the default while no picture is to be had; a later event draws again.
  _avatarImage->SetSprite(picture ? picture : avatars->DefaultAvatarSprite());
}

void Avatar_Player::SetupSelf() {
  const auto& tournament = Controller_Tournament::Instance();
  const auto& social = Controller_Social::Instance();
  Setup(tournament ? tournament->Avatar_Player() : AvatarId::Empty(),
        social ? social->CurrentUser().RaveId : std::string());
  // Set after Setup, whose reset clears it. Without the flag, the handlers for avatar and profile
  // changes would pass this widget by.
  _isMe = true;
  SetupFrame();
}

void Avatar_Player::SetupFrame() {
  if (!_avatarFrameImage) return;
  const auto& avatars = Controller_Avatars::Instance();
  const auto& tournament = Controller_Tournament::Instance();
  const Sprite frame = avatars && tournament ? avatars->TryGetAvatarFrame(tournament->GetAvatarFrame()) : Sprite();
  _avatarFrameImage->SetSprite(frame ? frame : avatars ? avatars->DefaultAvatarFrameSprite() : Sprite());
  // With a frame found, its image is on and the default one off; without one it is the other way
  // round. The default sprite set above then sits on a hidden object.
  _avatarFrameImage->GetObject().SetActive(static_cast<bool>(frame));
  if (_avatarFrameImageDefault) _avatarFrameImageDefault->GetObject().SetActive(!frame);
}

void Avatar_Player::SetupChef() {
  ResetToDefault();
  // Also stored in _isButtonActive, so enabling the widget again does not bring the button back.
  ActiveButton(false);
}

void Avatar_Player::ActiveButton(bool active) {
  _isButtonActive = active;
  if (!_editAvatarButton) return;
  _editAvatarButton->GetObject().SetActive(active);
  if (!active) return;
  // Removed before it is added, so that repeated calls, such as one per enabling, leave a single
  // handler. Otherwise one tap would run OnEditTap several times.
  _editAvatarButton->OnClick.Remove(this, &Avatar_Player::OnEditTap);
  if (_windowTypeToOpen != WindowType::None) _editAvatarButton->OnClick.Add(this, &Avatar_Player::OnEditTap);
}

void Avatar_Player::OnEditTap() { OnEditWhileLoading(); }

void Avatar_Player::OnEditWhileLoading() {
  const auto& avatars = Controller_Avatars::Instance();
  // A missing controller counts as not ready, so the tap still shakes the loading display if there
  // is one.
  if (avatars && avatars->IsAvatarsReady()) return;
  if (const Ref<Content_Loading> loading = Content_Loading::Current()) loading->DoShake();
}

void Avatar_Player::OnPictureChange(const Social_UserPictureChange& e) {
  // The check for an empty id keeps widgets without one from answering an event whose id is empty
  // too.
  if (!_raveId.empty() && e.RaveId == _raveId) DrawAvatar();
}

void Avatar_Player::OnAvatarChanged(const TournamentAvatarChanged&) {
  if (_isMe) SetupSelf();
}

// Redraws whoever is shown, not just the local player, since a widget set up before the avatars
// were loaded may still show the default.
void Avatar_Player::OnAvatarsLoaded(const Tournament_AvatarsLoaded&) { DrawAvatar(); }

void Avatar_Player::OnProfileChange(const ProfileChange&) {
  // Only the player's own picture follows the player's changes; another player's row keeps its own.
  if (_isMe) SetupSelf();
}
