/*
 * Runs the cooking map's interface: the top bar with lives, spoons and gold, the city's block of
 * buttons, and the ways out to the world map, the lobby and another city. Values come from the
 * controller singletons. Components read them on waking and again when an event arrives, so
 * handlers subscribed in OnWake or RegisterUIBlock are taken off in OnDestroy. UI_Map_Common joins
 * the two halves at start by handing the CityMapUI block to the stage, which then drives the world
 * map button and the sale pulse. The top bar keeps the amounts it shows apart from the real
 * balance, so a gain can be held back or counted up while spending shows at once. Windows and
 * scene changes go through MapStarter and the flow controllers.
 */
#include "cooking/ui/map/map_ui.h"

#include "base/fields.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/handlers/map_handler_interfaces.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/button_map_end.h"
#include "cooking/map/world/factory.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/boosters/holder_booster.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/map/effect_spawn.h"
#include "cooking/ui/rewards/item_holder.h"
#include "cooking/ui/settings/window_settings.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/balance_events.h"
#include "events/booster_events.h"
#include "events/lives_events.h"
#include "events/offer_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/shop_tabs.h"
#include "utils/cooking/counter_scrolling.h"
#include "utils/cooking/sound.h"
#include "views/regional_view.h"

REGISTER_COMPONENT(TopUI);
REGISTER_COMPONENT_AS(Map::StageUI, "Map.StageUI");
REGISTER_COMPONENT(CityMapUI);
REGISTER_COMPONENT(UI_Map_Common);
REGISTER_COMPONENT(Panel_City_Map_UI_Left);
REGISTER_COMPONENT(Button_Dorrlune);

namespace {

/// Two quick swells and a rest, over and over: a button that has news.
TweenSequence Pulse(TweenOwner owner, TweenSequence old, Transform& target) {
  // The old sequence goes in and the new one comes back, so callers must store the result in the
  // same member: that handle is what they later kill or reset.
  TweenSequence sequence = Helper_Tween::ReplaceSequence(owner, old);
  for (int round = 0; round < 2; ++round) {
    sequence.Append(Tween::Scale(target, 1.1f, 0.15f)).Append(Tween::Scale(target, 1.f, 0.15f)).AppendInterval(0.15f);
  }
  // One loop lasts 2 x (0.15 + 0.15 + 0.15) + 0.3 = 1.2 seconds. It has no end of its own, so the
  // owner has to stop it.
  return sequence.AppendInterval(0.3f).SetLoops(-1);
}

// An upgrade scene has no map open: its gold is its kitchen's city's.
const std::string& CurCity() {
  const std::string& map = Controller_Map::Instance()->CurCityName();
  const Ref<Controller_Upgrades>& upgrades = Controller_Upgrades::Instance();
  // An open map's name wins; the upgrades are asked only when that name is empty. With neither,
  // the result is an empty name, which callers pass on as it is.
  return map.empty() && upgrades && upgrades->IsUpgradesActive() ? upgrades->CurUpgradesRegionId().CityName() : map;
}

}  // namespace

void TopUI::Describe(Fields& f) {
  f("CurrentLivesText", CurrentLivesText);
  f("LivesTimeText", LivesTimeText);
  f("RealBalanceText", RealBalanceText);
  f("GoldBalanceText", GoldBalanceText);
  f("ShopButton", ShopButton);
  f("GoldBalanceRoot", GoldBalanceRoot);
  f("FoodCourtProgressRoot", FoodCourtProgressRoot);
  f("GoldIcon", GoldIcon);
  f("ExtraLevelPointsIcon", ExtraLevelPointsIcon);
  f("LivesAddButton", LivesAddButton);
  f("LivesRoot", LivesRoot);
  f("ILAnimation", ILAnimation);
  f("NormalLiveImage", NormalLiveImage);
  f("FrozenLiveImage", FrozenLiveImage);
  f("FrozenLiveFrame", FrozenLiveFrame);
}

void TopUI::DescribeOperations(Operations& op) {
  op("OnButtonLifes", &TopUI::OnButtonLifes);
  op("OnShop", &TopUI::OnShop);
  op("CheckDescription", &TopUI::CheckDescription);
}

