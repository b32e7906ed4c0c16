/*
 * Prepares the window for one level, keeps the player's booster choice and starts the level with
 * it. Show hides the view, lets Init fill every part from the level's data, and then hands control
 * to Content, which answers through OnReadyToDraw; only there does the window appear. The level,
 * the sub-level and the chosen boosters set by Init are what the button and event handlers work on
 * later. OnDisable empties the level id, and with an empty id the play and upgrade buttons do
 * nothing but click.
 */
#include "cooking/ui/play_window/play_window.h"

#include <algorithm>

#include "cooking/kitchen/ui/descriptions.h"
#include "cooking/kitchen/ui/window_pause.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/upgrades/starter_upgrades.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/social/controller_scores.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/boosters/booster_button.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/common/window_utilities.h"
#include "cooking/ui/play_window/helper_upgrade.h"
#include "cooking/ui/play_window/play_window_content.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/social/rating_list.h"
#include "cooking/ui/sprites/sprite_views.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/booster_events.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/marathon_events.h"
#include "events/progress_events.h"
#include "events/social_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/reward_info.h"
#include "utils/cooking/sound.h"
#include "views/regional_view.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(PlayWindow);

namespace {

Controller_City& Cities() { return *Controller_City::Instance(); }
Controller_Boosters& Boosters() { return *Controller_Boosters::Instance(); }

}  // namespace

// References without Required may be missing from a layout, so their uses here test for null
// first; the required ones are dereferenced directly.
void PlayWindow::Describe(Fields& f) {
  f("ViewRoot", ViewRoot).Required();
  f("NormalContent", NormalContent).Required();
  f("GrindContent", GrindContent);
  f("GrindImage", GrindImage);
  f("Booster_Buttons", Booster_Buttons);
  f("LevelLimits", LevelLimits);
  f("LevelTargets", LevelTargets);
  f("Helper_Upgrade", Helper_Upgrade);
  f("RaitingList", RaitingList).Required();
  f("CommonContentRoot", CommonContentRoot).Required();
  f("NormalContentRoot", NormalContentRoot).Required();
  f("RecommendationTicket", RecommendationTicket);
  f("Play", Play).Required();
  f("Close", Close).Required();
  f("RewardSetup", RewardSetup);
  f("HeaderSelector", HeaderSelector).Required();
  f("TargetsLimits", TargetsLimits).Required();
  f("TargetsLimitsTimer", TargetsLimitsTimer).Required();
  f("Targets", Targets).Required();
  f("TargetsTimer", TargetsTimer).Required();
  f("ColoredTextComponents", ColoredTextComponents);
  f("Content", Content).Required();
  f("NormalTextColor", _normalTextColor);
  f("ExtraTextColor", _extraTextColor);
}

void PlayWindow::DescribeOperations(Operations& op) {
  op("OnButtonPlay", &PlayWindow::OnButtonPlay);
  op("OnButtonUpgrade", &PlayWindow::OnButtonUpgrade);
  op("OnButtonClose", &PlayWindow::OnButtonClose);
}

// Inactive children count too, because a tooltip under a part that is switched off now may be
// shown later.
void PlayWindow::OnWake() { _tooltips = GetObject().GetComponentsInChildren<Tooltip>(Inactive::Include); }

// These subscriptions last as long as the window is enabled. Those that need a level are made in
// Show and Init, and OnDisable drops both groups.
void PlayWindow::OnEnable() {
  EventManager::Subscribe(this, &PlayWindow::OnWindowShow);
  EventManager::Subscribe(this, &PlayWindow::OnWindowHide);
  EventManager::Subscribe<Marathon_EventChange>(this, &PlayWindow::OnMarathonEventChange);
  EventManager::Subscribe(this, &PlayWindow::OnBoosterEndlessStatusChange);
}

void PlayWindow::OnDisable() {
  EventManager::Unsubscribe(this, &PlayWindow::OnWindowShow);
  EventManager::Unsubscribe(this, &PlayWindow::OnWindowHide);
  EventManager::Unsubscribe<Marathon_EventChange>(this, &PlayWindow::OnMarathonEventChange);
  EventManager::Unsubscribe(this, &PlayWindow::OnBoosterEndlessStatusChange);
  // Init makes this subscription, which is why OnEnable has no counterpart for it.
  EventManager::Unsubscribe(this, &PlayWindow::OnScoresChange);
  UnsubscribeShown();
  _levelId = LevelId::Empty();
  for (const Ref<Booster_Button>& button : _curBoosters) {
    if (button) button->HideEffects();
  }
}

