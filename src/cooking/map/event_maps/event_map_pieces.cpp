/*
 * Drives the small scene objects of the event maps, from reward checkpoints and play buttons to
 * the diner's cars, lights and camera. Progress lives in the event controllers; the components
 * read it when they start or when an event arrives, and switch pictures, buttons and tweens to
 * match. In the diner, DinerLevel::OnStart passes the progress to Autopark_Diner::Setup, which
 * places the cars and hangs Hint_Diner_Reward on the car of a reward level. Event handlers
 * subscribed in OnEnable are dropped in OnDisable, those from OnWake or OnStart in OnDestroy.
 */
#include "cooking/map/event_maps/event_map_pieces.h"

#include <algorithm>

#include "base/fields.h"
#include "base/random.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/rewards/preview_reward.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/building_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Checkpoint_Extra_Map);
REGISTER_COMPONENT(Show_Event_End_Window);
REGISTER_COMPONENT(Mark_Extra_Shift);
REGISTER_COMPONENT(Animation_Level_Dependent);
REGISTER_COMPONENT(Progress_Event_Region);
REGISTER_COMPONENT(Content_Food_Court);
REGISTER_COMPONENT(DinerLevel);
REGISTER_COMPONENT(Button_Play_Level);
REGISTER_COMPONENT(Visualizer_Map_Upgrade);
REGISTER_COMPONENT(Hint_Diner_Reward);
REGISTER_COMPONENT(Autopark_Diner);
REGISTER_COMPONENT(Counter_Image);
REGISTER_COMPONENT(Counter_Diner_Image);
REGISTER_COMPONENT(Animation_Light);
REGISTER_COMPONENT(Control_Diner_Camera);

// Checkpoints

void Checkpoint_Extra_Map::Describe(Fields& f) {
  f("LevelType", LevelType);
  f("RewardIndex", RewardIndex);
  f("ActiveState", ActiveState);
  f("InactiveState", InactiveState);
  f("HideCompleted", HideCompleted);
  f("SkipAnim", SkipAnim);
  f("Preview_Reward_Items", Preview);
}

void Checkpoint_Extra_Map::DescribeOperations(Operations& op) {
  op("SetupHintFromChildren", &Checkpoint_Extra_Map::SetupHintFromChildren);
  op("SetupDefaultPosition", &Checkpoint_Extra_Map::SetupDefaultPosition);
}

void Checkpoint_Extra_Map::SetupHintFromChildren() {
  Preview = GetComponentInChildren<Preview_Reward_Items>(Inactive::Include);
}

void Checkpoint_Extra_Map::SetupDefaultPosition() { GetTransform().SetLocalPosition({-5, 28, 0}); }

// The result is compared with RewardIndex, so it counts reward steps and not levels, in spite of
// its name.
int Checkpoint_Extra_Map::LastRewardLevel() const {
  if (LevelType == ::LevelType::LargeFT) return Controller_Large_FT::Instance()->GetLastRewardLevel();
  return Controller_Extra_Content_Event::Instance()->GetLastRewardLevel();
}

