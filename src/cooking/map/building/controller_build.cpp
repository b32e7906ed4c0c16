/*
 * Drives building on a map: slots get their unlocked state, their items get press handlers, and a
 * press held long enough ends in the build window. The base class fixes the start order (data
 * provider, state, slots, input), while the city and event versions supply the provider and their
 * own unlocking rule. A press goes from the item's trigger to its input object, which runs a timer
 * bar and then asks the controller for the window. A camera component, reached through one shared
 * instance, brings the map to a given place.
 */
#include "cooking/map/building/controller_build.h"

#include "base/fields.h"
#include "cooking/map/building/build_actions.h"
#include "cooking/map/building/build_data_provider.h"
#include "cooking/map/building/build_slot.h"
#include "cooking/map/building/slider_rewards.h"
#include "cooking/map/building/window_build.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/helper_level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "events/building_events.h"
#include "events/map_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/trigger_long_press_event.h"

REGISTER_COMPONENT(Controller_City_Build);
REGISTER_COMPONENT(Controller_Event_Build);
REGISTER_COMPONENT(Controller_Build_Map_Camera);

namespace {

/// How long a press lasts before the bar shows.
constexpr float LongPressThreshold = 0.35f;

// The reference sits inside a function, so it is created on first use and does not depend on the
// order in which globals are built.
Ref<Controller_Build_Map_Camera>& CameraInstance() {
  static Ref<Controller_Build_Map_Camera> instance;
  return instance;
}

}  // namespace

// The common part

void Controller_Build::Describe(Fields& f) {
  f("BuildSlots", BuildSlots);
  f("Window_Build", WindowBuild);
  f("BuildTimer", BuildTimerTemplate);
}

void Controller_Build::DescribeOperations(Operations& op) {
  op("FindBuildSlots", &Controller_Build::FindBuildSlots);
  op("HideAllEffects", &Controller_Build::HideAllEffects);
}

void Controller_Build::FindBuildSlots() {
  std::vector<Ref<BuildSlot>> found = GetComponentsInChildren<BuildSlot>(Inactive::Skip);
  if (!found.empty()) BuildSlots = std::move(found);
}

void Controller_Build::HideAllEffects() {
  for (const Ref<BuildSlot>& slot : BuildSlots) {
    if (!slot) continue;
    slot->PostEffectState(false);
    slot->SelectEffectState(false);
  }
}

bool Controller_Build::CheckDescription() const {
  if (!BuildSlots.empty() && WindowBuild && BuildTimerTemplate) return true;
  Log::TraceError(Tag_Cooking_Log::BuildMeta, "WrongDescription");
  return false;
}

Ref<Window_Build> Controller_Build::Window() {
  // Looked up only while the field is empty, then kept. The search can fail too, which is why
  // callers test the result before opening anything.
  if (!WindowBuild) WindowBuild = FindComponent<Window_Build>();
  return WindowBuild;
}

void Controller_Build::OnStart() {
  if (!_subscribed) EventManager::Subscribe(this, &Controller_Build::OnMarksUpdate);
  _subscribed = true;
  // The provider has to exist before UpdateState, because the event map asks it which slots may
  // unlock and does nothing without one.
  InitializeData();
  UpdateState();
  for (const Ref<BuildSlot>& slot : BuildSlots)
    if (slot) slot->Initialize(this);
  SetupInputControllerToVariantSlots(false);
}

void Controller_Build::OnDestroy() {
  // The flag is set in OnStart, so a component destroyed before it started has nothing to
  // unsubscribe.
  if (_subscribed) EventManager::Unsubscribe(this, &Controller_Build::OnMarksUpdate);
}

void Controller_Build::OpenWindowForSlot(BuildSlot& slot) {
  // The last argument tells the two ways in apart: false here, true when a full long-press bar
  // opens the window.
  if (const Ref<Window_Build> window = Window()) window->OpenWindow(slot, *this, false);
}