// Show calls this before it subscribes, so that a second Show without a disable in between does
// not leave two subscriptions for one handler.
void PlayWindow::UnsubscribeShown() {
  EventManager::Unsubscribe<Social_LoggedInChange>(this, &PlayWindow::OnLoggedInChange);
  EventManager::Unsubscribe<Social_FriendsChange>(this, &PlayWindow::SetupFriends);
  EventManager::Unsubscribe<Upgrade_Complete>(this, &PlayWindow::OnUpgradeComplete);
  EventManager::Unsubscribe<PlayWindow_LoginAttention>(this, &PlayWindow::OnLoginAttention);
}

void PlayWindow::Show(const LevelId& levelId, const std::vector<BoosterName>& boosters) {
  // The view stays hidden while the parts are filled and the content loads; OnReadyToDraw switches
  // it on again.
  ViewRoot->SetActive(false);
  Init(levelId);
  // A booster of the last attempt that has run out would otherwise start the level for free.
  for (const BoosterName booster : boosters) {
    // Init has dropped the previous choice, so a click on a counted booster adds it. A click is a
    // toggle, though: the same counted booster twice in the argument would be added and taken off
    // again.
    if (Boosters().IsBoosterEndless(booster) || Boosters().GetBoosterCount(booster) > 0) OnClickBooster_Button(booster);
  }
  if (Helper_Upgrade) Helper_Upgrade->Init(levelId);
  UnsubscribeShown();
  EventManager::Subscribe<Social_LoggedInChange>(this, &PlayWindow::OnLoggedInChange);
  EventManager::Subscribe<Social_FriendsChange>(this, &PlayWindow::SetupFriends);
  EventManager::Subscribe<Upgrade_Complete>(this, &PlayWindow::OnUpgradeComplete);
  EventManager::Subscribe<PlayWindow_LoginAttention>(this, &PlayWindow::OnLoginAttention);
  // This comes last because the loader may answer at once: with no active map it calls
  // OnReadyToDraw before returning, and the window opens with whatever has been set up by then.
  Content->TryLoadContent(*this);
}