// Only logs, so an incomplete bar still runs. That is why the drawing code tests its parts for
// null again.
void TopUI::CheckDescription() {
  if (!LivesTimeText || !RealBalanceText || !GoldBalanceText || !ShopButton || !LivesRoot || !ILAnimation ||
      !FoodCourtProgressRoot || !GoldBalanceRoot || !NormalLiveImage)
    Log::TraceError(Tag_Cooking_Log::UI, this, "TopUI. Wrong description!");
}

// Tests the largest unit first, so each later line can rely on the time being below the one
// before: at 59 minutes 5 seconds the first two tests fail and the result is "59:05".
std::string TopUI::FormatLivesTimer(TimeDelta time) {
  // Days of endless lives read as every other long wait does ("1d 13h"); a bare leading number reads as hours.
  if (time.Span.TotalDays() >= 1) return time.PrettyShortWithDays();
  if (time.Span.TotalHours() >= 1) return time.Pretty();
  // The test is on ticks, not seconds: half a second left still reads "00:00", and the full-lives
  // text appears only at zero or below.
  if (time.Span.Ticks() > 0) return Format("{0:D2}:{1:D2}", time.Span.Minutes(), time.Span.Seconds());
  return Controller_Locale::Trans(FullLivesLocaleNode);
}

void TopUI::OnWake() {
  EventManager::Subscribe(this, &TopUI::OnBalanceChange);
  EventManager::Subscribe(this, &TopUI::OnUpdateUI);
  EventManager::Subscribe<Lives_CountChange>(this, &TopUI::OnLivesCountChange);
  EventManager::Subscribe<Lives_TimerChange>(this, &TopUI::UpdateLiveTimer);
  EventManager::Subscribe<Immortality_StatusChange>(this, &TopUI::OnImmortalityStatusChange);
  EventManager::Subscribe<Immortality_TimerChange>(this, &TopUI::UpdateLiveTimer);
  EventManager::Subscribe<Settings_LanguageChange>(this, &TopUI::UpdateLiveTimer);
  // Must come before UpdateLives, which can lead to UpdateTimerValue. That method compares against
  // this value, and endless lives already running would otherwise look like a fresh extension and
  // set off the count-up and its animation.
  _lastTimer = Controller_Immortality::Instance()->ImmortalTimer();
  UpdateLives(false);
  // Sets the shown amounts to the true balance first. They start at -1, and the std::min further
  // down would keep that -1 if nothing had replaced it.
  ShowBalance(false);
  if (ShopButton) {
    // Off a running map there is no shop to open: the button shows as disabled.
    const IMapHandler* handler = MapHandler::Active();
    // Tested once, on waking: a map that becomes active later does not bring the button back.
    if (handler && handler->IsMapActive()) {
      ShopButton->OnClick.Add(this, &TopUI::OnShop);
    } else {
      ShopButton->SetInteractable(false);
      if (const Ref<Graphic> graphic = ShopButton->TargetGraphic()) graphic->SetEnabled(false);
    }
  }
  const Ref<Controller_Food_Court>& court = Controller_Food_Court::Instance();
  const bool foodCourt = court && court->IsMapActive();
  if (GoldBalanceRoot) GoldBalanceRoot->SetActive(!foodCourt);
  if (FoodCourtProgressRoot) FoodCourtProgressRoot->SetActive(foodCourt);
  const bool points = MapHandler::LevelType() == LevelType::ExtraContent;
  if (GoldIcon && ExtraLevelPointsIcon) {
    GoldIcon->SetActive(!points);
    ExtraLevelPointsIcon->SetActive(points);
  }
  // A renovation's win counts its points up from where they stood before it.
  if (const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
      event && event->OldBalanceValue >= 0) {
    // Takes the old value and leaves -1 behind, so one win is counted up once. With 150 points
    // held and 120 from before, the bar drops to 120 and counts from there; the minimum keeps an
    // old value above the balance from raising it.
    _shownGold = std::min(_shownGold, std::exchange(event->OldBalanceValue, -1));
    ShowGold(_shownGold);
    // The win's points flew in the kitchen: here they are counted up to what the player holds.
    _goldCountUp = static_cast<float>(_shownGold);
    _goldCountUpDelay = GoldCountUpDelay;
    // Zero means the pace is not chosen yet; CountUpGold sets it on its first step after the wait.
    _goldCountUpSpeed = 0;
  }
}

