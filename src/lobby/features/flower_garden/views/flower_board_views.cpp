// The flower board: its window of nine orders with the weekly delivery, the week's strip, and its button.

#include <array>
#include <vector>

#include "analytics/app_event_data_local.h"
#include "analytics/events/advert_reports.h"
#include "analytics/events/live_event_reports.h"
#include "base/format.h"
#include "base/math.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_streams.h"
#include "events/board_events.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/gem_question.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/flower_garden/flower_board_quest_controller.h"
#include "lobby/features/flower_garden/flower_board_quest_local.h"
#include "lobby/features/flower_garden/flower_delivery.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/passes/views/periodical_small_views.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/views/can_earn_event_points_view.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/content_possible.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/rewards/get_reward_popup.h"
#include "lobby/ui/rewards/reward_views.h"
#include "lobby/ui/rewards/rewards_info_data.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/press_buttons.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using Category = AnalyticsController::EventPointEarnedCategory;
using PassRow = LobbyEventPassStepData::Row;

// Needs the user data to be present; it is dereferenced without a test. The reference is to the
// live record, so writes through it reach every subscriber.
FlowerBoardQuestLocal& Record() { return *UserData::Instance()->FlowerBoardQuestLocal; }

bool PassEnabled() {
  const auto periodical = PeriodicalEventController::Instance();
  return periodical && periodical->IsPassEnabled();
}

// Empty entries are passed over, as an empty label is in SetLabel, so a layout may leave out the
// parts it doesn't draw.
void SetShown(const std::vector<Ref<SceneObject>>& objects, bool shown) {
  for (const auto& object : objects) {
    if (object) object->SetActive(shown);
  }
}

void SetLabel(const Ref<Text>& text, int value) {
  if (text) text->SetText(ToText(value));
}

}  // namespace

/// What an order asks for, against what the player holds of it.
struct FlowerQuestData {
  FlowerQuestData(ItemType type, int goal) : Type(type), Goal(goal) { Update(); }
  // Held flowers are capped at the goal, so 12 held for an order of 5 reads "5/5", and 3 held
  // reads "3/5". The value is a snapshot: it doesn't follow the board until Update is called or a
  // new object is made.
  void Update() { Cur = std::min(ItemDataUtils::GetTotalUsableItemCount(Type), Goal); }
  bool IsComplete() const { return Cur >= Goal; }

  ItemType Type;
  int Goal;
  int Cur = 0;
};

namespace {

/// An order's flower, with "held/asked".
class FlowerBoardQuestIcon final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _imgIcon).Required();
    f("GoalCount", _textGoalCount).Required();
    f("Info", _btnInfo).Required();
    f("Complete", _goComplete);
  }

  // Keeps its own copy of the data for the info button, which does nothing before the first call.
  // Only the held number is coloured: 5 of 5 gives a green 5 followed by "/5", and 3 of 5 is plain
  // "3/5".
  void SetView(const FlowerQuestData& data) {
    _data = data;
    _imgIcon->SetSprite(AtlasConfig::Instance().GetItemIcon(data.Type));
    _textGoalCount->SetRichText(true);
    _textGoalCount->SetText(data.IsComplete() ? Format("<color=#00ff00>{0}</color>/{1}", data.Cur, data.Goal)
                                              : Format("{0}/{1}", data.Cur, data.Goal));
    if (_goComplete) _goComplete->SetActive(data.IsComplete());
  }

 private:
  void OnWake() override {
    _btnInfo->OnClick.Add(this, [this] {
      if (_data) ItemInfoPopup::CheckAndShow(_data->Type, true);
    });
  }

  Ref<Image> _imgIcon;
  Ref<Text> _textGoalCount;
  Ref<Button> _btnInfo;
  Ref<SceneObject> _goComplete;
  std::optional<FlowerQuestData> _data;
};
REGISTER_COMPONENT(FlowerBoardQuestIcon);

class FlowerBoardQuestPopup;