// Gathers reward, immortality, level count and current level from one of two controllers, chosen
// by LevelType, then fills the preview. An early return leaves the button without a click handler,
// as there is no reward to preview.
void Checkpoint_Extra_Map::OnStart() {
  _button = GetComponent<Button>();
  if (!Preview || !_button) return;
  _cg = GetComponent<CanvasGroup>();
  RewardInfo reward;
  int immortality = 0;
  int levelCount = 0;
  int current = 0;
  if (LevelType == ::LevelType::LargeFT) {
    const Controller_Large_FT& truck = *Controller_Large_FT::Instance();
    if (!truck.IsEventActive()) return;
    const auto step = truck.GetRewardStep(truck.CurEventName(), RewardIndex);
    if (!step) return;
    reward = step->Reward;
    immortality = step->Immortality;
    levelCount = step->LevelCount;
    current = truck.CurProgressLevel();
  } else {
    const Controller_Extra_Content_Event& event = *Controller_Extra_Content_Event::Instance();
    const auto* info = event.CurEventInfo();
    if (!event.IsEventActive() || !info) return;
    reward = event.GetRewardAtStep(event.CurEventName(), RewardIndex);
    immortality = event.GetImmortalityAtStep(event.CurEventName(), RewardIndex);
    // An index outside the steps gives -1, which cannot equal current + 1 for a level index from 0
    // up, so such a checkpoint keeps its taps.
    levelCount = RewardIndex >= 0 && RewardIndex < static_cast<int>(info->Steps.size())
                     ? info->Steps[RewardIndex].LevelCount
                     : -1;
    current = event.CurLevelId().LevelIndex();
  }
  Preview->Setup(reward, immortality);
  // The step that the current level completes takes no taps: that level is what to tap.
  if (levelCount == current + 1) {
    // LevelCount counts from 1 and the current index from 0: a step with LevelCount 5 is completed
    // by the level with index 4, since 5 == 4 + 1.
    StopTaps();
  } else {
    _button->OnClick.Add(this, &Checkpoint_Extra_Map::OnClick);
  }
  Draw();
}

// Both members are checked because Draw can call this when OnStart has not set them; without a
// Preview, for one, OnStart returns before looking up the canvas group. Nothing in this class
// turns taps on again.
void Checkpoint_Extra_Map::StopTaps() {
  if (_cg) {
    _cg->SetInteractable(false);
    _cg->SetBlocksRaycasts(false);
  }
  if (_button) _button->SetInteractable(false);
}

void Checkpoint_Extra_Map::OnEnable() {
  EventManager::Subscribe(this, &Checkpoint_Extra_Map::OnWindowHide);
  // Progress may have moved on while the object was disabled and heard no events, so the state is
  // drawn afresh.
  Draw();
}

void Checkpoint_Extra_Map::OnDisable() {
  EventManager::Unsubscribe(this, &Checkpoint_Extra_Map::OnWindowHide);
  _seq.Kill();
}

void Checkpoint_Extra_Map::OnClick() {
  // The preview opens on any tap that gets here; with cheats enabled the same tap is also offered
  // to the level node above this object.
  if (Preview) Preview->Show();
  if (Cheats::IsEnabled()) {
    if (const Ref<Level> level = GetObject().GetComponentInParent<Level>()) level->TryUseCheat();
  }
}

void Show_Event_End_Window::Describe(Fields& f) { f("LevelType", LevelType); }

void Show_Event_End_Window::OnStart() {
  if (const Ref<Button> button = GetComponent<Button>()) button->OnClick.Add(this, &Show_Event_End_Window::OnClick);
}

void Show_Event_End_Window::OnClick() { EventMapWindows::ShowPrize(LevelType); }

// Picks one of the two state objects, or neither. With the last reward at 2 and HideCompleted set,
// checkpoints 0 and 1 vanish, 2 shows as active and 3 as inactive; without HideCompleted 0 and 1
// show as active too. The latest one reached stays visible because the comparison for hiding is
// strict.
void Checkpoint_Extra_Map::Draw() {
  const int last = LastRewardLevel();
  const bool reached = last >= RewardIndex;
  const bool hidden = HideCompleted && RewardIndex < last;
  if (ActiveState) ActiveState->SetActive(!hidden && reached);
  if (InactiveState) InactiveState->SetActive(!hidden && !reached);
  const float progress = LevelType == ::LevelType::LargeFT ? Controller_Large_FT::Instance()->CurProgress()
                                                           : Controller_Extra_Content_Event::Instance()->CurProgress();
  // A reached checkpoint takes no more taps, and once the whole event is finished none of them
  // does.
  if ((reached && _button) || progress >= 1) StopTaps();
}

