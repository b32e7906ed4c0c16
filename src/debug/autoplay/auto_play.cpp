/*
 * Plays the game by itself while cheats are enabled, as a machine of states. Once per late update
 * the current state's Update runs; it returns itself to stay or a new state to move on. MapState
 * is the hub: it sends the run to the shop, the factory, rewards and levels, and those paths lead
 * back to it. Marks that must outlive a state sit in the shared Run, while marks for one visit sit
 * in the state object and go with it. States look up windows and objects anew through Get and
 * GetAll, so a step can act, return and see the result on a later frame.
 */
#include "debug/autoplay/auto_play.h"

#include <algorithm>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/random.h"
#include "base/singleton.h"
#include "cooking/delivery/button_download.h"
#include "cooking/kitchen/combo/combo_board.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/mechanics/button_in_game_booster.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/kitchen/ui/small_kitchen_windows.h"
#include "cooking/kitchen/ui/win_window.h"
#include "cooking/kitchen/ui/window_lose_use_booster.h"
#include "cooking/kitchen/ui/window_pause.h"
#include "cooking/map/cheats.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/upgrades/machine.h"
#include "cooking/map/upgrades/starter_upgrades.h"
#include "cooking/map/world/billboard.h"
#include "cooking/map/world/cafe.h"
#include "cooking/map/world/factory.h"
#include "cooking/map/world/npc.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/ui/achievements/notification_achievement.h"
#include "cooking/ui/achievements/window_achievements.h"
#include "cooking/ui/boosters/booster_button.h"
#include "cooking/ui/map_windows/map_windows.h"
#include "cooking/ui/map_windows/window_factory.h"
#include "cooking/ui/offers/offer_views.h"
#include "cooking/ui/play_window/helper_upgrade.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/rewards/window_collect.h"
#include "cooking/ui/settings/window_settings.h"
#include "cooking/ui/shop/shop_cards.h"
#include "cooking/ui/shop/shop_window.h"
#include "cooking/ui/upgrades/window_machine_info.h"
#include "cooking/ui/window_events/window_event_start.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "events/progress_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(AutoPlay);

