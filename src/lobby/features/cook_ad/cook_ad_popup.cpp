// The "CookAd" popup of gifts for adverts, and its button in the lobby's event column.

#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/advert_rewards.h"
#include "cooking/state/economy/controller_lives.h"
#include "economy/adverts/ads_controller.h"
#include "economy/game_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/lives_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/debug.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/features/cook_ad/cook_ad_local.h"
#include "lobby/features/cook_ad/lobby_adverts.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using AnalyticsController::RewardAdsType;

// Needs a loaded profile: the pointer is followed without a test.
CookAdLocal& Gifts() { return *UserData::Instance()->CookAdLocal; }

/// The popup cannot do without its rows.
int Required(const std::string& key) {
  const std::optional<int> value = LobbyAdverts::BaseValue(key);
  if (!value) Debug::LogErrorFormat("The shop's base table has no row {0}", key);
  // A missing row counts as 0. As a maximum that leaves the gift with nothing to watch, since no
  // count is below 0; as a cool-down it means no wait.
  return value.value_or(0);
}

}  // namespace

/// One gift of the popup: gold, spoons or chest tickets for an advert, a few times a day with a cool-down between.
class SmallGiftItem final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Type", _type);
    f("CoolTime", _shopCoolTime).Required();
    f("MaxCount", _shopMaxCount).Required();
    f("Count", _count).Required();
    f("ButtonText", _buttonText).Required();
    f("Disabled", _adBtnDisable).Required();
    f("Button", _adButton).Required();
  }
  // The serialized references are in place by now, so the button can be wired here.
  void Inject(Container&) override { _adButton->OnClick.Add(this, &SmallGiftItem::OnClick); }

  // Called by the popup on each show. The limits are read anew and the record is made before the
  // first drawing, because `Record` only searches and `SetUI` does nothing without a record.
  void SetUp() {
    _coolTime = Required(_shopCoolTime);
    _coolMaxCount = Required(_shopMaxCount);
    Gifts().GetCookAd(EnumName(_type));
    _init = true;
    SetUI();
  }

 private:
  void OnUpdate() override {
    // Drawn again on each update, as the cool-down text runs by the second. The flag holds this
    // back until `SetUp` has read the limits.
    if (_init) SetUI();
  }

  // Null when the gift has no record yet; unlike `GetCookAd` it never adds one. The pointer is
  // good only until the list grows.
  CookAd* Record() const {
    for (CookAd& ad : Gifts().CookAds) {
      if (ad.Key == EnumName(_type)) return &ad;
    }
    return nullptr;
  }

  void SetUI() {
    const CookAd* ad = Record();
    if (!ad) return;
    // With a maximum of 3 and a count of 1, the button shows and the text says 2; at a count of 3
    // the disabled look takes its place and the text says 0.
    const bool isLeft = ad->Count < _coolMaxCount;
    _adBtnDisable->SetActive(!isLeft);
    _adButton->GetObject().SetActive(isLeft);
    _count->SetText(AppUtils::TermFormat("ad_5", isLeft ? _coolMaxCount - ad->Count : 0));
    if (!isLeft) return;
    // Negative or meaningless once the cool-down is over, but then the "ad_6" text is shown and
    // this number is not used.
    const double left = (ad->Time - AppUtils::GetGameTime()).TotalSeconds();
    _buttonText->SetText(ad->IsNeedToChange() ? AppUtils::TermFormat("ad_6")
                                              : AppUtils::GetTwoDuration_Sec(static_cast<float>(left)));
  }

  void OnClick() { Watch().Forget(); }

  // Checks the record, shows the advert and claims only if that reports success. `ad` is not
  // touched after the wait: the list may have changed meanwhile, so `ClaimReward` looks the record
  // up again.
  Task<> Watch() {
    const CookAd* ad = Record();
    if (!ad || ad->Count > _coolMaxCount || !ad->IsNeedToChange()) co_return;
    if (!co_await AdsController::AsyncShowRewardAd(_type)) co_return;
    ClaimReward();
  }

  void ClaimReward() {
    // May be empty. The advert is then still counted and the cool-down still starts, but nothing
    // is applied and nothing flies.
    const std::optional<RewardInfo> reward = AdvertRewards::GetReward(_type);
    {
      // The gift and the advert's count reach the disk in one write.
      Group_Claim claim(GameState::Instance());
      CookAd& ad = Gifts().GetCookAd(EnumName(_type));
      ad.SetCount();
      // The cool-down runs from the claim, not from the tap: claimed at 12:00 with 30 minutes, the
      // gift is ready again at 12:30.
      ad.Time = AppUtils::GetGameTime().AddMinutes(_coolTime);
      if (reward) Controller_Progress::Instance()->ApplyReward(*reward, 0, "CookAd");
    }
    // Placed after the block, so the group has closed before the animation starts.
    if (reward) UIEventHandleManage::Instance()->FlyUE(UIEventHandleManage::GetCookRewardInfo(*reward), &GetObject());
    SetUI();
  }

  // Chooses the advert and its reward, and its name is the record's key, so two gifts of one type
  // would share a counter.
  RewardAdsType _type = RewardAdsType::Gold;
  // Both strings are row keys in the shop's base table, not the numbers themselves; `SetUp` turns
  // them into the two integers below.
  std::string _shopCoolTime;
  std::string _shopMaxCount;
  Ref<Text> _count;
  Ref<Text> _buttonText;
  Ref<SceneObject> _adBtnDisable;
  Ref<Button> _adButton;
  // In minutes.
  int _coolTime = 0;
  int _coolMaxCount = 0;
  bool _init = false;
};
REGISTER_COMPONENT(SmallGiftItem);

