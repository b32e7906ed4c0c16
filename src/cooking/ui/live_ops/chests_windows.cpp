// The chests on a town's map: their button on the map's bar, their window, and one chest in it.

#include "cooking/ui/live_ops/window_chests.h"

#include "base/random.h"
#include "base/task.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/map_ambient.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/small_animations.h"
#include "cooking/ui/live_ops/chest_item.h"
#include "cooking/ui/live_ops/chests_popup.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/animator.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "events/chests_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/lobby/app_animation_utils.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(ChestItem);
REGISTER_COMPONENT(Window_Chests);

namespace {

// Null while there is no controller; the views then read it as no chests shown and none ready.
Controller_Chests* ChestsState() { return Controller_Chests::Instance().Get(); }

/// Not on an event's own map, whose levels drop no tickets.
bool IsChestsShown() { return ChestsState() && ChestsState()->IsChestsAvailable() && !MapHelper::IsExtraMap(); }

// Uses the same test as Button_Chests::TryEnableIcon, so the icon's entry and the button follow
// one rule.
const CityMapIconEntry ChestsIcon{UIIconType::Chests, &IsChestsShown};

}  // namespace

void ChestItem::Describe(Fields& f) {
  f("Name", Name);
  f("CountText", _countText).Required();
  f("Button", _button).Required();
  f("TicketObject", _ticketObject).Required();
  f("animator", _animator);
}

// The tap is this item's alone.
void ChestItem::OnEnable() {
  _button->OnClick.Clear();
  _button->OnClick.Add(this, &ChestItem::OnClick);
}

// Called again on every refresh, also in the middle of an opening: it replaces the owner and
// redraws but leaves IsPlaying alone, so a refresh does not unlock the other chests.
void ChestItem::Setup(Owner owner) {
  _owner = std::move(owner);
  UpdateView();
}

void ChestItem::Setup() {
  const Ref<ChestsPopup> popup = UIViewController::GetView<ChestsPopup>(ViewDB::Chests, false);
  // Without the popup the counts are still redrawn, and whatever owner was set before stays.
  if (!popup) return UpdateView();
  Setup(
      {{popup.Get(), [popup] { return popup->CanPlayOpenChest(); }}, {popup.Get(), [popup] { popup->SetupItems(); }}});
}

void ChestItem::UpdateView() {
  auto* chests = ChestsState();
  if (!chests) return;
  const bool ready = chests->IsRewardAvailable(Name);
  // With 3 tickets of 10 this reads 3/10, the 3 in red and the rest in white. The cast drops any
  // fraction of the count.
  _countText->SetText(Format("<color=#ee2626>{0}</color><color=#ffffff>/{1}</color>",
                             static_cast<int>(chests->GetCurCount(Name)), chests->GetMaxCount(Name)));
  // The button and the tickets swap places, so a chest short of its target has no button to tap.
  _button->GetObject().SetActive(ready);
  _ticketObject->SetActive(!ready);
}

