/*
 * Handles the button at the end of a city's road, from the press to leaving the map. Setup shows
 * or hides it by the stored progress. A press in an unfinished city opens a window; in a finished
 * one it marks the city's completion, plays the walk away if one is shown, and then goes to the
 * next city or the world map. The first city has its own path, which may wait for the world map
 * tutorial to end before the walk starts. All ways of leaving pass through StartEndAnimation and
 * EndAnimationFinished, which hold the controls and the one stored callback.
 */
#include "cooking/map/world/button_map_end.h"

#include "base/fields.h"
#include "cooking/kitchen/taps/mover_state_path.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/path_movers.h"
#include "cooking/ui/map/world_map.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Button_Map_End);

namespace {

// Used both to start the tutorial and to recognise its end, so the name must match the tutorial's
// own.
constexpr const char* WorldMapTutorial = "WorldMapButton";
const std::string& CurCity() { return Controller_Map::Instance()->CurCityName(); }

}  // namespace

void Button_Map_End::Describe(Fields& f) {
  f("PopupMessage", _popupMessage);
  f("EndIndicator", _endIndicator);
  f("EndAnim", _endAnim);
  f("EndMover_State_Path", _endMover_State_Path);
  f("SwfClips", _swfClips);
  f("MoveCanvasOrder", _moveCanvasOrder);
  f("EndSwfAnimation", _endSwfAnimation);
  f("ToHide", _toHide);
  f("AnimateCanvas", _animateCanvas);
  f("Chef", _chef);
}

void Button_Map_End::OnWake() {
  if (const Ref<::Button> button = GetComponent<::Button>()) button->OnClick.Add(this, &Button_Map_End::OnPressed);
}

void Button_Map_End::OnDestroy() {
  // Setup may never have run, and then there is no subscription to remove.
  if (_subscribed) EventManager::Unsubscribe(this, &Button_Map_End::OnWorldMapTutorialEnded);
}

bool Button_Map_End::IsFirstCity() {
  const CityInfo* first = Controller_City::Instance()->FirstCity();
  return first && first->Name == CurCity();
}

bool Button_Map_End::IsReadyToWorldMap() { return Controller_Progress::Instance()->IsCityCompleted(CurCity()); }

// True once the city's ending has been played, which is when the button should be gone. The first
// city needs both its own flag and the finished tutorial. For others the stored flag speaks only
// for the city finished last; a completed city that is not the last one counts as shown.
bool Button_Map_End::IsCityCompleteShown() {
  const Controller_Progress& progress = *Controller_Progress::Instance();
  if (IsFirstCity())
    return progress.FirstCityCompleted() && Controller_Tutorial::Instance()->IsTutorialFinished(WorldMapTutorial);
  if (!progress.IsCityCompleted(CurCity())) return false;
  return progress.LastFinishCityName() == CurCity() ? progress.LastCityCompleted() : true;
}

void Button_Map_End::Setup() {
  if (_popupMessage) _popupMessage->SetActive(true);
  if (_endIndicator) _endIndicator->SetActive(IsReadyToWorldMap());
  const bool hidden = IsCityCompleteShown();
  // With a canvas group the button turns invisible and untouchable but stays active; without one
  // the whole object is switched off.
  if (const Ref<CanvasGroup> group = GetComponent<CanvasGroup>()) {
    group->SetAlpha(hidden ? 0 : 1);
    group->SetInteractable(!hidden);
    group->SetBlocksRaycasts(!hidden);
  } else {
    GetObject().SetActive(!hidden);
  }
  // Setup runs again after a common map end, and the exchange keeps the subscription to a single
  // one.
  if (!std::exchange(_subscribed, true)) EventManager::Subscribe(this, &Button_Map_End::OnWorldMapTutorialEnded);
}

// The press goes through the collect window's wait, so the handler may run later and looks up the
// map starter afresh.
void Button_Map_End::OnPressed() { MapStarter::WaitForWindow_Collect({this, &Button_Map_End::OnPressedHandler}); }

void Button_Map_End::OnPressedHandler() {
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!starter) return;
  // Leaves before the pressed flag is set, so the button can be tapped again and again while keys
  // are missing.
  if (!IsReadyToWorldMap()) return starter->OpenWindow_Map_End();
  // Lets only the first press in a finished city through. Nothing here clears the flag, so
  // progress is not marked twice and a second walk cannot start.
  if (std::exchange(_isPressed, true)) return;
  Controller_Progress& progress = *Controller_Progress::Instance();
  if (progress.GetLastCityName() != progress.CompletedCityName()) {
    // Subscribed before the branch below, which may leave the map at once when there is no walk.
    // The callback captures nothing, so it does not depend on this button still existing when the
    // world map starts.
    Controller_Scenes::Instance()->Subscribe(SceneTypes::WorldMap, SceneEventTypes::PostStart2, [] {
      if (const Ref<Starter_World_Map>& world = Starter_World_Map::Instance()) world->ShowFireworks();
    });
  }
  IsFirstCity() ? ProcessFirstMapEnd() : ProcessCommonMapEnd();
  GameState::Instance()->Save();
}