void Checkpoint_Extra_Map::OnWindowHide(const Window_Hide& e) {
  if (!e.Window || e.Window->Type != WindowType::Window_Event_End) return;
  // Drawing comes before the shake, so that ActiveState is already switched on when it is
  // animated.
  Draw();
  // Only the checkpoint of the latest reward shakes; the others just redraw.
  if (LastRewardLevel() != RewardIndex || SkipAnim || !ActiveState) return;
  // A shake still running is stopped first, so that two of them never work on the same scale.
  _seq.Kill();
  _seq = Tween::ShakeScale(ActiveState, 0.3f, 0.7f, {.Vibrato = 6, .Randomness = 0});
}

// The extra shift's marker

void Mark_Extra_Shift::OnWake() { EventManager::Subscribe(this, &Mark_Extra_Shift::OnLevelsInitialized); }

void Mark_Extra_Shift::OnDestroy() { EventManager::Unsubscribe(this, &Mark_Extra_Shift::OnLevelsInitialized); }

// Moves the mark onto the node of the extra shift's level. The subscription is held from OnWake to
// OnDestroy or until the node is found, so several set-ups of the levels can pass before it
// succeeds.
void Mark_Extra_Shift::OnLevelsInitialized(const Map_LevelsInitialized&) {
  const Controller_Extra_Content_Event& event = *Controller_Extra_Content_Event::Instance();
  if (!event.IsEventActive() || !event.ExtraShiftLevel().IsExists()) return GetObject().SetActive(false);
  for (const Ref<Level>& node : Level::Instances()) {
    if (node->GetLevelId() != event.ExtraShiftLevel()) continue;
    Transform& mark = GetTransform();
    // The mark keeps its local values under the new parent and is then centred on its anchor. As
    // first sibling it is drawn behind the node's other children.
    mark.SetParent(&node->GetTransform(), false);
    mark.SetAnchoredPosition({0, 0});
    mark.SetAsFirstSibling();
    // The mark now belongs to its node, and later set-ups must not move it again.
    EventManager::Unsubscribe(this, &Mark_Extra_Shift::OnLevelsInitialized);
    return;
  }
  // Its node is not on the map yet: the next set-up of the levels tries again.
}

// Objects that follow a level node's completion

void Animation_Level_Dependent::Describe(Fields& f) {
  f("IncompleteObjects", IncompleteObjects);
  f("CompleteObjects", CompleteObjects);
}

// The state is read once, at the start; a level completed later does not switch these objects
// until the component starts anew.
void Animation_Level_Dependent::OnStart() {
  _level = GetComponent<Level>();
  if (!_level) return;
  const bool completed = _level->GetProgressState() == LevelProgressState::Completed;
  for (const Ref<SceneObject>& object : CompleteObjects)
    if (object) object->SetActive(completed);
  for (const Ref<SceneObject>& object : IncompleteObjects)
    if (object) object->SetActive(!completed);
}

// Food court regions

void Progress_Event_Region::Describe(Fields& f) {
  f("RegionIndex", RegionIndex);
  f("ProgressItems", ProgressItems);
  f("LvlIndexes", LvlIndexes);
  f("Animations", Animations);
}

// Lights the progress items up to the region's progress and starts one animation, that of the
// highest threshold reached. A faulty description is logged, but the set-up goes on with what it
// has.
void Progress_Event_Region::OnStart() {
  if (ProgressItems.empty() || LvlIndexes.size() != Animations.size())
    Log::TraceError(Tag_Cooking_Log::CityMap, "Progress_Event_Region: Wrong description!");
  const Ref<Controller_Food_Court>& court = Controller_Food_Court::Instance();
  if (!court) return;
  const int progress = court->GetProgressByRegion(RegionIndex);
  // The comparison includes the progress itself: progress 0 shows the first item, progress 4 the
  // first five.
  for (int i = 0; i < static_cast<int>(ProgressItems.size()); ++i)
    if (ProgressItems[i]) ProgressItems[i]->SetActive(i <= progress);
  // Searching from the end relies on LvlIndexes being in ascending order. With thresholds 0, 3, 6
  // and progress 4, 6 is passed over, 3 matches, Animations[1] starts and the search stops.
  for (int i = static_cast<int>(LvlIndexes.size()) - 1; i >= 0; --i) {
    if (LvlIndexes[i] > progress) continue;
    // The lists may differ in length, as the start only logs that, so the index is checked against
    // Animations as well.
    if (i < static_cast<int>(Animations.size()) && Animations[i]) Animations[i]->SetActive(true);
    break;
  }
}

