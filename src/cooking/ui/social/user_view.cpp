/*
 * Shows one person's picture and name for a user id, whether the player, a friend or the chef.
 * Init stores the id, fills the name and picture from it and only then shows the object; Deinit
 * clears the id and hides it. That id also tells other code whether the row is in use.
 */
#include "cooking/ui/social/user_view.h"

#include "base/fields.h"
#include "base/format.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/state/social/controller_friend_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

REGISTER_COMPONENT(UserView);

void UserView::Describe(Fields& f) {
  f("Avatar_Player", _avatar);
  f("ChefImage", _chefImage);
  f("NameText", _nameText);
  f("CustomFormat", _customFormat);
  f("ShowName", _showName);
  f("CustomButton", _customButton);
  f("CustomText", _customText);
}

bool UserView::IsChef() const {
  const auto& messages = Controller_Message::Instance();
  return messages && !_userId.empty() && messages->IsChefFriend(_userId);
}

void UserView::Init(const std::string& userId) {
  _userId = userId;
  if (_showName && _nameText) {
    UserInfo user;
    const auto& social = Controller_Social::Instance();
    if (social && social->IsLoggedIn()) user = social->FindUser(userId);
    // The chef replaces whatever the friends' lookup gave and needs no login. A true IsChef also
    // means the message controller is there.
    if (IsChef()) user = Controller_Message::Instance()->ChefFriend();
    // No one by that id: no name, rather than someone else's.
    const std::string name = user.RaveId.empty() && !IsChef() ? std::string() : user.DisplayName;
    _nameText->SetText(_customFormat.empty() ? name : Format(_customFormat, name));
  }
  UpdatePicture();
  GetObject().SetActive(true);
}

void UserView::UpdatePicture() {
  // Hidden children are searched too, since Init shows the object only after this.
  if (!_avatar) _avatar = GetComponentInChildren<Avatar_Player>(Inactive::Include);
  if (!_avatar) return;
  const auto& social = Controller_Social::Instance();
  if (social && _userId == social->CurrentUser().RaveId) {
    _avatar->SetupSelf();
  } else {
    // A friend's chosen avatar, as their progress reported it.
    AvatarId avatar = AvatarId::Empty();
    if (const auto& friends = Controller_Friend_State::Instance()) friends->TryFindAvatar(_userId, avatar);
    _avatar->Setup(avatar, _userId);
  }
  if (_chefImage) {
    _chefImage->GetObject().SetActive(IsChef());
    // Comes after the ordinary setup, so the chef's picture is the one applied last.
    if (IsChef()) _avatar->SetupChef();
  }
}

void UserView::Deinit() {
  // Window_Friends takes a row with an empty id as free.
  _userId.clear();
  GetObject().SetActive(false);
}

void UserView::SetState(bool active, const std::string& userId) {
  if (active) {
    Init(userId);
  } else {
    Deinit();
  }
}