// Mirrors the subscriptions in OnWake one for one; a handler added there needs its line here.
void TopUI::OnDestroy() {
  EventManager::Unsubscribe(this, &TopUI::OnBalanceChange);
  EventManager::Unsubscribe(this, &TopUI::OnUpdateUI);
  EventManager::Unsubscribe<Lives_CountChange>(this, &TopUI::OnLivesCountChange);
  EventManager::Unsubscribe<Lives_TimerChange>(this, &TopUI::UpdateLiveTimer);
  EventManager::Unsubscribe<Immortality_StatusChange>(this, &TopUI::OnImmortalityStatusChange);
  EventManager::Unsubscribe<Immortality_TimerChange>(this, &TopUI::UpdateLiveTimer);
  EventManager::Unsubscribe<Settings_LanguageChange>(this, &TopUI::UpdateLiveTimer);
}

void TopUI::OnUpdate() {
  if (_goldCountUp >= 0) CountUpGold();
  // The gold's count-up and the timer's catch-up are independent, so this return has to stay below
  // the gold step.
  if (_immortalityTimerDelta <= 0) return;
  // Works off the timer's lag at TimeCounterAnimSpeed: an hour's extension, 3600 seconds, is gone
  // in 3 seconds. Nothing is drawn here; the text follows at the next UpdateLiveTimer. The upper
  // bound keeps the lag from ever growing.
  _immortalityTimerDelta =
      std::clamp(_immortalityTimerDelta - TimeCounterAnimSpeed * FrameTime::Delta(), 0.f, _immortalityTimerDelta);
}

int TopUI::GoldOf(const PriceInfo& balance) {
  // The same test picks the icon in OnWake, so the picture and the number beside it speak of the
  // same currency.
  return MapHandler::LevelType() == LevelType::ExtraContent ? balance.ExtraLevelPoints : balance.Gold;
}

void TopUI::ShowBalance(bool onlyLower) {
  const Ref<Controller_Food_Court>& court = Controller_Food_Court::Instance();
  // While a food court reports no balance update, balance changes are ignored, even falling ones.
  // A full refresh, with onlyLower false, gets past this.
  if (onlyLower && court && !court->IsBalanceUpdate()) return;
  // What the reward items still waiting carry is theirs to bring.
  const PriceInfo balance = Holder_Balance::GetCurrentBalance(CurCity());
  const int real = balance.Real, gold = GoldOf(balance);
  // Spending shows at once; a gain waits for its reward to land.
  if (!onlyLower || real < _shownReal) _shownReal = real;
  // With 100 shown, a balance of 80 shows at once, while 130 leaves the 100 standing until a call
  // with onlyLower false.
  if (!onlyLower || gold < _shownGold) _shownGold = gold;
  ShowReal(_shownReal);
  ShowGold(_shownGold);
}

void TopUI::CountUpGold() {
  // Once the wait has run out the value stays at or below zero, so later frames pass straight
  // through.
  if ((_goldCountUpDelay -= FrameTime::Delta()) > 0) return;
  // Read anew on every step, so points that arrive or are spent during the count move the goal.
  const int target = GoldOf(Holder_Balance::GetCurrentBalance(CurCity()));
  // Spending or a catch-up may have set the counter meanwhile: then there is nothing left to count.
  if (target <= _shownGold || static_cast<int>(_goldCountUp) != _shownGold) {
    // Back to -1, the idle mark that OnUpdate tests, without touching the number on show.
    _goldCountUp = -1;
    return;
  }
  // The pace is set once, so the count keeps its speed to the end.
  if (_goldCountUpSpeed <= 0)
    _goldCountUpSpeed = std::max(GoldCountUpMinSpeed, static_cast<float>(target - _shownGold) / GoldCountUpTime);
  // From 120 to 150 the pace is 30 a second and the count takes one second; from 120 to 123 the
  // minimum of 10 applies and it takes 0.3. The cap stops a long frame from overshooting.
  _goldCountUp = std::min(_goldCountUp + _goldCountUpSpeed * FrameTime::Delta(), static_cast<float>(target));
  // The fraction stays in _goldCountUp and the whole part goes on show. The two must move
  // together: a whole part that differs from _shownGold is how the next step notices that
  // ShowBalance has set the counter.
  _shownGold = static_cast<int>(_goldCountUp);
  ShowGold(_shownGold);
  if (_shownGold >= target) _goldCountUp = -1;
}