void ChestItem::OnClick() {
  // True means that one of the owner's chests is already opening. An item with no owner yet skips
  // this test.
  if (_owner.CanPlayOpenChest && _owner.CanPlayOpenChest()) return;
  auto* chests = ChestsState();
  if (!chests) return;
  const auto reward = chests->GetReward(Name);
  // With no reward to take, the tap ends before any state has changed.
  if (!reward) return;
  _reward = *reward;
  // Set before ResetReward, because the guard in there clears it: an opening that ended within the
  // call would otherwise leave the flag on for good and block all of the owner's chests.
  IsPlaying = true;
  // Reads _reward, so that must be stored first. The member holds the task for as long as the
  // chest lives.
  _opening = ResetReward();
  if (_owner.SetupItems) _owner.SetupItems();
  if (const auto& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent("draw_chest");
}

Task<> ChestItem::ResetReward() {
  // However the opening ends, the owner's other chests open again; one cut short before its reward showed (the
  // window closed, or the chest went with it) leaves the reward to the collect flow, since it is paid already.
  struct Playing {
    // _opening is the last member of ChestItem and so is destroyed first; a task ended by the
    // chest's own destruction still finds IsPlaying in place.
    ChestItem* Item;
    // A copy, so what the guard hands on does not depend on _reward at that moment.
    RewardInfo Reward;
    // True once nothing is left for the collect flow: the reward was shown, or none was paid.
    bool Shown = false;
    ~Playing() {
      Item->IsPlaying = false;
      if (Shown) return;
      // Destructors are noexcept by default, so an exception leaving this one would end the
      // program; it is logged instead.
      try {
        Helper_Collect::Instance().ScheduleReward(RewardType::Chests, Reward);
      } catch (const std::exception& error) {
        Log::TraceException(error);
      }
    }
  } playing{this, _reward};
  // Pays the reward before any animation, so closing the window cannot lose it. For Bronze the
  // last argument is "Chest_Bronze".
  if (!ChestsState()->Open(Name, _reward, Format("Chest_{0}", EnumName(Name)))) {
    // Opened already, by another tap that came first: nothing is paid, so nothing is to show.
    playing.Shown = true;
    co_return;
  }
  // A chest without an animator goes straight to its reward.
  if (_animator) {
    // Back to its first pose before it rests, so that the next opening starts from a closed chest.
    co_await AppCommonUtils::PlayAnimator(_animator, {},
                                          {this, [this] {
                                             if (const auto* clip = AppCommonUtils::GetClip(*_animator, ""))
                                               AppCommonUtils::SetProgress(*_animator, 0, *clip);
                                           }});
  }
  SetupRewardView(_reward);
  // Set only after the view call returns: if that throws, the guard still schedules the paid
  // reward.
  playing.Shown = true;
  // Fired while IsPlaying is still true, since the guard runs only when the coroutine ends; the
  // listeners' refresh therefore still finds this chest busy.
  CollectReward();
}

void ChestItem::SetupRewardView(const RewardInfo& reward) {
  if (!UIViewController::Instance()) {
    // The lambda holds its own copy of the reward, so it stays valid if the window calls back
    // after this method has returned.
    Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
        {this, [reward](Window_Small_Reward& window) { window.Show(reward, {}); }});
    return;
  }
  using namespace Setup_Event_PrizeRewards;
  // Each call wraps one possible part of the reward, whether or not the reward has it. The parts
  // that are not enabled are erased below, so the popup gets only the rest, in this order.
  std::vector components{RealReward(reward),
                         Reward_Boosters(reward),
                         Reward_Chef_Card(reward),
                         Reward_Immortality(0),
                         Reward_Extra_Event_Points(reward),
                         Reward_Coins(reward, Controller_Progress::Instance()->CurrentCityName(), "?"),
                         Reward_Chest(reward),
                         Reward_Battle_Pass(reward),
                         Reward_Marathon(reward),
                         Reward_Avatar(reward),
                         Reward_Content_Pack(reward)};
  std::erase_if(components, [](const IRewardComponent& component) { return !component.IsEnabled(); });
  UIViewController::ShowView(ViewDB::CookReward, components);
}

// Pays nothing, as Open has done that. The event makes the chest views redraw, and an open
// Window_Chests also plays this chest's delivery.
void ChestItem::CollectReward() { EventManager::Fire(Chests_UIChange{true, Name}); }

// The window

void Window_Chests::Anim::Describe(Fields& f) {
  f("AnimSeq", AnimSeq);
  f("ChestName", ChestName);
  f("HideChest", HideChest);
  f("StaticAnimChest", StaticAnimChest);
  f("FlyChestAnim", FlyChestAnim);
  f("TapClosedChestAnim", TapClosedChestAnim);
}

void Window_Chests::Describe(Fields& f) {
  f("ChestItems", _items);
  f("DeliveryAnim", _deliveryAnim).Required();
  f("DeliveryAnimClip", _deliveryAnimClip);
  f("AnimSteps", _animSteps);
  f("OnIdle", _onIdle);
}

void Window_Chests::Show() {
  Controller().Show();
  SetupItems();
}

// Hands every item this window as its owner, then brings the flying animations in line with which
// chests are ready; with no controller they are all switched off.
void Window_Chests::SetupItems() {
  for (const Ref<ChestItem>& item : _items)
    item->Setup({{this, [this] { return CanPlayOpenChest(); }}, {this, [this] { SetupItems(); }}});
  auto* chests = ChestsState();
  for (const Anim& anim : _animSteps) {
    if (anim.FlyChestAnim) anim.FlyChestAnim->SetEnabled(chests && chests->IsRewardAvailable(anim.ChestName));
  }
}

