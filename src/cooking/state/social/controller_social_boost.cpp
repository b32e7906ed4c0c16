/*
 * Keeps the day's list of friends who can be called for help, plus the chef, and spends them one
 * by one. Update watches for a new day and has UpdateFriends rebuild the list; a friend update
 * during the day can add one more. A call takes two steps that share _state.SelectedFriend:
 * SelectInfo picks the guest, UseSelectedInfo marks that guest as spent. Save writes the day, the
 * chef's mark and the friends' marks, but neither the selected nor the last used guest.
 */
#include "cooking/state/social/controller_social_boost.h"

#include "base/frame_time.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/social/controller_friend_state.h"
#include "cooking/state/social/controller_social.h"
#include "events/booster_events.h"
#include "events/social_events.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/rand_utils.h"

REGISTER_STATE_CONTROLLER(Controller_Social_Boost);

void Controller_Social_Boost::Init() { Listen(&Controller_Social_Boost::OnFriendUpdated); }

void Controller_Social_Boost::Load(XmlNode node) {
  // Starts from an empty state, so a second Load keeps no friend or selection from the data held
  // before.
  _state = {};
  _state.LastUpdateDay = node.GetAttrValue("last_update_day", 0);
  _state.IsChefUsed = node.GetAttrValue("is_chef_used", false);
  for (const XmlNode child : node.Children("friend_state")) {
    _state.State_Friends.Set(child.GetNotEmptyStringAttr("name"), child.GetAttrValue("value", false));
  }
}

void Controller_Social_Boost::Save(XmlNode node) {
  node.AddAttrValue("last_update_day", _state.LastUpdateDay);
  node.AddAttrValue("is_chef_used", _state.IsChefUsed);
  for (const auto& [id, used] : _state.State_Friends) {
    const XmlNode child = node.AddChild("friend_state");
    child.AddAttrValue("name", id);
    child.AddAttrValue("value", used);
  }
}

bool Controller_Social_Boost::IsAvailable() const {
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  return Features::Social_Booster() && social && social->IsFacebookClassicLogged();
}

int Controller_Social_Boost::Count() const {
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  if (!social || !social->IsFacebookLogged()) return 0;
  // With the chef unused and three friends of whom one is spent, the count is 1 + 2 = 3.
  int count = _state.IsChefUsed ? 0 : 1;
  for (const auto& [id, used] : _state.State_Friends) count += used ? 0 : 1;
  return count;
}

bool Controller_Social_Boost::NeedToUpdate() const {
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  // With day 120 saved, day 121 asks for a refresh, while day 120 or a clock set back to 119 does
  // not.
  return IsAvailable() && time && time->IsAvailable() && _state.LastUpdateDay < time->TimeZoneInterpolatedDay();
}

std::vector<UserInfo> Controller_Social_Boost::Friends() const {
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  return social && social->IsFacebookClassicLogged() ? social->UserFriends() : std::vector<UserInfo>{};
}

void Controller_Social_Boost::Update() {
  if (FrameTime::FrameCount() % UpdateFramePeriod == 0 && NeedToUpdate()) UpdateFriends();
}

void Controller_Social_Boost::UpdateFriends() {
  // Clearing first drops friends who are no longer usable and frees those called on the day
  // before.
  _state.State_Friends.Clear();
  const Ref<Controller_Friend_State>& friends = Controller_Friend_State::Instance();
  for (const UserInfo& user : Friends()) {
    if (friends && friends->IsFriendUsable(user.RaveId)) _state.State_Friends.Set(user.RaveId, false);
  }
  FireCountChange();
  _state.IsChefUsed = false;
  // Needs a live Controller_Time; Update gets here only after NeedToUpdate has found one.
  _state.LastUpdateDay = Controller_Time::Instance()->TimeZoneInterpolatedDay();
  SaveAll();
}

void Controller_Social_Boost::OnFriendUpdated(const State_Friend_Updated& e) {
  // A listed friend keeps the mark it has: setting it again would make a spent friend free on the
  // same day.
  if (_state.State_Friends.Contains(e.RaveId)) return;
  const Ref<Controller_Friend_State>& friends = Controller_Friend_State::Instance();
  if (!friends || !friends->IsFriendUsable(e.RaveId)) return;
  _state.State_Friends.Set(e.RaveId, false);
  SaveAll();
  FireCountChange();
}

std::string Controller_Social_Boost::SelectRandomFriend() const {
  std::vector<std::string> unused;
  for (const auto& [id, used] : _state.State_Friends) {
    if (!used) unused.push_back(id);
  }
  return unused.empty() ? std::string() : RandUtils::GetRandomItem(unused);
}

// The pointer returned leads into _state.SelectedFriend, so it must not be used after
// UseSelectedInfo has reset that field.
const SocialBoostInfo* Controller_Social_Boost::SelectInfo() {
  const std::string id = SelectRandomFriend();
  if (!id.empty()) {
    _state.SelectedFriend = SocialBoostInfo{.UserId = id};
  } else if (!_state.IsChefUsed) {
    _state.SelectedFriend = SocialBoostInfo{.IsChef = true};
  } else {
    _state.SelectedFriend.reset();
  }
  return GetSelectedInfo();
}

void Controller_Social_Boost::UseSelectedInfo() {
  // Picks on the spot when nobody was selected before; the error is left for the case where all
  // friends and the chef are spent.
  if (!_state.SelectedFriend && !SelectInfo()) {
    Log::TraceError(Tag_Cooking_Log::State_Friend, "UseSelectedInfo. No friend selected!");
    return;
  }
  const SocialBoostInfo guest = *_state.SelectedFriend;
  if (guest.UserId.empty()) {
    if (guest.IsChef) _state.IsChefUsed = true;
  } else if (bool* used = _state.State_Friends.Find(guest.UserId)) {
    *used = true;
  }
  _state.UsedFriend = guest;
  _state.SelectedFriend.reset();
  SaveAll();
}

void Controller_Social_Boost::ResetCount() {
  for (const UserInfo& user : Friends()) {
    // Also writes ids the day's list did not hold, so a later friend update finds them listed and
    // adds no free call.
    if (!user.RaveId.empty()) _state.State_Friends.Set(user.RaveId, true);
  }
  _state.IsChefUsed = true;
  SaveAll();
}

void Controller_Social_Boost::FireCountChange() const {
  EventManager::Fire(Booster_CountChange{BoosterName::Friend, Count()});
}

void Controller_Social_Boost::SaveAll() {
  if (Owner) Owner->Save();
}