namespace {

Ref<Counter_Scrolling> MakeCounter(const Ref<Text>& text, AudioEvent loop) {
  // Without a text the result is empty. The caller's member then stays empty too, and the amount
  // is tracked but not drawn.
  if (!text) return {};
  // Adds a component to the text's own object at every call, so the callers keep the result and
  // ask once per text.
  const Ref<Counter_Scrolling> counter = text->GetObject().AddComponent<Counter_Scrolling>();
  counter->TmpTargetText = text;
  counter->LoopAudio = loop;
  return counter;
}

}  // namespace

void TopUI::ShowReal(int value) {
  if (!_realCounter) _realCounter = MakeCounter(RealBalanceText, AudioEvent::SpoonsScoreLoop);
  if (_realCounter) _realCounter->SetValueImmediate(value);
}

void TopUI::ShowGold(int value) {
  if (!_goldCounter) _goldCounter = MakeCounter(GoldBalanceText, AudioEvent::GoldScoreLoop);
  if (_goldCounter) _goldCounter->SetValueImmediate(value);
}

void TopUI::OnBalanceChange(const Balance_Change&) { ShowBalance(true); }
// The refresh that lets a held-back gain through: it sets both counters to the balance, up or
// down.
void TopUI::OnUpdateUI(const UpdateUI_Balance&) { ShowBalance(false); }

void TopUI::UpdateLives(bool animate) {
  const bool immortal = Controller_Immortality::Instance()->IsImmortal();
  // Only a change of status into endless lives plays the animation, starting from the last
  // ordinary count; waking and count changes set the state directly.
  if (ILAnimation) animate&& immortal ? ILAnimation->StartAnimation(_lastLiveCount) : ILAnimation->SetState(immortal);
  if (immortal) {
    if (LivesAddButton) LivesAddButton->SetActive(false);
    for (const Ref<SceneObject>& heart : {FrozenLiveImage, FrozenLiveFrame, NormalLiveImage}) {
      if (heart) heart->SetActive(false);
    }
    // Leaves before the count is read, so _lastLiveCount keeps the number from before endless
    // lives, which the start animation needs.
    return;
  }
  const int lives = Controller_Lives::Instance()->Lives();
  // The same condition as in OnButtonLifes: the plus shows exactly when a tap would open the lives
  // window.
  if (LivesAddButton) LivesAddButton->SetActive(lives == 0);
  if (CurrentLivesText) CurrentLivesText->SetText(ToText(lives));
  _lastLiveCount = lives;
  // A renovation whose levels cost no lives freezes the heart on its map.
  const Controller_Extra_Content_Event* event = Controller_Extra_Content_Event::Instance().Get();
  const bool frozen = event && event->IsMapActive() && !event->IsEventRequireLives();
  for (const Ref<SceneObject>& heart : {FrozenLiveImage, FrozenLiveFrame}) {
    if (heart) heart->SetActive(frozen);
  }
  if (NormalLiveImage) NormalLiveImage->SetActive(!frozen);
  if (!frozen) UpdateLiveTimer();
}

void TopUI::UpdateLiveTimer() {
  // UpdateTimerValue writes to the text without a test of its own, so it must be reached through
  // here.
  if (!LivesTimeText) return;
  const Controller_Time& time = *Controller_Time::Instance();
  // Time that is neither available nor unavailable is still undecided, and the text stays blank
  // rather than showing a wait that can't be known yet.
  if (!time.IsAvailable() && !time.IsUnavailable()) return LivesTimeText->SetText({});
  const Controller_Immortality& immortality = *Controller_Immortality::Instance();
  const bool immortal = immortality.IsImmortal();
  UpdateTimerValue(immortal ? immortality.ImmortalTimer() : Controller_Lives::Instance()->LiveTimer(), immortal);
}