void Content_Food_Court::Describe(Fields& f) { f("RegionIndex", RegionIndex); }

// Without the downloaded picture the drawn one stays.
void Content_Food_Court::OnStart() {
  const Ref<Controller_Food_Court>& court = Controller_Food_Court::Instance();
  if (!court || !court->IsEventActive()) return;
  const Sprite picture = court->GetDownloadedImage(RegionIndex);
  const Ref<Image> image = GetComponent<Image>();
  if (!image || !picture) return;
  image->SetEnabled(true);
  image->SetSprite(picture);
  // The native size is that of the current sprite, so this has to follow SetSprite.
  image->SetNativeSize();
}

// The diner's play target

void DinerLevel::Describe(Fields& f) {
  f("Autopark_Diner", Autopark);
  f("AutoPlayDelay", AutoPlayDelay);
}

// Hooks up the button, sets out the cars and plans an automatic opening of the play window after
// AutoPlayDelay.
void DinerLevel::OnStart() {
  if (const Ref<Button> button = GetComponent<Button>()) button->OnClick.Add(this, &DinerLevel::TryOpenForPlayForce);
  const Controller_Diner& diner = *Controller_Diner::Instance();
  if (Autopark) Autopark->Setup(diner.CurProgressLevel());
  // With a reward still to be granted or collected the window does not open by itself;
  // OnWindowHide tries again once the collect window has closed.
  if (diner.HasReachedUngrantedStep(diner.CurEventName()) || !diner.UncollectedReward().IsEmpty()) return;
  _sequence.Kill();
  _sequence = Tween::After(this, AutoPlayDelay, {this, [this] { TryOpenForPlay(false); }});
}

void DinerLevel::OnEnable() { EventManager::Subscribe(this, &DinerLevel::OnWindowHide); }

void DinerLevel::OnDisable() {
  // Stops the pending automatic opening, which would otherwise fire for a disabled object.
  _sequence.Kill();
  EventManager::Unsubscribe(this, &DinerLevel::OnWindowHide);
}

void DinerLevel::OnWindowHide(const Window_Hide& e) {
  if (e.Window && e.Window->Type == WindowType::Window_Collect) TryOpenForPlay(false);
}

// Queues the play window for the current level. The force flag matters only when there is neither
// a life nor immortality: a forced call then opens the lives window, while an automatic one does
// nothing.
void DinerLevel::TryOpenForPlay(bool force) {
  const IMapHandler* map = MapHandler::Active();
  const Controller_Diner& diner = *Controller_Diner::Instance();
  // The automatic call comes after a delay or a closed window, when another map may be active or
  // the last level already won, so the conditions are checked at the time of opening.
  if (!map || map->LevelType() != LevelType::Diner || !diner.IsMapActive() || diner.IsAllLevelsCompleted()) return;
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!starter) return;
  if (Controller_Lives::Instance()->Lives() > 0 || Controller_Immortality::Instance()->IsActualImmortal()) {
    starter->EnqueuePlayWindow(diner.CurLevelId());
    Controller_Tutorial::Instance()->EmitEvent("open_play_window", diner.CurLevelId().ToString());
  } else if (force) {
    starter->OpenWindow_Lives();
  }
}

// The renovation's play button

void Button_Play_Level::Describe(Fields& f) {
  f("PlayButton", PlayButton).Required();
  f("LevelText", LevelText);
  f("HardPlay", HardPlay);
}

void Button_Play_Level::OnWake() {
  // Handlers added earlier are dropped, so that a tap leads to this component alone.
  PlayButton->OnClick.Clear();
  PlayButton->OnClick.Add(this, &Button_Play_Level::TryOpenForPlayForce);
}

