// The serve streak and the happy chef on a city's map: the streak's button and its marker over the target level,
// and the happy chef's icon.

#include "base/fields.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/marathon/marathon_windows.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/happy_chef_events.h"
#include "events/map_events.h"
#include "events/marathon_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"
#include "views/view_stack_hooks.h"

namespace {

// Null while there is no controller, so callers check it. It is fetched anew on each call and not
// kept.
Controller_Marathon* Streak() { return Controller_Marathon::Instance().Get(); }

bool IsStreakRunning() { return Streak() && Streak()->IsEventActive(); }
bool IsHappyChefRunning() {
  const auto& chef = Controller_Happy_Chef::Instance();
  return chef && chef->IsEventActive();
}

// The entry takes the predicate's address, not its result: this constant is built at static
// initialisation, too early to ask whether the event runs.
const CityMapIconEntry MarathonIcon{UIIconType::Marathon, &IsStreakRunning};
const CityMapIconEntry HappyChefIcon{UIIconType::HappyChef, &IsHappyChefRunning};

}  // namespace

/// The streak's button in the map's bar: its wins in a row and the time left.
class MarathonUI final : public Component {
 public:
  // UpdateState writes the progress text without a null check and so relies on Required; the timer
  // text may be missing, and OnTimer then does nothing.
  void Describe(Fields& f) override {
    f("ProgressText", _progressText).Required();
    f("TimerText", _timerText);
  }

 private:
  // The subscriptions last until OnDestroy rather than OnDisable, because UpdateState switches off
  // this very object: a hidden button must still hear the event that brings it back.
  void OnStart() override {
    if (const Ref<Button> button = GetComponent<Button>()) button->OnClick.Add(this, &MarathonUI::OnClick);
    EventManager::Subscribe(this, &MarathonUI::OnActiveChange);
    EventManager::Subscribe(this, &MarathonUI::OnChange);
    EventManager::Subscribe(this, &MarathonUI::OnConnection);
    EventManager::Subscribe(this, &MarathonUI::OnTimeAvailability);
    EventManager::Subscribe(this, &MarathonUI::OnTimer);
    UpdateState();
  }
  void OnDestroy() override {
    EventManager::Unsubscribe(this, &MarathonUI::OnActiveChange);
    EventManager::Unsubscribe(this, &MarathonUI::OnChange);
    EventManager::Unsubscribe(this, &MarathonUI::OnConnection);
    EventManager::Unsubscribe(this, &MarathonUI::OnTimeAvailability);
    EventManager::Unsubscribe(this, &MarathonUI::OnTimer);
  }
  void OnActiveChange(const Marathon_EventActiveChange&) { UpdateState(); }
  void OnChange(const Marathon_EventChange&) { UpdateState(); }
  void OnConnection(const Connection_Change&) { UpdateState(); }
  // Only the return of the time refreshes the button; its loss leaves the button as it is until
  // another event comes.
  void OnTimeAvailability(const Controller_Time_AvailabilityChanged& e) {
    if (e.IsAvailable) UpdateState();
  }

  void UpdateState() {
    const auto* marathon = Streak();
    const bool visible =
        marathon && marathon->IsEventActive() && !MapHandler::IsCustomMap() && marathon->CurEventConfig();
    // The bar counts only shown icons, so it lays itself out again when this one comes or goes.
    const bool changed = GetObject().IsActiveSelf() != visible;
    SetActive(visible);
    // Fired after SetActive, so that listeners count the new state. A refresh that leaves the
    // button shown, or leaves it hidden, fires nothing.
    if (changed) EventManager::Fire(Map_IconLoad{});
    // A visible button implies a controller, as the condition above tests the pointer first.
    if (visible) _progressText->SetText(ToText(marathon->CurProgress()));
  }

  void OnTimer(const Marathon_TimerChange& e) {
    if (!_timerText) return;
    if (!Streak() || !Streak()->IsEventActive() || !e.IsAvailable) {
      // Forgets the last minutes, so that the first valid tick after a blank writes the text again
      // even if its minutes are the same as before.
      _lastEventMinutes = -1;
      return _timerText->SetText("");
    }
    const int minutes = e.Timer.Span.Minutes();
    // Ticks may come more often than the minutes change: two that both read 42 write the text
    // once, and the next that reads 41 writes it again.
    if (std::exchange(_lastEventMinutes, minutes) != minutes) _timerText->SetText(e.Timer.PrettyShortWithDays());
  }

