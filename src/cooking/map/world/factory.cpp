/*
 * Puts the cupcake bakery on the map: its building, stand, countdown, oven, chimneys, map button
 * and storage counter, and the cakes that fly when the stock is collected. Controller_Factory owns
 * the stock, level, lock and price; the components ask it through Bakery() and redraw on its
 * count, timer and upgrade events. A tap goes through Factory::TryDropCakes, which may ask the
 * player first, to DropCakes, which changes the stock and then starts the effects. The first
 * opening belongs to Anim_Factory_Building, which marks the bakery as shown and calls
 * Factory::SetupLevel when its reveal is over.
 */
#include "cooking/map/world/factory.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/delivery/loader_content.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/content/resources.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Box_Factory_Cakes);
REGISTER_COMPONENT(Panel_Cupcake_Timer);
REGISTER_COMPONENT(Factory);
REGISTER_COMPONENT(Anim_Factory_Building);
REGISTER_COMPONENT(Anim_Factory_Work);
REGISTER_COMPONENT(TubesAnim);
REGISTER_COMPONENT(Button_Cupcake);
REGISTER_COMPONENT(View_Storage_UI);

namespace {

// Dereferenced without a check, so the controller must exist before any component here starts.
Controller_Factory& Bakery() { return *Controller_Factory::Instance(); }

// Picks the item for a level and holds to the ends of the list: of three sprites, level -1 gives
// the first, level 1 the second and level 7 the last. An empty list gives null. The pointer refers
// into the list and is meant for immediate use.
template <class T>
const T* AtLevel(const std::vector<T>& items, int level) {
  if (items.empty()) return nullptr;
  return &items[std::clamp<size_t>(static_cast<size_t>(std::max(0, level)), 0, items.size() - 1)];
}

/// Enough to read as a shower of cakes, few enough to stay light.
constexpr int MostFlyingCakes = 12;

}  // namespace

// The flights

void CakeFlight::Spawn(int amount, const Ref<Transform>& start, const Ref<Transform>& target) {
  // A missing end, prefab or parent, or an amount of zero or less, means no flight at all; the
  // stock is not touched here.
  if (!start || !target || amount <= 0) return;
  const Ref<SceneObject> original = Resources::Load<SceneObject>("cooking/map/cake_flight");
  const Ref<Transform> canvas = target->Parent();
  if (!original || !canvas) return;
  // Start and target can sit on different canvases, so the start point goes through screen space
  // into the world space of the target's canvas, where the cakes are created.
  const Vector3 from = Canvas::ScreenToWorld(*canvas, Canvas::WorldToScreen(*start, start->Position()));
  const Vector3 to = target->Position();
  // A drop of 50 cakes shows 12, a drop of 5 shows 5.
  const int count = std::min(amount, MostFlyingCakes);
  for (int i = 0; i < count; ++i) {
    const Ref<SceneObject> cake = Instantiate(original, canvas);
    Transform& placed = cake->GetTransform();
    placed.SetPosition(from);
    // Invisible at first, so cakes still waiting for their turn do not lie in a heap at the start
    // point.
    placed.SetLocalScale(0.f);
    // Each springs out to its own side, then follows the others into the counter.
    const float side = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 38;
    // For three cakes the sides are -38, 0 and 38 and the heights 120, 150 and 180, which spreads
    // them evenly about the start.
    const Vector3 spring{from.x + side, from.y + 120 + static_cast<float>(i % 3) * 30, from.z};
    // The twelfth cake leaves after 0.66 seconds and is gone at about 1.61, after 0.3 of springing
    // out, 0.55 of flight and 0.1 of shrinking.
    const float delay = 0.06f * static_cast<float>(i);
    TweenSequence(cake)
        .AppendInterval(delay)
        .Append(Tween::Scale(cake, 1.f, 0.25f).SetEase(Ease::OutBack))
        .Join(Tween::Move(cake, spring, 0.3f))
        .Append(Tween::Move(cake, to, 0.55f).SetEase(Ease::InQuad))
        .Append(Tween::Scale(cake, 0.4f, 0.1f))
        .AppendCallback({cake, [cake, target] {
                           // The counter may have gone during the flight, while the cake must be
                           // destroyed either way.
                           if (target) Tween::PunchScale(target, {0.15f, 0.15f, 0}, 0.3f);
                           cake->Destroy();
                         }});
  }
}