/// One of the nine order slots: deliver, exchange, or skip the cool-down.
class FlowerBoardQuestItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Icon", _icon).Required();
    f("Receive", _btnReceive).Required();
    f("Refresh", _btnRefresh).Required();
    f("RefreshMask", _btnRefreshMask).Required();
    f("GoRefresh", _goRefresh).Required();
    f("GoRefreshMask", _goRefreshMask).Required();
    f("GoReward", _goReward).Required();
    f("RewardButtonPanel", _rewardButtonPanel);
    f("RefreshOn", _goRefreshOnList);
    f("RefreshOff", _goRefreshOffList);
    f("RefreshJewel", _goRefreshJewelList);
    f("RefreshAds", _goRefreshAdsList);
    f("RefreshTime", _textRefreshTime).Required();
    f("RefreshCost", _textRefreshCost);
    f("RefreshMaskCost", _textRefreshMaskCost);
    f("RefreshCostOff", _textRefreshCostOff);
    f("RefreshMaskCostOff", _textRefreshMaskCostOff);
    f("GoEXP", _goExp).Required();
    f("GoGold", _goGold).Required();
    f("GoSeed", _goSeed).Required();
    f("TextEXP", _textExp).Required();
    f("TextGold", _textGold).Required();
    f("TextSeed", _textSeed).Required();
    f("ImgSeed", _imgSeed).Required();
    f("CanEarnEventPointsObjView", _eventPoints);
    f("PassPoints", _passPoints);
    f("PassPointsGroup", _passPointsGroup);
  }

  void DescribeOperations(Operations& op) override {
    op("Test_ReceiveItems", &FlowerBoardQuestItemView::Test_ReceiveItems);
  }

  /// Delivers the order without taking its flowers or paying points, for testers.
  void Test_ReceiveItems() {
    // Asks for an open, undelivered order that isn't turning, as the real button does, but not for
    // the flowers.
    if (Configs::Current().EnableDebugGUI && _order && _order->HasData() && !_order->IsComplete && !_isAnimating) {
      Receive();
    }
  }

  // The full reload, used when the window opens and in the middle of a turn. SetData goes first
  // because it may put another order into `_order`, which the timer and the rewards then read;
  // without data the slot is hidden and neither runs.
  void SetView(int slot) {
    _slot = slot;
    SetData(slot);
    if (_order && _order->HasData()) {
      StartTimer();
      SetReward();
    }
  }
  // The light reload after another slot's delivery: counts and buttons are brought up to date,
  // while the timer keeps running.
  void Refresh() { SetData(_slot); }
  // The flag is cleared here and not left to the turn that was cut short. If it stayed set, the
  // deliver and refresh buttons would ignore clicks. The scale goes back to 1 because a turn may
  // have been stopped edge-on.
  void KillTweeners() {
    Tween::KillOn(&GetTransform());
    _isAnimating = false;
    GetTransform().SetLocalScale(1);
  }
  void SetPopup(FlowerBoardQuestPopup* popup) { _popup = popup; }

 private:
  void OnWake() override {
    _btnReceive->OnClick.Add(this, &FlowerBoardQuestItemView::OnReceiveButtonClicked);
    _btnRefresh->OnClick.Add(this, [this] { OnRefreshButtonClicked().Forget(); });
    _btnRefreshMask->OnClick.Add(this, [this] { OnRefreshButtonClicked().Forget(); });
  }
  // A hidden slot must not count on and turn itself. SetView starts the timer again when the
  // window opens.
  void OnDisable() override {
    _timer.Dispose();
    KillTweeners();
  }

  // Decides which order the slot shows. A slot never filled asks for a new order with 0 as the
  // former quest; one that is empty, or delivered with its cool-down past, hands over its last
  // QuestID. An order still open or still cooling is kept.
  void SetData(int slot) {
    const auto orders = FlowerBoardQuestController::Instance();
    auto& record = Record();
    _order = record.Opened.Get(slot);
    if (!_order) {
      _order = orders->SetNewQuest(slot, 0);
    } else if (!_order->HasData() || (_order->IsComplete && _order->NextQuestTime < Clock::Now())) {
      _order = orders->SetNewQuest(slot, _order->QuestID);
    }
    // No order could be made for this slot, so the whole card goes, and nothing below runs on a
    // missing order.
    if (!_order || !_order->HasData()) return GetObject().SetActive(false);
    GetObject().SetActive(true);
    const FlowerQuestData data(_order->NeedItemType(), _order->NeedItemCount());
    _icon->SetView(data);
    // Three faces follow from two facts. An open order with 2 of 5 flowers shows the refresh
    // button; with 5 of 5 it shows the deliver button instead; a delivered one hides the flower
    // and the reward and shows only the mask with its cool-down.
    const bool open = !_order->IsComplete;
    _goRefresh->SetActive(open && data.Cur < data.Goal);
    _goRefreshMask->SetActive(!open);
    if (_rewardButtonPanel) _rewardButtonPanel->SetActive(open);
    _icon->SetActive(open);
    _goReward->SetActive(open);
    _btnReceive->SetActive(open && data.Cur >= data.Goal);
    // A refresh costs jewels or an advert. With an advert the "on" and advert parts show; with
    // enough jewels the "on" and jewel parts; with too few the "off" and jewel parts. The balance
    // is asked only when jewels are the price.
    const bool jewel = _order->IsRefreshJewel();
    const bool enough = jewel && FundController::Instance()->EnoughJewel(_order->RefreshCost());
    SetShown(_goRefreshOnList, enough || !jewel);
    SetShown(_goRefreshOffList, jewel && !enough);
    SetShown(_goRefreshAdsList, !jewel);
    SetShown(_goRefreshJewelList, jewel);
    SetText(GetPoint());
  }

  /// A delivered order, under its mask, promises nothing more.
  bool Promises() const { return _order && !_order->IsComplete; }

  // Points are given per flower: an order of 5 flowers at 3 points each promises 15. The result is
  // 0 if no seasonal event takes points from this board.
  int GetPoint() const {
    const auto events = LobbyEventController::Instance();
    if (!events || !Promises() || !events->AcceptsPoints(Category::FlowerBoard_Task)) return 0;
    return _order->GetQuestEventPoints() * _order->NeedItemCount();
  }

  // `points` are the seasonal event's, while the pass's are worked out here. Promises is tested
  // first, which also keeps a missing order from being read.
  void SetText(int points) {
    const int passPoints = Promises() ? _order->GetQuestPeriodicalEventPoints() * _order->NeedItemCount() : 0;
    // A single pass badge takes its points alone; otherwise each badge of both groups shows its own.
    if (_passPoints) return _passPoints->SetText(passPoints);
    if (_eventPoints) {
      for (const auto& badge : _eventPoints->CanEarnEventPoints()) {
        if (badge) badge->SetText(points);
      }
    }
    if (_passPointsGroup) {
      for (const auto& badge : _passPointsGroup->CanEarnEventPoints()) {
        if (badge) badge->SetText(passPoints);
      }
    }
  }

  // Expects `_order` to hold data; SetView checks that. A reward of zero hides its group. The one
  // refresh cost goes to four labels, as the open card and the mask each have an affordable and an
  // unaffordable look.
  void SetReward() {
    const int xp = _order->RewardXP();
    const int coin = _order->RewardCoin();
    const int seed = _order->RewardSeed();
    _goExp->SetActive(xp > 0);
    _goGold->SetActive(coin > 0);
    _goSeed->SetActive(seed > 0);
    SetLabel(_textExp, xp);
    SetLabel(_textGold, coin);
    SetLabel(_textSeed, seed);
    SetLabel(_textRefreshCost, _order->RefreshCost());
    SetLabel(_textRefreshMaskCost, _order->RefreshCost());
    SetLabel(_textRefreshCostOff, _order->RefreshCost());
    SetLabel(_textRefreshMaskCostOff, _order->RefreshCost());
    if (seed > 0) _imgSeed->SetSprite(AtlasConfig::Instance().GetItemIcon(_order->RewardItemType));
  }

  // Only a delivered order has a countdown; any older one is dropped first, so a single tick
  // writes the time. If the cool-down is already past, the card turns right away.
  void StartTimer() {
    _timer.Dispose();
    if (!_order->IsComplete) return;
    if (_order->NextQuestTime < Clock::Now()) return StartRefresh().Forget();
    _timer = TimeUtil::IntervalRemainTime().StartWith().Subscribe(this, [this] {
      const TimeSpan left = _order->NextQuestTime - Clock::Now();
      // The fraction is cut and one added, so 4.2 s left shows 5 and the display never reaches 0.
      // At 0.5 s left the value is 1, which sets off the turn just below.
      const int seconds = static_cast<int>(left.TotalSeconds()) + 1;
      _textRefreshTime->SetText(AppUtils::GetTwoDuration_Sec(static_cast<float>(seconds)));
      if (seconds <= 1) StartRefresh(true).Forget();
    });
  }

  /// `coolDownOver`: the last second of the cool-down is running, and the card turns to the next order. Waiting for
  /// that second to pass would find the order still cooling at the turn's middle and turn it again, and again.
  Task<> StartRefresh(bool coolDownOver = false) {
    // The timer stops before the first wait, or another tick could begin a second turn. From the
    // next line until the end, clicks on the slot are refused.
    _timer.Dispose();
    _isAnimating = true;
    Tween::KillOn(&GetTransform());
    // Turned at an even pace, as a card is: each half takes a quarter of a second.
    co_await Tween::ScaleX(&GetTransform(), 0.f, 0.25f).SetEase(Ease::Linear).ToTask();
    // The quarter of a second may have changed the slot. A new order is drawn only if the record
    // still holds the very object this card showed; otherwise the one already there is taken.
    if (coolDownOver && _order && _order->IsComplete && Record().Opened.Get(_slot) == _order) {
      FlowerBoardQuestController::Instance()->SetNewQuest(_slot, _order->QuestID);
    }
    // The content is swapped while the card stands edge-on, where the change can't be seen. This
    // also starts the countdown if the order shown is a delivered one.
    SetView(_slot);
    co_await Tween::ScaleX(&GetTransform(), 1.f, 0.25f).SetEase(Ease::Linear).ToTask();
    _isAnimating = false;
  }

  void OnReceiveButtonClicked();
  /// Pays the order, and turns the slot over to its cool-down.
  void Receive();
  Task<> OnRefreshButtonClicked();

  // Pays experience, coins and seeds, and gathers what it paid for the reward window; amounts of
  // zero are left out of both. It reads everything from `_order`, so it must run while that is
  // still the delivered order.
  void GrantRewards() {
    RewardsInfoData shown;
    const int xp = _order->RewardXP();
    if (xp > 0) {
      RewardController::Instance()->GetReward(Currencies::XP, xp, AnalyticsController::EarnedBy::ETC);
      shown.Add(CurrenciesData::GetXPIcon(xp), xp);
    }
    const int coin = _order->RewardCoin();
    if (coin > 0) {
      FundController::Instance()->AddGold(coin, AnalyticsController::CoinEarnedBy::FlowerBoardQuest_Complete);
      shown.Add(CurrenciesData::GetCoinShopIcon(coin), coin);
    }
    const int seed = _order->RewardSeed();
    if (seed > 0 && _order->RewardItemType != ItemType::None) {
      // Each seed is granted by its own call but listed once: a reward of 3 makes three grants and
      // one entry of 3.
      for (int i = 0; i < seed; ++i) {
        RewardController::Instance()->GetReward(_order->RewardItemType, false, false,
                                                AnalyticsController::EarnedBy::ETC);
      }
      shown.Add(_order->RewardItemType, seed);
    }
    // The pass's points are only displayed here. OnReceiveButtonClicked adds them, so a change to
    // the sum has to be made in both places.
    if (PassEnabled()) {
      const Sprite pass = AtlasConfig::Instance().GetSprite(AtlasType::AtlasPeriodicalPass, "tuxiang_icon_zhiwu_Xp");
      if (pass) shown.Add(pass, _order->GetQuestPeriodicalEventPoints() * _order->NeedItemCount());
    }
    if (const auto popup = UIViewController::GetView<GetRewardPopup>(ViewDB::GetReward, true)) popup->SetView(shown);
  }

  Ref<FlowerBoardQuestIcon> _icon;
  Ref<Button> _btnReceive;
  Ref<Button> _btnRefresh;
  Ref<Button> _btnRefreshMask;
  Ref<SceneObject> _goRefresh;
  Ref<SceneObject> _goRefreshMask;
  Ref<SceneObject> _goReward;
  Ref<SceneObject> _rewardButtonPanel;
  std::vector<Ref<SceneObject>> _goRefreshOnList;
  std::vector<Ref<SceneObject>> _goRefreshOffList;
  std::vector<Ref<SceneObject>> _goRefreshJewelList;
  std::vector<Ref<SceneObject>> _goRefreshAdsList;
  Ref<Text> _textRefreshTime;
  Ref<Text> _textRefreshCost;
  Ref<Text> _textRefreshMaskCost;
  Ref<Text> _textRefreshCostOff;
  Ref<Text> _textRefreshMaskCostOff;
  Ref<SceneObject> _goExp;
  Ref<SceneObject> _goGold;
  Ref<SceneObject> _goSeed;
  Ref<Text> _textExp;
  Ref<Text> _textGold;
  Ref<Text> _textSeed;
  Ref<Image> _imgSeed;
  Ref<CanEarnEventPointsObjView> _eventPoints;
  Ref<CanEarnPeriodicalEventPointView> _passPoints;
  Ref<CanEarnPeriodicalEventPointsObjView> _passPointsGroup;

  int _slot = -1;
  // Shared, so the card can hold an order the record has since replaced. Comparing pointers is how
  // StartRefresh and the refresh button notice such a change.
  std::shared_ptr<DataFlowerBoard> _order;
  Disposable _timer;
  // Set during a turn. It keeps a double tap from paying or refreshing the same order twice.
  bool _isAnimating = false;
  // Not owned: the window hands itself over in its Inject. Null is allowed, and a delivery then
  // simply tells no neighbours.
  FlowerBoardQuestPopup* _popup = nullptr;
};
REGISTER_COMPONENT(FlowerBoardQuestItemView);