namespace {

using StatePtr = std::shared_ptr<AutoPlay::State>;
constexpr int Plenty = 1073741823;

void Say(const std::string& line) { Log::Write(LogTag::Common, LogType::Log, {}, line); }

/// Every active T in the open scenes.
template <class T>
std::vector<Ref<T>> GetAll() {
  std::vector<Ref<T>> found;
  const auto search = [&](const Scene& scene) {
    for (const Ref<Transform>& root : scene.Roots()) {
      // An inactive root is skipped with everything below it.
      if (!root || !root->GetObject().IsActiveInHierarchy()) continue;
      for (const Ref<T>& item : root->GetObject().GetComponentsInChildren<T>()) found.push_back(item);
    }
  };
  for (const Ref<Scene>& scene : Scenes::Open()) search(*scene);
  // Searched after the open scenes, so Get prefers a match in one of those.
  search(Scenes::Persistent());
  return found;
}

template <class T>
Ref<T> Get() {
  // Nothing is cached: each call walks the scenes again. A null result means that no active T was
  // found, which callers use to tell that a window has gone.
  const std::vector<Ref<T>> all = GetAll<T>();
  return all.empty() ? Ref<T>() : all.front();
}

template <class T>
bool IsWindowShown(const Ref<T>& owner) {
  // A null owner counts as not shown, so the result of Get can be passed in unchecked, and a true
  // result means the owner can be dereferenced.
  const Ref<Controller_Window> window = owner ? owner->template GetComponent<Controller_Window>() : nullptr;
  return window && window->IsVisible();
}

/// Only the top window hides: one that opened over it, in the same frame, goes first.
template <class T>
bool HideWindow(const Ref<T>& owner) {
  const Ref<Controller_Window> window = owner ? owner->template GetComponent<Controller_Window>() : nullptr;
  // False tells the caller that the window is still there. LevelState depends on this: it marks
  // its pause visit as done only when the hiding went through, and otherwise tries again next
  // frame.
  if (!window || Manager_Window::Instance().CurrentWindow() != window) return false;
  window->Hide();
  return true;
}

/// A booster that is both open and owned: pressing one that is not owned offers to buy it, and that offer's window
/// would stand over the level and halt the run.
bool CanUseBooster(BoosterName booster) {
  return Controller_Boosters::IsAvailableBooster(booster) && Controller_Boosters::Instance()->HasBooster(booster);
}

void Click(const Ref<Button>& button) {
  // Calls the listeners directly, whether or not the button is interactable. A caller that cares,
  // such as the achievements state, has to test that first.
  if (button) button->OnClick();
}

bool IsShownInScene(const Ref<SceneObject>& object) { return object && object->IsActiveInHierarchy(); }

void TopUpSpoons() {
  const auto& balance = Controller_Balance::Instance();
  // Only the shortfall is added: a balance of 500 gets Plenty - 500. Repeated calls therefore do
  // not pile up.
  if (balance && balance->GetReal() < Plenty)
    balance->AddBalance(PriceInfo::FromReal(Plenty - balance->GetReal()), "AutoPlay", false);
}

void TopUpGold() {
  const auto& map = Controller_Map::Instance();
  const auto& balance = Controller_Balance::Instance();
  if (!map || !balance) return;
  // Gold is counted per city. MapState calls this every frame that it is active, so a newly
  // entered city is filled as well.
  const std::string city = map->CurCityName();
  balance->AddBalance(PriceInfo::FromGold(city, Plenty - balance->GetGold(city)), "AutoPlay", false);
  // The spoons are the profile's gems: given on the standalone start, before a profile is loaded, they went to the
  // stand-in balance, and the shop's buys would soon run the profile's own out.
  TopUpSpoons();
}

/// What the states keep for the whole run: the visits since the last level and the levels played. A fresh game
/// starts them anew.
struct Run {
  // Cleared together by MapState::GoToLevel, so the map makes its round of settings, shop and
  // factory again before a later level.
  bool SettingsVisited = false, ShopVisited = false, FactoryVisited = false;
  int LevelCount = 0;
};

Run& Runs() { return Global<Run>(); }

// The states

struct StartState;
struct MapState;

struct LevelState final : AutoPlay::State {
  const char* Name() const override { return "AutoPlay+LevelState"; }
  StatePtr Update(const StatePtr& self) override;

  // These marks last for one level, since each level gets a new state. _freezeUsed and _cakeUsed
  // mean that the booster had its chance, not that it was spent.
  bool _startTracked = false, _pauseOpened = false, _pauseTracked = false, _freezeUsed = false, _cakeUsed = false;
  bool _useSources = false;
};

struct State_Level_End final : AutoPlay::State {
  const char* Name() const override { return "AutoPlay+State_Level_End"; }
  StatePtr Update(const StatePtr& self) override;

  bool _closed = false;
  // Seconds that the win window stays up before it is hidden.
  float _delay = 1.5f;
};

struct State_Start_Level final : AutoPlay::State {
  const char* Name() const override { return "AutoPlay+State_Start_Level"; }
  StatePtr Update(const StatePtr& self) override;
};

struct State_Upgrades final : AutoPlay::State {
  State_Upgrades() {
    // The handler captures this, so the destructor has to remove it in case the state ends before
    // the event arrives.
    _listener = EventManager::Subscribe<Upgrade_Open>(this, [this](const Upgrade_Open&) { Ready(); });
  }
  ~State_Upgrades() override { EventManager::Unsubscribe<Upgrade_Open>(_listener); }
  const char* Name() const override { return "AutoPlay+State_Upgrades"; }
  StatePtr Update(const StatePtr& self) override;
  // The first opening is enough; later ones are not listened to.
  void Ready() {
    _ready = true;
    // The token is swapped for None, so the destructor does not hand in the spent one a second
    // time.
    EventManager::Unsubscribe<Upgrade_Open>(std::exchange(_listener, ListenerToken::None));
  }