void Controller_Build::SetupInputControllerToVariantSlots(bool force) {
  for (const Ref<BuildSlot>& slot : BuildSlots) {
    if (!slot) continue;
    for (const Ref<BuildItem>& item : slot->GetPreviewItems()) {
      // A set Input means an earlier pass has already armed this item. Its trigger is removed
      // before a new one is added, so running the method again leaves one trigger per item and one
      // press does not start two bars.
      if (item->Input) {
        item->Input.reset();
        if (const Ref<Trigger_Long_Press_Event> old = item->GetComponent<Trigger_Long_Press_Event>())
          old->DestroyComponentNow();
      }
      const Ref<Trigger_Long_Press_Event> trigger = item->GetObject().AddComponent<Trigger_Long_Press_Event>();
      auto input = std::make_shared<Controller_Build_Input>(*this, *slot, BuildTimerTemplate, trigger);
      // This is the lasting owner of the input object; the handlers below hold it weakly. Once
      // Input is reset or replaced, handlers from the old pass find nothing to lock and do
      // nothing.
      item->Input = input;
      // An item that is not showing gets no cafe tap unless force is set. ReInitCafe passes force,
      // so the tap can be armed before the item is switched on.
      if (slot->IsCafe && (item->GetObject().IsActiveInHierarchy() || force)) {
        if (const Ref<Cafe> cafe = slot->GetComponentInChildren<Cafe>(Inactive::Include)) {
          trigger->OnClick.Add(cafe, [target = cafe.Get()] { target->TryOpen(); });
          // The trigger on the item now opens the cafe, so the cafe's own button is turned off and
          // a tap has one route.
          if (const Ref<Button> button = cafe->GetComponent<Button>()) button->SetInteractable(false);
          // The cafe's own picture would take the touch from the item that routes it.
          if (const Ref<Image> image = cafe->GetComponent<Image>()) image->SetRaycastTarget(false);
        }
      }
      const std::weak_ptr<Controller_Build_Input> weak = input;
      trigger->OnLongPress.Add(this, [weak] {
        if (const auto held = weak.lock()) held->StartBar();
      });
      trigger->OnUpAfterLongPress.Add(this, [weak] {
        if (const auto held = weak.lock()) held->StopBar();
      });
      trigger->DurationThreshold = LongPressThreshold;
    }
  }
}

// The long press

Ref<BuildTimer> Controller_Build_Input::GetTimer() {
  // The bar is made on the first long press and reused afterwards, as a child of the slot. Without
  // a template or a slot the result is an empty reference, and StartBar gives up on it.
  if (_currentTimer || !_timerPrefab || !_currentSlot) return _currentTimer;
  const Ref<SceneObject> timer = Instantiate(_timerPrefab, Ref<Transform>(&_currentSlot->GetTransform()));
  _currentTimer = timer->GetComponent<BuildTimer>();
  return _currentTimer;
}

void Controller_Build_Input::StartBar() {
  // A slot that cannot be rebuilt shows no bar, and so never reaches OnTimerFinish through this
  // path.
  if (!_currentSlot || !_currentSlot->CheckRebuild()) return;
  const Ref<BuildTimer> timer = GetTimer();
  if (!timer) return;
  // Above the finger, so that the finger leaves it in sight.
  if (const Ref<Camera> camera = Camera::Main()) {
    const Vector2 touch = _trigger ? _trigger->PressPosition() : Vector2();
    // Subtracting moves the bar up, as screen y grows downwards here: a press at (400, 900) places
    // it at the world point under (400, 770).
    const Vector3 world = camera->ScreenToWorld({touch.x, touch.y - 130, 10});
    timer->GetTransform().SetPosition(world);
  }
  timer->GetObject().SetActive(true);
  // The bar carries its own finish callback. Releasing earlier goes through StopBar, which stops
  // the timer before hiding it.
  timer->StartTimer({_currentSlot.Get(), [this] { OnTimerFinish(); }});
  if (const Ref<Timer_Modified_Build> modified = timer.As<Timer_Modified_Build>())
    modified->SetIcon(_currentSlot->CurrentBuildSprite());
}

void Controller_Build_Input::StopBar() {
  // Reads the field rather than calling GetTimer, so that letting go does not create a bar that
  // was never started.
  if (!_currentTimer) return;
  _currentTimer->StopTimer();
  _currentTimer->GetObject().SetActive(false);
}

void Controller_Build_Input::OnTimerFinish() {
  if (!_buildController || !_currentSlot) return;
  if (const Ref<Window_Build> window = _buildController->Window())
    window->OpenWindow(*_currentSlot, *_buildController, true);
}

// A city's map

void Controller_City_Build::Describe(Fields& f) {
  Controller_Build::Describe(f);
  f("Regions", Regions);
  f("TutorialAction", TutorialAction);
  f("TutorialCompleteAction", TutorialCompleteAction);
}

void Controller_City_Build::DescribeOperations(Operations& op) {
  Controller_Build::DescribeOperations(op);
  op("ReInitCafe", &Controller_City_Build::ReInitCafe);
}