void Button_Map_End::ProcessFirstMapEnd() {
  Controller_Tutorial::Instance()->EmitEvent("click_map_end");
  // Must come before the tutorial check, which returns without doing anything while this flag is
  // unset.
  Controller_Progress::Instance()->SetFirstCityCompleted(true);
  if (!Controller_Tutorial::Instance()->IsTutorialFinished(WorldMapTutorial)) return GoToWorldMapWithTutorialCheck();
  StartEndAnimation(&Button_Map_End::GoToNextCity);
}

void Button_Map_End::GoToWorldMapWithTutorialCheck() {
  Controller_Progress& progress = *Controller_Progress::Instance();
  if (!progress.FirstCityCompleted()) return;
  progress.SetLastCityCompleted(true);
  Controller_Tutorial::Instance()->TryBeginTutorial(WorldMapTutorial);
  // If a tutorial has started, the walk waits for OnWorldMapTutorialEnded; if none is active, no
  // end event would come, so it starts now.
  if (!Controller_Tutorial::Instance()->IsTutorialActive()) OnFirstGoWorldMap();
}

void Button_Map_End::OnWorldMapTutorialEnded(const Tutorial_Finish& e) {
  // The pressed flag ignores a run of the same tutorial that did not come from this button.
  if (e.TutorialName == WorldMapTutorial && _isPressed) OnFirstGoWorldMap();
}

void Button_Map_End::OnFirstGoWorldMap() {
  // Done before the walk is chosen, so a walk placed under this button counts as not shown and is
  // skipped.
  GetObject().SetActive(false);
  StartEndAnimation(&Button_Map_End::GoToWorldMap);
}

void Button_Map_End::ProcessCommonMapEnd() {
  Controller_Progress& progress = *Controller_Progress::Instance();
  if (!progress.LastCityCompleted() && progress.CompletedCityName() == CurCity()) progress.SetLastCityCompleted(true);
  StartEndAnimation(&Button_Map_End::GoToNextCity);
  // Reads the flag set above, so the button of the city just completed disappears here.
  Setup();
}

// Tries the path walk, then the mover, then the clip, and plays the first one shown. With none
// shown, or no map starter, it finishes at once, so the callback may run before this method
// returns.
void Button_Map_End::StartEndAnimation(void (Button_Map_End::*callback)()) {
  // Stored before anything plays, because every way to the end picks it up from here.
  _endAnimationCallback = {this, [this, callback] { (this->*callback)(); }};
  if (_toHide) _toHide->SetActive(false);
  const Ref<MapStarter>& starter = MapStarter::Instance();
  // A walk whose figure is no longer shown would never end, so the map moves on at once.
  const auto shown = [](const auto& part) { return part && part->IsActiveInHierarchy(); };
  if (starter && shown(_endAnim)) {
    starter->LockAllControls();
    _endAnim->Play({this, &Button_Map_End::EndAnimationFinished});
    return AnimSortingSettings();
  }
  if (starter && shown(_endMover_State_Path)) {
    starter->LockAllControls();
    _endMover_State_Path->Replay({this, &Button_Map_End::EndAnimationFinished});
    return AnimSortingSettings();
  }
  if (starter && shown(_endSwfAnimation)) {
    starter->LockAllControls();
    _endSwfAnimation->GetObject().SetActive(true);
    // Added before Play so that a clip that stops immediately is still noticed.
    _endSwfAnimation->Stopped.Add(this, &Button_Map_End::OnEndSwfStopped);
    return _endSwfAnimation->Play(true);
  }
  EndAnimationFinished();
}

void Button_Map_End::OnEndSwfStopped(VectorClip& clip) {
  // Listens for one stop only; otherwise a later stop of the clip would end the walk again.
  clip.Stopped.Remove(this, &Button_Map_End::OnEndSwfStopped);
  EndAnimationFinished();
}

void Button_Map_End::EndAnimationFinished() {
  if (MapStarter::Instance()) MapStarter::Instance()->UnlockAllControls();
  // The member is emptied before the call, so a second finish finds nothing to run, and a callback
  // that starts another walk keeps its new one.
  if (Action<> callback = std::exchange(_endAnimationCallback, {})) callback();
}

// Raises the canvas and the clips to the same order for the path walk and the mover; the single
// end clip is played without it.
void Button_Map_End::AnimSortingSettings() {
  if (_animateCanvas) {
    _animateCanvas->SetOverrideSorting(true);
    _animateCanvas->SetSortingOrder(_moveCanvasOrder);
  }
  for (const Ref<VectorClip>& clip : _swfClips) {
    if (clip) clip->SetSortingOrder(_moveCanvasOrder);
  }
}

void Button_Map_End::GoToNextCity() {
  // The world map is the fallback when there is no next city to go to.
  if (!Controller_Map::Instance()->TryGoToNextCity()) GoToWorldMap();
}

void Button_Map_End::GoToWorldMap() {
  // Without an active map the request goes through the map starter, if there is one.
  if (Controller_Map::Instance()->IsMapActive()) return Controller_Map::Instance()->GoToWorldMap();
  if (MapStarter::Instance()) MapStarter::Instance()->GoToWorldMap();
}