  ListenerToken _listener = ListenerToken::None;
  bool _windowShown = false, _ready = false;
};

struct ShopState final : AutoPlay::State {
  const char* Name() const override { return "AutoPlay+ShopState"; }
  StatePtr Update(const StatePtr& self) override;
  /// Each offer is bought once a visit, even while a purchase's window keeps the shop from hiding.
  bool _bought = false;
};

struct State_Factory final : AutoPlay::State {
  const char* Name() const override { return "AutoPlay+State_Factory"; }
  StatePtr Update(const StatePtr& self) override;

  bool _windowShown = false;
};

struct State_Collect_Task final : AutoPlay::State {
  const char* Name() const override { return "AutoPlay+State_Collect_Task"; }
  StatePtr Update(const StatePtr& self) override;
};

struct State_Collect_Achivement final : AutoPlay::State {
  const char* Name() const override { return "AutoPlay+State_Collect_Achivement"; }
  StatePtr Update(const StatePtr& self) override;
};

struct MapState final : AutoPlay::State {
  const char* Name() const override { return "AutoPlay+MapState"; }
  StatePtr Update(const StatePtr& self) override;
  static StatePtr GoToLevel();
};

struct StartState final : AutoPlay::State {
  StartState();
  const char* Name() const override { return "AutoPlay+StartState"; }
  StatePtr Update(const StatePtr& self) override;
};

StartState::StartState() {
  // The pause and settings controllers must exist by now. OnLateUpdate holds this state back until
  // there is a GameState.
  Controller_Pause::Instance()->ForceTestTimeScale();
  Controller_Settings::Instance()->DisableTutorials();
  TopUpSpoons();
}

StatePtr StartState::Update(const StatePtr& self) {
  const Ref<Starter_Start> start = Starter_Start::Instance();
  // The start screen may still be loading, so the state waits until its button can be pressed.
  if (!start || !start->StartButton || !start->StartButton->IsInteractable()) return self;
  start->OnStartBtn();
  const Controller_Progress& progress = *Controller_Progress::Instance();
  if (progress.FirstCityCompleted()) return std::make_shared<MapState>();
  // Until then the start button goes straight into the first level.
  if (progress.MaxLevelId().IsLessOrEquals(LevelId("NewYork", 0, 1))) return std::make_shared<LevelState>();
  return std::make_shared<MapState>();
}

StatePtr MapState::GoToLevel() {
  // State_Start_Level waits for a visible play window, so this may be called only when that window
  // is open or has just been asked for.
  Runs().SettingsVisited = Runs().ShopVisited = Runs().FactoryVisited = false;
  Controller_Progress::Instance()->SetIsLoginAppear(true);
  return std::make_shared<State_Start_Level>();
}

// The checks run in order of priority: windows that stand in the way, then locks and characters,
// finished tasks, the round of visits, downloads and at last a level. Each branch that acts
// returns, so there is one action a frame and the list starts from the top on the next one.
StatePtr MapState::Update(const StatePtr& self) {
  const Ref<MapStarter> starter = MapStarter::Instance();
  if (!Controller_Map::Instance()->IsMapActive() || !starter) return self;
  TopUpGold();
  if (const auto collect = Get<Window_Collect>()) {
    collect->ForceCollectTimer();
    return self;
  }
  if (const auto complete = Get<Window_Restaurant_Complete>()) {
    // A window that exists but is not visible yet is left alone, though it still holds the map
    // until it has been dealt with.
    if (IsWindowShown(complete)) complete->Complete();
    return self;
  }
  if (const auto preview = Get<Window_Offer_Preview>()) {
    if (IsWindowShown(preview)) HideWindow(preview);
    return self;
  }
  // An event's start window would otherwise hold the map, which waits while any window is up.
  if (const auto eventStart = Get<Window_Event_Start>()) {
    if (IsWindowShown(eventStart)) HideWindow(eventStart);
    return self;
  }
  if (StatePtr next = CheckNotification_Achievement()) return next;
  // The play window may already be up without this state having opened it; the level in it is then
  // taken as it is.
  if (IsWindowShown(Get<PlayWindow>())) return GoToLevel();
  for (const Ref<Locker_Levels_Road>& locker : GetAll<Locker_Levels_Road>()) {
    if (locker->LockState() != RoadLockerState::ReadyToOpen) continue;
    // A locker is opened through the Cafe or the Billboard on its own object. One is handled per
    // frame, and the search then starts over.
    if (const auto cafe = locker->GetComponent<Cafe>()) {
      cafe->TryOpen();
    } else if (const auto billboard = locker->GetComponent<Billboard>()) {
      billboard->TryOpenWindow();
    }
    return self;
  }
  for (const Ref<NPC>& npc : GetAll<NPC>()) {
    if (!npc->IsOpenable()) continue;
    npc->TryOpenWindow();
    return self;
  }
  if (const auto& tasks = Controller_Task::Instance(); tasks && tasks->GetDoneTask().IsExists()) {
    return std::make_shared<State_Collect_Task>();
  }
  // Settings opened further down are closed here on a later frame. This has to stand before the
  // HasWindows check, which would otherwise keep the map waiting on that very window.
  if (const auto settings = Get<Window_Settings>()) {
    if (IsWindowShown(settings)) {
      HideWindow(settings);
      Runs().SettingsVisited = true;
    }
    return self;
  }
  // From here on no window is up, so the steps below are free to open their own.
  if (Manager_Window::Instance().HasWindows()) return self;
  if (!Runs().SettingsVisited) {
    starter->OpenWindow_Settings();
    Runs().SettingsVisited = true;
    return self;
  }
  if (!Runs().ShopVisited) {
    starter->OpenShopWindow(ShopTabs::BoostersTab, false, "");
    // Marked before the state changes, so that the map goes on to the factory when the shop visit
    // is over.
    Runs().ShopVisited = true;
    return std::make_shared<ShopState>();
  }
  if (!Runs().FactoryVisited) {
    Runs().FactoryVisited = true;
    return std::make_shared<State_Factory>();
  }
  if (const auto download = Get<Button_Download>()) {
    // The download is started once, and the map then waits for as long as the button is found.
    if (!download->IsCurrentDownloading()) download->Download();
    return self;
  }
  // The first level that nothing recommends any more, but never past the furthest level reached: the content's
  // recommendations are fixed, so the walk would otherwise run on to the "more to come" city, which cannot start.
  const Controller_City& cities = *Controller_City::Instance();
  const Controller_Progress& progress = *Controller_Progress::Instance();
  const LevelInfo* level = cities.FirstLevel();
  // Say the third level is the furthest reached and the first two are recommended. The walk stops
  // on the third, either because nothing recommends it or because the fourth lies past the limit.
  // It ends with null only when there is no first level.
  while (level && progress.HasRecommendationForLevel(level->Id, true)) {
    const LevelInfo* next = cities.GetNextLevel(level->Id, true, true);
    if (!next || progress.MaxLevelId().IsLess(next->Id)) break;
    level = next;
  }
  if (!level) return self;
  starter->OpenPlayWindow(level->Id);
  return GoToLevel();
}

StatePtr ShopState::Update(const StatePtr& self) {
  const auto shop = Get<ShopWindow>();
  // No shop in the scenes means that it has closed. Until then hiding is tried on every frame that
  // shows it, since a purchase's window may lie on top.
  if (!shop) return std::make_shared<MapState>();
  if (!IsWindowShown(shop)) return self;
  // The exchange returns the old value, so the offers are gone through only on the first frame
  // that shows the shop.
  if (!std::exchange(_bought, true)) {
    for (const Ref<Item_Shop_Window_Booster>& offer : shop->GetComponentsInChildren<Item_Shop_Window_Booster>()) {
      if (Controller_Boosters::Instance()->IsBoosterOpened(offer->Booster())) offer->ClickButtonBuy();
    }
  }
  HideWindow(shop);
  return self;
}

StatePtr State_Factory::Update(const StatePtr& self) {
  const auto& factory = Controller_Factory::Instance();
  // There are three ways back to the map: a locked factory, an upgrade window that has gone after
  // being handled, and the time limit in TryBackToMap, which covers a window that never appears.
  if (factory->IsLocked()) return std::make_shared<MapState>();
  if (!_windowShown) {
    if (const auto window = Get<Window_Factory_Upgrade>(); IsWindowShown(window)) {
      // With the upgrade button hidden there is nothing to press, so the window is closed instead.
      if (window->UpgradeButton && window->UpgradeButton->GetObject().IsActiveInHierarchy()) {
        window->OnUpgradePressed();
      } else {
        HideWindow(window);
      }
      _windowShown = true;
    } else if (factory->Cakes() < factory->FreeSpace()) {
      if (const auto map = Get<Factory>()) map->TryDropCakes();
    }
  } else if (!Get<Window_Factory_Upgrade>()) {
    return std::make_shared<MapState>();
  }
  return TryBackToMap(self);
}

StatePtr State_Start_Level::Update(const StatePtr& self) {
  const auto window = Get<PlayWindow>();
  if (!IsWindowShown(window)) return self;
  // A shown upgrade hint comes before play. State_Upgrades leads back to the map, and since
  // GoToLevel has already cleared the visit marks, the map makes its round again before it reaches
  // this window once more.
  if (window->Helper_Upgrade && IsShownInScene(window->Helper_Upgrade->ActiveState)) {
    window->OnButtonUpgrade();
    return std::make_shared<State_Upgrades>();
  }
  if (CanUseBooster(BoosterName::NotOvercook)) {
    const std::vector<BoosterName>& chosen = window->SelectedBoosters();
    for (const Ref<Booster_Button>& button : window->Booster_Buttons) {
      if (!button || !button->GetObject().IsActiveInHierarchy() || !button->IsEnabled()) continue;
      // Without the search in the chosen boosters, the same button would be pressed on every frame
      // and the play button below never reached.
      if (button->Id != BoosterName::NotOvercook || std::ranges::find(chosen, button->Id) != chosen.end()) continue;
      button->OnClick();
      return self;
    }
  }
  window->OnButtonPlay();
  return std::make_shared<LevelState>();
}

StatePtr State_Upgrades::Update(const StatePtr& self) {
  const Ref<Starter_Upgrades> starter = Starter_Upgrades::Instance();
  // Waits both for the scene and for the Upgrade_Open event that sets _ready.
  if (!Controller_Upgrades::Instance()->IsUpgradesActive() || !starter || !_ready) return self;
  if (_windowShown) {
    const auto info = Get<Window_Machine_Info>();
    // The mark is set right after TryUpgrade, before the window is known to exist. If none is
    // found on a later frame, the mark drops and the machines are looked through again, so one
    // that opened no window does not stall the run.
    if (!info) _windowShown = false;
    if (IsWindowShown(info)) Click(info->UpgradeButton);
    return self;
  }
  for (const Ref<Machine>& machine : GetAll<Machine>()) {
    if (!machine->Controls || !IsShownInScene(machine->Controls->Recommended)) continue;
    machine->TryUpgrade();
    _windowShown = true;
    return self;
  }
  // Reached only when no machine shows its recommendation any more.
  starter->OnButtonClose();
  return std::make_shared<MapState>();
}

StatePtr LevelState::Update(const StatePtr& self) {
  const Ref<Starter_Kitchen> kitchen = Starter_Kitchen::Instance();
  if (!kitchen) {
    // The kitchen is not there yet. The level is counted and logged on the first frame that finds
    // it.
    _startTracked = false;
    return self;
  }
  if (!_startTracked) {
    Say(Format("Level #{0}: {1}", ++Runs().LevelCount, Controller_Level::Instance()->CurLevelId().ToString()));
    _startTracked = true;
    return self;
  }
  if (kitchen->IsLevelFinished()) {
    // A lose window keeps the run in this level even before it is visible, so that its booster can
    // be used. Only without one does a finished level lead to State_Level_End.
    if (const auto lose = Get<Window_Lose_Use_Booster>()) {
      if (IsWindowShown(lose)) lose->ForceUse();
      return self;
    }
    return std::make_shared<State_Level_End>();
  }
  // The likes target's lesson window opens even with the lessons switched off, and would hold the level for good.
  if (const auto lesson = Get<Window_Like_Tutorial>(); IsWindowShown(lesson) && HideWindow(lesson)) return self;
  int waiting = 0;
  for (const Ref<Visitor>& visitor : GetAll<Visitor>()) {
    // Only visitors that are set up and waiting count. The number decides on the boosters below:
    // freeze needs at least two of them, cakes at least one.
    if (!visitor->IsInited() || !visitor->IsWaited()) continue;
    visitor->ForceMaxWaitTimer();
    ++waiting;
  }
  const auto useInLevel = [&](BoosterName booster) {
    for (const Ref<Button_In_Game_Booster>& button : Button_In_Game_Booster::Instances()) {
      // Selectable buttons are left to the pause window's step further down; this looks only for
      // one that is used directly. False lets the frame go on with its other work.
      if (!button->Selectable && button->Booster == booster) {
        Click(button->UseButton);
        return true;
      }
    }
    return false;
  };
  if (waiting > 1 && !_freezeUsed) {
    // Marked before the test, so the booster is tried once a level, whether or not it is owned and
    // has a button.
    _freezeUsed = true;
    if (CanUseBooster(BoosterName::Freeze) && useInLevel(BoosterName::Freeze)) return self;
  }
  if (waiting > 0 && !_cakeUsed) {
    _cakeUsed = true;
    if (CanUseBooster(BoosterName::Cakes) && useInLevel(BoosterName::Cakes)) return self;
  }
  for (const Ref<FoodPlacer>& placer : GetAll<FoodPlacer>()) {
    placer->TryPlaceFood();
    placer->TryCombineFood();
  }
  // The exchange returns the old value and stores its opposite, giving false, true, false and so
  // on. Taps are therefore used on every second pass, beginning with the second.
  if (std::exchange(_useSources, !_useSources)) {
    std::vector<Ref<Src_Tap_Selection>> sources = Src_Tap_Selection::Instances();
    while (!sources.empty()) {
      // Sources are drawn at random and removed from this local list, so each is tried at most
      // once and the loop ends even if none applies.
      const size_t pick = Random::Index(sources.size());
      const Ref<Src_Tap_Selection> source = sources[pick];
      sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(pick));
      if (source && source->TryAutoApply()) break;
    }
  }
  kitchen->DebugForceApplyOrderToNeedy();
  if (!_pauseTracked) {
    // The pause window is opened once a level, to pick the selectable boosters in it. The mark
    // keeps later frames from opening it again while it is still on its way.
    if (!_pauseOpened) {
      kitchen->OpenWindow_Pause(true);
      _pauseOpened = true;
    }
    if (const auto pause = Get<Window_Pause>(); IsWindowShown(pause)) {
      for (const Ref<Button_In_Game_Booster>& button : Button_In_Game_Booster::Instances()) {
        // Skips boosters that are already selected, not owned or already active in the level. One
        // is pressed per frame, and when none is left the window is hidden.
        if (!button->Selectable || button->Selected() || !CanUseBooster(button->Booster) ||
            Controller_Level::Instance()->HasCurBooster(button->Booster)) {
          continue;
        }
        Click(button->UseButton);
        return self;
      }
      _pauseTracked = HideWindow(pause);
    }
  }
  if (const auto combo = Get<ComboBoard>()) combo->SetupDebugComboTimer();
  return self;
}