void Controller_City_Build::InitializeData() { _buildData = std::make_unique<Provider_City_Build_Data>(); }

void Controller_City_Build::OnStart() {
  // The base start already runs the three steps repeated below. The repeat replaces the provider,
  // so a pointer taken from BuildData() in between no longer holds, and it arms the items afresh,
  // with the old triggers removed first.
  Controller_Build::OnStart();
  InitializeData();
  UpdateState();
  SetupInputControllerToVariantSlots(false);
}

void Controller_City_Build::OnDestroy() {
  if (_tutorialSubscribed) EventManager::Unsubscribe(this, &Controller_City_Build::OnTutorialFinish);
  Controller_Build::OnDestroy();
}

void Controller_City_Build::UpdateState() {
  Controller_Map_Build& build = *Controller_Map_Build::Instance();
  // The regions have to be set up before IsRegionUnlocked is asked about them in the loop.
  build.SetupRegions();
  for (const Ref<Region_Build>& region : Regions) {
    if (!region) continue;
    region->IsUnlocked = build.IsRegionUnlocked(region->Name);
    for (const Ref<BuildSlot>& slot : region->BuildSlots) {
      slot->Initialize(this);
      // A slot has no rule of its own on a city map: it copies its region's state, and the mark is
      // refreshed after the copy so that it shows the new value.
      slot->IsUnlocked = region->IsUnlocked;
      slot->UpdateMark();
    }
  }
  // A town with few recommendations opens its first regions outright; the marks last until the table is rebuilt.
  const int n = Controller_Progress::Instance()->GetRecommendationCountForCity(build.CurCityName());
  // Integer division decides how many regions open: n from 31 to 40 gives 3, 41 to 60 gives 2, 61
  // to 120 gives 1. At 30 the quotient is 4 and at 121 it is 0, so neither opens any. Testing n
  // first keeps a zero out of the division.
  if (n >= 1 && 120 / n >= 1 && 120 / n <= 3) {
    for (int i = 0; i < 120 / n; ++i) build.UnlockRegion(i);
  }
}

// Replaces the base behaviour, so a purchase here refreshes the balance display and does not run
// UpdateState.
void Controller_City_Build::UpdateProgress(const Ref<BuildIcon>&) { EventManager::Fire(UpdateUI_Balance{}); }

void Controller_City_Build::OnFind() {
  const LevelId level = Helper_Level::FindLevel(CityHelper::CurCityName());
  // Having no lives blocks the play window unless immortality is running at the moment.
  if (Controller_Lives::Instance()->Lives() <= 0 && !Controller_Immortality::Instance()->IsActualImmortal()) return;
  if (const Ref<MapStarter>& map = MapStarter::Instance()) map->EnqueuePlayWindow(level);
}

void Controller_City_Build::OnUpdate() {
  if (_isTutorialStarted) return;
  _startTutorialTime += FrameTime::Delta();
  if (_startTutorialTime < _startTutorialTimeDelay) return;
  // Windows are looked at only when the delay has run out. If one is in progress the count
  // restarts, so the lesson waits another full 2 seconds before the next look.
  if (MapStarter::HasWindowsInProgress()) {
    _startTutorialTime = 0;
    return;
  }
  // Set before the call, so StartTutorial gets one try from here even when it returns early.
  _isTutorialStarted = true;
  StartTutorial();
}

void Controller_City_Build::StartTutorial() {
  const int points = Controller_Balance::Instance()->GetBuildPoints(CityHelper::CurCityName());
  // Subscribed ahead of the checks below, so TutorialCompleteAction is connected even when no
  // lesson begins here.
  if (!_tutorialSubscribed) EventManager::Subscribe(this, &Controller_City_Build::OnTutorialFinish);
  _tutorialSubscribed = true;
  if (points < 0) return;
  // The balance picks the lesson: 0 points gives the first name, exactly 1 the second, 2 or more
  // the third. Negative values have already returned.
  const char* name = points == 0 ? "TokyoNew0" : points == 1 ? "TokyoNew" : "TokyoOld";
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  if (tutorial.IsTutorialFinished(name)) return;
  if (Regions.empty() || !Regions.front() || Regions.front()->BuildSlots.empty()) return;
  const std::optional<int> level = Regions.front()->BuildSlots.front()->UpgradeLvl();
  // A first slot that has been upgraded shows the player has built before, so the lesson is
  // skipped. A slot with no level at all counts as not upgraded.
  if (level && *level > 0) return;
  if (tutorial.TryBeginTutorial(name, 0)) TutorialAction();
}