void TopUI::UpdateTimerValue(TimeDelta time, bool immortal) {
  // Positive when the time left has grown. The new time is stored before the early return below,
  // so each difference covers just one call.
  const TimeSpan delta = time.Span - std::exchange(_lastTimer, time).Span;
  if (immortal) {
    // An extension of more than a minute counts up from the old time, rather than jumping.
    if (delta.TotalSeconds() > 60) {
      // From one hour left to two, the lag is 3600 seconds: the text still reads one hour and
      // climbs to two as OnUpdate drains the lag.
      _immortalityTimerDelta = static_cast<float>(delta.TotalSeconds());
      if (ILAnimation) ILAnimation->PlayLiveAddAnim();
    }
    // During a count-up the text moves even when the seconds stand still, so drawing may be
    // skipped only when no lag is left.
    if (_immortalityTimerDelta <= 0 && _lastLivesTimeSeconds == time.Span.Seconds()) return;
  }
  const TimeDelta shown{time.Span - TimeSpan::FromSeconds(_immortalityTimerDelta)};
  _lastLivesTimeSeconds = time.Span.Seconds();
  LivesTimeText->SetText(FormatLivesTimer(shown));
}

void TopUI::OnShop() {
  Sound::Play(AudioEvent::MenuClick);
  if (MapStarter::Instance()) MapStarter::Instance()->OpenShopWindow(ShopTabs::SpoonsTab, false, "city_map");
}

void TopUI::OnButtonLifes() {
  if (MapStarter::Instance() && Controller_Lives::Instance()->Lives() == 0) MapStarter::Instance()->OpenWindow_Lives();
}

void Map::StageUI::Describe(Fields& f) { f("UIBlock", UIBlock); }

// Walks the city's levels from (0, 0), each step asking for the one after the last found. A city
// that yields no level gives back that (0, 0) start.
LevelId Map::StageUI::GetCityLastLevelId() {
  const Controller_City& cities = *Controller_City::Instance();
  LevelId last(CurCity(), 0, 0);
  // The step reads `last`, so the body has to store the found id before the next lookup; otherwise
  // the same level would come back forever.
  for (const LevelInfo* next = cities.GetNextLevel(last, true, false); next;
       next = cities.GetNextLevel(last, true, false))
    last = next->Id;
  return last;
}

bool Map::StageUI::WorldMapButtonIsHighlighted() {
  const Controller_Progress& progress = *Controller_Progress::Instance();
  // Null when no city follows, so the pointer is tested in the chain below before its name is
  // read.
  const CityInfo* next = Controller_City::Instance()->GetNextCity(CurCity());
  return progress.IsCityCompleted(CurCity()) && !progress.LastCityCompleted() &&
         progress.CompletedCityName() == CurCity() && next && Controller_City::Instance()->IsCityValid(next->Name);
}

void Map::StageUI::RegisterUIBlock(CityMapUI& block) {
  // Set before anything else: StartSalePulse finds the shop button through it, and the cupcake
  // effects need it even when the block has no world map button.
  UIBlock = &block;
  if (!block.WorldMapButton) return;
  block.WorldMapButton->OnClick.Add(this, &Map::StageUI::OnButtonWorldMap);
  EventManager::Subscribe<Sale_Start>(this, &Map::StageUI::StartSalePulse);
  EventManager::Subscribe<Sale_End>(this, &Map::StageUI::StopSalePulse);
  // A sale already running has sent its start event earlier, so the pulse is tried once by hand.
  StartSalePulse();
  // Decided once, on registration, for the header and the pulse alike; a tap asks again.
  const bool pulse = WorldMapButtonIsHighlighted();
  if (block.NewCityHeader) block.NewCityHeader->SetActive(pulse);
  if (pulse) _worldMapSeq = Pulse(this, _worldMapSeq, block.WorldMapButton->GetTransform());
}

void Map::StageUI::OnDestroy() {
  EventManager::Unsubscribe<Sale_Start>(this, &Map::StageUI::StartSalePulse);
  EventManager::Unsubscribe<Sale_End>(this, &Map::StageUI::StopSalePulse);
  // Both pulses loop without end and scale buttons, so they must not outlive the stage.
  _worldMapSeq.Kill();
  _saleSeq.Kill();
}

void Map::StageUI::StartSalePulse() {
  if (!UIBlock || !UIBlock->ShopButton || !Controller_Defs::Instance()->HasAnySale()) return;
  _saleSeq = Pulse(this, _saleSeq, UIBlock->ShopButton->GetTransform());
}