void PlayWindow::Init(const LevelId& levelId) {
  _levelBoosters.clear();
  _levelId = levelId;
  const LevelInfo* info = Cities().GetLevel(levelId);
  // Keeps the index within the level's sub-levels: with three of them, a progress value of 3 gives
  // min(2, 3) = 2, and a negative one gives 0. A level without sub-levels or without info also
  // gives 0.
  const int subLevel = info ? std::max(0, std::min(info->SubLevelsCount() - 1,
                                                   Controller_Progress::Instance()->GetLevelMaxSubLevel(levelId)))
                            : 0;
  // Set before everything below, since the rewards, targets, limits and boosters are all looked up
  // by sub-level.
  _sublevelId = SubLevelId(levelId, subLevel);

  const bool isGrind = levelId.IsGrindLevel();
  const bool isEvent = levelId.IsCustomLevel();
  NormalContent->SetActive(!isGrind);
  for (const Ref<SceneObject>& object : GrindContent) {
    if (object) object->SetActive(isGrind);
  }
  if (RecommendationTicket) {
    // The ticket needs both conditions: the sub-level carries a recommendation, and progress holds
    // none for the level yet.
    RecommendationTicket->SetActive(Cities().IsSubLevelHasRecommendation(_sublevelId) &&
                                    !Controller_Progress::Instance()->HasRecommendationForLevel(levelId));
  }
  TrySetupRewards(_sublevelId);
  SetupRewardsState();
  for (const Ref<Text>& text : ColoredTextComponents) {
    if (text) text->SetColor(isEvent ? _extraTextColor : _normalTextColor);
  }
  HeaderSelector->SetupHeader(_levelId);

  if (const std::vector<LevelTarget>& targets = Cities().GetSubLevelTargets(_sublevelId); !targets.empty()) {
    // Showing the window has an effect beyond layout here: a level that opens SuperCombo asks for
    // it to be opened as soon as it is shown with at least one target.
    if (Controller_Boosters::IsLevelOpenBooster(BoosterName::SuperCombo, levelId))
      Boosters().TryOpenBooster(BoosterName::SuperCombo);
    // Only the first target is described, however many the sub-level has.
    SetupTarget(targets.front());
  }
  // Without balance info or the sub-level itself, all four panels stay hidden and no limit is set
  // up.
  const bool hasPanel = Cities().GetSubLevelBalanceInfo(_sublevelId) && Cities().HasSubLevel(_sublevelId);
  for (const Ref<SceneObject>& panel : {TargetsLimits, TargetsLimitsTimer, Targets, TargetsTimer})
    panel->SetActive(hasPanel);
  if (hasPanel) {
    // All four panels are on at this point, and two steps narrow them to one. For a timed
    // sub-level with a limit, TargetsLimits and Targets go off here, then SetupLimit switches off
    // Targets and TargetsTimer, which leaves TargetsLimitsTimer.
    const bool timed = Cities().IsSubLevelHasTimer(_sublevelId);
    (timed ? TargetsLimits : TargetsLimitsTimer)->SetActive(false);
    (timed ? Targets : TargetsTimer)->SetActive(false);
    const std::vector<LevelLimit>& limits = Cities().GetSubLevelLimits(_sublevelId);
    SetupLimit(limits.empty() ? std::nullopt : std::optional(limits.front()));
  }
  InitBoosters(_sublevelId);
  if (isGrind) {
    if (GrindImage) GrindImage->SetupForRegion(levelId.RegionId());
    // Has to follow SetupLimit, whose choice of a single limit description it overrides for grind
    // levels.
    SetupAllLimits();
  }
  SetupFriends();
  // Subscribed before the two score calls, so that a change they fire straight away still reaches
  // the handler.
  EventManager::Subscribe(this, &PlayWindow::OnScoresChange);
  Controller_Scores::Instance()->PostScore(levelId, false);
  Controller_Scores::Instance()->UpdateScores(levelId);
}

// Shows the description whose type matches the target and hides the others, so leftovers of the
// previous level disappear as well.
void PlayWindow::SetupTarget(const LevelTarget& target) {
  // A contest target, or a number outside the enum, still shows its description if there is one,
  // but with an empty label and an error in the log.
  const bool isValid = IsDefined(target.Type) && target.Type != LevelTarget::Types::Contest;
  for (const Ref<Description_Target>& description : LevelTargets) {
    if (!description) continue;
    const bool isShown = description->Type == target.Type;
    description->SetActive(isShown);
    if (!isShown) continue;
    if (const Ref<Text> label = description->Label()) label->SetText(isValid ? ToText(target.Count) : "");
  }
  if (!isValid) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Window, "PlayWindow. CheckTarget. Target type({0}) is incorrect!",
                          static_cast<int>(target.Type));
  }
}

// Expects the timer choice to be made already: it only switches panels off, and so settles between
// the pair with limits and the pair without.
void PlayWindow::SetupLimit(const std::optional<LevelLimit>& limit) {
  bool anyShown = false;
  for (const Ref<Description_Limit>& description : LevelLimits) {
    if (!description) continue;
    const bool isShown = limit && description->Type == limit->Type;
    description->SetActive(isShown);
    anyShown = anyShown || isShown;
  }
  // Decided by what is on display, not by whether a limit exists: a limit whose type has no
  // description in this layout is treated like no limit.
  if (anyShown) {
    Targets->SetActive(false);
    TargetsTimer->SetActive(false);
  } else {
    TargetsLimits->SetActive(false);
    TargetsLimitsTimer->SetActive(false);
  }
}

void PlayWindow::SetupAllLimits() {
  for (const Ref<Description_Limit>& description : LevelLimits) {
    if (description) description->SetActive(description->Type != LevelLimit::Types::PerfectServing);
  }
}

