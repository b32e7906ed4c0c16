// The ends of the city's and the fort's runs: the success popup that takes the top level's rewards, the failed popup
// with its offers to last longer, and the consolation of the first level.

#include <algorithm>

#include "analytics/events/live_event_reports.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "cooking/state/core/game_state.h"
#include "engine/animation/animator.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_item_view.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/character_manager.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "lobby/story/characters/character_model.h"
#include "lobby/story/characters/custom_brown.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "lobby/ui/rewards/reward_views.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using Rewards = std::vector<RewardItemInfo>;

constexpr const char* ProlongKeys[] = {"EventProlong_Ads", "EventProlong_0", "EventProlong_1"};

void Click() {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
}

EventDataLocal& Record() { return *UserData::Instance()->EventDataLocal; }

Rewards LevelRewards(const std::string& eventKey, int level) {
  Rewards rewards;
  const auto* row = EventLevelData::GetData(eventKey, level);
  if (!row) return rewards;
  for (size_t i = 0; i < row->Reward.size() && i < row->RewardCount.size(); ++i)
    rewards.push_back(RewardItemInfo(row->Reward[i], row->RewardCount[i]));
  return rewards;
}

void ShowSlots(const std::vector<Ref<RewardItemItemView>>& slots, const Rewards& rewards) {
  for (size_t i = 0; i < slots.size(); ++i) {
    slots[i]->GetObject().SetActive(i < rewards.size());
    if (i < rewards.size()) slots[i]->SetView(rewards[i]);
  }
}

void Grant(const Rewards& rewards) {
  for (const auto& reward : rewards) reward.GetReward(AnalyticsController::EarnedBy::ETC);
}

void FlySlots(const std::vector<Ref<RewardItemItemView>>& slots) {
  for (const auto& slot : slots) {
    if (slot->GetObject().IsActiveSelf()) slot->GetEffect();
  }
}

}  // namespace