/// One day of the week's strip.
class ScheduleItemFlowerBoardQuestView final : public Component {
 public:
  enum class State { Flower, Botanic, Rest };
  using PressHandler = std::function<void(bool, float)>;

  void Describe(Fields& f) override {
    f("Flower", _goFlower).Required();
    f("Botanic", _goBotanic).Required();
    f("Rest", _goRest).Required();
    f("Self", _btnSelf).Required();
  }

  // A botanic day is only shown as one while the event is enabled; otherwise it appears as a day
  // of rest and drops the handler, so pressing it brings no tip.
  void SetView(State state, PressHandler handler) {
    if (state != State::Botanic) {
      // A day that left the pass holds no tip, and loses its mark, or it would show two.
      _handler = {};
      _goBotanic->SetActive(false);
      _goFlower->SetActive(state == State::Flower);
      _goRest->SetActive(state == State::Rest);
      return;
    }
    const auto periodical = PeriodicalEventController::Instance();
    const bool enabled = periodical && periodical->IsEventEnabled();
    _goBotanic->SetActive(enabled);
    _goRest->SetActive(!enabled);
    _goFlower->SetActive(false);
    _handler = enabled ? std::move(handler) : PressHandler();
    if (enabled) _btnSelf->DoWhenPressed = {this, &ScheduleItemFlowerBoardQuestView::OnClickTips};
  }
  void OnClickTips(bool pressed) {
    // The week is a row: the tip keeps its place above it rather than taking the day's height.
    if (_handler) _handler(pressed, 0);
  }

 private:
  Ref<SceneObject> _goFlower;
  Ref<SceneObject> _goBotanic;
  Ref<SceneObject> _goRest;
  Ref<PressingButton> _btnSelf;
  PressHandler _handler;
};
REGISTER_COMPONENT(ScheduleItemFlowerBoardQuestView);