StatePtr State_Level_End::Update(const StatePtr& self) {
  if (const auto win = Get<WinWindow>(); !_closed && IsWindowShown(win)) {
    // The delay runs only while the window is shown. With frames of half a second, 1.5 falls to 1,
    // 0.5, 0 and -0.5, and the fifth frame hides it.
    if (_delay < 0) {
      _closed = HideWindow(win);
    } else {
      _delay -= FrameTime::Delta();
    }
  }
  // Tested whether or not a win window was seen, so a level that ended without one also leads back
  // to the map.
  if (Controller_Map::Instance()->IsMapActive() && MapStarter::Instance()) return std::make_shared<MapState>();
  return self;
}

StatePtr State_Collect_Task::Update(const StatePtr& self) {
  if (const auto collect = Get<Window_Collect>()) {
    collect->ForceCollectTimer();
  } else {
    if (!Controller_Task::Instance()->GetDoneTask().IsExists()) return std::make_shared<MapState>();
    if (StatePtr next = CheckNotification_Achievement()) return next;
  }
  // The time limit runs on while the collect window is up, so it bounds the whole visit and not
  // just the wait for a window.
  return TryBackToMap(self);
}

StatePtr State_Collect_Achivement::Update(const StatePtr& self) {
  // A small reward's window ends the visit at once. MapState comes back here if another
  // achievement notification is shown.
  if (StatePtr next = CheckTaskState()) return next;
  if (const auto collect = Get<Window_Collect>()) {
    collect->ForceCollectTimer();
    return self;
  }
  const auto achievements = Get<Window_Achievements>();
  // The time limit counts only while the achievements window is not shown, so a long list is not
  // cut short.
  if (!IsWindowShown(achievements)) return TryBackToMap(self);
  for (const Ref<Item_Achievement>& item : achievements->Items()) {
    const Ref<Button>& button = item ? item->CollectButton() : Ref<Button>();
    if (!button || !button->GetObject().IsActiveInHierarchy() || !button->IsInteractable()) continue;
    Click(button);
    // One reward is collected per frame, which leaves the next frames to deal with the windows
    // that it may open.
    return self;
  }
  HideWindow(achievements);
  return std::make_shared<MapState>();
}

}  // namespace

