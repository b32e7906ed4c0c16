/*
 * Runs the picker in which the player chooses an avatar or a frame. Show and SwitchTab fill the
 * open tab's slots from the holder's catalogue, then SetPreview draws the saved look. A slot that
 * becomes selected fires an event; the window hears it, deselects the slot chosen before and
 * redraws the preview. Nothing is saved until ApplyChangeAvatar, which writes the choice to
 * Controller_Tournament, moves the own mark, fires ProfileChange and hides the window. Hide drops
 * the slot references, so a reopened picker starts from the saved state.
 */
#include "cooking/ui/avatars/window_tournament_avatar.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "cooking/ui/avatars/holder_tournament_avatars.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "events/avatar_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "views/select_team.h"

REGISTER_COMPONENT(Selectable_Tournament_Avatar);
REGISTER_COMPONENT(Selectable_Tournament_Frame);
REGISTER_COMPONENT(Window_Tournament_Avatar);

namespace {

// Either controller may be absent, so callers test the result before they use it.
Controller_Tournament* Cup() { return Controller_Tournament::Instance().Get(); }
Controller_Avatars* Avatars() { return Controller_Avatars::Instance().Get(); }

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

/// The holder keeps no order of its own: town, then number, so that the list reads the same every time.
template <class Item, class Map>
std::vector<const Item*> Ordered(const Map& map) {
  // The pointers lead into the holder's map and copy nothing; they are meant for one filling, not
  // for keeping.
  std::vector<const Item*> items;
  for (const auto& [key, item] : map) {
    if (item.IsValid) items.push_back(&item);
  }
  // The index is compared as a number, so Paris 2 comes before Paris 10, which a comparison of the
  // row keys as text would reverse.
  std::ranges::sort(items, [](const Item* a, const Item* b) {
    return a->CityName != b->CityName ? a->CityName < b->CityName : a->Index < b->Index;
  });
  return items;
}

}  // namespace

// An avatar

void Selectable_Tournament_Avatar::Describe(Fields& f) {
  f("Lock", _lock);
  f("AvatarImage", _avatarImage).Required();
  f("SelectButton", _selectButton).Required();
  f("FacebookIcons", _facebookIcons);
  f("Content", _content);
  f("Own", _own);
}

void Selectable_Tournament_Avatar::Setup(bool selected, bool locked, const Sprite& sprite, const AvatarId& avatar,
                                         bool socialIcon) {
  _locked = locked;
  _thisAvatar = avatar;
  // Slots are reused by later fillings, so the old listener has to go first; otherwise one tap
  // would call OnClick once for every past Setup.
  _selectButton->OnClick.Clear();
  _selectButton->OnClick.Add(this, &Selectable_Tournament_Avatar::OnClick);
  SetSelectState(selected);
  SetShown(_lock, locked);
  // A premium pass owner's social picture goes without the network's badge.
  const auto& pass = Controller_Battle_Pass::Instance();
  if (_facebookIcons) _facebookIcons->GetObject().SetActive(socialIcon && !(pass && pass->IsPremiumActive()));
  SetOwnState(Cup() && avatar == Cup()->Avatar_Player());
  _avatarImage->SetSprite(sprite);
}

// Only switching the state on fires the event. The window's handler calls this with false on the
// slot chosen before, and an event there would lead straight back into that handler.
void Selectable_Tournament_Avatar::SetSelectState(bool selected) {
  _selected = selected;
  if (_content) _content->SetLocalScale(selected ? 1.2f : 1.f);
  if (selected) EventManager::Fire(Avatar_Selected{Ref<Selectable_Tournament_Avatar>(this)});
}

void Selectable_Tournament_Avatar::SetOwnState(bool own) {
  _isOwn = own;
  SetShown(_own, own);
}

Sprite Selectable_Tournament_Avatar::GetSprite() const { return _avatarImage->GetSprite(); }