/// The week, Monday first: order days, botanic days and rest days, and how far the week has run.
class ScheduleFlowerBoardQuestView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Items", _items).Required();
    f("Tooltip", _goTooltip).Required();
    f("RemainDays", _txtRemainDays).Required();
    f("DayOfWeeks", _txtDayOfWeeks).Required();
    f("Slider", _slider).Required();
  }

  // Called again on each change of phase or pass, so the former day tick is disposed before a new
  // one is made. The tip is closed because the days are about to be refilled.
  void Show() {
    GetObject().SetActive(true);
    _goTooltip->SetActive(false);
    Fill();
    _dayTick.Dispose();
    _dayTick = TimeUtil::IntervalDay().Subscribe(this, [this] { Fill(); });
    // Sunday first, as the calendar counts.
    constexpr std::array<float, 7> Bar{1.0f, 0.0f, 0.2f, 0.35f, 0.5f, 0.65f, 0.85f};
    // The weekday is the index: Wednesday, 3, gives 0.35, Monday, 1, gives an empty bar, and
    // Sunday, 0, a full one, as it closes the strip.
    _slider->SetValue(Bar[static_cast<int>(Clock::Now().DayOfWeek())]);
  }
  void OnSetCloseTip() {
    if (_goTooltip->IsActiveSelf()) _goTooltip->SetActive(false);
  }

 private:
  void OnDisable() override { _dayTick.Dispose(); }

  // Rebuilds all days from the current date, both when shown and on the day tick, so the strip
  // moves to the new week by itself.
  void Fill() {
    const DateTime now = Clock::Now();
    const int day = static_cast<int>(now.DayOfWeek());
    // Sunday counts as 0 but ends this week, so it goes back six days. On a Wednesday, 3, the
    // shift is 1 - 3 = -2, which lands on Monday.
    const DateTime monday = day == 0 ? now.AddDays(-6) : now.AddDays(1 - day);
    const auto periodical = PeriodicalEventController::Instance();
    for (int i = 0; i < std::ssize(_items); ++i) {
      const DateTime date = monday.AddDays(i);
      const int weekday = static_cast<int>(date.DayOfWeek());
      using State = ScheduleItemFlowerBoardQuestView::State;
      // The pass is asked first, so a Tuesday inside it is botanic, not a flower day. Outside it,
      // Monday to Wednesday are flower days and the others rest. `date` keeps the present time of
      // day, so each day is judged at this same hour.
      if (periodical && periodical->IsPassEnabledTime(date)) {
        _items[i]->SetView(State::Botanic, [this](bool pressed, float y) { ShowTooltip(pressed, y); });
      } else {
        _items[i]->SetView(weekday >= 1 && weekday <= 3 ? State::Flower : State::Rest, {});
      }
    }
  }

  // Releasing the press hides the tip and leaves its texts alone. A `y` of 0 means "keep the
  // present height", which is what the days of the strip send.
  void ShowTooltip(bool pressed, float y) {
    _goTooltip->SetActive(pressed);
    if (!pressed) return;
    if (y != 0) {
      const Vector2 at = _goTooltip->GetTransform().AnchoredPosition();
      _goTooltip->GetTransform().SetAnchoredPosition({at.x, y - 13});
    }
    const auto periodical = PeriodicalEventController::Instance();
    // Part of a day counts as a whole one: 2.1 days left reads as 3. Without a controller the tip
    // shows 0.
    const double days = periodical ? std::ceil(periodical->GetEventRemainTime().TotalDays()) : 0;
    _txtRemainDays->SetText(AppUtils::TermFormat("FlowerBoardQuest_DaysTips", ToText(static_cast<int>(days))));
    _txtDayOfWeeks->SetText(AppUtils::TermFormat("FlowerBoardQuest_PassDays",
                                                 periodical ? periodical->GetEventPassDayOfWeekStr(true) : ""));
  }

  std::vector<Ref<ScheduleItemFlowerBoardQuestView>> _items;
  Ref<SceneObject> _goTooltip;
  Ref<Text> _txtRemainDays;
  Ref<Text> _txtDayOfWeeks;
  Ref<Slider> _slider;
  Disposable _dayTick;
};
REGISTER_COMPONENT(ScheduleFlowerBoardQuestView);