// True while a chest is opening: with Bronze under way, a tap on another chest gets true here and
// is dropped.
bool Window_Chests::CanPlayOpenChest() const {
  return std::ranges::any_of(_items, [](const Ref<ChestItem>& item) { return item->IsPlaying; });
}

// Gives the first step with that name, or null. The pointer goes into _animSteps itself, which
// Play relies on.
const Window_Chests::Anim* Window_Chests::GetAnimByName(ChestName name) const {
  const auto found = std::ranges::find(_animSteps, name, &Anim::ChestName);
  return found == _animSteps.end() ? nullptr : &*found;
}

void Window_Chests::PlayDeliveryAnim(ChestName name) {
  if (const Anim* anim = GetAnimByName(name)) Play(*anim);
}

// Lasts until the next SetupItems, which sets the same animation again from the chest's readiness.
void Window_Chests::SetFlyStateAnim(ChestName name, bool active) {
  const Anim* anim = GetAnimByName(name);
  if (anim && anim->FlyChestAnim) anim->FlyChestAnim->SetEnabled(active);
}

// SetupItems does not touch this animation, so the state stays until the next call.
void Window_Chests::SetTapClosedChestAnimState(ChestName name, bool active) {
  const Anim* anim = GetAnimByName(name);
  if (anim && anim->TapClosedChestAnim) anim->TapClosedChestAnim->SetEnabled(active);
}

void Window_Chests::OnWake() {
  if (_deliveryAnimClip) _deliveryAnim->SetClips(_deliveryAnimClip);
  // Added once at wake and kept through OnDisable, which counts on its Stop reaching
  // OnDeliveryStopped to bring the hidden chest back.
  _deliveryAnim->Stopped.Add(this, &Window_Chests::OnDeliveryStopped);
}

void Window_Chests::OnEnable() { EventManager::Subscribe(this, &Window_Chests::OnUIChange); }

// A window closed mid-delivery opens again at rest.
void Window_Chests::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Chests::OnUIChange);
  if (_isDeliverPlaying) _deliveryAnim->Stop();
}

void Window_Chests::OnUIChange(const Chests_UIChange& e) {
  SetupItems();
  // The counts are refreshed for every change, but a delivery that arrives while another plays
  // gets no animation of its own.
  if (!e.IsDelivery || _isDeliverPlaying) return;
  if (const Anim* anim = GetAnimByName(e.ChestName)) Play(*anim);
}

void Window_Chests::Play(const Anim& anim) {
  _isDeliverPlaying = true;
  // The step's index, found by pointer subtraction, so anim must be an element of _animSteps and
  // not a copy. The third step gives 2.
  _delivered = &anim - _animSteps.data();
  if (anim.HideChest) anim.HideChest->SetActive(false);
  if (_onIdle) _onIdle->SetActive(false);
  _deliveryAnim->GetObject().SetActive(true);
  _deliveryAnim->GoToAndPlay(anim.AnimSeq, 0);
}

void Window_Chests::OnDeliveryStopped(VectorClip&) {
  // Clears the flag and tests its old value in one go: a stop with no delivery under way, or a
  // second stop for the same one, changes nothing.
  if (!std::exchange(_isDeliverPlaying, false)) return;
  if (_onIdle) _onIdle->SetActive(true);
  _deliveryAnim->GetObject().SetActive(false);
  const Anim& anim = _animSteps.at(_delivered);
  // Both chests are optional in a step. HideChest is the one that Play hid; StaticAnimChest is
  // switched on here as well.
  for (const Ref<SceneObject>& chest : {anim.HideChest, anim.StaticAnimChest})
    if (chest) chest->SetActive(true);
}

