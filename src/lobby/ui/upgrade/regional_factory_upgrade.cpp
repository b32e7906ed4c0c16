/*
 * Drives the two panels of the cake oven: the main one to collect, speed up and upgrade, and a
 * second one for a batch that does not fit into the store. Init draws what changes through the
 * player's actions, and OnUpdate switches between baking and ready. TryDropCakes either collects
 * at once through DropCakes or hides the main panel and hands DropCakes to the second as its
 * callback. Oven, boosters and balance live in singleton controllers, which must exist before a
 * panel is initialised.
 */
#include "lobby/ui/upgrade/regional_factory_upgrade.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/rewards/reward_components.h"
#include "economy/adverts/ads_controller.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "ids/level_id.h"
#include "lobby/economy/gem_question.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/cooking/sound.h"
#include "utils/lobby/button_common.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(Regional_Factory_Almost_Full);
REGISTER_COMPONENT(Regional_Factory_Upgrade);

namespace {

Controller_Factory& Bakery() { return *Controller_Factory::Instance(); }
int HeldCakes() { return Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes); }
std::string CityName() { return Controller_Map::Instance()->CurCityName(); }

/// The number the player sees on the level whose win opens the oven.
int UnlockLevelNumber() {
  // MinLevel is an index over the levels of all regions, so it has to be converted before it is
  // shown.
  return LevelId::FromGlobalIndex(Controller_Defs::Instance()->Defs().Factory.MinLevel).LevelNumber();
}

/// Terms have no plural forms, so a count of one has a term of its own.
std::string CountedTerm(std::string_view key, int count) {
  return count == 1 ? std::string(key) + "_one" : std::string(key);
}

void Paint(const Ref<Text>& text, const Ref<ButtonCommon>& button, bool affordable) {
  if (button) button->SetState(affordable ? ButtonCommon::State::Green : ButtonCommon::State::Gray);
  if (!text) return;
  text->SetColor(affordable ? Color::White() : *Color::TryParseHex("#c9302c"));
  // Only the alpha changes, so the outline keeps its own colour and can come back when the price
  // is affordable again.
  text->SetOutlineColor(text->Style().OutlineColor.WithAlpha(affordable ? 1.f : 0.f));
}

}  // namespace

void Regional_Factory_Almost_Full::Describe(Fields& f) {
  f("Collect", _collectButton).Required();
  f("CollectText", _collectButtonText).Required();
  f("Message", _messageText).Required();
  f("Cakes", _cakeText).Required();
  f("Slider", _cakeSlider);
}

void Regional_Factory_Almost_Full::OnWake() {
  _collectButton->AddListener({this, [this] {
                                 // The callback is taken out before it is called, so a second tap
                                 // finds an empty one and does nothing until Init supplies
                                 // another.
                                 if (Action<> callback = std::exchange(_onCollectCallback, {})) callback();
                               }});
}

void Regional_Factory_Almost_Full::Init(Action<> collectCallback) {
  _onCollectCallback = std::move(collectCallback);
  Controller_Factory& factory = Bakery();
  const int held = std::max(0, HeldCakes());
  _cakeText->SetText(Format("{0}/{1}", held, factory.Capacity()));
  // Any free space keeps the button green and names how many cakes still fit. With none left, the
  // texts say that the store is full and the button turns gray.
  if (factory.FreeSpace() > 0) {
    AppUtils::TermFormat(_collectButtonText, "gift_receive_button", factory.FreeSpace());
    AppUtils::TermFormat(_messageText, "gift_receive_tips", factory.Capacity(), factory.FreeSpace());
    _collectButton->SetState(ButtonCommon::State::Green);
  } else {
    AppUtils::TermFormat(_collectButtonText, "gift_max_4");
    AppUtils::TermFormat(_messageText, "gift_max_3");
    _collectButton->SetState(ButtonCommon::State::Gray);
  }
  if (_cakeSlider) {
    const auto& levels = Controller_Defs::Instance()->Defs().Factory.Levels;
    // The bar is measured against the capacity of the last level, not the current one, so a full
    // store at a lower level need not fill it. With 5 cakes held and a top capacity of 20, it
    // covers a quarter of the stretch above MinProgress. An empty store, or an empty level table,
    // rests at MinProgress.
    const int top = levels.empty() ? 0 : levels.back().Capacity;
    const float full = top > 0 ? std::clamp(static_cast<float>(held) / top, 0.f, 1.f) : 0.f;
    _cakeSlider->SetValue(full * (1 - MinProgress) + MinProgress);
  }
  SetActive(true);
}