void Button_Play_Level::OnStart() {
  const Controller_Extra_Content_Event& event = *Controller_Extra_Content_Event::Instance();
  _level = event.GetLevelInfo(event.CurLevelId());
  // Without a level to play the button is hidden, and the label and the hard look are left as they
  // are.
  PlayButton->SetActive(_level != nullptr);
  if (!_level) return;
  // The index counts from 0 and the label from 1, so index 4 reads 5.
  if (LevelText) LevelText->SetText(std::to_string(event.CurLevelId().LevelIndex() + 1));
  const bool hard = IsDifficultLevel();
  if (HardPlay) {
    HardPlay->SetActive(hard);
    // The button's state changes have to tint the hard picture now, as that is the one on show.
    if (hard) PlayButton->SetTargetGraphic(HardPlay);
  }
}

bool Button_Play_Level::IsDifficultLevel() const {
  return _level && Level::IsFirstSubLevelDifficult(Controller_Extra_Content_Event::Instance()->CurLevelId());
}

// Works like the diner's version, except that an event which requires no lives lets the player
// through with none left.
void Button_Play_Level::TryOpenForPlay(bool force) {
  const Controller_Extra_Content_Event& event = *Controller_Extra_Content_Event::Instance();
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!starter) return;
  if (Controller_Lives::Instance()->Lives() > 0 || Controller_Immortality::Instance()->IsActualImmortal() ||
      !event.IsEventRequireLives()) {
    starter->EnqueuePlayWindow(event.CurLevelId());
    Controller_Tutorial::Instance()->EmitEvent("open_play_window", event.CurLevelId().ToString());
  } else if (force) {
    starter->OpenWindow_Lives();
  }
}

// The scenery of an upgrade category

void Visualizer_Map_Upgrade::Describe(Fields& f) {
  f("Category", Category);
  f("Upgrades", Upgrades);
  f("UpgradeButton", UpgradeButton);
}

void Visualizer_Map_Upgrade::OnStart() {
  ShowCurrent();
  // The scenery is only a picture here; the build window is opened elsewhere.
  if (UpgradeButton) {
    UpgradeButton->OnClick.Clear();
    // The empty handler replaces whatever was set on the button.
    UpgradeButton->OnClick.Add(this, [] {});
  }
  EventManager::Subscribe(this, &Visualizer_Map_Upgrade::OnMapUpgrade);
}

void Visualizer_Map_Upgrade::OnDestroy() { EventManager::Unsubscribe(this, &Visualizer_Map_Upgrade::OnMapUpgrade); }

void Visualizer_Map_Upgrade::OnMapUpgrade(const ExtraContent_MapUpgrade& e) {
  // The event goes out for any category, and only the scenery of the upgraded one needs to change.
  if (e.Category == Category) ShowCurrent();
}

// Objects are matched by name, so the name of each in Upgrades must equal the upgrade's id
// exactly. If none matches, all of them are switched off; an empty Category leaves them untouched.
void Visualizer_Map_Upgrade::ShowCurrent() {
  if (Category.empty()) return;
  const std::string current = Controller_Extra_Content_Event::Instance()->GetCurrentUpgradeForCategory(Category);
  for (const Ref<SceneObject>& upgrade : Upgrades)
    if (upgrade) upgrade->SetActive(upgrade->Name() == current);
}

// The reward hint on a car

void LvlBox::Describe(Fields& f) {
  f("level", level);
  f("BoxSprite", BoxSprite);
}

void Hint_Diner_Reward::Describe(Fields& f) { f("LevelBoxes", LevelBoxes); }

void Hint_Diner_Reward::OnWake() {
  _rewardItemsPreview = GetObject().GetComponentInChildren<Preview_Reward_Items>(Inactive::Include);
  // The authored local position is remembered, because the hint is later moved from car to car and
  // Setup has to restore its place relative to the new parent.
  Offset = GetTransform().LocalPosition();
  GetObject().SetActive(false);
}

bool Hint_Diner_Reward::IsRewardLevel(int level) const { return Controller_Diner::Instance()->Step(level) != nullptr; }

