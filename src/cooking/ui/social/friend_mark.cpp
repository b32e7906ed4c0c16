/*
 * Shows friends on a map's marks and lends the marks out from a pool. A mark's life runs Init,
 * which picks the holder for one direction, then AddUser and RemoveUser, then Deinit, which frees
 * it for GetOrCreateMark to hand out again. The pool feeds friends, from the progress map or from
 * an event, to the subclass's UpdateFriend, and its map from user to mark tells which mark a
 * friend stands on. A tooltip lives on one tween sequence that opens it, waits, closes it and then
 * passes the picture to the next friend.
 */
#include "cooking/ui/social/friend_mark.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/social/user_view.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(FriendMark);

namespace {

/// Collapsed across, so that it opens sideways.
constexpr Vector3 HiddenScale{0, 1, 1};

}  // namespace

bool Base_Friend_Pool::TestMode = false;

void FriendMark::MarkHolder::Describe(Fields& f) {
  f.Record("MarkHolder");
  f("Direction", Direction);
  // The view must be set, because ShowUser uses it without a check; the button, the text and the
  // MultiUser object are each tested for null.
  f("View", View).Required();
  f("TooltipButton", TooltipButton);
  f("TooltipText", TooltipText);
  f("MultiUser", MultiUser);
}

void FriendMark::Describe(Fields& f) { f("Holders", Holders); }

// Starts the mark afresh, so users must be added after it: the list is emptied here. A direction
// without a holder leaves _currentHolder null, and ShowUser then draws nothing.
void FriendMark::Init(MarkDirection direction) {
  UserIds.clear();
  CurrentUser.clear();
  GetObject().SetActive(true);
  _currentHolder = nullptr;
  for (MarkHolder& holder : Holders) {
    // Points into Holders, so that vector must not grow or shrink while the mark is in use.
    if (holder.Direction == direction) _currentHolder = &holder;
  }
  for (MarkHolder& holder : Holders) {
    if (&holder != _currentHolder && holder.View) holder.View->Deinit();
  }
  if (_currentHolder) {
    if (_currentHolder->TooltipButton) {
      // Marks are reused, and without the clearing each Init would add one more handler to the
      // same button.
      _currentHolder->TooltipButton->OnClick.Clear();
      _currentHolder->TooltipButton->OnClick.Add(this, &FriendMark::OnTooltipClick);
    }
    // Needs _currentHolder to be set. It also clears an _inAnimation left true by a sequence
    // killed halfway, which would make OnTooltipClick ignore taps.
    ResetTooltip();
  }
  Inited = true;
}

void FriendMark::AddUser(const std::string& userId) {
  // Stored before ShowUser, which reads the count: adding "b" to a mark that holds "a" makes two,
  // so MultiUser turns on.
  UserIds.push_back(userId);
  ShowUser(userId);
}

void FriendMark::ShowUser(const std::string& userId) {
  if (!_currentHolder) return;
  _currentHolder->View->Init(userId);
  if (_currentHolder->MultiUser) _currentHolder->MultiUser->SetActive(HasMultipleUsers());
  CurrentUser = userId;
}

// When the friend in the picture leaves, the first one left takes over: with a, b, c and b shown,
// removing b shows a. Removing the last one leaves the old picture, and TryRemoveUserMark then
// turns the empty mark off.
void FriendMark::RemoveUser(const std::string& userId) {
  std::erase(UserIds, userId);
  if (userId == CurrentUser && !UserIds.empty()) ShowUser(UserIds.front());
}

void FriendMark::Deinit() {
  GetObject().SetActive(false);
  // This flag alone marks the mark as free for GetOrCreateMark; the user list stays until the next
  // Init.
  Inited = false;
}

void FriendMark::OnDisable() { _seq.Kill(); }

void FriendMark::OnTooltipClick() {
  // Taps during the 0.2 seconds of opening or closing are dropped; a tap on an open tooltip closes
  // it before its 2 seconds are up.
  if (_inAnimation) return;
  if (_tooltipShown) {
    HideTooltip();
  } else {
    ShowTooltip();
  }
}

// The first call records the position and later calls restore it, so the first must come before
// anything slides the tooltip. ResetTooltip, run from Init, sees to that.
void FriendMark::MarkHolder::PutTooltipHome() {
  if (!TooltipText) return;
  Transform& tooltip = TooltipText->GetTransform();
  if (TooltipHome) {
    tooltip.SetLocalPosition(*TooltipHome);
  } else {
    TooltipHome = tooltip.LocalPosition();
  }
}