void CakeFlight::Lost(int lost, const Ref<Transform>& start) {
  if (!start || lost <= 0) return;
  const Ref<SceneObject> original = Resources::Load<SceneObject>("cooking/map/cake_lost");
  if (!original) return;
  const Ref<SceneObject> crumbs = Instantiate(original, start);
  // The number is optional; a prefab without text still rises and fades.
  if (const Ref<Text> count = crumbs->GetComponentInChildren<Text>()) count->SetText(Format("-{0}", lost));
  const float y = crumbs->GetTransform().LocalPosition().y;
  // The rise takes 1.6 seconds and the fade runs from 0.9 to 1.6, so both end together, just
  // before the crumbs are destroyed.
  TweenSequence(crumbs)
      .Append(Tween::LocalMoveY(crumbs, y + 140, 1.6f))
      .Insert(0.9f, Tween::Fade(crumbs->GetComponent<CanvasGroup>(), 0, 0.7f))
      .AppendCallback({crumbs, [crumbs] { crumbs->Destroy(); }});
}

// The stand

void Box_Factory_Cakes::Describe(Fields& f) {
  f("StandImage", StandImage);
  f("StandGlow", StandGlow);
  f("StandLevelSprites", StandLevelSprites);
  f("StandCountText", StandCountText);
}

void Box_Factory_Cakes::ShowLevel(int level) {
  // Without sprites the image keeps the one it has.
  if (const Sprite* sprite = AtLevel(StandLevelSprites, level); sprite && StandImage) StandImage->SetSprite(*sprite);
}

void Box_Factory_Cakes::Show(int cakes) {
  const bool waiting = cakes > 0;
  SetActive(waiting);
  if (StandGlow) StandGlow->SetActive(waiting);
  // At zero the stand is hidden with its old text left in place. If it returns with the same
  // count, that text is still right and need not be written again.
  if (!waiting || !StandCountText || cakes == _lastCount) return;
  _lastCount = cakes;
  StandCountText->SetText(Format("x{0}", cakes));
}

// The countdown

void Panel_Cupcake_Timer::OnWake() {
  Panel_Base_Restore::OnWake();
  EventManager::Subscribe(this, &Panel_Cupcake_Timer::OnTimerChange);
  EventManager::Subscribe<Settings_LanguageChange>(this, &Panel_Cupcake_Timer::RefreshRestoreText);
  // Written once now, as neither a timer tick nor a language change may come before the panel is
  // first seen.
  RefreshRestoreText();
}

void Panel_Cupcake_Timer::OnDestroy() {
  EventManager::Unsubscribe(this, &Panel_Cupcake_Timer::OnTimerChange);
  EventManager::Unsubscribe<Settings_LanguageChange>(this, &Panel_Cupcake_Timer::RefreshRestoreText);
}

// The ad needs both the general conditions of the base panel and the bakery's own consent.
bool Panel_Cupcake_Timer::ShowAdAvailable() const {
  return Panel_Base_Restore::ShowAdAvailable() && Bakery().CanSpeedUpCakesForAd();
}

void Panel_Cupcake_Timer::OnTimerChange(const Factory_TimerChange& e) {
  if (Bakery().IsLocked()) return;
  // The price falls with each half hour, so it is written only as the minutes change.
  if (const int minutes = e.Timer.Span.Minutes(); minutes != _lastTimeMinutes) {
    _lastTimeMinutes = minutes;
    RefreshRestoreText();
  }
  UpdateTimerText(e.Timer.Pretty());
}

void Panel_Cupcake_Timer::RefreshRestoreText() {
  UpdateRestoreText(Controller_Locale::TransFormat(ResetCakeTimeLocKey, Bakery().RestoreCakesPrice().Real));
}

// The price is asked for at the tap, since it changes as time runs. A player who cannot pay is
// sent to buy spoons, with the full price passed on rather than the part that is lacking.
void Panel_Cupcake_Timer::Restore() {
  Sound::Play(AudioEvent::MenuClick);
  const PriceInfo price = Bakery().RestoreCakesPrice();
  if (Controller_Balance::Instance()->IsEnough(price)) {
    Bakery().TryBuyRestoreCakes();
  } else if (const Ref<MapStarter>& starter = MapStarter::Instance()) {
    starter->BuySpoons(price.Real);
  }
}

