// The chests on a town's map: their button on the map's bar, their window, and one chest in it.

#include "base/random.h"
#include "base/task.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/live_ops/chest_item.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/idle_motion.h"
#include "engine/injection/container.h"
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

REGISTER_COMPONENT(ChestItem);

namespace {

Controller_Chests* ChestsState() { return Controller_Chests::Instance().Get(); }

/// Not on an event's own map, whose levels drop no tickets.
bool IsChestsShown() { return ChestsState() && ChestsState()->IsChestsAvailable() && !MapHelper::IsExtraMap(); }

const CityMapIconEntry ChestsIcon{UIIconType::Chests, &IsChestsShown};

}  // namespace

void ChestItem::Describe(Fields& f) {
  f("Name", Name);
  f("CountText", _countText).Required();
  f("Button", _button).Required();
  f("TicketObject", _ticketObject).Required();
  f("Picture", _picture);
}

Ref<Transform> ChestItem::Picture() const {
  return _picture ? Ref<Transform>(&_picture->GetTransform()) : Ref<Transform>();
}

void ChestItem::Inject(Container&) { _button->OnClick.Add(this, &ChestItem::OnClick); }

void ChestItem::Setup(Owner owner) {
  _owner = std::move(owner);
  UpdateView();
}

void ChestItem::UpdateView() {
  auto* chests = ChestsState();
  if (!chests) return;
  const bool ready = chests->IsRewardAvailable(Name);
  _countText->SetText(Format("<color=#ee2626>{0}</color><color=#ffffff>/{1}</color>",
                             static_cast<int>(chests->GetCurCount(Name)), chests->GetMaxCount(Name)));
  _button->GetObject().SetActive(ready);
  _ticketObject->SetActive(!ready);
}

void ChestItem::OnClick() {
  if (_owner.CanPlayOpenChest && _owner.CanPlayOpenChest()) return;
  auto* chests = ChestsState();
  if (!chests) return;
  const auto reward = chests->GetReward(Name);
  if (!reward) return;
  _reward = *reward;
  IsPlaying = true;
  _opening = Open();
  if (_owner.SetupItems) _owner.SetupItems();
  if (const auto& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent("draw_chest");
}

Task<> ChestItem::Open() {
  // However the opening ends, the owner's other chests open again; one cut short before its reward showed (the
  // window closed, or the chest went with it) leaves the reward to the collect flow, since it is paid already.
  struct Playing {
    ChestItem* Item;
    RewardInfo Reward;
    bool Shown = false;
    ~Playing() {
      Item->IsPlaying = false;
      if (Shown) return;
      try {
        Helper_Collect::Instance().ScheduleReward(RewardType::Chests, Reward);
      } catch (const std::exception& error) {
        Log::TraceException(error);
      }
    }
  } playing{this, _reward};
  Controller_Progress::Instance()->ApplyReward(_reward, 0, Format("Chest_{0}", EnumName(Name)));
  ChestsState()->SpendChestTickets(Name, _reward);
  if (_picture) {
    // The chest bounces open before its reward shows. The picture is asked for anew after each wait: the window
    // may go while the chest bounces, and then the opening stops there.
    const Vector3 scale = _picture->GetTransform().LocalScale();
    for (int i = 0; i < 6; ++i) {
      _picture->GetTransform().SetLocalScale(scale * (i % 2 == 0 ? 1.15f : 0.95f));
      co_await Wait::Seconds(0.08f);
      if (!_picture) co_return;
    }
    _picture->GetTransform().SetLocalScale(scale);
  }
  if (_owner.ShowReward) {
    _owner.ShowReward(_reward);
    playing.Shown = true;
  }
  EventManager::Fire(Chests_UIChange{true, Name});
}

/// The four chests with their tickets; one opens at a time. A full chest floats, and an opened one is delivered anew.
class Window_Chests final : public Window_Base {
 public:
  void Describe(Fields& f) override {
    f("ChestItems", _items);
    f("FlyChestAnims", _flyAnims);
  }

  void Show() {
    Controller().Show();
    SetupItems();
  }
  void SetupItems() {
    for (const Ref<ChestItem>& item : _items) {
      item->Setup({{this, [this] { return CanPlayOpenChest(); }},
                   {this, [this] { SetupItems(); }},
                   {this, [this](const RewardInfo& reward) {
                      Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
                          {this, [reward](Window_Small_Reward& window) { window.Show(reward, {}); }});
                    }}});
    }
    auto* chests = ChestsState();
    for (size_t i = 0; i < _flyAnims.size() && i < _items.size(); ++i)
      _flyAnims[i]->SetEnabled(chests && chests->IsRewardAvailable(_items[i]->Name));
  }
  bool CanPlayOpenChest() const {
    return std::ranges::any_of(_items, [](const Ref<ChestItem>& item) { return item->IsPlaying; });
  }

 private:
  void OnEnable() override { EventManager::Subscribe(this, &Window_Chests::OnUIChange); }
  void OnDisable() override { EventManager::Unsubscribe(this, &Window_Chests::OnUIChange); }
  void OnUIChange(const Chests_UIChange& e) {
    SetupItems();
    if (!e.IsDelivery || _delivery.IsRunning()) return;
    const auto item = std::ranges::find(_items, e.ChestName, [](const Ref<ChestItem>& i) { return i->Name; });
    if (item != _items.end()) _delivery = Deliver(*item);
  }

  /// A new chest drops into the opened one's place.
  Task<> Deliver(Ref<ChestItem> item) {
    const Ref<Transform> picture = item->Picture();
    if (!picture) co_return;
    const Vector3 at = picture->LocalPosition(), scale = picture->LocalScale();
    struct Restore {
      Ref<Transform> Picture;
      Vector3 At, Scale;
      ~Restore() {
        if (Picture) Picture->SetLocalPosition(At), Picture->SetLocalScale(Scale);
      }
    } restore{picture, at, scale};
    picture->SetLocalScale(scale * 0.2f);
    for (int step = 1; step <= 10; ++step) {
      const float t = static_cast<float>(step) / 10;
      picture->SetLocalPosition(at + Vector3{0, 240 * (1 - t) * (1 - t), 0});
      picture->SetLocalScale(scale * (0.2f + 0.8f * t));
      co_await Wait::Seconds(0.04f);
    }
  }

  std::vector<Ref<ChestItem>> _items;
  std::vector<Ref<IdleMotion>> _flyAnims;
  Task<> _delivery;
};
REGISTER_COMPONENT(Window_Chests);