void Regional_Factory_Upgrade::Describe(Fields& f) {
  f("CakeText", _cakeText).Required();
  f("CostText", _costText).Required();
  f("AmountText", _amountText).Required();
  f("CollectText2", _collectText2);
  f("MaxText", _txtMax);
  f("TimeText", _timeText).Required();
  f("CollectCostText", _collectCostText).Required();
  f("UpgradeButton", _upgradeButton);
  f("CollectButton", _collectButton).Required();
  f("CollectCostButton", _collectCostButton).Required();
  f("AdButton", _adButton);
  f("SkipButton", _skipBtnCommon);
  f("UpgradeArea", _upgradeSceneObject).Required();
  f("UpgradeMax", _upgradeMax).Required();
  f("Light", _light);
  f("TimeIcon", _timeIcon);
  f("Rules", _ruleObj);
  f("Speed", _factorySpeed);
  f("AlmostFull", _factoryAlmost).Required();
  f("Locked", _locked);
  f("LockedText", _lockedText);
}

void Regional_Factory_Upgrade::DescribeOperations(Operations& op) {
  op("OnUpgradePressed", &Regional_Factory_Upgrade::OnUpgradePressed);
  op("TryDropCakes", &Regional_Factory_Upgrade::TryDropCakes);
  op("Restore", &Regional_Factory_Upgrade::Restore);
  op("ClickRule", &Regional_Factory_Upgrade::ClickRule);
  op("CickSpeed", &Regional_Factory_Upgrade::CickSpeed);
}

void Regional_Factory_Upgrade::OnWake() {
  EventManager::Subscribe(this, &Regional_Factory_Upgrade::OnFactoryUpgrade);
  if (_adButton) _adButton->OnClick.Add(this, [this] { GiftAdsButtonClicked().Forget(); });
}

void Regional_Factory_Upgrade::OnDestroy() {
  EventManager::Unsubscribe(this, &Regional_Factory_Upgrade::OnFactoryUpgrade);
}

void Regional_Factory_Upgrade::Init() {
  Controller_Factory& factory = Bakery();
  _cakeText->SetText(AppUtils::TermFormat("gift_2") + Format("{0}/{1}", std::max(0, HeldCakes()), factory.Capacity()));
  _costText->SetText(ToText(factory.UpgradePrice().Real));
  const bool unlocked = factory.IsUnlocked();
  if (_locked) _locked->SetActive(!unlocked);
  if (_lockedText) AppUtils::TermFormat(_lockedText, "gift_locked", UnlockLevelNumber());
  _amountText->GetTransform().Parent()->SetActive(unlocked);
  if (!unlocked) {
    // OnUpdate returns early while the oven is locked, so the offers and the timer have to be
    // hidden here or they would stay as they were.
    for (const Ref<Button>& offer : {_collectButton, _collectCostButton}) offer->SetActive(false);
    _timeText->GetTransform().Parent()->SetActive(false);
  }
  if (unlocked) {
    if (_collectText2)
      AppUtils::TermFormat(_collectText2, CountedTerm("gift_max_1", factory.CakesIncome()), factory.CakesIncome());
    // Below the last level the text shows the gain, such as 2->3; at the last level there is no
    // next income to show, so the current one stands alone.
    _amountText->SetText(factory.IsMaxLevel()
                             ? ToText(factory.CakesIncome())
                             : Format("{0}->{1}", factory.CakesIncome(), factory.NextLevelCakesIncome()));
    if (_txtMax)
      AppUtils::TermFormat(_txtMax, CountedTerm("gift_upgrade_max_wait", factory.CakesIncome()), factory.CakesIncome());
    _upgradeSceneObject->SetActive(!factory.IsMaxLevel());
    _upgradeMax->SetActive(factory.IsMaxLevel());
  }
  SetActive(true);
  _factoryAlmost->SetActive(false);
  // Closes the speed-up box and also colours its price by the present balance.
  CickSpeed(false);
  if (_ruleObj) _ruleObj->SetActive(false);
  // At once, so that the first frame never shows Collect over an oven still baking.
  OnUpdate();
}

void Regional_Factory_Upgrade::OnUpdate() {
  Controller_Factory& factory = Bakery();
  if (!factory.IsUnlocked()) return;
  // Less than one whole cake counts as still baking. The timer and the paid button show only then,
  // the collect button and the light only otherwise.
  const bool waiting = factory.Cakes() < 1;
  _timeText->GetTransform().Parent()->SetActive(waiting);
  if (waiting) {
    const TimeDelta timer = factory.CakesTimer();
    // The price is written again only when the minute changes, not on each frame, while the timer
    // text is. The remainder keeps the minute within its hour, so 125 becomes 5.
    if (const int minutes = static_cast<int>(timer.Minutes()) % 60; minutes != _lastTimeMinutes) {
      _lastTimeMinutes = minutes;
      _collectCostText->SetText(ToText(factory.RestoreCakesPrice().Real));
    }
    _timeText->SetText(timer.Pretty());
  }
  _collectCostButton->SetActive(waiting);
  if (_timeIcon) _timeIcon->SetActive(waiting);
  _collectButton->SetActive(!waiting);
  if (_light) _light->SetActive(!waiting);
}