void Panel_Cupcake_Timer::OnAdFinish(bool completed) {
  if (!completed) return;
  // Read before the cake is restored, because the restore changes the remaining time and the
  // statistics are given the time as it stood before the ad's reward.
  const int minutes = Bakery().CakesRemainingTime();
  Bakery().ForceRestoreOneCake();
  Controller_Statistics::Instance()->RewardVideoForceRestoreCake(minutes);
  // The reward and its statistics are done by now, so a missing locale costs the player no more
  // than the notification.
  if (!Controller_Locale::Instance())
    return Log::TraceError(Tag_Cooking_Log::Ads,
                           "Window_Reset_Cake_Timer.OnAdFinish Controller_Locale.Instance is null");
  const std::string text = Controller_Locale::Trans(AdWatchLocKey);
  if (const Ref<MapStarter>& starter = MapStarter::Instance()) return starter->ShowNotification_Ad(text);
  // The window shows the same text when there is no map starter to do it. The text is captured by
  // copy, so the callback does not depend on this method's local.
  Manager_Window::Instance().ShowWindow<Notification_Ad>([text](Notification_Ad& window) { window.Init(text); });
}

// The building

void Factory::Describe(Fields& f) {
  f("OpenedStateObj", OpenedStateObj).Required();
  f("ClosedStateObj", ClosedStateObj).Required();
  f("DisabledStateObj", DisabledStateObj);
  f("DropCakesButton", DropCakesButton).Required();
  f("BestItems", BestItems);
  f("LevelSprs", LevelSprs);
  f("MapCenteringDummy", MapCenteringDummy);
  f("CakesBox", CakesBox);
  f("UpgradeButton", UpgradeButton);
  f("TimerPanel", TimerPanel);
}

void Factory::DescribeOperations(Operations& op) {
  op("TryDropCakes", &Factory::TryDropCakes);
  op("OnUpgradeButtonClick", &Factory::OnUpgradeButtonClick);
  op("OnTimerClick", &Factory::OnTimerClick);
}

void Factory::OnTimerClick() {
  Sound::Play(AudioEvent::MenuClick);
  if (const Ref<MapStarter>& starter = MapStarter::Instance()) starter->OpenWindow_Reset_Cake_Timer();
}

// Sorts the bakery into disabled, locked or unlocked and shows the matching objects. A disabled
// one returns early, before the buttons are wired; it stays subscribed, but SetupImage ignores the
// events in that state.
void Factory::OnStart() {
  EventManager::Subscribe<Factory_CakesCountChange>(this, &Factory::SetupImage);
  EventManager::Subscribe<Factory_TimerChange>(this, &Factory::SetupImage);

  Controller_Factory& bakery = Bakery();
  OpenedStateObj->SetActive(!bakery.IsDisabled() && bakery.IsUnlocked());
  if (bakery.IsDisabled()) {
    ClosedStateObj->SetActive(false);
    if (DisabledStateObj) DisabledStateObj->SetActive(true);
    SetBestItems(false);
    if (UpgradeButton) UpgradeButton->SetActive(false);
    if (CakesBox) CakesBox->SetActive(false);
    if (TimerPanel) TimerPanel->ClosePanel();
    return;
  }
  ClosedStateObj->SetActive(bakery.IsLocked());
  if (DisabledStateObj) DisabledStateObj->SetActive(false);
  DropCakesButton->OnClick.Add(this, &Factory::TryDropCakes);
  // An unlocked bakery that has not been shown yet is not dressed here: Anim_Factory_Building
  // plays the reveal and calls SetupLevel itself.
  if (bakery.IsUnlocked() && Controller_Progress::Instance()->ShowFactory()) SetupLevel();
  SetBestItems(bakery.IsMaxLevel());
  if (UpgradeButton) {
    UpgradeButton->SetActive(bakery.IsUnlocked() && !bakery.IsMaxLevel());
    // Wired even while the button is hidden, so that SetupLevel has just to activate it once the
    // bakery is open.
    UpgradeButton->OnClick.Add(this, &Factory::OnUpgradeButtonClick);
  }
  // SetupImage returns at once for a locked bakery, so the stand and the countdown have to be put
  // away here.
  if (bakery.IsLocked()) {
    if (CakesBox) CakesBox->SetActive(false);
    if (TimerPanel) TimerPanel->ClosePanel();
  }
  // Draws the present stock without waiting for the first event.
  SetupImage();
}

void Factory::OnDestroy() {
  EventManager::Unsubscribe<Factory_CakesCountChange>(this, &Factory::SetupImage);
  EventManager::Unsubscribe<Factory_TimerChange>(this, &Factory::SetupImage);
}