/// The chests on the map's bar: a ready look, its box shaking, while one is ready; hidden on an event's map and
/// while the upgrades are open.
class Button_Chests final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Button", _button).Required();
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
  void OnUpgradesOpen(const Upgrade_Open&) { _button->SetInteractable(false); }
  void TryEnableIcon() { _button->SetInteractable(IsChestsShown()); }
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
    if (_seq || !_rewardBox || !_startBoxScale) return;
    _seq = TweenSequence(this);
    for (int i = 0; i < 6; ++i) {
      _seq.Append(Tween::ShakeScale(&_rewardBox->GetTransform(), 0.2f, 5.f / 12,
                                    {.Vibrato = 2, .Randomness = 0, .FadeOut = true})
                      .OnComplete(this, [this] { _rewardBox->GetTransform().SetLocalScale(*_startBoxScale); }));
      _seq.AppendInterval(Random::Range(0.5f, 1.f));
    }
    _seq.SetLoops(-1);
  }
  void OnClick() {
    for (const Ref<SceneObject>& look : {_hasReward, _default})
      Tween::ShakeScale(&look->GetTransform(), 0.1f, 0.5f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true});
    if (const auto& map = MapStarter::Instance()) map->OpenWindow_Chests();
    if (const auto& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent("chests_window");
  }

  Ref<Button> _button;
  Ref<SceneObject> _hasReward, _default, _rewardBox;
  Ref<Image> _defaultIcon, _rewardIcon;
  std::optional<Vector3> _startBoxScale;
  TweenSequence _seq;
};
REGISTER_COMPONENT(Button_Chests);

void MapStarter::OpenWindow_Chests() {
  SafeOpenWindow<Window_Chests>([](Window_Chests& window) { window.Show(); });
}
