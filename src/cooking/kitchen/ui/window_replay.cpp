/*
 * Runs the replay window from being shown to the restart of the level. Show stores the level,
 * empties the choice of boosters and sets up the row; taps on the row then edit that choice, and
 * ReplayLevel hands it to the level controller. The window's own appear and hide events hold and
 * release the pause, under this window as the key. Closing it or going to the upgrades leads to
 * the map instead.
 */
#include "cooking/kitchen/ui/window_replay.h"

#include <algorithm>

#include "cooking/kitchen/ui/lose_window.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/ui/boosters/booster_button.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/level_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Window_Replay);

void Window_Replay::Booster::Describe(Fields& f) {
  f("Id", Id);
  f("Prop", Prop).Required();
}

void Window_Replay::Describe(Fields& f) {
  f("Boosters", Boosters);
  f("ReplayButton", ReplayButton).Required();
  f("UpgradeButton", UpgradeButton);
  f("TargetsFrame", TargetsFrame).Required();
}

void Window_Replay::DescribeOperations(Operations& op) {
  op("ReplayLevel", &Window_Replay::ReplayLevel);
  op("OnButtonClose", &Window_Replay::OnButtonClose);
  op("OnUpgradeButton", &Window_Replay::OnUpgradeButton);
}

void Window_Replay::OnWake() {
  ReplayButton->OnClick.Add(this, &Window_Replay::ReplayLevel);
  if (UpgradeButton) UpgradeButton->OnClick.Add(this, &Window_Replay::OnUpgradeButton);
}

void Window_Replay::OnEnable() {
  EventManager::Subscribe(this, &Window_Replay::OnWindowAppear);
  EventManager::Subscribe(this, &Window_Replay::OnWindowHide);
}

void Window_Replay::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Replay::OnWindowAppear);
  EventManager::Unsubscribe(this, &Window_Replay::OnWindowHide);
  // Releases the pause even when the window is disabled without its hide event, since from here on
  // that event no longer reaches it. The controller itself may already be gone by then.
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Replay::Show(const SubLevelId& subLevelId, std::optional<LevelTarget> target, LoseType loseType,
                         std::optional<LevelLimit> levelLimit) {
  _levelBoosters.clear();
  _levelId = subLevelId.LevelId();
  if (UpgradeButton) UpgradeButton->SetActive(_levelId.IsNormalLevel());
  SetupBoosters();
  // The frame is filled only while a level is running. The pointer refers to Show's own parameter,
  // so it is good only for the length of this call; null stands for no target.
  if (Controller_Level::Instance()->IsLevelActive())
    TargetsFrame->Init(target ? &*target : nullptr, levelLimit, loseType, false);
  Controller().Show();
}

void Window_Replay::SetupBoosters() {
  for (const Booster& slot : Boosters) {
    // A new showing starts the choice afresh, so no slot may still look chosen.
    slot.Prop->Init(false, {this, &Window_Replay::OnClick_BoosterItem});
    slot.Prop->SelectBooster(false);
    // A slot is locked when the booster controller has no info for its id.
    slot.Prop->MarkLocked(!Controller_Boosters::HasBoosterInfo(slot.Id));
  }
  KeepOrder();
}

void Window_Replay::KeepOrder() const {
  // A button moves itself to the front whenever it is set up, which would turn the row round at every showing.
  for (const Booster& slot : Boosters) slot.Prop->GetTransform().SetAsLastSibling();
}

void Window_Replay::OnClick_BoosterItem(BoosterName booster) {
  // Comes before the early return, so a tap that chooses nothing still leaves the row in order.
  KeepOrder();
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  // Only a booster in stock can be chosen, and an endless one is never added to the choice.
  if (!boosters.HasBooster(booster) || boosters.IsBoosterEndless(booster)) return;
  // A tap toggles. Tapping A, B and then A again leaves just B; one more tap on A gives B, A,
  // because a new choice goes to the end.
  const auto chosen = std::ranges::find(_levelBoosters, booster, &Booster::Id);
  const bool choose = chosen == _levelBoosters.end();
  for (const Booster& slot : Boosters) {
    if (slot.Id == booster) slot.Prop->SelectBooster(choose);
  }
  if (!choose) {
    _levelBoosters.erase(chosen);
  } else if (const auto slot = std::ranges::find(Boosters, booster, &Booster::Id); slot != Boosters.end()) {
    _levelBoosters.push_back(*slot);
  }
}

std::vector<BoosterName> Window_Replay::ChosenBoosters() const {
  std::vector<BoosterName> names;
  for (const Booster& slot : _levelBoosters) names.push_back(slot.Id);
  return names;
}

void Window_Replay::ReplayLevel() {
  Sound::Play(AudioEvent::MenuClick);
  if (!_levelId.IsExists()) return;
  // Having no lives stops the replay only where the level can cost one; otherwise it starts even
  // at zero. This window is not hidden here.
  if (Controller_Lives::Instance()->Lives() <= 0 && Handler_Level::CanLoseLive(_levelId)) {
    Manager_Window::Instance().ShowWindow<Window_Lives>();
    return;
  }
  EventManager::Fire(Replay_InstantReplay{.Level = _levelId});
  Controller_Level::Instance()->StartLevel(_levelId, Controller_Replay::Instance()->IsReplayableLevel(_levelId),
                                           ChosenBoosters(), true);
}

void Window_Replay::OnButtonClose() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
  if (Controller_Level::Instance()->IsLevelActive()) Controller_Level::Instance()->GoToMap();
}

void Window_Replay::OnUpgradeButton() {
  Sound::Play(AudioEvent::MenuClick);
  if (!_levelId.IsExists()) return;
  // Wherever the level leads back to, the upgrade store of its region follows.
  const RegionId region = _levelId.RegionId();
  // Subscribed before GoToMap, so that the map's start cannot be missed. The callback holds the
  // region by value and not the window, which need not outlive the change of scene.
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart2,
                                           [region] { PlayWindow::OpenUpgradeStore(region); });
  Controller_Level::Instance()->GoToMap();
}

void Window_Replay::OnWindowAppear(const Window_Appear& e) {
  // The event arrives for other windows too, and only this window's own may pause the game.
  if (IsOwn(e.Window)) Controller_Pause::Instance()->PauseBy(this);
}

void Window_Replay::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  Controller_Pause::Instance()->UnpauseBy(this);
  // A background tap or the back key closes it too, and that also ends on the map.
  if (Controller_Level::Instance()->IsLevelActive()) Controller_Level::Instance()->GoToMap();
}