void Factory::SetBestItems(bool shown) {
  for (const Ref<SceneObject>& mark : BestItems) {
    if (mark) mark->SetActive(shown);
  }
}

// Called at the start, after the reveal and on each upgrade, and can be repeated freely because it
// derives everything from the current level.
void Factory::SetupLevel() {
  Controller_Factory& bakery = Bakery();
  if (!LevelSprs.empty() && bakery.IsUnlocked()) {
    if (const Ref<Image> image = OpenedStateObj->GetComponent<Image>())
      image->SetSprite(*AtLevel(LevelSprs, bakery.Level()));
    if (CakesBox) CakesBox->ShowLevel(bakery.Level());
  }
  SetBestItems(bakery.IsMaxLevel());
  if (UpgradeButton && bakery.IsUnlocked()) UpgradeButton->SetActive(!bakery.IsMaxLevel());
}

// Serves both the count and the timer event. Stand and countdown exclude each other: with cakes
// waiting the panel is closed, and with none the stand hides itself and the panel opens.
void Factory::SetupImage() {
  Controller_Factory& bakery = Bakery();
  if (bakery.IsDisabled() || !bakery.IsUnlocked()) return;
  const int cakes = bakery.Cakes();
  if (CakesBox) CakesBox->Show(cakes);
  if (cakes > 0) {
    if (TimerPanel) TimerPanel->ClosePanel();
    Sound::StopLoop(this);
  } else if (TimerPanel) {
    TimerPanel->OpenPanel();
  }
}

// A locked bakery leads to the question window and an empty one to the upgrade window. With 5
// cakes and room for 8 the drop happens at once; with room for 3 the player is asked first and
// loses 2 on agreeing; with no room all 5 are lost.
void Factory::TryDropCakes() {
  Controller_Factory& bakery = Bakery();
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (bakery.IsLocked()) {
    if (starter) starter->TryOpenWindow_Factory_Question();
    return;
  }
  if (bakery.Cakes() == 0) {
    if (starter) starter->OpenWindow_Factory_Upgrade(true);
    return;
  }
  const int free = bakery.FreeSpace();
  if (free > 0 && free >= bakery.Cakes()) return DropCakes(0);
  // What is lost is counted as the player confirms, since the stock may change meanwhile.
  if (starter) {
    starter->OpenWindow_Factory_Almost_Full(
        {this, [this] { DropCakes(std::max(0, Bakery().Cakes() - Bakery().FreeSpace())); }});
  }
}

// Moves the stock into storage and plays what the player sees of it. The caller works out the lost
// cakes, as they can no longer be told from the stock after the drop.
void Factory::DropCakes(int lost) {
  Controller_Factory& bakery = Bakery();
  // Taken before the drop changes both numbers; with 5 cakes and room for 3 it is 3, the number
  // that flies.
  const int amount = std::min(bakery.FreeSpace(), bakery.Cakes());
  int dropped = 0;
  // On failure the method stops before the effects, the tutorial event and the sound, so nothing
  // suggests that cakes were collected.
  if (!bakery.DropCakes(Controller_Map::Instance()->CurCityName(), dropped)) {
    Log::TraceError(Tag_Cooking_Log::CityMap, "Factory. Can't drop cakes");
    return;
  }
  if (const Ref<MapStarter>& starter = MapStarter::Instance()) {
    // The cakes leave from the stand, or from the building itself where there is no stand.
    starter->ShowCakesEffect_Spawn(
        amount, CakesBox ? Ref<Transform>(&CakesBox->GetTransform()) : Ref<Transform>(&GetTransform()));
    if (lost > 0) starter->ShowCakesLostEffect(lost, Ref<Transform>(&GetTransform()));
  }
  Controller_Tutorial::Instance()->EmitEvent("drop_cakes");
  Sound::Play(AudioEvent::DropCakes);
}

void Factory::OnUpgradeButtonClick() {
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!starter) return;
  if (Bakery().IsLocked()) return starter->TryOpenWindow_Factory_Question();
  starter->OpenWindow_Factory_Upgrade(true);
}

// The reveal and the upgrades

void Anim_Factory_Building::Describe(Fields& f) {
  f("Anim_Building", Anim_Building);
  f("ShowAnimRoot", ShowAnimRoot);
  f("CenterLevel", CenterLevel);
}