/// The window of the flower board's nine orders and its weekly delivery.
class FlowerBoardQuestPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Slots", _uiItemFlowerBoards).Required();
    f("FlowerEvent", _goFlowerEvent).Required();
    f("PeriodicalEvent", _goPeriodicalEvent).Required();
    f("Waiting", _goWaiting).Required();
    f("Schedule", _schedule).Required();
    f("BoardCount", _textBoardCount).Required();
    f("SliderFlower", _sliderFlower).Required();
    f("Reward", _imgReward).Required();
    f("RewardItemCount", _textRewardItemCount).Required();
    f("RemainTime", _textRemainTime).Required();
    f("WaitingRemainTime", _textWaitingRemainTime).Required();
    f("Progress", _goProgress);
    f("BreakTime", _goBreakTime);
    f("SubDescription", _goSubDescription).Required();
    f("Info", _btnInfo).Required();
    f("MoveToMissiongame", _buttonMoveToMissiongame).Required();
    f("PeriodicalNameKey", _textPeriodicalNameKey).Required();
    f("PeriodicalLevel", _textPeriodicalLevel).Required();
    f("PeriodicalNextLevel", _textPeriodicalNextLevel).Required();
    f("PeriodicalProgressCount", _textPeriodicalProgressCount).Required();
    f("SliderPeriodicalEvent", _sliderPeriodicalEvent).Required();
    f("RewardImgPeriodicalEvent", _rewardImgPeriodicalEvent);
    f("PeriodicalRemainTime", _textPeriodicalRemainTime).Required();
    f("PeriodicalPass", _buttonPeriodicalPass).Required();
  }

  // Wires the window to the record once. These subscriptions also fire while the window is closed,
  // so they draw freely but start timers only when it is shown; SetView starts them on opening.
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_boards);
    for (const auto& slot : _uiItemFlowerBoards) slot->SetPopup(this);
    auto& record = Record();
    const auto pass = PeriodicalEventController::Instance();
    const Observable<bool> passEnabled = pass ? pass->ObservablePassEnabled() : Streams::Return(false);
    // Either input triggers a redraw. Only the pass's state is passed on, and the phase is read
    // from the record. With the pass on and the phase in progress both sections show; the waiting
    // panel appears only when neither holds.
    Streams::CombineLatest([](bool enabled, int) { return enabled; }, passEnabled, Observable<int>(record.OpenType))
        .Subscribe(this, [this](bool enabled) {
          const int phase = Record().OpenType.Value();
          _goPeriodicalEvent->SetActive(enabled);
          _goFlowerEvent->SetActive(phase == FlowerDelivery::IsProgress);
          _goWaiting->SetActive(!enabled && phase != FlowerDelivery::IsProgress);
          if (enabled) {
            const auto periodical = PeriodicalEventController::Instance();
            const auto* season = periodical ? periodical->GetEventData() : nullptr;
            if (season) _textPeriodicalNameKey->SetText(Localization::Find(season->NameKey).value_or(""));
            if (IsShown()) StartTimerPeriodical();
          }
          _schedule->Show();
        });
    // Subscribed before the phase below, as it reports the current level at once and thereby fills
    // `_needCount`. The phase's handler needs that number for the bar, the gift picture and the
    // count.
    record.Level.Subscribe(this, &FlowerBoardQuestPopup::SetLevelView);
    _shownCount = record.SendCount.Value();
    // A change of phase sets bar and count directly, without a tween, since it may start a fresh
    // collection that shouldn't be seen running backwards.
    record.OpenType.Subscribe(this, [this](int phase) {
      _sliderFlower->SetValue(Ratio());
      SetRewardView();
      SetShownCount(Record().SendCount.Value());
      SetProgress(phase == FlowerDelivery::IsProgress);
      if (IsShown()) StartTimer();
    });
    // Both report their value at once; only later changes move the bar.
    Streams::AnyOf(record.SendCount.Skip(1), _needCount.Skip(1)).Delay(1).Subscribe(this, [this] {
      // An earlier run of the bar is stopped first, so two tweens don't pull the slider towards
      // different ends.
      Tween::KillOn(&_sliderFlower->GetTransform());
      // The gift is claimed when the bar has arrived, not when the flowers are counted. A claim
      // that raises the level changes `_needCount`, which sends the bar on its way again for the
      // new level.
      Tween::Value(&_sliderFlower->GetTransform(), _sliderFlower->Value(), Ratio(), 0.6f,
                   {this, [this](float value) { _sliderFlower->SetValue(value); }})
          .OnComplete(this, [this] { OnTryGetRewardClicked(); });
      SetRewardView();
      // The number runs from what is on screen to what the record holds, in the same 0.6 s as the
      // bar. It is keyed to the window and not to the slider, so stopping the bar leaves it
      // running.
      Tween::Value(this, static_cast<float>(_shownCount), static_cast<float>(Record().SendCount.Value()), 0.6f,
                   {this, [this](float value) { SetShownCount(Math::RoundToInt(value)); }});
    });
    _buttonMoveToMissiongame->OnClick.Add(this, [this] {
      LobbyClicks::Count(LobbyHUDButtonCategory::Missiongame);
      // The window closes and the garden's board is set up in the callback, after the change of
      // screen, so the player doesn't see the lobby without its window first.
      ScreenController::Instance()->Transition(ScreenState::MissionGame,
                                               {this, [this] {
                                                  Hide();
                                                  _boards->Init(MergeBoardIdent::FlowerGarden);
                                                }});
    });
    _goSubDescription->SetActive(false);
    _btnInfo->DoWhenPressed = {this, &FlowerBoardQuestPopup::OnInfoButtonClicked};
  }

  // Fills everything before Show, so the window appears finished. The timers are started here by
  // hand because the handlers in Inject hold back while the window isn't shown.
  void SetView() {
    WirePassSection();
    ShowPeriodicalPassExp();
    for (int i = 0; i < std::ssize(_uiItemFlowerBoards); ++i) {
      // A turn cut off when the window closed could leave a card narrow and its buttons dead, so
      // each slot is reset before it is filled.
      _uiItemFlowerBoards[i]->KillTweeners();
      _uiItemFlowerBoards[i]->SetView(i);
    }
    _goSubDescription->SetActive(false);
    StartTimer();
    StartTimerPeriodical();
    // Flowers may have reached the goal while the window was closed; the gift due is handed out on
    // opening.
    OnTryGetRewardClicked();
    // The way to the garden is offered only when no merge board is open.
    _buttonMoveToMissiongame->SetActive(_boards->BoardIdent().Value() == MergeBoardIdent::None);
    SetRewardView();
    SetProgress(Record().OpenType.Value() == FlowerDelivery::IsProgress);
    Show();
    if (const auto& tutorial = Controller_Tutorial::Instance()) {
      // Only one lesson is tried per opening, the one about orders first. The activity lesson
      // waits until that is finished and for Monday to Wednesday, the flower days of the strip.
      const int day = static_cast<int>(Clock::Now().DayOfWeek());
      if (!tutorial->IsTutorialFinished(TutorialNames::FlowerOrder)) {
        tutorial->TryBeginTutorial(TutorialNames::FlowerOrder, 0);
      } else if (!tutorial->IsTutorialFinished(TutorialNames::FlowerActivity) && day >= 1 && day <= 3) {
        tutorial->TryBeginTutorial(TutorialNames::FlowerActivity, 0);
      }
    }
  }

  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("Test_RemoveData", &FlowerBoardQuestPopup::Test_RemoveData);
    op("Test_Levelup", &FlowerBoardQuestPopup::Test_Levelup);
    op("Test_AddSend", &FlowerBoardQuestPopup::Test_AddSend);
  }

  // For testers: back to the first level with no orders, a level up, and ten more flowers delivered.
  void Test_RemoveData() {
    if (!Configs::Current().EnableDebugGUI) return;
    FlowerBoardQuestLocal& record = Record();
    record.Level = 1;
    record.OpenType = 0;
    record.SendCount = 0;
    record.Opened.Clear();
  }
  void Test_Levelup() {
    if (Configs::Current().EnableDebugGUI)
      Record().Level = std::min(Record().Level.Value() + 1, FlowerDelivery::MaxLevel());
  }
  void Test_AddSend() {
    // Goes through the record's observable count, so the bar, the number and the gift react just
    // as they do after a delivery.
    if (Configs::Current().EnableDebugGUI) Record().SendCount = Record().SendCount.Value() + 10;
  }

  /// After a delivery, the other slots see what is left.
  void Refresh(int slot) {
    for (int i = 0; i < std::ssize(_uiItemFlowerBoards); ++i) {
      // The delivered slot is left out because its own turn reloads it edge-on; refreshing it here
      // would put the mask on before the card has moved.
      if (i != slot) _uiItemFlowerBoards[i]->Refresh();
    }
  }

  void SetProgress(bool isProgress) {
    if (_goProgress) _goProgress->SetActive(isProgress);
    if (_goBreakTime) _goBreakTime->SetActive(!isProgress);
  }
  void OnInfoButtonClicked(bool pressed) { _goSubDescription->SetActive(pressed); }

  // Returns false, with no sound, when nothing is due, so it can be called at any time. FlyGift
  // picks its picture by the record's current level and therefore comes before the claim, which
  // may move that level on.
  bool OnTryGetRewardClicked() {
    if (!FlowerDelivery::IsRewardDue(Record())) return false;
    LobbyClicks::PlaySound();
    FlyGift();
    return FlowerDelivery::TryGetReward(Record());
  }

 private:
  void OnStartHide() override {
    BasePopup::OnStartHide();
    _schedule->OnSetCloseTip();
  }
  // Both countdowns belong to an open window; SetView creates them anew.
  void OnDisable() override {
    _phaseTimer.Dispose();
    _passTimer.Dispose();
  }

  /// Once per window: the pass's experience moves the bar while the window is up, and its button opens the pass.
  void WirePassSection() {
    // The exchange sets the flag and returns its former value, so the first call goes on and later
    // ones leave. SetView runs on every opening and would otherwise add a handler each time.
    if (std::exchange(_passWired, true)) return;
    const auto periodical = PeriodicalEventController::Instance();
    if (!periodical) return;
    // The present value is skipped because ShowPeriodicalPassExp draws it. Where stands before
    // Delay, so what counts is whether the window was up when the experience came in, not 1.8 s
    // later.
    periodical->GetPassEXP()
        .Skip(1)
        .Where([this](int) { return IsShown(); })
        .Delay(1.8)
        .Subscribe(this, [this](int exp) { SetExpViewPeriodical(exp); });
    _buttonPeriodicalPass->OnClick.Add(this, [] {
      const auto pass = PeriodicalEventController::Instance();
      if (pass && pass->IsEventValid()) UIViewController::ShowView(pass->GetViewDBName());
    });
  }

  // The run starts from the experience last drawn, kept in `_fromValueExp`, as the stream delivers
  // only the new total.
  void SetExpViewPeriodical(int exp) {
    const auto periodical = PeriodicalEventController::Instance();
    if (periodical && periodical->IsEventValid()) {
      SetEffectAsync(periodical->GetSeasonPassDataKeyFromUserData(), _fromValueExp, exp).Forget();
    }
  }

  // On the last step there is no next row, and both labels show the step reached.
  void SetStepLabels(const std::string& key, const PassRow& reached) {
    const PassRow* next = LobbyEventPassStepData::GetData(key, reached.Step + 1);
    _textPeriodicalLevel->SetText(Format("{0}", reached.Step));
    _textPeriodicalNextLevel->SetText(Format("{0}", (next ? *next : reached).Step));
  }

  // The picture is optional in the layout. A step without a reward on this track switches it off,
  // so the previous step's reward doesn't linger.
  void ShowPassReward(const std::string& key, int step, bool isVip) {
    if (!_rewardImgPeriodicalEvent) return;
    if (const auto reward = LobbyEventPassStepData::GetReward(key, step, isVip)) {
      _rewardImgPeriodicalEvent->SetIcon(*reward);
    } else {
      _rewardImgPeriodicalEvent->SetOff();
    }
  }

  // Draws the pass's state at once, without a run. NeedXP is a running total: with steps at 100
  // and 150 and 120 earned, the text is "20 / 50" and the bar stands at 0.4.
  void ShowPeriodicalPassExp() {
    const auto periodical = PeriodicalEventController::Instance();
    if (!periodical || !periodical->IsEventValid()) return;
    const std::string key = periodical->GetSeasonPassDataKeyFromUserData();
    // The lookup below returns a reference and so needs at least one row in the table.
    if (LobbyEventPassStepData::GetAllData(key).empty()) return;
    const int exp = periodical->GetPassEXP().Value();
    const PassRow& current = LobbyEventPassStepData::GetDataByExp(key, exp);
    const PassRow* next = LobbyEventPassStepData::GetData(key, current.Step + 1);
    const PassRow& top = next ? *next : current;
    const int span = top.NeedXP - current.NeedXP;
    Tween::KillOn(&_sliderPeriodicalEvent->GetTransform());
    // On the last step `top` is `current` and the span is 0; the ratio is then taken as full
    // instead of dividing by zero.
    const float ratio = span > 0 ? static_cast<float>(exp - current.NeedXP) / static_cast<float>(span) : 1.f;
    if (next && ratio < 1) {
      _sliderPeriodicalEvent->SetValue(ratio);
      _textPeriodicalProgressCount->SetText(Format("{0} / {1}", exp - current.NeedXP, span));
    } else {
      // At the top the bar stays full and counts the step that led there.
      _sliderPeriodicalEvent->SetValue(1);
      const PassRow* previous = LobbyEventPassStepData::GetData(key, current.Step - 1);
      // The full bar shows the length of the step just finished: with totals of 100 and 150 it
      // reads "50 / 50". A first step with nothing before it leaves the text empty.
      const int last = previous ? current.NeedXP - previous->NeedXP : 0;
      _textPeriodicalProgressCount->SetText(previous ? Format("{0} / {1}", last, last) : "");
    }
    _textPeriodicalLevel->SetText(Format("{0}", current.Step));
    _textPeriodicalNextLevel->SetText(Format("{0}", top.Step));
    ShowPassReward(key, top.Step, false);
    // Remembered as the start of the next run, so a later gain moves on from what is drawn now.
    _fromValueExp = exp;
  }

  // Carries the bar, the count and the labels from one total to another. `key` is taken by value
  // because the coroutine goes on after its caller has returned, when a reference to the caller's
  // string would be dangling.
  Task<> SetEffectAsync(std::string key, int from, int to) {
    if (_fromValueExp == 0) _fromValueExp = from;
    const auto [fc, fm] = LobbyEventPassStepData::GetStepCurrentMax(key, from);
    const auto [tc, tm] = LobbyEventPassStepData::GetStepCurrentMax(key, to);
    const PassRow& fromStep = LobbyEventPassStepData::GetDataByExp(key, from);
    const PassRow& toStep = LobbyEventPassStepData::GetDataByExp(key, to);
    // Held between 0 and 1; a step without a maximum counts as full.
    const float target = tm > 0 ? std::clamp(static_cast<float>(tc) / static_cast<float>(tm), 0.f, 1.f) : 1.f;
    const auto periodical = PeriodicalEventController::Instance();
    const bool vip = periodical && periodical->IsPassVip();
    // The count's tween reads this on every tick, so changing it during the run switches the
    // number shown after the slash too.
    _maxValue = fm;
    SetStepLabels(key, fromStep);
    ShowPassReward(key, LobbyEventPassStepData::GetData(key, fromStep.Step + 1) ? fromStep.Step + 1 : fromStep.Step,
                   vip);
    _textPeriodicalProgressCount->SetText(Format("{0}/{1}", std::min(fc, fm), fm));
    Transform* counter = &_textPeriodicalProgressCount->GetTransform();
    Tween::KillOn(counter);
    Tween::Value(counter, static_cast<float>(fc), static_cast<float>(tc), 0.5f,
                 {this, [this](float value) {
                    // A value beyond the current step's maximum is shown as the maximum: with 50
                    // to reach, 53 reads "50/50".
                    const int shown = Math::RoundToInt(value);
                    _textPeriodicalProgressCount->SetText(shown <= _maxValue ? Format("{0} / {1}", shown, _maxValue)
                                                                             : Format("{0}/{1}", _maxValue, _maxValue));
                  }});
    Transform* bar = &_sliderPeriodicalEvent->GetTransform();
    Tween::KillOn(bar);
    // Each run starts from where the slider stands at that moment, so two runs in a row join
    // without a jump. It is keyed to the slider's transform, the key by which
    // ShowPeriodicalPassExp stops it.
    const auto run = [this, bar](float to, float seconds) {
      return Tween::Value(bar, _sliderPeriodicalEvent->Value(), to, seconds,
                          {this, [this](float value) { _sliderPeriodicalEvent->SetValue(value); }});
    };
    if (fm < tm) {
      co_await run(1, 0.3f);
      SetStepLabels(key, toStep);
      _maxValue = tm;
      ShowPassReward(key, toStep.Step + 1, vip);
      co_await run(target, 0.3f);
      co_await Wait::Seconds(0.5);
    } else {
      SetStepLabels(key, toStep);
      co_await run(target, 0.5f);
    }
    _fromValueExp = to;
  }

  // Called on opening and again when the pass is enabled, so the previous countdown is dropped
  // first. One second is added to the cut value, as for the orders, and a missing controller
  // counts as 0.
  void StartTimerPeriodical() {
    _passTimer.Dispose();
    _passTimer = TimeUtil::IntervalRemainTime().StartWith().Subscribe(this, [this] {
      const auto periodical = PeriodicalEventController::Instance();
      const int seconds = periodical ? static_cast<int>(periodical->GetPassRemainTime().TotalSeconds()) + 1 : 0;
      _textPeriodicalRemainTime->SetText(AppUtils::GetSimpleDuration_Sec(static_cast<float>(seconds)));
      if (seconds <= 1) _passTimer.Dispose();
    });
  }

  // 15 of 20 flowers give 0.75. A goal of 0, as before the level has been read, gives an empty bar
  // and no division by zero. The result isn't capped and passes 1 when more flowers were sent than
  // needed.
  float Ratio() const {
    const int need = _needCount.Value();
    return need > 0 ? static_cast<float>(Record().SendCount.Value()) / static_cast<float>(need) : 0.f;
  }

  // Records the number on screen, which may trail the record's count during a run; the next run
  // starts from it.
  void SetShownCount(int shown) {
    _shownCount = shown;
    _textBoardCount->SetText(Format("{0} / {1}", shown, _needCount.Value()));
  }

  // The goal is set before the gifts are looked at, so a level without gifts still has a working
  // bar. Only the first gift is shown, and a missing count is taken as 1.
  void SetLevelView(int level) {
    _needCount = FlowerDelivery::GetNextNeedExp(level);
    const auto items = FlowerDelivery::GetRewardItems(level);
    const auto counts = FlowerDelivery::GetRewardItemCounts(level);
    if (items.empty()) return;
    const std::string& gift = items[0];
    const int count = counts.empty() ? 1 : counts[0];
    Sprite icon;
    // Tried in order: the three currencies by name, then a shop package under a common picture,
    // and last an item, whose type is looked up only when nothing else matched.
    if (gift == "Coin") {
      icon = CurrenciesData::GetCoinIcon(count);
    } else if (gift == "Diamond") {
      icon = CurrenciesData::GetDiamondIcon(count);
    } else if (gift == "Energy") {
      icon = CurrenciesData::GetEnergyIcon(count);
    } else if (GameData::Find<GameData::Shop_BaseData>(gift)) {
      icon = AtlasConfig::Instance().GetShopIcon("Present");
    } else {
      icon = AtlasConfig::Instance().GetItemIcon(DataItem::GetItemType(gift));
    }
    for (const auto& image : _imgReward) image->SetSprite(icon);
    _textRewardItemCount->SetActive(count > 1);
    // Currencies read as "+50", anything else as "x3"; the label is hidden for a single piece.
    _textRewardItemCount->SetText(Format("{0}{1}", CurrenciesData::CheckCurrency(gift) ? "+" : "x", count));
    // The number hasn't changed, but the goal printed beside it has.
    SetShownCount(_shownCount);
  }

  /// The level's first gift leaves the gift picture: currencies and packages as drawn there, an item as itself.
  void FlyGift() const {
    const auto effects = GetEffectController::Instance();
    const auto items = FlowerDelivery::GetRewardItems(Record().Level.Value());
    if (!effects || items.empty() || _imgReward.empty()) return;
    // The last picture is the one SetRewardView shows for a gift that is due when there are two,
    // so the flight starts from what the player sees.
    const Ref<Image>& image = _imgReward.back();
    const Vector3 from = image->GetTransform().Position();
    const std::string& gift = items.front();
    if (CurrenciesData::CheckCurrency(gift) || GameData::Find<GameData::Shop_BaseData>(gift)) {
      effects->Get(image->GetSprite(), from);
    } else {
      effects->Get(DataItem::GetItemType(gift), from);
    }
  }

  // The first picture is for a gift still to be earned, the second for one that is due: at 19 of
  // 20 the first shows, at 20 the second. With fewer than two pictures there is nothing to switch.
  void SetRewardView() {
    const bool due = Record().SendCount.Value() >= _needCount.Value();
    if (_imgReward.size() < 2) return;
    _imgReward[0]->SetActive(!due);
    _imgReward[1]->SetActive(due);
  }

  // The end of the phase is settled first, since each tick subtracts from it. The label is chosen
  // before the subscription because StartWith can run the first tick straight away. In a phase
  // without a label the time still runs, unseen.
  void StartTimer() {
    FlowerDelivery::SetCompleteTime(Record());
    const int phase = Record().OpenType.Value();
    _label = phase == FlowerDelivery::OnCoolTime   ? _textWaitingRemainTime
             : phase == FlowerDelivery::IsProgress ? _textRemainTime
                                                   : nullptr;
    _phaseTimer.Dispose();
    _phaseTimer = TimeUtil::IntervalRemainTime().StartWith().Subscribe(this, [this] { SetRemainTime(); });
  }

  // Shows the time left and moves to the next phase when it is up. With 0.4 s left `seconds` is
  // already 1, so the change comes within the last second.
  void SetRemainTime() {
    const TimeSpan left = Record().CompleteTime - Clock::Now();
    const int seconds = static_cast<int>(left.TotalSeconds()) + 1;
    if (_label) _label->SetText(AppUtils::GetSimpleDuration_Sec(static_cast<float>(seconds)));
    if (seconds > 1) return;
    // Stopped before the phase changes: the handler of the phase starts a new countdown in this
    // same field, and disposing afterwards would stop that one instead.
    _phaseTimer.Dispose();
    FlowerDelivery::ChangeOpenDateType(Record());
  }

  std::vector<Ref<FlowerBoardQuestItemView>> _uiItemFlowerBoards;
  Ref<SceneObject> _goFlowerEvent;
  Ref<SceneObject> _goPeriodicalEvent;
  Ref<SceneObject> _goWaiting;
  Ref<ScheduleFlowerBoardQuestView> _schedule;
  Ref<Text> _textBoardCount;
  Ref<Slider> _sliderFlower;
  std::vector<Ref<Image>> _imgReward;
  Ref<Text> _textRewardItemCount;
  Ref<Text> _textRemainTime;
  Ref<Text> _textWaitingRemainTime;
  Ref<SceneObject> _goProgress;
  Ref<SceneObject> _goBreakTime;
  Ref<SceneObject> _goSubDescription;
  Ref<PressingButton> _btnInfo;
  Ref<Button> _buttonMoveToMissiongame;
  Ref<MergeBoardController> _boards;
  Ref<Text> _textPeriodicalNameKey;
  Ref<Text> _textPeriodicalLevel;
  Ref<Text> _textPeriodicalNextLevel;
  Ref<Text> _textPeriodicalProgressCount;
  Ref<Slider> _sliderPeriodicalEvent;
  Ref<RewardImage> _rewardImgPeriodicalEvent;
  Ref<Text> _textPeriodicalRemainTime;
  Ref<Button> _buttonPeriodicalPass;
  bool _passWired = false;
  int _fromValueExp = 0;
  int _maxValue = 0;
  Disposable _passTimer;

  // Observable, so a new level's goal moves the bar in the same way as newly sent flowers do.
  ReactiveProperty<int> _needCount;
  int _shownCount = 0;
  // The text of the present phase, or null when the phase shows no time.
  Ref<Text> _label;
  Disposable _phaseTimer;
};
REGISTER_COMPONENT(FlowerBoardQuestPopup);