/// What adverts give in the kitchens' name: gifts, a lobby gift that stands on the map, cupcakes and a life.
class CookAdPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Gifts", _smallGiftItems);
    f("LobbyAd", _lobbyAd).Required();
    f("LobbyAdCount", _lobbyAdCount).Required();
    f("LobbyButton", _lobbyButton).Required();
    f("LivesLack", _livesLack).Required();
    f("LivesButton", _livesButton).Required();
    f("Gift", _gift).Required();
    f("GiftButton", _giftButton).Required();
    f("GiftCountDown", _giftCountDown).Required();
    f("List", _scrollRect).Required();
    f("Nothing", _nothing).Required();
  }
  // The three buttons are wired once, here, while `Show` may run many times; wiring them there
  // would add a handler with each show.
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _lobbyButton->OnClick.Add(this, &CookAdPopup::OnLobbyClicked);
    _giftButton->OnClick.Add(this, &CookAdPopup::OnGiftClicked);
    _livesButton->OnClick.Add(this, &CookAdPopup::OnLivesClicked);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    // Nothing else starts the day's counters again, so that they would only ever grow.
    Gifts().Refresh();
    // Must follow the refresh, since `SetUp` draws the counts at once and would otherwise show
    // yesterday's.
    for (const auto& item : _smallGiftItems) item->SetUp();
    SetLobby();
    _livesLack->SetActive(Controller_Lives::Instance()->Lives() < 1);
  }

 private:
  // Listens from waking until destruction rather than from show to hide, so the lives block is
  // kept up to date in between.
  void OnWake() override { EventManager::Subscribe(this, &CookAdPopup::OnChangeLives); }
  void OnDestroy() override { EventManager::Unsubscribe(this, &CookAdPopup::OnChangeLives); }
  // The cupcake countdown has no event here and is polled. `SetScroll` comes second because it
  // reads the state that `SetGift` has just set.
  void OnUpdate() override {
    SetGift();
    SetScroll();
  }

  void SetLobby() {
    _lobbyAdCount->SetText(AppUtils::TermFormat("ad_5", LobbyAdverts::Left()));
    // The block depends on a gift standing on the map, not on the day's remainder: with none on
    // show there is nothing that `ClaimFirst` could claim.
    _lobbyAd->SetActive(!LobbyAdverts::Shown().empty());
  }

  void SetGift() {
    Controller_Factory& factory = *Controller_Factory::Instance();
    // Offered only when the factory is unlocked and its last cupcake is gone; the countdown is
    // written only while the block shows.
    const bool isEmpty = factory.IsUnlocked() && factory.Cakes() < 1;
    _gift->SetActive(isEmpty);
    if (isEmpty) _giftCountDown->SetText(factory.CakesTimer().Pretty());
  }

  void SetScroll() {
    // Reads each block's own switch, not whether it is visible. A block inside the hidden list
    // would count as invisible, and the list could then never come back.
    const bool isAny = _lobbyAd->IsActiveSelf() || _gift->IsActiveSelf() || _livesLack->IsActiveSelf();
    _scrollRect->SetActive(isAny);
    _nothing->SetActive(!isAny);
  }

  void OnChangeLives(const Lives_CountChange&) { _livesLack->SetActive(Controller_Lives::Instance()->Lives() < 1); }

  void OnLobbyClicked() { WatchLobby().Forget(); }
  Task<> WatchLobby() {
    if (!co_await AdsController::AsyncShowRewardAd(RewardAdsType::Lobby_Ads)) co_return;
    // The gift is picked after the advert, from those on show at that moment, and the count is
    // then drawn again.
    LobbyAdverts::ClaimFirst();
    SetLobby();
  }

  void OnGiftClicked() { WatchGift().Forget(); }
  Task<> WatchGift() {
    if (!co_await AdsController::AsyncShowRewardAd(RewardAdsType::Gift)) co_return;
    // Hidden at once; from the next update `SetGift` decides again from the factory's count.
    _gift->SetActive(false);
    Controller_Factory::Instance()->ForceRestoreOneCake();
    UIViewController::ShowView(ViewDB::RegionalGits);
  }

  void OnLivesClicked() { WatchLives().Forget(); }
  Task<> WatchLives() {
    // A false result leaves the block as it is, and a change of lives updates it through
    // `OnChangeLives` in either case.
    if (co_await RegionalController::AdLives()) _livesLack->SetActive(false);
  }

  std::vector<Ref<SmallGiftItem>> _smallGiftItems;
  Ref<SceneObject> _lobbyAd;
  Ref<Text> _lobbyAdCount;
  Ref<Button> _lobbyButton;
  Ref<SceneObject> _livesLack;
  Ref<Button> _livesButton;
  Ref<SceneObject> _gift;
  Ref<Button> _giftButton;
  Ref<Text> _giftCountDown;
  Ref<SceneObject> _scrollRect;
  Ref<SceneObject> _nothing;
};
REGISTER_COMPONENT(CookAdPopup);

namespace {

// The button needs a profile whose tutorial flag is set. Testing the profile first lets the column
// ask before one is loaded.
bool IsCookAdLive() {
  const auto& user = UserData::Instance();
  return user && user->GameLockSetting->ProfileTutorialComplete;
}

void OpenCookAd() {
  LobbyClicks::PlaySound();
  UIViewController::ShowView(ViewDB::CookAd);
}

// Built during static initialisation; it holds only function pointers, so the profile is not
// touched until the column calls them.
const EventColumnEntry CookAdEntry{"CookAd", {.IsLive = &IsCookAdLive, .Open = &OpenCookAd}};

}  // namespace