// Plays the first reveal of an unlocked bakery. The upgrade subscription comes before the early
// returns, so upgrades are heard whether or not there is anything to reveal.
void Anim_Factory_Building::OnStart() {
  _factory = GetComponent<Factory>();
  EventManager::Subscribe<Factory_Upgrade>(this, &Anim_Factory_Building::OnUpgrade);
  Controller_Factory& bakery = Bakery();
  Controller_Progress& progress = *Controller_Progress::Instance();
  if (bakery.IsDisabled() || !bakery.IsUnlocked() || progress.ShowFactory()) return;
  // Set before the asset is loaded, so the reveal is tried once, and a failed load does not bring
  // it back at the next start.
  progress.SetShowFactory(true);
  // A player already regions beyond the bakery is not taken back across the map to see it open.
  if (progress.UnlockedMaxLevelId().RegionId() != LevelId::FromGlobalIndex(CenterLevel).RegionId())
    return SetupLevelNow();
  CenterOnReveal();
  Loader_Content::Instance().StartLoadAsync(NetBundleTags::startup, "factory_open",
                                            {this, &Anim_Factory_Building::OnRevealLoaded});
}

void Anim_Factory_Building::SetupLevelNow() {
  if (_factory) _factory->SetupLevel();
}

// Does nothing when the map has no starter or the level's node is not found on it.
void Anim_Factory_Building::CenterOnReveal() const {
  const LevelId level = LevelId::FromGlobalIndex(CenterLevel);
  if (MapStarter::Instance() && MapStarter::FindLevelById(level))
    Map_Centering::CenterToLevel(level, Map_Centering::Reasons::Factory, true);
}

void Anim_Factory_Building::OnDestroy() {
  EventManager::Unsubscribe<Factory_Upgrade>(this, &Anim_Factory_Building::OnUpgrade);
}

void Anim_Factory_Building::OnRevealLoaded(const Ref<SceneObject>& original) {
  // Without its ribbon the bakery is simply there; the next start or upgrade dresses it.
  if (!original || !ShowAnimRoot) return;
  _reveal = Instantiate(original, ShowAnimRoot);
  const Ref<Animation_Cafe_Open> ribbon = _reveal->GetComponent<Animation_Cafe_Open>();
  if (!ribbon) return;
  // Added before the animation is started below, so its end cannot be missed.
  ribbon->OnFinishedPlayingEvent.Add(this, &Anim_Factory_Building::OnRevealFinished);
  // Again as the ribbon is cut, since the map's own start looks for the next level meanwhile.
  _seq = TweenSequence(this).AppendInterval(0.5f).AppendCallback({this, [this, ribbon] {
                                                                    CenterOnReveal();
                                                                    if (ribbon) ribbon->PlayAnimation();
                                                                  }});
}

// The building gets its level look before the ribbon is destroyed, so the undressed state is not
// uncovered.
void Anim_Factory_Building::OnRevealFinished(Animation_Cafe_Open& ribbon) {
  if (_factory) _factory->SetupLevel();
  ribbon.OnFinishedPlayingEvent.Remove(this, &Anim_Factory_Building::OnRevealFinished);
  if (_reveal) _reveal->Destroy();
}

void Anim_Factory_Building::OnUpgrade() {
  if (Bakery().IsDisabled()) return;
  if (Anim_Building) {
    // The clip's object is inactive between upgrades, as OnBuildingStopped hides it, and must be
    // active before the delayed Play.
    Anim_Building->GetObject().SetActive(true);
    Anim_Building->Stopped.Add(this, &Anim_Factory_Building::OnBuildingStopped);
    _seq = TweenSequence(this).AppendInterval(0.5f).AppendCallback({this, [this] {
                                                                      if (Anim_Building) Anim_Building->Play();
                                                                    }});
  }
  // Runs at once, half a second before the clip starts, and also when there is no clip.
  if (_factory) _factory->SetupLevel();
}

// Removes its own listener, because OnUpgrade adds one again each time; otherwise they would pile
// up with every upgrade.
void Anim_Factory_Building::OnBuildingStopped(VectorClip& clip) {
  clip.Stopped.Remove(this, &Anim_Factory_Building::OnBuildingStopped);
  clip.GetObject().SetActive(false);
}

// The oven at work

void Anim_Factory_Work::Describe(Fields& f) { f("WorkAnim", WorkAnim).Required(); }

void Anim_Factory_Work::OnStart() {
  EventManager::Subscribe<Factory_CakesCountChange>(this, &Anim_Factory_Work::Refresh);
  EventManager::Subscribe<Factory_TimerChange>(this, &Anim_Factory_Work::Refresh);
  // Sets the oven right for the present stock before any event arrives.
  Refresh();
}