void Map::StageUI::StopSalePulse() {
  _saleSeq = Helper_Tween::ResetSequence(_saleSeq);
  // A pulse cut in mid-swell would leave the button up to a tenth too large.
  if (UIBlock && UIBlock->ShopButton) UIBlock->ShopButton->GetTransform().SetLocalScale({1, 1, 1});
}

Ref<::Button> Map::StageUI::FindShopButton() const { return UIBlock ? UIBlock->ShopButton : Ref<::Button>(); }

bool Map::StageUI::ShowCakesEffect_Spawn(int amount, const Ref<Transform>& from) {
  return UIBlock && UIBlock->ShowCakesEffect_Spawn(amount, from);
}

bool Map::StageUI::ShowCakesLostEffect(int amount, const Ref<Transform>& from) {
  return UIBlock && UIBlock->ShowCakesLostEffect(amount, from);
}

void Map::StageUI::OnButtonWorldMap() {
  Sound::Play(AudioEvent::MenuClick);
  if (Controller_Tutorial::Instance()->IsTutorialActive()) {
    // During a tutorial a tap is only reported to it; the player stays on the map.
    Controller_Tutorial::Instance()->EmitEvent("click_world_map");
    return;
  }
  const Ref<Button_Map_End> end = MapStarter::FindButton_Map_End();
  // A finished city with its end button present goes through that button instead of straight to
  // the world map. If either is missing, the plain way below is taken.
  if (WorldMapButtonIsHighlighted() && end) {
    Map_Centering::CenterToLevel(GetCityLastLevelId(), Map_Centering::Reasons::ShowNPS, true);
    // The half second gives the map time to move to the last level. The button is tested again
    // when the call runs, because it may be gone by then.
    CallLater(0.5f, {this, [end] {
                       if (end) end->OnPressed();
                     }});
    return;
  }
  if (MapStarter::Instance()) MapStarter::Instance()->GoToWorldMap();
}

void CityMapUI::Describe(Fields& f) {
  f("CakesCountText", CakesCountText);
  f("CakeIcon", CakeIcon);
  f("LockIcon", LockIcon);
  f("ShopButton", ShopButton);
  f("SettingsButton", SettingsButton);
  f("WorldMapButton", WorldMapButton);
  f("DailyGiftButton", DailyGiftButton);
  f("AchievementsButton", AchievementsButton);
  f("Button_Messages", Button_Messages);
  f("Button_Clans", Button_Clans);
  f("DecorationsButton", DecorationsButton);
  f("DailyGift", DailyGift);
  f("SmallDailyGift", SmallDailyGift);
  f("NewCityHeader", NewCityHeader);
  f("ScaledRoot", ScaledRoot);
  f("SpawnCakesEffect", SpawnCakesEffect);
}

void CityMapUI::DescribeOperations(Operations& op) {
  op("OnButtonCakes", &CityMapUI::OnButtonCakes);
  op("OnButtonDecorations", &CityMapUI::OnButtonDecorations);
  op("CheckDescription", &CityMapUI::CheckDescription);
}

void CityMapUI::CheckDescription() {
  if (!CakesCountText || !CakeIcon || !LockIcon || !ShopButton || !SettingsButton || !WorldMapButton ||
      !SpawnCakesEffect)
    Log::TraceError(Tag_Cooking_Log::UI, this, "CityMapUI: Wrong description!");
}

// The state of the bakery, the event map, the clans and the calendar is read once here; of all
// this only the cupcake count is kept up to date afterwards.
void CityMapUI::OnWake() {
  const bool bakery = Controller_Factory::Instance()->IsUnlocked();
  if (CakeIcon && LockIcon) {
    CakeIcon->SetActive(bakery);
    LockIcon->SetActive(!bakery);
  }
  const bool eventMap = MapHandler::IsCustomMap();
  if (eventMap) {
    if (Button_Messages) Button_Messages->SetActive(false);
    if (DecorationsButton) DecorationsButton->SetActive(false);
  }
  if (Button_Clans) Button_Clans->SetActive(!eventMap && Controller_Clans::Instance()->IsAvailable());
  if (const Ref<Controller_Advent_Calendar>& advent = Controller_Advent_Calendar::Instance();
      advent && advent->IsEventActive()) {
    if (DailyGift) DailyGift->SetActive(false);
    if (SmallDailyGift) SmallDailyGift->SetActive(false);
  }
  EventManager::Subscribe(this, &CityMapUI::OnBoosterCountChange);
  // Cupcakes are counted as a booster but also have the factory's own event, so both lead to
  // UpdateCakes.
  EventManager::Subscribe<Factory_CakesCountChange>(this, &CityMapUI::UpdateCakes);
  UpdateCakes();
  if (ShopButton) ShopButton->OnClick.Add(this, &CityMapUI::OnButtonShop);
  if (SettingsButton) SettingsButton->OnClick.Add(this, &CityMapUI::OnButtonSettings);
  if (DailyGiftButton) DailyGiftButton->OnClick.Add(this, &CityMapUI::OnButtonFreeGift);
  if (AchievementsButton) AchievementsButton->OnClick.Add(this, &CityMapUI::OnButtonAchievements);
}