/// A city or fort run that reached its top level: the top level's rewards, taken once.
class EventSuccessRewardPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Rewards", _uiItemRewardViews).Required();
    f("GetReward", _btnGetReward).Required();
    f("New", _goNew);
    f("Title", _textTitle).Required();
    f("Desc", _textDesc).Required();
    f("LocalEvent", _eventKey);
    f("Content", _goContent);
    f("BG", _goBG);
    f("Cutscene", _cutscene);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("Test_ShowFX", &EventSuccessRewardPopup::Test_ShowFX);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _btnGetReward->OnClick.Add(this, &EventSuccessRewardPopup::OnGetRewardButtonClicked);
  }
  void SetEffectingOff() { _isEffecting = false; }
  bool CanHide() const override { return !_isEffecting; }
  /// For testers: the fort's cutscene again, without collecting.
  void Test_ShowFX() {
    if (_eventKey == "Fortress") ShowFX();
  }

  void ContentOnOff(bool onOff) {
    if (_goContent) _goContent->SetActive(onOff);
    if (_goBG) _goBG->SetActive(onOff);
  }

  void OnStartShow() override {
    _isEffecting = false;
    _collected = false;
    if (_cutscene) _cutscene->SetActive(false);
    ContentOnOff(true);
    _rewardItemDatas = LevelRewards(_eventKey, EventLevelData::GetMaxLevel(_eventKey));
    ShowSlots(_uiItemRewardViews, _rewardItemDatas);
    const bool isNew = IsNew();
    if (_goNew) _goNew->SetActive(isNew);
    const std::string prefix = Format("UIEvent{0}Reward_", _eventKey);
    AppUtils::TermFormat(_textTitle, prefix + (isNew ? "NewTitle" : "Title"));
    AppUtils::TermFormat(_textDesc, prefix + (isNew ? "NewDesc0" : "Desc0"));
    BasePopup::OnStartShow();
  }

 private:
  bool IsNew() const { return Record().GetReachMaxLevel(_eventKey) < EventLevelData::GetMaxLevel(_eventKey); }

  void OnGetRewardButtonClicked() {
    Click();
    // The top level's rewards are paid only for a run that is over, and only once: the finish comes first, so an
    // open run, or a second tap, would otherwise pay them again.
    if (_collected || !Record().CheckEventKey(_eventKey) || !Record().CheckGetReward()) {
      // Nothing left to take: the button still closes the popup rather than doing nothing.
      if (!_collected) Hide();
      return;
    }
    _collected = true;
    AnalyticsController::LogEvent_CITYEVENT_ENDLOG(_eventKey);
    const bool isNew = IsNew();
    if (const auto events = LocalEventController::Instance()) events->CheckEventFinished(false);
    Grant(_rewardItemDatas);
    FlySlots(_uiItemRewardViews);
    if (isNew) {
      // The cutscene stands beside the popup, not in it, so that it plays on after the popup has gone.
      ShowFX();
      Hide();
    } else if (_eventKey == "Fortress") {
      // The cutscene closes the popup itself, once the cat is back.
      ShowFX();
    } else {
      Hide();
    }
  }

  void ShowFX() {
    if (_eventKey == "Fortress") {
      _effect = ShowFortressFX();
      return;
    }
    StartCutscene("FX_CityMan");
    Tween::After(this, 1, {this, [] {
                             if (const auto sound = GameSoundController::Instance())
                               sound->PlaySfx(SFX::xu_feiji_changjing);
                           }});
  }

  /// Lifts the cutscene out of the popup onto the popup's own layer, where the popup's hiding leaves it showing.
  void StartCutscene(std::string_view trigger) {
    if (!_cutscene) return;
    Transform& cutscene = _cutscene->GetTransform();
    if (cutscene.Parent() != GetTransform().Parent()) cutscene.SetParent(GetTransform().Parent(), false);
    cutscene.SetAsLastSibling();
    _cutscene->SetActive(true);
    if (const auto animator = _cutscene->GetComponent<Animator>()) animator->SetTrigger(trigger);
  }

  void OnDestroy() override {
    // Once lifted out, the cutscene is no longer destroyed with the popup.
    if (_cutscene && _cutscene->GetTransform().Parent() != Ref<Transform>(&GetTransform())) _cutscene->Destroy();
  }

  void OnStartHide() override {
    BasePopup::OnStartHide();
    // The fort's cutscene starts later, so only a hiding in the meantime can stop it; the city's plane has already
    // taken off and flies on.
    if (_cutscene && _eventKey == "Fortress") _cutscene->SetActive(false);
  }

  /// The painting held up over the map; its clip's marked frames bring the music back and hand over to the cat's
  /// walk to the fort (`EventFortressAnimator`).
  Task<> ShowFortressFX() {
    ContentOnOff(false);
    _isEffecting = true;
    co_await Wait::Seconds(0.8);
    StartCutscene("FX_Fortress");
    const auto sound = GameSoundController::Instance();
    if (sound) sound->StopAllBGM();
    co_await Wait::Seconds(0.32);
    if (sound) sound->PlaySfx(SFX::xu_bei_baolei_guochangdonghua);
  }

  std::vector<Ref<RewardItemItemView>> _uiItemRewardViews;
  Ref<Button> _btnGetReward;
  Ref<SceneObject> _goNew;
  Ref<Text> _textTitle;
  Ref<Text> _textDesc;
  std::string _eventKey = "CityMan";
  Ref<SceneObject> _goContent;
  Ref<SceneObject> _goBG;
  Ref<SceneObject> _cutscene;
  Rewards _rewardItemDatas;
  bool _isEffecting = false;
  bool _collected = false;
  Task<> _effect;
};
REGISTER_COMPONENT(EventSuccessRewardPopup);

/// Takes the marked frames of the city's cutscene clip; it finds its popup by name, as it stands beside it.
class EventCityManAnimator final : public Component {
 public:
  void DescribeOperations(Operations& op) override {
    op("OnSceneEnd", &EventCityManAnimator::OnSceneEnd);
    op("OnAnimateEnd", &EventCityManAnimator::OnAnimateEnd);
  }

 private:
  static Ref<EventSuccessRewardPopup> Popup() {
    return UIViewController::GetView<EventSuccessRewardPopup>(ViewDB::EventCityManReward, true);
  }

  void OnSceneEnd() {
    if (const auto popup = Popup()) popup->ContentOnOff(false);
    if (const auto sound = GameSoundController::Instance()) sound->PlayBGM();
  }

  void OnAnimateEnd() {
    GetObject().SetActive(false);
    // A first success has closed its popup already; closing it again would only be an error in the log.
    if (const auto popup = Popup(); popup && popup->IsShown()) popup->HideForce();
  }
};
REGISTER_COMPONENT(EventCityManAnimator);