// Finds the step whose LevelCount equals the level, or gives -1. With steps at 3, 7 and 12, level
// 7 gives 1 and level 8 gives -1.
int Hint_Diner_Reward::GetRewardStepIndex(int level) const {
  const SteppedMapEventInfo* event = Controller_Diner::Instance()->CurEventInfo();
  if (!event) return -1;
  const auto found = std::ranges::find(event->Steps, level, &EventStepInfo::LevelCount);
  return found == event->Steps.end() ? -1 : static_cast<int>(found - event->Steps.begin());
}

// Prepares the hint for the car of one level and shows it at the very end. A level without a
// reward, or a missing preview or step, hides it instead.
void Hint_Diner_Reward::Setup(int level) {
  const Controller_Diner& diner = *Controller_Diner::Instance();
  if (!IsRewardLevel(level)) return GetObject().SetActive(false);
  const int index = GetRewardStepIndex(level);
  // The step is held by value, so what the battle pass combines into its reward below stays out of
  // the event's own steps.
  std::optional<EventStepInfo> step = diner.GetRewardStep(diner.CurEventName(), index);
  if (!_rewardItemsPreview)
    _rewardItemsPreview = GetObject().GetComponentInChildren<Preview_Reward_Items>(Inactive::Include);
  if (!_rewardItemsPreview || !step) {
    Log::TraceError(Tag_Cooking_Log::UI, "Hint_Diner_Reward: Cannot find Preview_Reward_Items.");
    return GetObject().SetActive(false);
  }
  // With three steps, index 2 is the last, since 2 + 1 == 3.
  const bool last = index + 1 == static_cast<int>(diner.CurEventInfo()->Steps.size());
  Controller_Battle_Pass::Instance()->DinerCombine(step->Reward, last);
  _rewardItemsPreview->Setup(step->Reward, step->Immortality);
  if (const Ref<Button> button = GetComponent<Button>()) {
    // One hint serves several cars in turn, and without clearing, a tap would run a handler for
    // each earlier Setup.
    button->OnClick.Clear();
    button->OnClick.Add(this, [this] { _rewardItemsPreview->Show(); });
  } else {
    Log::TraceError(Tag_Cooking_Log::UI, "Hint_Diner_Reward: Cannot find attached Button.");
  }
  GetTransform().SetLocalPosition(Offset);
  if (LevelBoxes.empty()) Log::TraceError(Tag_Cooking_Log::UI, "Hint_Diner_Reward: Level box list is null or empty.");
  const Ref<Image> image = GetComponent<Image>();
  if (!image) return Log::TraceError(Tag_Cooking_Log::UI, "Hint_Diner_Reward: Cannot find attached Image.");
  const auto box = std::ranges::find(LevelBoxes, level, &LvlBox::level);
  // A level without a box of its own keeps the sprite that the image already has.
  if (box != LevelBoxes.end()) image->SetSprite(box->BoxSprite);
  GetObject().SetActive(true);
}

// The car park

void Automobile::Describe(Fields& f) {
  f("MovingSprite", MovingSprite);
  f("ParkedSprite", ParkedSprite);
}

void Autopark_Diner::Describe(Fields& f) {
  f("Automobiles", Automobiles);
  f("MovePoints", MovePoints);
  f("ParkedCars", ParkedCars);
  f("RewardHint", RewardHint);
}

void Autopark_Diner::DescribeOperations(Operations& op) { op("RandomSort", &Autopark_Diner::RandomSort); }

// Sets out the park for p completed levels. Two points are the least that allow a move, and
// Models() must not be 0 because it is the divisor when models are chosen.
void Autopark_Diner::Setup(int p) {
  const int n = static_cast<int>(MovePoints.size());
  if (n < 2 || Models() == 0) return;
  _moveDestinations.clear();
  // Car i drives to where car i + 1 stands, so entry i holds the position of MovePoints[i + 1].
  // The positions have to be read before StartMoving shifts the cars.
  for (int k = 1; k < n; ++k) _moveDestinations.push_back(MovePoints[k]->GetTransform().LocalPosition());
  // The steps below only switch on the cars they need, so all of them start hidden.
  HideAll();
  SetupParkedCars(p);
  SetupMovingCars(p);
  StartMoving();
}