// Opens or closes the box and repaints the price either way. Restore and the advert call it with
// false for both effects, since the balance or the price may have changed by then.
void Regional_Factory_Upgrade::CickSpeed(bool active) {
  if (_factorySpeed) _factorySpeed->SetActive(active);
  Paint(_collectCostText, _skipBtnCommon,
        Controller_Balance::Instance()->GetReal() >= Bakery().RestoreCakesPrice().Real);
}

void Regional_Factory_Upgrade::ClickRule(bool active) {
  if (_ruleObj) _ruleObj->SetActive(active);
}

void Regional_Factory_Upgrade::OnUpgradePressed() {
  Sound::Play(AudioEvent::MenuClick);
  Controller_Factory& factory = Bakery();
  if (factory.IsMaxLevel()) BubbleupNoticeView::Toast(AppUtils::TermFormat("gift_upgrade_max"));
  const PriceInfo price = factory.UpgradePrice();
  if (!Controller_Balance::Instance()->IsEnough(price)) {
    UIViewController::ShowView(ViewDB::GemNotEnough);
    return;
  }
  // The best oven refuses the upgrade, so there is nothing to ask about.
  if (factory.IsMaxLevel()) return;
  // The upgrade sits in the callback, so the oven stays as it is until the gem question calls it.
  // The price was read before the question opened.
  GemQuestion::ThenSpend(price.Real, {this, [] { Bakery().TryUpdate(CityName()); }});
}

void Regional_Factory_Upgrade::TryDropCakes() {
  Controller_Factory& factory = Bakery();
  const Ref<MapStarter>& starter = MapStarter::Instance();
  // The cooking map's oven windows are not in the lobby yet, so a toast answers the tap meanwhile.
  if (factory.IsLocked()) {
    if (starter) starter->TryOpenWindow_Factory_Question();
    BubbleupNoticeView::Toast(AppUtils::TermFormat("gift_locked", UnlockLevelNumber()));
    return;
  }
  if (factory.Cakes() < 1) {
    if (starter) starter->OpenWindow_Factory_Upgrade(true);
    BubbleupNoticeView::Toast(AppUtils::TermFormat("gift_next_batch", factory.CakesTimer().Pretty()));
    return;
  }
  // Collects directly only when the whole batch fits: 4 cakes with room for 5 go straight in,
  // while 4 with room for 3 bring up the other panel first.
  if (factory.FreeSpace() > 0 && factory.FreeSpace() >= factory.Cakes()) return DropCakes();
  // Init switches the other panel on before this one goes off; DropCakes swaps them back when the
  // player collects there.
  _factoryAlmost->Init({this, &Regional_Factory_Upgrade::DropCakes});
  SetActive(false);
}

void Regional_Factory_Upgrade::DropCakes() {
  // This may run as the other panel's callback, when this panel is hidden, so the panels are
  // swapped back first. After a direct collect the two lines change nothing.
  SetActive(true);
  _factoryAlmost->SetActive(false);
  int amount = 0;
  if (Bakery().DropCakes(CityName(), amount)) {
    Sound::Play(AudioEvent::DropCakes);
    const RewardInfo reward = RewardInfo::FromBooster(CityName(), "Cakes", amount);
    UIViewController::ShowView(ViewDB::CookReward, reward.GetIRewardComponents());
    // The cakes have moved from the oven to the store, so the counts and the buttons are drawn
    // anew.
    Init();
    return;
  }
  // Nothing was collected, so the surrounding popup closes, provided that it is open and allows
  // it.
  if (const auto gifts = UIViewController::CheckView<BasePopup>(ViewDB::RegionalGits); gifts && gifts->CanHide()) {
    gifts->Hide();
  }
}

void Regional_Factory_Upgrade::Restore() {
  Sound::Play(AudioEvent::MenuClick);
  Controller_Factory& factory = Bakery();
  // The balance is checked first so that a shortage leads to the gem popup. The speed-up box
  // closes in both cases.
  if (Controller_Balance::Instance()->IsEnough(factory.RestoreCakesPrice())) {
    factory.TryBuyRestoreCakes();
  } else {
    UIViewController::ShowView(ViewDB::GemNotEnough);
  }
  CickSpeed(false);
}

Task<> Regional_Factory_Upgrade::GiftAdsButtonClicked() {
  // Nothing is granted unless the advert call reports success. The reward is then a single cake,
  // given without touching the balance here.
  if (!co_await AdsController::AsyncShowRewardAd(AnalyticsController::RewardAdsType::Gift)) co_return;
  Bakery().ForceRestoreOneCake();
  CickSpeed(false);
}