// The paid path of a delivery. `_isAnimating` is set by the turn that Receive starts, so a second
// tap on the same order ends at the first line.
void FlowerBoardQuestItemView::OnReceiveButtonClicked() {
  if (!_order || _isAnimating) return;
  const ItemType need = _order->NeedItemType();
  const int count = _order->NeedItemCount();
  // Counted again at the click: the flowers may have gone elsewhere since the button was last
  // drawn.
  if (ItemDataUtils::GetTotalUsableItemCount(need) < count) return;
  const auto periodical = PeriodicalEventController::Instance();
  {
    // The flowers taken, the order marked delivered and all it pays in one write: experience that brings a level
    // saves on its way, which must not keep the flowers gone and the gold unpaid.
    Group_Claim claim(GameState::Instance());
    // The flowers go before Receive because that refreshes the other slots, which count what is
    // left. Otherwise an order for the same flower could still show as ready.
    ItemDataUtils::RemoveTotalUsableItems(need, count);
    // `_order` is still the delivered one in the lines after this: the card loads its next content
    // only after a quarter-second half-turn. The points below can therefore be read from it.
    Receive();
    if (const auto events = LobbyEventController::Instance()) {
      events->AddCurrentFlowerEventPoint(_order->GetQuestEventPoints(), count, need, _order->QuestID,
                                         _btnReceive->GetTransform().Position(), Category::FlowerBoard_Task);
    }
    if (periodical)
      periodical->AddPassEXP(_order->GetQuestPeriodicalEventPoints() * count, _btnReceive->GetTransform().Position());
  }
  std::string eventKey = "Flower";
  // Outside the flower phase the report names the first running seasonal event, or an empty key
  // when there is none.
  if (Record().OpenType.Value() != FlowerDelivery::IsProgress) {
    const auto events = LobbyEventController::Instance();
    const auto current = events ? events->GetCurrentEvents() : std::vector<std::string>();
    eventKey = current.empty() ? "" : current.front();
  }
  AnalyticsController::LogEvent_EVENT_FLOWER_BOARD_CLEAR(DataItem::GetName(need), count, eventKey,
                                                         periodical ? periodical->GetEventKey() : "");
}