// Returns 0 for a bad index, an empty region and a slot without a level alike, so 0 does not prove
// that the slot exists.
int Controller_City_Build::GetUpgradeLvl(int region, int index) {
  if (region < 0 || region >= static_cast<int>(Regions.size()) || !Regions[region]) return 0;
  const auto& slots = Regions[region]->BuildSlots;
  if (index < 0 || index >= static_cast<int>(slots.size())) return 0;
  return slots[index]->UpgradeLvl().value_or(0);
}

// The event's map

void Controller_Event_Build::InitializeData() { _buildData = std::make_unique<Provider_Event_Build_Data>(); }

void Controller_Event_Build::UpdateState() {
  if (!_buildData) return;
  for (const Ref<BuildSlot>& slot : BuildSlots) {
    // Unlocking goes one way: a slot that fails the test is passed over, not locked again. The
    // whole list goes to the provider because a slot may wait for the levels of others.
    if (!slot || slot->IsMaxUpgrade() || !_buildData->CanSlotUnlock(*slot, BuildSlots)) continue;
    slot->IsUnlocked = true;
    slot->UpdateMark();
  }
}

// Shows only the token's flight. Unlike the base version it leaves the slots alone; they are
// brought up to date when the marks event reaches OnMarksUpdate.
void Controller_Event_Build::UpdateProgress(const Ref<BuildIcon>& mark) {
  if (!mark) return;
  if (const Ref<View_Slider_Rewards> slider = FindComponent<View_Slider_Rewards>())
    slider->FlyTokenFrom(mark->GetTransform());
}

// The camera

void Controller_Build_Map_Camera::Describe(Fields& f) { f("CenterCameraOnStart", CenterCameraOnStart); }

// For scene bindings, such as the town's first lesson bringing its first slot into view.
void Controller_Build_Map_Camera::DescribeOperations(Operations& op) {
  op("Map_Centering", &Controller_Build_Map_Camera::CenterOnSelf);
}

Ref<Controller_Build_Map_Camera> Controller_Build_Map_Camera::Instance() { return CameraInstance(); }

void Controller_Build_Map_Camera::OnWake() {
  _centeringMap = FindComponent<Map_Centering>();
  if (_centeringMap) {
    // The start position and the switch are handed over together, so the centering component can
    // place the map from this object's x.
    _centeringMap->StartPosition = GetTransform().Position().x;
    _centeringMap->CenterOnStart = CenterCameraOnStart;
  }
  CameraInstance() = this;
  EventManager::Subscribe(this, &Controller_Build_Map_Camera::OnCameraCenteredForce);
}

void Controller_Build_Map_Camera::OnDestroy() {
  // The instance is cleared only if it is still this object. When another camera component has
  // woken in the meantime, its registration stays.
  if (CameraInstance().Get() == this) CameraInstance() = {};
  EventManager::Unsubscribe(this, &Controller_Build_Map_Camera::OnCameraCenteredForce);
}

void Controller_Build_Map_Camera::OnUpdate() {
  if (_startCenteringComplete || !CenterCameraOnStart) return;
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  if (!tutorial || tutorial->CurTutorialName() != "Birthday2020FirstStar") CenterOnSelf();
  // Marked done even when the named lesson held the centering back, so the camera does not jump to
  // this object once that lesson ends.
  _startCenteringComplete = true;
}

void Controller_Build_Map_Camera::CenterOnSelf() { CenterOn(GetTransform()); }

// The two axes move through different components: x through the centering component, y through the
// scroll camera. With no centering component neither axis moves; with no scroll camera only x
// does.
void Controller_Build_Map_Camera::CenterOn(const Transform& target) {
  if (!_centeringMap) return;
  const Vector3 position = target.Position();
  _centeringMap->CenterSelfToTrans(position.x, Map_Centering::Reasons::UpgragableMap, true);
  if (const Ref<Scroll_Camera>& camera = Scroll_Camera::Instance()) camera->SetPositionY(position.y, true);
}

void Controller_Build_Map_Camera::OnCameraCenteredForce(const Camera_CenteringForce& e) {
  if (_centeringMap)
    _centeringMap->CenterSelfToTrans(e.Position.x, e.Position.y, Map_Centering::Reasons::UpgragableMap, false, 1);
}