// A tap on an open slot only chooses it; saving waits for the OK button. A locked slot cannot be
// chosen and asks the window above it for the tips instead.
void Selectable_Tournament_Avatar::OnClick() {
  if (!_locked) return SetSelectState(true);
  if (const auto panel = GetComponentInParent<Window_Tournament_Avatar>()) panel->ShowTips();
}

// A frame

void Selectable_Tournament_Frame::Describe(Fields& f) {
  f("Lock", _lock);
  f("SelectButton", _selectButton).Required();
  f("Content", _content);
  f("Own", _own);
  f("Frame", _frame);
  f("FrameMask", _frameMask);
}

// Added once for the slot's life: unlike the avatar's Setup, the frame's leaves the listeners
// alone, so refilling does not double them.
void Selectable_Tournament_Frame::OnWake() { _selectButton->OnClick.Add(this, &Selectable_Tournament_Frame::OnClick); }

void Selectable_Tournament_Frame::Setup(bool selected, bool locked, const Sprite& sprite, const AvatarFrame& frame) {
  _locked = locked;
  // Stored before SetSelectState fires its event, because OnFrameSelected reads the id to tell the
  // empty frame from a real one.
  _thisFrame = frame;
  SetSelectState(selected);
  for (const auto& lock : _lock) SetShown(lock, locked);
  // The mask takes the same sprite as the frame below, and shows only while the frame is locked.
  if (_frameMask) _frameMask->GetObject().SetActive(locked);
  SetOwnState(Cup() && frame.ToString() == Cup()->GetAvatarFrame().ToString());
  if (_frame) _frame->SetSprite(sprite);
  if (_frameMask) _frameMask->SetSprite(sprite);
}

void Selectable_Tournament_Frame::SetSelectState(bool selected) {
  _selected = selected;
  if (_content) _content->SetLocalScale(selected ? 1.2f : 1.f);
  if (selected) EventManager::Fire(AvatarFrame_Selected{Ref<Selectable_Tournament_Frame>(this)});
}

void Selectable_Tournament_Frame::SetOwnState(bool own) { SetShown(_own, own); }

Sprite Selectable_Tournament_Frame::GetSprite() const { return _frame ? _frame->GetSprite() : Sprite(); }

void Selectable_Tournament_Frame::OnClick() {
  if (!_locked) return SetSelectState(true);
  if (const auto panel = GetComponentInParent<Window_Tournament_Avatar>()) panel->ShowTips();
}

// The picker

void Window_Tournament_Avatar::Describe(Fields& f) {
  // Fields marked Required are used below without a test for null. The others may stay unbound, so
  // each use of a single optional reference is guarded; keep to this when adding one.
  f("OkButton", _okButton).Required();
  f("FrameItems_Default", _frameItemsDefault);
  f("DefaultFacebookAvatar", _defaultFacebookAvatar);
  f("AvatarItems", _avatarItems);
  f("FrameItems", _frameItems);
  f("AvatarItemSample", _avatarItemSample).Required();
  f("FrameItemSample", _frameItemSample).Required();
  f("AvatarContent", _avatarContent).Required();
  f("FrameContent", _frameContent).Required();
  f("AvatarImage", _avatarImage).Required();
  f("AvatarFrameImage", _avatarFrameImage);
  f("AvatarFrameImageDefualt", _avatarFrameImageDefault);
  f("Tips", _tips);
  f("ScrollRect_Avatar", _scrollAvatar).Required();
  f("ScrollRect_Frame", _scrollFrame).Required();
  f("SelectTeam", _selectTeam);
}

void Window_Tournament_Avatar::OnStart() {
  _okButton->OnClick.Add(this, &Window_Tournament_Avatar::ApplyChangeAvatar);
  if (_selectTeam) _selectTeam->OnClickEvent = {this, &Window_Tournament_Avatar::SwitchTab};
}

void Window_Tournament_Avatar::OnEnable() {
  // Listening lasts only while the panel is enabled, so a hidden picker does not answer
  // selections.
  EventManager::Subscribe(this, &Window_Tournament_Avatar::OnAvatarSelected);
  EventManager::Subscribe(this, &Window_Tournament_Avatar::OnFrameSelected);
}