// The order is marked as delivered before the card turns, as the turn reloads the slot from the
// record and has to find the cool-down there. The neighbours are refreshed and the update is
// published after the payment, so listeners see the finished state.
void FlowerBoardQuestItemView::Receive() {
  GrantRewards();
  Record().CompleteQuest(_slot);
  if (_popup) _popup->Refresh(_slot);
  StartRefresh().Forget();
  MessageBroker::Publish(FlowerBoardUpdate{FlowerBoardUpdate::UpdateType::Complete});
}

Task<> FlowerBoardQuestItemView::OnRefreshButtonClicked() {
  LobbyClicks::PlaySound();
  if (!_order || _isAnimating) co_return;
  // Keeps the order the player clicked on, so that after a wait it can be compared with the one
  // the slot holds by then.
  const auto order = _order;
  if (order->IsRefreshJewel()) {
    const int cost = order->RefreshCost();
    // The question is asked only if the jewels suffice. With too few, the attempt to pay just
    // below settles the matter, and a refusal there ends the refresh with the order unchanged.
    if (FundController::Instance()->EnoughJewel(cost) && !co_await GemQuestion::Ask(cost)) co_return;
    // The order may have been delivered or swapped while the question was open.
    if (_order != order || _isAnimating) co_return;
    if (!FundController::Instance()->UseJewel(
            order->RefreshCost(), AnalyticsController::JewelSpent::FlowerBoardQuest_Refresh, {"FlowerBoardQuest"})) {
      co_return;
    }
  } else {
    // An advert that wasn't completed leaves the order as it was.
    const bool watched = co_await ShopController::Instance()->CheckCanPurchaseOrPlayAdvert("FlowerTask_Refresh");
    if (!watched) co_return;
  }
  // Stopped before the order is exchanged, or a tick of the old cool-down could turn the card as
  // well.
  _timer.Dispose();
  // The new order is in the record before the turn begins, and the card picks it up halfway.
  // StartRefresh is therefore called without `coolDownOver`, which is meant for drawing an order
  // itself.
  FlowerBoardQuestController::Instance()->SetNewQuest(_slot, order->QuestID);
  const Task<> flip = StartRefresh();
  // The report is made only for the advert route, and it asks the order that was paid for, not the
  // new one.
  if (!order->IsRefreshJewel()) {
    AnalyticsController::LogEvent_REWARD_AD_WATCHING_COMPLETED(AnalyticsController::RewardAdsType::FlowerTask_Refresh);
  }
  co_await flip;
}