StatePtr AutoPlay::State::CheckNotification_Achievement() {
  const auto notification = Get<Notification_Achievement>();
  // Null means there is nothing to follow, and the caller carries on with its own work.
  if (!IsWindowShown(notification)) return nullptr;
  notification->OnClick();
  return std::make_shared<State_Collect_Achivement>();
}

StatePtr AutoPlay::State::CheckTaskState() {
  const auto reward = Get<Window_Small_Reward>();
  if (!IsWindowShown(reward)) return nullptr;
  HideWindow(reward);
  return std::make_shared<MapState>();
}

StatePtr AutoPlay::State::TryBackToMap(const StatePtr& self) {
  // The time adds up over the calls and is not restarted by progress made in between. With frames
  // of 0.02 seconds, the way back to the map opens after about 250 calls.
  _safeTimer += FrameTime::Delta();
  return _safeTimer > 5 ? std::make_shared<MapState>() : self;
}

int AutoPlay::LevelCount() { return Runs().LevelCount; }

// Noted at the start, so that WatchActiveScene logs only real changes.
void AutoPlay::OnStart() { _curScene = Scenes::Active().Name(); }

void AutoPlay::WatchActiveScene() {
  const std::string& active = Scenes::Active().Name();
  if (active == _curScene) return;
  Say(Format("AutoPlay: ActiveSceneChanged: '{0}' => '{1}'", _curScene, active));
  _curScene = active;
}

// After every frame's updates: one state at most, never in a loading scene or while bundles download.
void AutoPlay::OnLateUpdate() {
  // Runs before the checks, even with cheats off, because the test for a loading scene below reads
  // the name that it refreshes.
  WatchActiveScene();
  if (!Cheats::IsEnabled() || _curScene.empty() || _curScene.starts_with("Loading")) return;
  if (!_state) {
    if (!GameState::Instance()) return;
    _state = std::make_shared<StartState>();
  }
  if (Context_Cooking::Instance().BundleLoader().GetDownloadingBundleCount(false) > 0) return;
  try {
    // The state gets its own pointer so that it can return it, and the comparison below then tells
    // staying from moving. A null result would begin again from StartState on the next frame.
    StatePtr next = _state->Update(_state);
    if (next == _state) return;
    Say(Format("AutoPlay: New state: {0}", next ? next->Name() : "null"));
    // The old state may be destroyed here, after its Update has returned; for State_Upgrades this
    // also removes its listener.
    _state = std::move(next);
  } catch (const std::exception& error) {
    // The state stays, and tries again next frame.
    Log::TraceException(error);
  }
}