void Window_Tournament_Avatar::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Tournament_Avatar::OnAvatarSelected);
  EventManager::Unsubscribe(this, &Window_Tournament_Avatar::OnFrameSelected);
}

void Window_Tournament_Avatar::Show() {
  // Set before the tab button is pressed: should that press reach SwitchTab(1), the tab is already
  // current and the call returns without a second filling.
  _tab = Tab::Avatar;
  if (_selectTeam) {
    _selectTeam->BlockClickEvent = true;
    _selectTeam->OnPressTabButton(1);
  }
  // Activation comes before the filling, so that OnEnable has subscribed the handlers by the time
  // the saved slot fires its selection event. Otherwise _selectedAvatar would stay empty and OK
  // would do nothing until a tap.
  GetObject().SetActive(true);
  FillAvatars();
  // Has to follow the filling, because selecting the saved slot there makes OnAvatarSelected write
  // to the same preview image.
  SetPreview();
  if (_tips) _tips->SetAlpha(0);
  // On a town's map it is a window of its own, which the window manager brings in.
  if (const Ref<Controller_Window> window = GetComponent<Controller_Window>()) window->Show();
}

void Window_Tournament_Avatar::ShowTips() {
  if (!_tips) return;
  _tips->SetAlpha(1);
  _tipsLater = HideTipsLater();
}

Task<> Window_Tournament_Avatar::HideTipsLater() {
  co_await Wait::Seconds(1);
  // Tested again, as the reference may have emptied during the wait.
  if (_tips) _tips->SetAlpha(0);
}

// Clears the chosen and own slots of both tabs, so callers must finish with them first. With a
// Controller_Window on the object the closing is left to it; a plain panel is just deactivated.
void Window_Tournament_Avatar::Hide() {
  _selectedAvatar = nullptr;
  _ownAvatar = nullptr;
  _selectedFrame = nullptr;
  _ownFrame = nullptr;
  if (const Ref<Controller_Window> window = GetComponent<Controller_Window>()) return window->Hide();
  GetObject().SetActive(false);
}

// Takes the numbers of Tab: 2 opens the frames, and another number falls to the avatars. Pressing
// the current tab changes nothing, which keeps a choice not yet saved; a real switch refills the
// tab and puts the preview back to the saved look.
void Window_Tournament_Avatar::SwitchTab(int tab) {
  if (tab == static_cast<int>(_tab)) return;
  _tab = static_cast<Tab>(tab);
  if (_tab == Tab::Frame) {
    FillFrames();
  } else {
    FillAvatars();
  }
  SetPreview();
}

void Window_Tournament_Avatar::SetPreview() {
  Controller_Avatars* avatars = Avatars();
  Controller_Tournament* cup = Cup();
  if (!avatars || !cup) return;
  const Sprite avatar = avatars->TryGetCurrentAvatarSprite();
  _avatarImage->SetSprite(avatar ? avatar : avatars->DefaultAvatarSprite());
  const Sprite frame = avatars->TryGetCurrentAvatarFrameSprite();
  if (_avatarFrameImage) {
    _avatarFrameImage->SetSprite(frame ? frame : avatars->DefaultAvatarFrameSprite());
    // The two images take turns: with a frame the first shows and the plain one hides, without a
    // frame the reverse.
    _avatarFrameImage->GetObject().SetActive(static_cast<bool>(frame));
  }
  if (_avatarFrameImageDefault) _avatarFrameImageDefault->GetObject().SetActive(!frame);
}

// Slots are created on demand and never destroyed here, only hidden by the filling. With two slots
// present, index 3 creates AvatarItem2 and AvatarItem3 and returns the latter.
Ref<Selectable_Tournament_Avatar> Window_Tournament_Avatar::AvatarSlot(size_t index) {
  while (_avatarItems.size() <= index) {
    _avatarItems.push_back(Instantiate(_avatarItemSample, _avatarContent));
    _avatarItems.back()->GetObject().SetName(Format("AvatarItem{0}", _avatarItems.size() - 1));
  }
  return _avatarItems[index];
}