/// Opens the flower board's window; its look follows the botanic event.
class FlowerBoardQuestButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Normal", _normalObj);
    f("Prepare", _prepareObj);
    f("Activity", _activityObj);
  }

  void Inject(Container& container) override {
    // Both must allow it: the guide's permission alone would show the button over another board.
    Streams::CombineLatest(
        [](MergeBoardIdent board, bool possible) { return possible && board == MergeBoardIdent::FlowerGarden; },
        container.Resolve<MergeBoardController>()->BoardIdent(), IContentPossible::ObsPossibleQuestButton())
        .Subscribe(this, [this](bool shown) { SetActive(shown); });
    const auto periodical = container.Resolve<PeriodicalEventController>();
    const auto& user = container.Resolve<UserData>();
    // Any of these four can change the look, so all lead to one method that works everything out
    // afresh. It is also called directly below, so the first look doesn't depend on a signal.
    Streams::AnyOf(periodical->ObservableEventEnabled(), periodical->ObservablePassComingSoon(),
                   Observable<bool>(user->PeriodicalEventLocal->IsEventStarted), periodical->ObservablePassEnd())
        .Subscribe(this, [this] { OnSetIconState(); });
    OnSetIconState();
  }

  // Changes nothing unless the layout has all three looks. Each has its own condition, so they
  // don't exclude one another: an event started with an hour left turns on both the normal and the
  // activity look. Without a controller the time left is 0, which gives the normal one.
  void OnSetIconState() {
    const auto periodical = PeriodicalEventController::Instance();
    const double remaining = periodical ? periodical->GetEventRemainTime().TotalSeconds() : 0;
    if (!_normalObj || !_prepareObj || !_activityObj) return;
    const auto& user = UserData::Instance();
    const bool started = user && user->PeriodicalEventLocal->IsEventStarted.Value();
    const bool comingSoon = periodical && periodical->IsPassComingSoon();
    const bool ended = periodical && periodical->IsPassEnd();
    _normalObj->SetActive(started || remaining <= 0);
    _prepareObj->SetActive(comingSoon);
    _activityObj->SetActive(remaining > 0 && started && !ended && !comingSoon);
  }

 private:
  void OnWake() override {
    // The button component has to sit on this same object.
    GetComponent<Button>()->OnClick.Add(this, [] {
      LobbyClicks::Count(MissiongameButtonCategory::FlowerQuest);
      LobbyClicks::PlaySound();
      FlowerBoardQuestController::ShowBoardPopup();
    });
  }

  Ref<SceneObject> _normalObj;
  Ref<SceneObject> _prepareObj;
  Ref<SceneObject> _activityObj;
};
REGISTER_COMPONENT(FlowerBoardQuestButton);

/// How many orders can be delivered now.
class FlowerBoardQuestRedBadget final : public Component {
 public:
  void Describe(Fields& f) override { f("Count", _textCount); }

  void Inject(Container& container) override {
    // Hidden until a count arrives, so no placeholder number flashes up. The badge switches its
    // own object, and the subscription, made here and not on waking, is what brings it back.
    GetObject().SetActive(false);
    container.Resolve<FlowerBoardQuestController>()->ObservableAvailableQuestCount().Subscribe(this, [this](int count) {
      if (_textCount) _textCount->SetText(ToText(count));
      GetObject().SetActive(count > 0);
    });
  }

 private:
  Ref<Text> _textCount;
};
REGISTER_COMPONENT(FlowerBoardQuestRedBadget);

}  // namespace

// SetView fills the window and shows it, so nothing more is needed here. If the view can't be had,
// the call does nothing.
void FlowerBoardQuestController::ShowBoardPopup() {
  if (const auto popup = UIViewController::GetView<FlowerBoardQuestPopup>(ViewDB::FlowerBoardQuest, true)) {
    popup->SetView();
  }
}