// Builds a reward for display only. Nothing is granted here; the slots are told what the sub-level
// can pay.
void PlayWindow::TrySetupRewards(const SubLevelId& subLevelId) {
  if (!RewardSetup) return;
  const LevelId& level = subLevelId.LevelId();
  // The configured price appears only for a sub-level that is not yet completed, on a level that
  // is neither replayable, grind nor extra content. In other cases the price starts from zero.
  const bool hasSpoons = !Controller_Progress::Instance()->IsSubLevelCompleted(subLevelId) &&
                         !Controller_Replay::Instance()->IsReplayableLevel(level) && !level.IsGrindLevel() &&
                         !level.IsExtraContentLevel();
  RewardInfo reward;
  // Any gold in the configured price is replaced by the 1 set below; the price's other parts are
  // kept.
  reward.Price = hasSpoons ? Cities().GetSubLevelReward(subLevelId) : PriceInfo::Zero();
  // The coin slot always shows: the level pays coins however it was won before.
  reward.Price.Gold = 1;
  // The next two steps add to the same reward, so tickets and points appear beside the price. Both
  // go by the sub-level's index.
  if (Cities().CanRewardChestTickets(subLevelId))
    Controller_Chests::Instance()->LinearLevelsCombineWithDefaultTickets(reward, subLevelId.SubLevelIndex(), false);
  if (Cities().CanRewardBattlePassPoints(subLevelId))
    Controller_Battle_Pass::Instance()->LinearLevelsCombine(reward, subLevelId.SubLevelIndex(), false);
  // Any ingredient of the card's dish may drop from the level.
  if (const auto& chef = Controller_Chef_Card::Instance()) {
    if (const auto* dish = chef->CardDishInfo()) {
      for (const auto& ingredient : dish->Ingredients()) reward.SetChefCardScore(ingredient.Name, 1);
    }
  }
  // Counts stay bare: the window's slots read a count of one (the coins, an ingredient that may drop) as "?".
  if (!reward.IsEmpty()) RewardSetup->TryInit(reward, 0);
}

// Looks up the region container once, for a replayable level on an active map. Later calls return
// early while it is held, until ReloadWindow clears it.
void PlayWindow::SetupRewardsState() {
  if (!Controller_Replay::Instance()->IsReplayableLevel(_levelId) || !Controller_Map::Instance()->IsMapActive() ||
      _regionContainer)
    return;
  if (GrindImage) GrindImage->ForceInit();
  const Ref<Setup_Sprite> setup = Image_Depend::GetSetup();
  if (const Ref<SceneObject> container = setup ? setup->GetContainer(CityContainerType::Replay_Region) : nullptr)
    _regionContainer = container->GetComponent<Container_Region>();
}

// The other booster methods work on this copy of the list, so it has to be filled before they run;
// InitBoosters does that first.
void PlayWindow::SelectCurBoosters() { _curBoosters = Booster_Buttons; }

void PlayWindow::InitBoosters(const SubLevelId& subLevelId) {
  SelectCurBoosters();
  for (const Ref<Booster_Button>& button : _curBoosters) {
    if (!button) continue;
    const BoosterName booster = button->Id;
    // A button whose booster has no info is hidden and gets no further setup.
    button->SetActive(Controller_Boosters::HasBoosterInfo(booster));
    if (!Controller_Boosters::HasBoosterInfo(booster)) continue;
    const bool isEndless = Boosters().IsBoosterEndless(booster);
    // The click has to come before the list is updated. It selects the button only if the booster
    // is not listed yet, and for an endless booster it leaves the list alone; UpdateByEndlessState
    // then adds it. In the reverse order the click would find it listed and deselect the button.
    if (isEndless) OnClickBooster_Button(booster);
    // For a booster that is not endless this takes it off the list, which is how a repeated
    // InitBoosters drops earlier choices.
    UpdateByEndlessState(booster, isEndless);
    button->Init(Controller_Level::IsBoosterRecommended(booster, subLevelId),
                 {this, &PlayWindow::OnClickBooster_Button});
  }
}