Ref<Selectable_Tournament_Frame> Window_Tournament_Avatar::FrameSlot(size_t index) {
  while (_frameItems.size() <= index) {
    _frameItems.push_back(Instantiate(_frameItemSample, _frameContent));
    _frameItems.back()->GetObject().SetName(Format("FrameItem{0}", _frameItems.size() - 1));
  }
  return _frameItems[index];
}

void Window_Tournament_Avatar::FillAvatars() {
  Controller_Avatars* avatars = Avatars();
  Controller_Tournament* cup = Cup();
  _scrollAvatar->GetObject().SetActive(true);
  _scrollFrame->GetObject().SetActive(false);
  _scrollAvatar->SetNormalizedPosition({1, 1});
  // Emptied so that the saved slot's event is accepted even when it is the slot chosen last time,
  // and so that ScrollToSelection waits for the new choice.
  _selectedAvatar = nullptr;
  // Leaving here keeps the slots as the last filling left them and starts no scroll.
  if (!avatars || !cup) return;
  const AvatarId saved = cup->Avatar_Player();
  size_t slot = 0;
  const auto& social = Controller_Social::Instance();
  if (social && social->IsLoggedInAsUser()) {
    // The social picture stands first, with a stand-in while there is none.
    const AvatarId facebook = AvatarId::AvatarIdFacebook(saved);
    const auto item = AvatarSlot(slot++);
    Sprite picture = avatars->GetFacebookAvatar(social->CurrentUser().RaveId);
    if (!picture) picture = _defaultFacebookAvatar ? _defaultFacebookAvatar : avatars->DefaultAvatarSprite();
    item->Setup(facebook == saved, false, picture, facebook, true);
    item->GetObject().SetActive(true);
  }
  // While the avatars load there is no holder: the social picture alone, and no stale slots.
  std::vector<const Item_Tournament_Avatar*> recent, opened, locked;
  // Sorting into groups is finished before a slot is filled. Each group keeps the order by town
  // and number that Ordered gave it.
  if (const auto* holder = avatars->AvatarsHolder()) {
    for (const Item_Tournament_Avatar* item : Ordered<Item_Tournament_Avatar>(holder->Dict())) {
      const AvatarId id = item->ID();
      if (!avatars->IsOpen(id)) {
        locked.push_back(item);
      } else {
        (avatars->IsAvatarOpenedRecently(id) ? recent : opened).push_back(item);
      }
    }
  }
  // The new ones are drawn before the other open ones, and both go through the same steps, so the
  // saved avatar can be in either group.
  for (const auto* group : {&recent, &opened}) {
    for (const Item_Tournament_Avatar* avatar : *group) {
      const auto item = AvatarSlot(slot++);
      const bool own = avatar->ID() == saved;
      item->Setup(own, false, avatar->Picture, avatar->ID(), false);
      if (own) _ownAvatar = item;
      // Marked only now, with the groups already formed, so that marking one avatar cannot move
      // another within this filling.
      avatars->MarkAvatarAsOpened(avatar->ID());
      item->GetObject().SetActive(true);
    }
  }
  for (const Item_Tournament_Avatar* avatar : locked) {
    const auto item = AvatarSlot(slot++);
    item->Setup(false, true, avatar->Picture, avatar->ID(), false);
    item->GetObject().SetActive(true);
  }
  // Hides what is left of a longer earlier list. With 1 social picture, 5 open and 4 locked
  // avatars, slots 0 to 9 are in use; if 12 exist, slots 10 and 11 are hidden.
  for (size_t i = slot; i < _avatarItems.size(); ++i) _avatarItems[i]->GetObject().SetActive(false);
  KeyFirstFreeAvatar();
  _scroll = ScrollToSelection(false);
}