/// The chests on the map's bar: a ready look, its box shaking, while one is ready; hidden on an event's map and
/// while the upgrades are open.
class Button_Chests final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Button", _button).Required();
    f("ViewRoot", _viewRoot).Required();
    f("HasReward", _hasReward).Required();
    f("Default", _default).Required();
    f("RewardBox", _rewardBox);
    f("DefaultIcon", _defaultIcon).Required();
    f("RewardIcon", _rewardIcon).Required();
  }

 private:
  void OnEnable() override {
    // The tap is this button's alone.
    _button->OnClick.Clear();
    _button->OnClick.Add(this, &Button_Chests::OnClick);
    EventManager::Subscribe(this, &Button_Chests::OnUIChange);
    EventManager::Subscribe(this, &Button_Chests::OnTicket);
    EventManager::Subscribe(this, &Button_Chests::OnPostStart);
    EventManager::Subscribe(this, &Button_Chests::OnUpgradesOpen);
    // Taken on the first enabling only, before any shake has run; a later one could catch the box
    // in mid-shake and keep a wrong size. It must come before UpdateView, whose animation needs
    // it.
    if (_rewardBox && !_startBoxScale) _startBoxScale = _rewardBox->GetTransform().LocalScale();
    UpdateView();
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &Button_Chests::OnUIChange);
    EventManager::Unsubscribe(this, &Button_Chests::OnTicket);
    EventManager::Unsubscribe(this, &Button_Chests::OnPostStart);
    EventManager::Unsubscribe(this, &Button_Chests::OnUpgradesOpen);
  }
  void OnUIChange(const Chests_UIChange&) { UpdateView(); }
  void OnTicket(const Chests_AddTicket&) { UpdateView(); }
  void OnPostStart(const Map_PostStart&) { TryEnableIcon(); }
  void OnUpgradesOpen(const Upgrade_Open&) { SetVisible(false); }
  void TryEnableIcon() { SetVisible(IsChestsShown()); }
  // Hides _viewRoot and leaves the component enabled, since disabling it would run OnDisable and
  // drop the Map_PostStart subscription that can show the button again.
  void SetVisible(bool visible) {
    _button->SetInteractable(visible);
    _viewRoot->SetActive(visible);
  }
  void UpdateView() {
    const bool ready = ChestsState() && ChestsState()->IsRewardAvailableAny();
    _hasReward->SetActive(ready);
    _default->SetActive(!ready);
    // The press tint goes on the picture that shows.
    _button->SetTargetGraphic(ready ? _rewardIcon : _defaultIcon);
    if (ready) PlayHasRewardAnim();
  }
  /// Six shakes with pauses between them, built once and looping for good: with no chest ready its look is hidden.
  void PlayHasRewardAnim() {
    // UpdateView calls this on every change while a chest is ready, so an existing sequence is
    // left to run on.
    if (_seq || !_rewardBox || !_startBoxScale) return;
    _seq = TweenSequence(this);
    // One loop is six shakes of 5/12 s, 2.5 s in all, plus six pauses of 0.5 to 1 s, so it lasts
    // between 5.5 and 8.5 s. The pauses are drawn while building, so every loop repeats the same
    // ones.
    for (int i = 0; i < 6; ++i) {
      // Each shake ends by writing the stored scale back, so the next one starts from the true
      // size.
      _seq.Append(Tween::ShakeScale(&_rewardBox->GetTransform(), 0.2f, 5.f / 12,
                                    {.Vibrato = 2, .Randomness = 0, .FadeOut = true})
                      .OnComplete(this, [this] { _rewardBox->GetTransform().SetLocalScale(*_startBoxScale); }));
      _seq.AppendInterval(Random::Range(0.5f, 1.f));
    }
    _seq.SetLoops(-1);
  }
  void OnClick() {
    // Both looks shake, so the visible one moves whichever it is.
    for (const Ref<SceneObject>& look : {_hasReward, _default})
      Tween::ShakeScale(&look->GetTransform(), 0.1f, 0.5f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true});
    if (const auto& map = MapStarter::Instance()) map->OpenWindow_Chests();
    if (const auto& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent("chests_window");
  }

  Ref<Button> _button;
  Ref<SceneObject> _viewRoot, _hasReward, _default, _rewardBox;
  Ref<Image> _defaultIcon, _rewardIcon;
  std::optional<Vector3> _startBoxScale;
  TweenSequence _seq;
};
REGISTER_COMPONENT(Button_Chests);

void MapStarter::OpenWindow_Chests() {
  // Show gives the items their owner; until it or a Chests_UIChange has run SetupItems, they have
  // none from this window.
  SafeOpenWindow<Window_Chests>([](Window_Chests& window) { window.Show(); });
}