// Once the drive has been shown, the controller's flag makes later set-ups place the cars at once.
bool Autopark_Diner::Instant() const { return Controller_Diner::Instance()->IsCarsMoved(); }

void Autopark_Diner::HideAll() {
  for (const Ref<Image>& car : MovePoints) car->GetObject().SetActive(false);
  for (const Ref<Image>& car : ParkedCars) car->GetObject().SetActive(false);
}

// Slot a holds the car of level a + 1, with the same model it had in the queue. For p = 3 the
// slots 0 to 2 get models 1, 2 and 3; with only three models the last wraps round to model 0.
void Autopark_Diner::SetupParkedCars(int p) {
  for (int a = 0; a < p && a < static_cast<int>(ParkedCars.size()); ++a) {
    ParkedCars[a]->SetSprite(Automobiles[(a + 1) % Models()].ParkedSprite);
    ParkedCars[a]->GetObject().SetActive(true);
  }
}

void Autopark_Diner::SetupMovingCars(int p) {
  const int n = static_cast<int>(MovePoints.size());
  // The slot before the entrance holds the car of the level just won; those behind it the levels to come. A
  // level past the last model has no car, so the queue thins out towards the end of the run.
  const int last = p == 0 ? n - 3 : n - 2;
  // With 6 points and p = 2, last is 4: slot 4 holds level 2, slot 3 level 3 and slot 0 level 6.
  // With p = 0 no level has been won, so last is 3, slot 3 holds level 1 and slot 4 stays hidden.
  // The final point is only a destination and gets no car.
  for (int i = 0; i <= last; ++i) {
    const int level = p + (n - 2 - i);
    MovePoints[i]->SetSprite(Automobiles[level % Models()].MovingSprite);
    // With 5 models, level 5 wraps to model 0 and still shows, while level 6 is hidden.
    MovePoints[i]->GetObject().SetActive(level <= Models());
    // Levels fall as i rises, so if several cars in the queue carry a reward, the single hint ends
    // up on the one nearest the entrance.
    if (RewardHint && RewardHint->IsRewardLevel(level)) {
      RewardHint->GetTransform().SetParent(&MovePoints[i]->GetTransform(), false);
      RewardHint->Setup(level);
    }
  }
}

void Autopark_Diner::StartMoving() {
  const int n = static_cast<int>(MovePoints.size());
  if (Instant()) {
    for (int k = n - 2; k >= 0; --k) DoMove(k, true);
    return;
  }
  // The flag is set before the drive begins, so a set-up in the middle of it goes straight to the
  // final places.
  Controller_Diner::Instance()->CarsMoved(true);
  _sequence.Kill();
  _sequence = TweenSequence(this);
  float at = 0;
  // The front car leaves first and each one behind it follows 0.1 to 0.3 seconds later, which
  // keeps a car from driving into a slot before the one ahead has started to leave it.
  for (int k = n - 2; k >= 0; --k) {
    _sequence.InsertCallback(at, {this, [this, k] { DoMove(k, false); }});
    at += Random::Range(0.1f, 0.3f);
  }
}

void Autopark_Diner::DoMove(int index, bool instant) {
  const int n = static_cast<int>(MovePoints.size());
  if (index < 0 || index >= static_cast<int>(_moveDestinations.size())) return;
  const Ref<Image>& car = MovePoints[index];
  // The car at n - 2 drives to the final point and disappears there, at once or when its longer
  // move of 1.3 seconds ends.
  const bool lastCar = index == n - 2;
  if (instant) {
    car->GetTransform().SetLocalPosition(_moveDestinations[index]);
    if (lastCar) car->GetObject().SetActive(false);
    return;
  }
  Tween::LocalMove(car, _moveDestinations[index], lastCar ? 1.3f : 1.0f).OnComplete(this, [car, lastCar] {
    if (lastCar && car) car->GetObject().SetActive(false);
  });
}