void Anim_Factory_Work::OnDestroy() {
  EventManager::Unsubscribe<Factory_CakesCountChange>(this, &Anim_Factory_Work::Refresh);
  EventManager::Unsubscribe<Factory_TimerChange>(this, &Anim_Factory_Work::Refresh);
}

// The oven works while the stock is empty and rests as soon as one cake is ready.
void Anim_Factory_Work::Refresh() {
  if (!Bakery().IsUnlocked()) return;
  if (Bakery().Cakes() >= 1) return WorkAnim->Stop();
  // Timer events come here repeatedly during baking, and without this check each would start the
  // clip again.
  if (!WorkAnim->IsPlaying()) WorkAnim->Play();
}

// The chimneys

void TubesAnim::Describe(Fields& f) {
  f("Tubes", Tubes);
  f("StartDelay", StartDelay);
}

void TubesAnim::OnStart() {
  if (!Tubes) return Log::TraceError(Tag_Cooking_Log::UI, "TubesAnim: Wrong description!");
  // The resting height is read once and the moves are absolute from it, so the tubes return
  // exactly to it. After the delay the squash, stretch, pause and settling take 1.3 seconds in
  // all.
  const float y0 = Tubes->LocalPosition().y;
  _seq.Kill();
  _seq = TweenSequence(this)
             .AppendInterval(StartDelay)
             .Append(Tween::Scale(Tubes, 0.8f, 0.3f))
             .Join(Tween::LocalMoveY(Tubes, y0 - 30, 0.3f))
             .Append(Tween::Scale(Tubes, 1.2f, 0.3f))
             .Join(Tween::LocalMoveY(Tubes, y0 + 30, 0.3f))
             .AppendInterval(0.3f)
             .Append(Tween::Scale(Tubes, 1.f, 0.4f))
             .Join(Tween::LocalMoveY(Tubes, y0, 0.4f));
}

void TubesAnim::OnDisable() {
  if (!_seq) return;
  // Completed before it is killed, so the tubes are not left half squashed when the object is
  // disabled midway.
  _seq.Complete(false);
  _seq.Kill();
}

// The map's cupcake button and storage

void Button_Cupcake::DescribeOperations(Operations& op) { op("OnClick", &Button_Cupcake::OnClick); }

// A disabled bakery removes the button altogether, while a custom map keeps it visible but
// inactive.
void Button_Cupcake::OnStart() {
  if (Bakery().IsDisabled()) return GetObject().SetActive(false);
  // Another map's levels take no cupcakes from this bakery.
  if (const Ref<Button> button = GetComponent<Button>(); button && MapHandler::IsCustomMap())
    button->SetInteractable(false);
}

void Button_Cupcake::OnClick() {
  Sound::Play(AudioEvent::MenuClick);
  // Checked here as well, since OnClick is also exposed as an operation and does not depend on the
  // button's interactable state.
  if (MapHandler::IsCustomMap()) return;
  if (Bakery().IsLocked()) {
    if (const Ref<MapStarter>& starter = MapStarter::Instance()) starter->TryOpenWindow_Factory_Question();
    return;
  }
  Map_Centering::CenterToFactory(Map_Centering::Reasons::Factory, false);
}

void View_Storage_UI::Describe(Fields& f) {
  f("FactoryIcon", FactoryIcon);
  f("LevelSprites", LevelSprites);
  f("CounterText", CounterText);
}

void View_Storage_UI::OnStart() {
  const Controller_Factory& bakery = Bakery();
  // With no sprites, or no icon to put them on, the picture is left as it is.
  if (const Sprite* sprite = AtLevel(LevelSprites, bakery.Level()); sprite && FactoryIcon)
    FactoryIcon->SetSprite(*sprite);
  if (CounterText)
    CounterText->SetText(CountText(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes)));
}

// With a capacity of 20, 5 cakes read "5/20", but 25 read "25", since a count above the capacity
// would look wrong as a fraction. A bakery that is not unlocked or has no capacity also shows the
// bare number.
std::string View_Storage_UI::CountText(int cakes) {
  Controller_Factory& bakery = Bakery();
  const int capacity = bakery.Capacity();
  if (!bakery.IsUnlocked() || capacity < 1 || cakes > capacity) return ToText(cakes);
  return Format("{0}/{1}", cakes, capacity);
}