// The profile's lesson points at the first open game picture that is not the player's own, so that its tap changes
// something; the key moves with each filling, as the list's order does.
void Window_Tournament_Avatar::KeyFirstFreeAvatar() {
  // Runs after the leftover slots are hidden, since the active state decides which slots count.
  // The loop goes on past the first match to reset the key on the remaining targets, or an earlier
  // filling's key would stay on a second slot.
  bool keyed = false;
  for (const Ref<Selectable_Tournament_Avatar>& item : _avatarItems) {
    const Ref<TutorialUITarget> target = item->GetComponent<TutorialUITarget>();
    if (!target) continue;
    const bool free =
        !keyed && item->GetObject().IsActiveSelf() && !item->IsLocked() && !item->ID().PreferRave && !item->IsOwn();
    target->SetupKey(free ? TutorialTargetType::profile_click_avatar : TutorialTargetType::None);
    // Setup cleared the button's listeners, the target's among them.
    if (free) target->TryBindButton();
    keyed = keyed || free;
  }
}

void Window_Tournament_Avatar::FillFrames() {
  Controller_Avatars* avatars = Avatars();
  Controller_Tournament* cup = Cup();
  _scrollFrame->GetObject().SetActive(true);
  _scrollAvatar->GetObject().SetActive(false);
  _scrollFrame->SetNormalizedPosition({1, 1});
  _selectedFrame = nullptr;
  if (!avatars || !cup) return;
  const AvatarFrame saved = cup->GetAvatarFrame();
  // The empty frame stands for wearing none. It has a slot of its own outside _frameItems, so it
  // takes no index from the pool and is not hidden with the leftovers.
  if (_frameItemsDefault) {
    _frameItemsDefault->Setup(saved.IsEmpty(), false, avatars->DefaultAvatarFrameSprite(), AvatarFrame::Empty());
    if (saved.IsEmpty()) _ownFrame = _frameItemsDefault;
  }
  size_t slot = 0;
  std::vector<const Item_Tournament_AvatarFrame*> opened, locked;
  if (const auto* holder = avatars->AvatarsHolder()) {
    for (const auto* frame : Ordered<Item_Tournament_AvatarFrame>(holder->DictFrame())) {
      (avatars->IsOpen(frame->Frame()) ? opened : locked).push_back(frame);
    }
  }
  for (const auto* frame : opened) {
    const auto item = FrameSlot(slot++);
    // The test for empty leaves that case to the default slot, so that two slots are not selected
    // at once.
    const bool own = !saved.IsEmpty() && frame->Frame().ToString() == saved.ToString();
    item->Setup(own, false, frame->Picture, frame->Frame());
    if (own) _ownFrame = item;
    item->GetObject().SetActive(true);
  }
  for (const auto* frame : locked) {
    const auto item = FrameSlot(slot++);
    item->Setup(false, true, frame->Picture, frame->Frame());
    item->GetObject().SetActive(true);
  }
  for (size_t i = slot; i < _frameItems.size(); ++i) _frameItems[i]->GetObject().SetActive(false);
  _scroll = ScrollToSelection(true);
}

Task<> Window_Tournament_Avatar::ScrollToSelection(bool frames) {
  const Ref<ScrollView> scroll = frames ? _scrollFrame : _scrollAvatar;
  // Stops a scroll still running from an earlier filling, which would otherwise move the list
  // while this one waits and then compete with it.
  Tween::KillOn(scroll->Content());
  // With no saved picture in the list nothing is selected yet, so the wait lasts until the player
  // taps one. The slot is dereferenced below without a test and relies on this wait.
  co_await Wait::Until(
      [this, frames] { return frames ? static_cast<bool>(_selectedFrame) : static_cast<bool>(_selectedAvatar); });
  // The list may have been filled this frame: laid out only before drawing, its choice would still stand at the top.
  Layout::Flush();
  const Transform& selected = frames ? _selectedFrame->GetTransform() : _selectedAvatar->GetTransform();
  Transform& content = scroll->Content();
  const float offset = frames ? 111.f : 94.f;
  const float room = content.Size().y - scroll->Viewport().Size().y;
  // Positions run downwards as negative values, hence the absolute value. For avatars, with
  // content 1000 high and a viewport of 400, room is 600: a slot at -500 gives 406, one at -900
  // would give 806 and is held to 600. A list shorter than the viewport has negative room, which
  // the outer max turns into 0.
  const float target = std::max(0.f, std::min(std::abs(selected.LocalPosition().y) - offset, room));
  const float distance = std::abs(content.AnchoredPosition().y - target);
  // The duration grows with the distance, so the speed stays the same: 406 units take 0.406. At
  // distance 0 no tween is started.
  if (distance > 0) Tween::AnchoredMoveY(content, target, distance / 1000.f);
}