// Shuffles the models by sorting them on random keys, then paints the slots in the new order,
// going round again when there are more slots than models: 3 models over 5 slots give 0, 1, 2, 0,
// 1. Setup later chooses by level, so the order of Automobiles decides which car a level gets.
void Autopark_Diner::RandomSort() {
  std::vector<std::pair<float, Automobile>> keyed;
  for (const Automobile& model : Automobiles) keyed.emplace_back(Random::Range(0.f, 1.f), model);
  std::ranges::stable_sort(keyed, {}, &std::pair<float, Automobile>::first);
  for (size_t i = 0; i < keyed.size(); ++i) Automobiles[i] = keyed[i].second;
  if (Automobiles.empty()) return;
  for (size_t i = 0; i < MovePoints.size(); ++i)
    if (MovePoints[i]) MovePoints[i]->SetSprite(Automobiles[i % Automobiles.size()].MovingSprite);
  for (size_t i = 0; i < ParkedCars.size(); ++i)
    if (ParkedCars[i]) ParkedCars[i]->SetSprite(Automobiles[i % Automobiles.size()].ParkedSprite);
}

void Counter_Image::Describe(Fields& f) { f("NumberSprites", NumberSprites); }

// The image is looked up on first use, so Setup works whenever it is called.
const Ref<Image>& Counter_Image::Counter() {
  if (!_counter) _counter = GetComponent<Image>();
  return _counter;
}

void Counter_Image::Setup(int number) {
  if (!Counter() || NumberSprites.empty()) return;
  // Numbers outside the list take the nearest end: with 10 sprites, 12 shows the last and -1 the
  // first.
  _counter->SetSprite(NumberSprites[std::clamp(number, 0, static_cast<int>(NumberSprites.size()) - 1)]);
}

void Counter_Diner_Image::OnStart() {
  if (const Ref<Counter_Image> counter = GetComponent<Counter_Image>())
    counter->Setup(Controller_Diner::Instance()->CurProgressLevel());
}

// Lights and the camera

void Animation_Light::Describe(Fields& f) {
  f("TurnOn", TurnOn);
  f("Duration", Duration);
  f("Loop", Loop);
  f("OnDelay", OnDelay);
  f("OffDelay", OffDelay);
}

void Animation_Light::OnWake() { _lightImage = GetComponent<Image>(); }

// Fades the light to the wanted state and, when looping, plans the next swap. Asking for the state
// it already has does nothing unless forced.
void Animation_Light::ChangeCondition(bool changeTo, bool force) {
  if (changeTo == TurnOn && !force) return;
  TurnOn = changeTo;
  if (_lightImage) Tween::Fade(_lightImage, changeTo ? 1.f : 0.f, Duration);
  if (!Loop) return;
  _seq.Kill();
  // The timer starts together with the fade, so Duration is added to the pause: a fade of 0.5 with
  // an OnDelay of 2 swaps after 2.5 seconds.
  _seq = Tween::After(this, Duration + (changeTo ? OnDelay : OffDelay), {this, &Animation_Light::SwapCondition});
}

float Control_Diner_Camera::PositionX() const { return GetTransform().Position().x; }

// Hands this object's world x to the map's centring as its start position, before OnStart asks for
// the centring itself. Without a Map_Centering in the scene both steps do nothing.
void Control_Diner_Camera::OnWake() {
  if (const Ref<Map_Centering> centering = FindComponent<Map_Centering>()) {
    centering->StartPosition = PositionX();
    centering->CenterOnStart = true;
  }
}

void Control_Diner_Camera::OnStart() { CenterMapOnDiner(); }

void Control_Diner_Camera::CenterMapOnDiner() {
  if (const Ref<Map_Centering> centering = FindComponent<Map_Centering>())
    centering->CenterSelfToTrans(PositionX(), Map_Centering::Reasons::Diner, false);
}