void FriendMark::ShowTooltip() {
  _inAnimation = true;
  _seq.Kill();
  _seq = TweenSequence(this);
  const Ref<Text> text = _currentHolder ? _currentHolder->TooltipText : Ref<Text>();
  if (text) {
    _currentHolder->PutTooltipHome();
    text->GetTransform().SetLocalScale(HiddenScale);
    text->SetEnabled(true);
    _seq.Append(Tween::Scale(&text->GetTransform(), Vector3{1, 1, 1}, AnimationTime));
  }
  // Opening ends at 0.2 seconds, the hiding starts at 2.2 and ends at 2.4. Without a text nothing
  // is scaled, but the flags and the friends' turns still run.
  _seq.AppendCallback({this,
                       [this, text] {
                         _tooltipShown = true;
                         _inAnimation = false;
                         if (text) text->GetTransform().SetLocalScale(1);
                       }})
      .AppendInterval(AutoHideTime)
      .AppendCallback({this, [this] { HideTooltip(); }});
}

void FriendMark::HideTooltip() {
  _inAnimation = true;
  // After a tap the opening sequence still has its automatic hide ahead; left running, it would
  // hide a second time and skip a friend.
  _seq.Kill();
  _seq = TweenSequence(this);
  const Ref<Text> text = _currentHolder ? _currentHolder->TooltipText : Ref<Text>();
  if (text) _seq.Append(Tween::Scale(&text->GetTransform(), HiddenScale, AnimationTime));
  _seq.AppendCallback({this, [this] {
                         ResetTooltip();
                         // Several friends take turns, one per tooltip.
                         if (!HasMultipleUsers() || !_currentHolder) return;
                         // With a, b, c the turn goes from a to b and from c back to a; a current
                         // user no longer in the list also leads to the first. The check above
                         // ensures at least two entries, so the iterator can be read.
                         const auto current = std::ranges::find(UserIds, CurrentUser);
                         const auto next = current == UserIds.end() || std::next(current) == UserIds.end()
                                               ? UserIds.begin()
                                               : std::next(current);
                         ShowUser(*next);
                       }});
}

void FriendMark::ResetTooltip() {
  _tooltipShown = false;
  _inAnimation = false;
  if (_currentHolder && _currentHolder->TooltipText) {
    _currentHolder->PutTooltipHome();
    _currentHolder->TooltipText->GetTransform().SetLocalScale(HiddenScale);
    _currentHolder->TooltipText->SetEnabled(false);
  }
}

// The pool.

void Base_Friend_Pool::Describe(Fields& f) { f("Marks", Marks).Required(); }

void Base_Friend_Pool::OnEnable() {
  EventManager::Subscribe(this, &Base_Friend_Pool::OnFriendUpdated);
  EventManager::Subscribe(this, &Base_Friend_Pool::OnPolicyChange);
}

void Base_Friend_Pool::OnDisable() {
  EventManager::Unsubscribe(this, &Base_Friend_Pool::OnFriendUpdated);
  EventManager::Unsubscribe(this, &Base_Friend_Pool::OnPolicyChange);
}

void Base_Friend_Pool::OnStart() {
  // Frees every template mark, so marks filled before this point would be switched off again.
  for (const Ref<FriendMark>& mark : Marks) mark->Deinit();
}

void Base_Friend_Pool::UpdateFriends() {
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  if (!social || !social->IsFacebookClassicLogged()) return;
  // Copied: the friends' state hands out one map for every caller.
  const OrderedMap<std::string, SubLevelId> progress = FindProgress();
  for (const auto& [userId, subLevel] : progress) UpdateFriend(userId, subLevel.LevelId());
  if (TestMode) FakeUpdateAll();
}

void Base_Friend_Pool::OnFriendUpdated(const State_Friend_Updated& e) { UpdateFriend(e.RaveId, e.Progress.LevelId()); }

void Base_Friend_Pool::OnPolicyChange(const ATT_PolicyChange&) { UpdateFriends(); }

// Only records where the friend stands; putting the id on the mark itself is a separate call to
// the mark's AddUser.
void Base_Friend_Pool::AddUserMark(const std::string& userId, const Ref<FriendMark>& mark) {
  // The user's mark now: kept to the first one, a friend who moved twice would stay on the level before.
  _activeMarksByUser[userId] = mark;
}

Ref<FriendMark> Base_Friend_Pool::FindUserMark(const std::string& userId) const {
  const auto found = _activeMarksByUser.find(userId);
  return found == _activeMarksByUser.end() ? Ref<FriendMark>() : found->second;
}

void Base_Friend_Pool::TryRemoveUserMark(const std::string& userId) {
  const Ref<FriendMark> mark = FindUserMark(userId);
  if (!mark) return;
  mark->RemoveUser(userId);
  // Other friends on the same mark keep it alive; it returns to the pool with the last one.
  if (mark->IsEmpty()) mark->Deinit();
}

// Does not reserve the mark it returns: until the caller runs Init, a second call can return the
// same one. Marks must not be empty, since its first entry is the model for copies.
Ref<FriendMark> Base_Friend_Pool::GetOrCreateMark() {
  for (const Ref<FriendMark>& mark : Marks) {
    if (!mark->Inited) return mark;
  }
  const Ref<FriendMark> copy = Instantiate(Marks.front(), Marks.front()->GetTransform().Parent());
  // The model is in use by now, so its copy could appear with another friend's look; it stays off
  // until Init.
  copy->GetObject().SetActive(false);
  return copy;
}