  // A town's map has the streak's own window, whose Play leads to the target level on this map.
  void OnClick() {
    if (const auto click = ViewStackHooks::Registered().Clicked) click();
    MarathonWindows::OpenStartWindow();
  }

  Ref<Text> _progressText;
  Ref<Text> _timerText;
  int _lastEventMinutes = -1;
};
REGISTER_COMPONENT(MarathonUI);

/// Takes the look of the level it covers, pulsing, and gives the level its own back when it leaves.
class Icon_Marathon final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Image", _levelImage);
    f("LevelSprs", _levelSprs);
  }

  // Call Rollback before moving the marker to another level, or the first level keeps its image
  // switched off. Without an image of its own the marker returns before it touches the level,
  // which then keeps its usual look.
  void InitLevel(Level& level) {
    _curLevel = &level;
    if (!_levelSprs.empty()) {
      const auto& progress = Controller_Progress::Instance();
      const int reached = progress ? progress->GetLevelMaxSubLevel(level.GetLevelId()) : 0;
      // Keeps the index inside the marker's sprites: with 3 sprites, a reached tier of 5 gives 2.
      // The list must not be empty here, since std::clamp needs an upper bound no lower than the
      // lower one.
      _index = std::clamp(reached, 0, static_cast<int>(_levelSprs.size()) - 1);
    }
    if (!_levelImage) {
      Log::TraceError(Tag_Cooking_Log::Pool, "Icon_Marathon: Wrong description! Image is null!");
      return;
    }
    _levelImage->SetActive(true);
    if (!_levelSprs.empty()) _levelImage->SetSprite(_levelSprs[_index]);
    level.TryDisableImage();
    level.TryStopAnimation();
    // A level drawn on a layer of its own would hide its marker below it.
    if (!level.OverrideAnimationLayer.empty()) {
      const Ref<Canvas> canvas = GetObject().GetOrAddComponent<Canvas>();
      canvas->SetOverrideSorting(true);
      canvas->SetSortingLayerName(level.OverrideAnimationLayer);
      canvas->SetSortingOrder(level.OverrideAnimationOrder);
    }
    // Rollback can stop the pulse halfway, say at 1.05, and the next pulse must not start from
    // that scale.
    GetTransform().SetLocalScale({1, 1, 1});
    // Grows to 1.1 over 0.75 and shrinks back over another 0.75, so one round takes 1.5. It
    // repeats until Rollback or OnDisable kills it.
    _pulse = TweenSequence(this)
                 .Append(Tween::Scale(GetTransform(), 1.1f, 0.75f))
                 .Append(Tween::Scale(GetTransform(), 1.f, 0.75f))
                 .SetLoops(-1);
  }

  // Undoes InitLevel. A second call in a row finds no level and changes none.
  void Rollback() {
    _pulse.Kill();
    if (!_levelImage) {
      Log::TraceError(Tag_Cooking_Log::Pool, "Icon_Marathon: Wrong description! Image is null!");
      return;
    }
    _levelImage->SetActive(false);
    if (const Ref<Level> level = std::exchange(_curLevel, {})) {
      level->TryActiveImage();
      // The index was clamped to the marker's list, and the level's own list may be shorter: index
      // 3 with only 3 sprites here sets nothing.
      if (_index < std::ssize(level->LevelSprs)) level->ForceSetupImage(level->LevelSprs[_index]);
    }
  }

 private:
  // Only reports the bad setup; InitLevel and Rollback cope with either part missing.
  void OnWake() override {
    if (_levelSprs.empty() || !_levelImage) Log::TraceError(Tag_Cooking_Log::Pool, "Icon_Marathon: Wrong description!");
  }
  // Being enabled again does not restart the pulse; only InitLevel does.
  void OnDisable() override { _pulse.Kill(); }

  Ref<Image> _levelImage;
  std::vector<Sprite> _levelSprs;
  Ref<Level> _curLevel;
  int _index = 0;
  TweenSequence _pulse;
};
REGISTER_COMPONENT(Icon_Marathon);