// Selecting the slot already chosen ends here. Otherwise the old slot shrinks before the reference
// moves on: with slot 1 chosen, a tap on slot 4 sets slot 1 back to scale 1 and copies slot 4's
// sprite to the preview.
void Window_Tournament_Avatar::OnAvatarSelected(const Avatar_Selected& e) {
  if (!e.AvatarSelectable || e.AvatarSelectable == _selectedAvatar) return;
  if (_selectedAvatar) _selectedAvatar->SetSelectState(false);
  _selectedAvatar = e.AvatarSelectable;
  _avatarImage->SetSprite(_selectedAvatar->GetSprite());
}

void Window_Tournament_Avatar::OnFrameSelected(const AvatarFrame_Selected& e) {
  if (!e.AvatarFrameSelectable || e.AvatarFrameSelectable == _selectedFrame) return;
  if (_selectedFrame) _selectedFrame->SetSelectState(false);
  _selectedFrame = e.AvatarFrameSelectable;
  // An empty id means the default slot, for which the framed image is hidden and the plain one
  // shown.
  const bool none = _selectedFrame->ID().IsEmpty();
  Controller_Avatars* avatars = Avatars();
  if (_avatarFrameImage) {
    _avatarFrameImage->SetSprite(none && avatars ? avatars->DefaultAvatarFrameSprite() : _selectedFrame->GetSprite());
    _avatarFrameImage->GetObject().SetActive(!none);
  }
  if (_avatarFrameImageDefault) _avatarFrameImageDefault->GetObject().SetActive(none);
}

// Saves the open tab only; a choice made in the other tab is not applied. Without a selection the
// window stays open and nothing changes.
void Window_Tournament_Avatar::ApplyChangeAvatar() {
  Controller_Tournament* cup = Cup();
  if (!cup) return;
  if (_tab == Tab::Avatar && _selectedAvatar) {
    // Read before the new avatar is set, or the statistics would report the same avatar as old and
    // new.
    const std::string from = cup->Avatar_Player().GetStringForStatistic();
    cup->SetAvatar_Player(_selectedAvatar->ID());
    if (const auto& statistics = Controller_Statistics::Instance()) {
      statistics->TournamentChangeAvatar(from, _selectedAvatar->ID().GetStringForStatistic());
    }
    if (const auto& shared = Controller_Shared_State::Instance()) shared->EnqueuePublishState();
    if (_ownAvatar) _ownAvatar->SetOwnState(false);
    _selectedAvatar->SetOwnState(true);
    _ownAvatar = _selectedAvatar;
    EventManager::Fire(ProfileChange{});
    // Comes last, because Hide empties the references used above.
    Hide();
    return;
  }
  if (_tab == Tab::Frame && _selectedFrame) {
    cup->SetAvatarFrame(_selectedFrame->ID());
    if (_ownFrame) _ownFrame->SetOwnState(false);
    _selectedFrame->SetOwnState(true);
    _ownFrame = _selectedFrame;
    EventManager::Fire(ProfileChange{});
    Hide();
  }
}

void MapStarter::OpenWindow_Tournament_Avatar() {
  Manager_Window::Instance().ShowWindow<Window_Tournament_Avatar>(
      [](Window_Tournament_Avatar& window) { window.Show(); });
}