// Toggles a booster. A counted one is added to or removed from the list, while for an endless one
// only the button changes, since UpdateByEndlessState looks after its place in the list.
void PlayWindow::OnClickBooster_Button(BoosterName booster) {
  const auto found = std::ranges::find(_levelBoosters, booster);
  // Remembered before the list changes, because erasing or adding invalidates the iterator and the
  // button below needs the earlier state.
  const bool wasSelected = found != _levelBoosters.end();
  if (!Boosters().IsBoosterEndless(booster)) {
    if (wasSelected) {
      _levelBoosters.erase(found);
      // The buttons resume only when nothing is chosen any more. After choosing A and then B,
      // dropping A changes no other button, and dropping B resumes them all.
      if (_levelBoosters.empty()) {
        for (const Ref<Booster_Button>& button : _curBoosters) {
          if (button) button->Resume();
        }
      }
    } else {
      _levelBoosters.push_back(booster);
      // The tutorial hears of a choice only, not of a booster being put back.
      Controller_Tutorial::Instance()->EmitEvent("select_booster", ToText(booster));
      for (const Ref<Booster_Button>& button : _curBoosters) {
        if (button && button->Id != booster) button->Pause();
      }
    }
  }
  const auto button = std::ranges::find_if(_curBoosters, [booster](const auto& b) { return b && b->Id == booster; });
  if (button != _curBoosters.end()) (*button)->SelectBooster(!wasSelected);
}

// Brings the list in line with a booster's endless period. Only the list changes here; the button
// keeps its look.
void PlayWindow::UpdateByEndlessState(BoosterName booster, bool isEndless) {
  if (isEndless) {
    // The check keeps the booster from being listed twice when the state is reported again or
    // InitBoosters runs once more.
    if (std::ranges::find(_levelBoosters, booster) == _levelBoosters.end()) _levelBoosters.push_back(booster);
    return;
  }
  for (const Ref<Booster_Button>& button : _curBoosters) {
    if (!button || button->Id != booster) continue;
    // Reached only through a button with this id, so a booster that has no button here stays
    // listed.
    if (const auto found = std::ranges::find(_levelBoosters, booster); found != _levelBoosters.end())
      _levelBoosters.erase(found);
  }
}

void PlayWindow::OnBoosterEndlessStatusChange(const Booster_EndlessStatusChange& e) {
  UpdateByEndlessState(e.BoosterName, e.IsEndless);
}

void PlayWindow::OpenUpgradeStore(const RegionId& region) {
  const std::string city = region.CityName();
  const int index = region.RegionIndex();
  // City and index are captured by value, because the callback may run after a scene change, when
  // the caller's region may no longer exist.
  const auto open = [city, index] {
    if (const auto popup = UIViewController::ShowView<RegionalView>(ViewDB::Regional, city)) popup->OpenUpgrades(index);
  };
  // With a view controller present the popup can open at once; otherwise it has to wait for the
  // lobby scene.
  if (UIViewController::Instance()) return open();
  // Registered before the scene change is requested, so that the start event cannot pass unheard.
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart2, open);
  Controller_Map::Instance()->ClearMapScene();
  Controller_Scenes::Instance()->GoToDorrluneGameScene();
}

bool PlayWindow::IsDifficultLevel() const { return Cities().IsSubLevelDifficult(_sublevelId); }

// Serves both Init and the friends event, and reads the level from the window, so the id has to be
// set first.
void PlayWindow::SetupFriends() {
  RaitingList->SetupFriends(_levelId);
  RaitingList->SetFriendsScrollPosition();
}

void PlayWindow::OnScoresChange(const Scores_Change& e) {
  if (!_levelId.IsExists()) return;
  RaitingList->SetupFriends(e.LevelId);
  RaitingList->SetFriendsScrollPosition();
}

void PlayWindow::OnLoggedInChange() {
  SetupFriends();
  // Only a booster with a running endless period stays chosen.
  InitBoosters(_sublevelId);
  // InitBoosters has taken the boosters without an endless period off the list; this turns their
  // buttons off to match.
  for (const Ref<Booster_Button>& button : _curBoosters) {
    if (button && !Boosters().IsBoosterEndless(button->Id)) button->SelectBooster(false);
  }
}

void PlayWindow::OnUpgradeComplete() {
  if (!Helper_Upgrade) return;
  // The finished upgrade may have left the recommendations or changed which one comes first, so
  // the hint is built anew.
  Helper_Upgrade->Init(_levelId);
  // Init may have started the pulse again, which must not run while the recommendation window is
  // open.
  if (Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Recommendation_Upgrade))
    Helper_Upgrade->ResetSequences();
}