void CityMapUI::OnDestroy() {
  EventManager::Unsubscribe(this, &CityMapUI::OnBoosterCountChange);
  EventManager::Unsubscribe<Factory_CakesCountChange>(this, &CityMapUI::UpdateCakes);
}

void CityMapUI::OnBoosterCountChange(const Booster_CountChange& e) {
  // The event covers all boosters, so other names are dropped here.
  if (e.BoosterName == BoosterName::Cakes) UpdateCakes();
}

void CityMapUI::UpdateCakes() {
  if (!CakesCountText) return;
  CakesCountText->SetText(View_Storage_UI::CountText(Holder_Booster::GetCurrentCount(BoosterName::Cakes)));
}

// The batch must already be in the booster count when this is called, as the start is worked out
// backwards: with 12 held after a batch of 5, the counter starts at 7.
bool CityMapUI::ShowCakesEffect_Spawn(int amount, const Ref<Transform>& from) {
  if (!SpawnCakesEffect) return false;
  // A capacity below 1 is passed on as -1 rather than as a real limit.
  const int capacity = Controller_Factory::Instance()->Capacity();
  // The counter runs from the count before the batch up to the count now held.
  SpawnCakesEffect->Spawn(Holder_Booster::GetCurrentCount(BoosterName::Cakes) - amount, amount, from, true,
                          capacity >= 1 ? capacity : -1);
  return true;
}

bool CityMapUI::ShowCakesLostEffect(int amount, const Ref<Transform>& from) {
  if (!SpawnCakesEffect) return false;
  SpawnCakesEffect->SpawnLostCupcakes(amount, from);
  return true;
}

void CityMapUI::OnButtonCakes() {
  Sound::Play(AudioEvent::MenuClick);
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!starter) return;
  // The lock is tested before the kind of map, so a locked bakery explains itself on an event's
  // map too. Once it is open, a tap there does nothing more.
  if (Controller_Factory::Instance()->IsLocked()) return starter->TryOpenWindow_Factory_Question();
  if (MapHandler::IsCustomMap()) return;
  // An empty counter leads to the bakery's window; with cupcakes in hand the map moves to the
  // bakery instead.
  if (Holder_Booster::GetCurrentCount(BoosterName::Cakes) <= 0) return starter->OpenWindow_Factory_Upgrade(true);
  Map_Centering::CenterToFactory(Map_Centering::Reasons::Factory, false);
}

void CityMapUI::OnButtonShop() {
  Sound::Play(AudioEvent::MenuClick);
  Controller_Tutorial::Instance()->EmitEvent("open_shop_window");
  // The booster shop lesson points at a booster pack; otherwise the bundles come first.
  const auto& tutorial = Controller_Tutorial::Instance();
  const bool lesson = tutorial->IsTutorialActive() && tutorial->CurTutorialName() == "Shop_NotOvercook";
  const bool daily = Controller_Daily_Rewards::Instance()->IsAvailableRewards();
  // The lesson outranks the free gifts: with both at once the booster tab opens, since the
  // lesson's target is there.
  const ShopTabs tab = lesson ? ShopTabs::BoostersTab : daily ? ShopTabs::FreeTab : ShopTabs::BundlesTab;
  if (MapStarter::Instance()) MapStarter::Instance()->OpenShopWindow(tab, false, "city_map");
}