/// Puts the one marker on the streak's target level while the streak runs.
class Manager_Marathon_Icon final : public Component {
 public:
  // Required because ShowMarker instantiates the template without checking it.
  void Describe(Fields& f) override { f("Marker", _markerTemplate).Required(); }

 private:
  void OnStart() override {
    EventManager::Subscribe(this, &Manager_Marathon_Icon::OnChange);
    EventManager::Subscribe(this, &Manager_Marathon_Icon::OnActiveChange);
    EventManager::Subscribe(this, &Manager_Marathon_Icon::OnRoadLocker);
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &Manager_Marathon_Icon::OnChange);
    EventManager::Unsubscribe(this, &Manager_Marathon_Icon::OnActiveChange);
    EventManager::Unsubscribe(this, &Manager_Marathon_Icon::OnRoadLocker);
  }
  // Levels set their own looks as they start: the marker comes after them.
  void OnUpdate() override {
    if (!std::exchange(_started, true)) ShowMarker();
  }
  void OnChange(const Marathon_EventChange&) { Refresh(); }
  void OnActiveChange(const Marathon_EventActiveChange&) { Refresh(); }
  void OnRoadLocker(const Map_RoadLockerStateChange&) { Refresh(); }

  // The old level gets its look back before the search, as the marker may move elsewhere. When the
  // streak has ended or no level matches, the marker simply stays hidden.
  void Refresh() {
    if (_icon) {
      _icon->Rollback();
      _icon->GetObject().SetActive(false);
    }
    ShowMarker();
  }

  void ShowMarker() {
    const auto* marathon = Streak();
    if (!marathon || !marathon->IsEventIsNotInFinalState() || !marathon->IsEventActive()) return;
    // Walks a copy of the list, so a change to the live one during the loop cannot break the
    // iteration.
    for (const Ref<Level>& level : std::vector(Level::Instances())) {
      if (!level || !marathon->IsLevelCorrect(level->GetLevelId())) continue;
      // Created at the first match and then reused: later calls only move it under the new target.
      if (!_icon) _icon = Instantiate(_markerTemplate, Ref<Transform>(&level->GetTransform()));
      _icon->GetTransform().SetParent(&level->GetTransform(), false);
      _icon->GetTransform().SetAsFirstSibling();
      _icon->GetObject().SetActive(true);
      _icon->InitLevel(*level);
      // Stops at the first match, as there is only one marker to place.
      return;
    }
  }

  Ref<Icon_Marathon> _markerTemplate;
  // Null until a target level is first found; afterwards kept, and merely switched off between
  // targets.
  Ref<Icon_Marathon> _icon;
  bool _started = false;
};
REGISTER_COMPONENT(Manager_Marathon_Icon);

/// The happy chef on the map while it runs.
class Icon_Happy_Chef final : public Component {
 private:
  void OnStart() override {
    if (const Ref<Button> button = GetComponent<Button>()) {
      // A town's map has the happy chef's own window.
      button->OnClick.Add(this, [] {
        if (const auto click = ViewStackHooks::Registered().Clicked) click();
        // The opener checks again that the event runs, so a click on an icon that has outlived it
        // opens nothing.
        if (const auto& starter = MapStarter::Instance()) starter->OpenWindow_Happy_Chef();
      });
    }
    const auto& chef = Controller_Happy_Chef::Instance();
    // Hiding the object does not end its subscription, which OnDestroy removes.
    SetActive(chef && chef->IsEventActive());
    EventManager::Subscribe(this, &Icon_Happy_Chef::OnEnd);
    // Sent once the icon's own state is set, so that listeners see whether it is shown.
    EventManager::Fire(Map_IconLoad{});
  }
  void OnDestroy() override { EventManager::Unsubscribe(this, &Icon_Happy_Chef::OnEnd); }
  void OnEnd(const HappyChef_EndEvent&) { SetActive(false); }
};
REGISTER_COMPONENT(Icon_Happy_Chef);