void PlayWindow::OnReadyToDraw(bool contentLoaded) {
  // Pieces that earlier content moved would otherwise stay where that content put them. When
  // content has loaded, OnContentLoaded has already done this reset.
  if (!contentLoaded) Content->ResetWindowToDefaultView();
  ViewRoot->SetActive(true);
  Content->DrawContent();
  Controller().Show();
  // Fired last, so that listeners find the window drawn and its controller already told to show
  // it.
  EventManager::Fire(PlayWindow_Open{.LevelId = _levelId, .PlayWindow = this});
}

void PlayWindow::OnButtonPlay() {
  Sound::Play(AudioEvent::MenuClick);
  if (!_levelId.IsExists()) return;
  // Lives matter only where the level can cost one; other levels start even with none left.
  if (Controller_Lives::Instance()->Lives() <= 0 && Handler_Level::CanLoseLive(_levelId)) {
    // Without a starter no lives window opens, and the level still does not start.
    if (const auto& starter = MapStarter::Instance()) starter->OpenWindow_Lives();
    return;
  }
  IMapHandler* map = MapHandler::Active();
  // With no active map, or while a load is in progress, the tap is dropped and the window stays
  // open.
  if (!map || Controller_Loading::Instance()->IsActive()) return;
  map->GoToLevel(_levelId, _levelBoosters);
}

// Leaves for the upgrades by one of two routes: the lobby's store when no map is active, the
// region's own scene otherwise.
void PlayWindow::OnButtonUpgrade() {
  Sound::Play(AudioEvent::MenuClick);
  if (!_levelId.IsExists() || Controller_Loading::Instance()->IsActive()) return;
  Controller().Hide();
  // Away from a map (the lobby's region popup) the lobby's store stands in for the scene.
  if (!Controller_Map::Instance()->IsMapActive()) return OpenUpgradeStore(_levelId.RegionId());
  // The region's own upgrade scene, which offers this level again, with these boosters, on the way back.
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Upgrades, SceneEventTypes::Start,
                                           [level = _levelId, boosters = _levelBoosters] {
                                             // Level and boosters travel as copies inside the
                                             // callback, so it does not rely on this window once
                                             // the new scene starts.
                                             if (const Ref<Starter_Upgrades>& upgrades = Starter_Upgrades::Instance()) {
                                               upgrades->ContinueLevelId = level;
                                               upgrades->ContinueLevelBoosters = boosters;
                                             }
                                           });
  Controller_Map::Instance()->GoToUpgrade(_levelId);
}

void PlayWindow::OnButtonClose() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

// Reacts to other windows as well as its own: the recommendation window silences the button's
// pulse while it is up.
void PlayWindow::OnWindowShow(const Window_Show& e) {
  if (IsOwn(e.Window)) Controller_Tutorial::Instance()->EmitEvent("show_window", "playwindow");
  if (e.Window && e.Window->Type == WindowType::Window_Recommendation_Upgrade && Helper_Upgrade)
    Helper_Upgrade->ResetSequences();
}

void PlayWindow::OnWindowHide(const Window_Hide& e) {
  // Closing this window while a level is active leads back to the map, as the player would
  // otherwise be left in that level.
  if (IsOwn(e.Window) && Controller_Level::Instance()->IsLevelActive()) {
    Controller_Level::Instance()->GoToMap();
  } else if (e.Window && e.Window->Type == WindowType::Window_Recommendation_Upgrade && Helper_Upgrade) {
    // Counterpart of the reset in OnWindowShow: the list is read again and the pulse may resume.
    Helper_Upgrade->Init(_levelId);
  }
  // Runs for whichever window was hidden, not just for this one.
  for (const Ref<Tooltip>& tooltip : _tooltips) {
    if (tooltip && tooltip->Shown()) tooltip->Hide();
  }
}

void PlayWindow::OnMarathonEventChange() {
  // The double negative means that the header is set up again only once the event is reported to
  // be in its final state.
  if (!Controller_Marathon::Instance()->IsEventIsNotInFinalState()) HeaderSelector->SetupHeader(_levelId);
}