/// Takes the marked frames of the fort's cutscene clip.
class EventFortressAnimator final : public Component {
 public:
  void Describe(Fields& f) override { f("Popup", _popup).Required(); }
  void DescribeOperations(Operations& op) override {
    op("OnSceneEnd", &EventFortressAnimator::OnSceneEnd);
    op("OnAnimateEnd", &EventFortressAnimator::OnAnimateEnd);
  }

 private:
  void OnSceneEnd() {
    _popup->ContentOnOff(false);
    if (const auto sound = GameSoundController::Instance()) sound->PlayBGM();
  }

  void OnAnimateEnd() {
    GetObject().SetActive(false);
    _walk = WalkBrown(_popup);
  }

  // Held by the popup's lifetime, not this object's, which goes inactive at once.
  static Task<> WalkBrown(Ref<EventSuccessRewardPopup> popup) {
    Ref<AICharacterFacade> brown;
    if (const auto characters = CharacterManager::Instance()) brown = co_await characters->GetCharacterAsync("Brown");
    const auto model = brown ? brown->GetCharacterModel() : nullptr;
    if (const auto cutscene = model ? model->GetObject().GetComponent<CustomBrown>() : nullptr) {
      cutscene->TriggerStart();
    } else if (popup) {
      // No cat to walk: the popup must not stay over the map for good. A first success has closed it already.
      popup->SetEffectingOff();
      if (popup->IsShown()) popup->HideForce();
    }
  }

  Ref<EventSuccessRewardPopup> _popup;
  Task<> _walk;
};
REGISTER_COMPONENT(EventFortressAnimator);

/// The consolation of a failed run: its first level's rewards, granted with the run's end, flying off as the popup
/// closes, once a showing.
class EventFailRewardPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Rewards", _uiItemRewardViews).Required();
    f("GetReward", _btnGetReward).Required();
    f("LocalEvent", _eventKey);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _btnGetReward->OnClick.Add(this, [this] { Hide(); });
  }

  void OnStartShow() override {
    _shown = true;
    // The list is filled here, whatever the failed popup handed over: it is the first level's, always.
    _rewardItemDatas = LevelRewards(_eventKey, 1);
    ShowSlots(_uiItemRewardViews, _rewardItemDatas);
    BasePopup::OnStartShow();
  }

  void OnStartHide() override {
    if (std::exchange(_shown, false)) {
      Click();
      FlySlots(_uiItemRewardViews);
    }
    BasePopup::OnStartHide();
  }

 private:
  std::vector<Ref<RewardItemItemView>> _uiItemRewardViews;
  Ref<Button> _btnGetReward;
  std::string _eventKey = "CityMan";
  Rewards _rewardItemDatas;
  bool _shown = false;
};
REGISTER_COMPONENT(EventFailRewardPopup);