void CityMapUI::OnButtonFreeGift() {
  Sound::Play(AudioEvent::MenuClick);
  // The same event as the shop button sends, so a tutorial step that waits for the shop accepts
  // either button.
  Controller_Tutorial::Instance()->EmitEvent("open_shop_window");
  if (MapStarter::Instance()) MapStarter::Instance()->OpenShopWindow(ShopTabs::FreeTab, false, "city_map");
}

void CityMapUI::OnButtonSettings() {
  Sound::Play(AudioEvent::MenuClick);
  Controller_Tutorial::Instance()->EmitEvent("open_settings_window");
  if (MapStarter::Instance()) MapStarter::Instance()->OpenWindow_Settings();
}

void CityMapUI::OnButtonAchievements() {
  Sound::Play(AudioEvent::MenuClick);
  if (MapStarter::Instance()) MapStarter::Instance()->ShowWindow_Achievements({});
}

void CityMapUI::OnButtonDecorations() {
  Sound::Play(AudioEvent::MenuClick);
  if (MapStarter::Instance())
    MapStarter::Instance()->OpenWindow_SettingsTab(static_cast<int>(SettingsTabType::Bundles));
}

void Panel_City_Map_UI_Left::Describe(Fields& f) { f("Content_Extra_Map", Content_Extra_Map); }

void Panel_City_Map_UI_Left::OnWake() {
  if (Content_Extra_Map) Content_Extra_Map->SetActive(MapHandler::IsCustomMap());
}

void UI_Map_Common::Describe(Fields& f) {
  f("CityMapUI", _cityMapUI);
  f("Stage", _stage);
}

void UI_Map_Common::OnStart() {
  if (!_cityMapUI) return Log::TraceError(Tag_Cooking_Log::UI, "CityMapUI is missing on Map_Common scene");
  // The block adds no handler to its world map button itself. Without this call that button has
  // none from here, and neither pulse starts.
  if (_stage) _stage->RegisterUIBlock(*_cityMapUI);
}

void Button_Dorrlune::Describe(Fields& f) { f("Button", _button); }

void Button_Dorrlune::OnStart() {
  // A button set in the description is kept; otherwise the one on the same object is used, and
  // OnDestroy takes the handler off whichever it was.
  if (!_button) _button = GetComponent<::Button>();
  if (_button) _button->OnClick.Add(this, &Button_Dorrlune::Click);
}

void Button_Dorrlune::OnDestroy() {
  if (_button) _button->OnClick.Remove(this, &Button_Dorrlune::Click);
}

void Button_Dorrlune::Click() {
  Sound::Play(AudioEvent::MenuClick);
  GoHome();
}

// Static and silent, so the lobby can be reached without a button or its click sound.
void Button_Dorrlune::GoHome() {
  if (Controller_World_Map::Instance()->IsWorldMapActive()) return Controller_World_Map::Instance()->GoToLobby();
  // An empty name is how CurCity and others tell that no map is open, so it is cleared before the
  // lobby's scene is asked for. From the world map, its own controller handles the way back.
  Controller_Map::Instance()->SetCurCityName({});
  Controller_Scenes::Instance()->GoToDorrluneGameScene();
}

REGISTER_COMPONENT(Button_Open_City_Map);

void Button_Open_City_Map::OnStart() {
  if (const Ref<::Button> button = GetComponent<::Button>()) button->OnClick.Add(this, &Button_Open_City_Map::Click);
}

void Button_Open_City_Map::Click() {
  const Ref<RegionalView> popup = GetComponentInParent<RegionalView>();
  // Outside a region popup, or on one without a city, a tap does nothing.
  if (!popup || popup->CityName().empty()) return;
  // A copy, because a locked city's name is replaced below without touching the popup.
  std::string city = popup->CityName();
  // The truck's section names the town the truck visits, which may still be locked: its map would greet the player
  // as if it had opened, with levels they cannot play. The player's own town is the map they mean.
  if (const auto& progress = Controller_Progress::Instance(); progress && !progress->IsCityOpened(city)) {
    city = progress->CurrentCityName();
  }
  Controller_Map& map = *Controller_Map::Instance();
  // The lobby holds its city as open; the map scene opens it anew.
  map.SumulatorEnterMap(city);
  // Must get the same name as the call above, after any replacement, so that the city entered and
  // the map opened agree.
  map.TryGoToCity(city);
}