/// A city or fort run whose time ran out short of its top level: three offers to last longer, or the consolation.
class EventFailedPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Offers", _shopItems).Required();
    f("Hide", _btnHide).Required();
    f("LocalEvent", _eventKey);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _btnHide->OnClick.Add(this, &EventFailedPopup::OnTryHideButtonClicked);
    for (size_t i = 0; i < _shopItems.size(); ++i) {
      if (const auto& button = _shopItems[i]->GetPurchaseButton())
        button->OnClick.Add(this, [this, i] { _buying = OnPurchaseButtonClicked(static_cast<int>(i)); });
    }
  }
  bool CanHide() const override { return false; }

  void OnStartShow() override {
    _cityEventButton = AnalyticsController::CityEventButton::CLOSE;
    ResetShopItems();
    SetShopItems();
    BasePopup::OnStartShow();
  }

  void OnStartHide() override {
    BasePopup::OnStartHide();
    AnalyticsController::LogEvent_CITYEVENT_ENDPOPUP(_eventKey, _cityEventButton);
  }

 private:
  /// Each run starts with its offers purchasable again; purchases within a run count.
  static void ResetShopItems() {
    const auto row = DataShop::GetData(ProlongKeys[0]);
    if (!row) return;
    ShopItemDailyCollection& tab = UserData::Instance()->Shop->GetDailyItems(row->TabID);
    const DateTime end = Record().EndTime.Value();
    if (tab.End < end) {
      for (const auto& [key, item] : tab.Items) {
        const auto data = DataShop::GetData(key);
        if (data && data->Has(SaleType::TimeRefresh)) item->ResetPurchaseCount();
      }
    }
    tab.End = end;
  }

  void SetShopItems() {
    for (size_t i = 0; i < _shopItems.size() && i < std::size(ProlongKeys); ++i) {
      if (const auto row = DataShop::GetData(ProlongKeys[i])) _shopItems[i]->SetView(*row);
      _shopItems[i]->SetButtonEnable(false);
    }
    _enabling = EnableLater();
  }

  Task<> EnableLater() {
    co_await Wait::Seconds(0.5);
    for (const auto& cell : _shopItems) cell->SetButtonEnable(true);
  }

  Task<> OnPurchaseButtonClicked(int index) {
    Click();
    using enum AnalyticsController::CityEventButton;
    _cityEventButton = index == 0 ? ADS : index == 1 ? Oneday : Threeday;
    const auto shop = ShopController::Instance();
    const auto& cell = _shopItems[static_cast<size_t>(index)];
    if (!shop || !cell->HasData()) co_return;
    if (!co_await shop->TryPurchase(cell->GetShopData(), GetObject().Name())) {
      if (_eventKey == "CityMan") BubbleupNoticeView::Toast(AppUtils::TermFormat("StoreTips_Itemsoldout"));
      co_return;
    }
    if (const auto events = LobbyEventController::Instance()) {
      const BaseShopData& row = cell->GetShopData();
      const auto& button = cell->GetPurchaseButton();
      events->ShowEventPointAddFX(row.LobbyEventPoint, row.InAppKey,
                                  button ? button->GetTransform().Position() : Vector3{},
                                  AnalyticsController::EventPointEarnedCategory::Shop);
    }
    cell->SetButtonEnable(false);
    Hide();
    // Time that was paid for must survive a lost device too.
    if (auto* save = UserProfileSaveController::Instance()) save->Save(true);
    if (const auto cloud = UserProfileSaveServerController::Instance()) cloud->RequestAsync();
  }

  void OnTryHideButtonClicked() {
    Click();
    const auto shop = ShopController::Instance();
    const bool anyLeft =
        shop && std::ranges::any_of(ProlongKeys, [&](const char* key) { return shop->GetPurchasableCount(key) > 0; });
    if (!anyLeft) return GiveUp(false);
    const auto dialog = UIViewController::GetView<RequestPopup>(ViewDB::Request, false);
    if (!dialog) return GiveUp(false);
    dialog->DialogForgetNo(
        "UIEventCityManFailedSecond_Desc", "UIEventCityManFailedSecond_Title", "Popup_btn_BacktoGame",
        _eventKey == "CityMan" ? "Text_Accept" : "Dialog_OK",
        {this,
         [this] {
           AnalyticsController::LogEvent_CITYEVEMT_ONCEPOPUP(_eventKey, AnalyticsController::CityEventOncePopup::GREEN);
         }},
        {this, [this] {
           AnalyticsController::LogEvent_CITYEVEMT_ONCEPOPUP(_eventKey, AnalyticsController::CityEventOncePopup::RED);
           Click();
           GiveUp(true);
         }});
  }

  void GiveUp(bool force) {
    force ? HideForce() : Hide();
    {
      // The run's end and its consolation in one write: a save while the consolation's popup stands must not keep
      // the end without what it won.
      Group_Claim claim(GameState::Instance());
      const bool over = Record().CheckEventKey(_eventKey) && !Record().IsProgress();
      if (const auto events = LocalEventController::Instance()) events->CheckEventFinished(false);
      if (over && Record().EventKey.Value().empty()) Grant(LevelRewards(_eventKey, 1));
    }
    UIViewController::ShowView(_eventKey == "CityMan" ? ViewDB::EventCityManFailReward
                                                      : ViewDB::EventFortressFailReward);
  }

  std::vector<Ref<ShopItemView>> _shopItems;
  Ref<Button> _btnHide;
  std::string _eventKey = "CityMan";
  AnalyticsController::CityEventButton _cityEventButton = AnalyticsController::CityEventButton::CLOSE;
  Task<> _enabling;
  Task<> _buying;
};
REGISTER_COMPONENT(EventFailedPopup);
