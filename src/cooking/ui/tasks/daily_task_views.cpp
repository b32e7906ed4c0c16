/*
 * Fills the day's task rows and carries a tap on one of them through to its payout, reading
 * progress and state from Controller_Task. ShowDailyTaskRows gives a row its host and then its
 * task; the row's Show sets the text, buttons and rewards, and asks the settings component for a
 * picture once no download is pending. Taps leave the row through Daily_Task_Host, so the row
 * itself does not know which window holds it. For a reward, the row passes a grant action along,
 * which applies the reward and draws the row again. The map button, the timer and the window
 * follow the controller through events.
 */
#include "cooking/ui/tasks/daily_task_views.h"

#include <algorithm>
#include <utility>

#include "base/fields.h"
#include "cooking/map/cheats.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/task_config.h"
#include "cooking/state/config/task_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/sprites/city_collections.h"
#include "cooking/ui/tasks/daily_task_panel.h"
#include "cooking/ui/tasks/dish_maker.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/app_events.h"
#include "events/task_events.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(Settings_Daily_Task_Window);
REGISTER_COMPONENT(Timer_Daily_Task);
REGISTER_COMPONENT(Item_Daily_Task);
REGISTER_COMPONENT(Button_Daily_Task);
REGISTER_COMPONENT(Window_Daily_Task);

namespace {

using Types = TaskInfo::Types;

// May be null, so most callers test it first; those that do not are reached only after a task has
// been found, or rely on the controller being there.
Controller_Task* Tasks() { return Controller_Task::Instance().Get(); }

// Copies the template's sprite and leaves the template alone. Enabling matters as much as the
// sprite, because SelectFood disables the icon and the same row may show another kind of task
// next. With either image or the template's sprite missing, the icon keeps the state it had.
void SetIcon(const Ref<Image>& icon, const Ref<Image>& from) {
  if (!icon || !from || !from->GetSprite()) return;
  icon->SetSprite(from->GetSprite());
  icon->SetEnabled(true);
}

// A city "rome" is looked up as "rome_name". An empty city returns early, or the bare term "_name"
// would be looked up.
std::string CityDisplayName(const std::string& city) {
  return city.empty() ? std::string() : AppUtils::TermFormat(city + "_name");
}

// With the flag off the tasks belong to the map's side panel, which has no icon.
const CityMapIconEntry DailyTaskIcon{UIIconType::DailyTask,
                                     [] { return Tasks() && Tasks()->IsOpen() && DailyTaskViews::IsButtonForm(); }};

}  // namespace

// Icons

void Settings_Daily_Task_Window::Describe(Fields& f) {
  f("LikeTarget", LikeTarget);
  f("VisitorTarget", VisitorTarget);
  f("WinStreakTarget", WinStreakTarget);
  f("CommonVisitorTarget", CommonVisitorTarget);
  f("FacebookTarget", FacebookTarget);
  f("LevelTarget", LevelTarget);
  f("BattlePassTarget", BattlePassTarget);
  f("ChefCardTarget", ChefCardTarget);
  f("ClanHelpTarget", ClanHelpTarget);
  f("ClanJoinTarget", ClanJoinTarget);
  f("EventLevelTarget", EventLevelTarget);
  f("ChestTicketTarget", ChestTicketTarget);
}

// Reads the task from the row, so the row must have stored its info first. The dish is switched
// off before anything else, since the row may have shown a food earlier; only the Food case
// switches it back on. An unexpected info class leaves the icon as it was.
void Settings_Daily_Task_Window::SetupImage(Item_Daily_Task& item) const {
  if (item.FoodDish) item.FoodDish->GetObject().SetActive(false);
  const auto& info = item.GetTaskInfo();
  if (!info) return;
  const Ref<Image>& icon = item.Icon;
  switch (info->Type) {
    case Types::Visitor: {
      const auto* visitor = dynamic_cast<const VisitorTaskInfo*>(info.get());
      if (!visitor) return;
      // A visitor task counts as specific only when both city and visitor are named; with one of
      // them empty it gets the common picture.
      if (visitor->CityName.empty() || visitor->VisitorName.empty()) {
        SetIcon(icon, CommonVisitorTarget);
        return;
      }
      if (!VisitorTarget || !CommonVisitorTarget) return;
      // The common picture stands in until the portrait arrives, and stays if there is no library
      // or the sprite comes back empty.
      SetIcon(icon, CommonVisitorTarget);
      if (const auto& library = Controller_Visitor_Library::Instance()) {
        // The capture copies the Ref, not the reference to the row's field, so the callback does
        // not depend on that field when it runs later.
        library->GetVisitorIconAsync(visitor->VisitorName).Then(icon.Get(), [icon](const Sprite& sprite) {
          if (icon && sprite) icon->SetSprite(sprite);
        });
      }
      return;
    }
    case Types::Food: {
      const auto* food = dynamic_cast<const FoodTaskInfo*>(info.get());
      if (!food) return;
      if (item.FoodDish) item.FoodDish->GetObject().SetActive(true);
      SelectFood(item, food->RegionId, food->Food);
      return;
    }
    case Types::Like: SetIcon(icon, LikeTarget); return;
    case Types::Level: {
      const auto* level = dynamic_cast<const LevelTaskInfo*>(info.get());
      if (!level) return;
      // No city means that levels anywhere count, so the general level picture is used.
      if (level->CityName.empty()) {
        SetIcon(icon, LevelTarget);
        return;
      }
      const Ref<Setup_City_Content> setup = Tasks()->Loader_Content().GetCityContent(level->CityName);
      // A city whose content or picture is not there falls back to the general level picture
      // instead of leaving the icon blank.
      if (!icon || !setup || !setup->CityImage) return SetIcon(icon, LevelTarget);
      icon->SetSprite(setup->CityImage);
      icon->SetEnabled(true);
      return;
    }
    case Types::WinStreak: SetIcon(icon, WinStreakTarget); return;
    case Types::FacebookLogin: SetIcon(icon, FacebookTarget); return;
    case Types::BattlePass: SetIcon(icon, BattlePassTarget); return;
    case Types::ChefCard: SetIcon(icon, ChefCardTarget); return;
    case Types::ClanHelp: SetIcon(icon, ClanHelpTarget); return;
    case Types::ClanJoin: SetIcon(icon, ClanJoinTarget); return;
    case Types::EventLevel: SetIcon(icon, EventLevelTarget); return;
    case Types::ChestTicket: SetIcon(icon, ChestTicketTarget); return;
    default:
      Log::TraceErrorFormat(Tag_Cooking_Log::UI, "Settings_Daily_Task_Window. Unknown image task type:  {0}",
                            static_cast<int>(info->Type));
  }
}

// The dish maker's layers take the place of the icon, so the icon is emptied and disabled, but
// only after the drawing succeeded. On failure the icon is left untouched and the food is logged.
void Settings_Daily_Task_Window::SelectFood(Item_Daily_Task& item, const RegionId& region,
                                            const std::string& food) const {
  if (!item.FoodDish) return;
  if (!DrawTaskFood(*item.FoodDish, region, food)) {
    Log::TraceErrorFormat(Tag_Cooking_Log::UI, "Settings_Daily_Task_Window. Can't show food: {0}", food);
    return;
  }
  if (item.Icon) {
    item.Icon->SetSprite({});
    item.Icon->SetEnabled(false);
  }
}

// Tries the dish first: the food's alias leads to a dish, and the dish's name to its setup in the
// bundle. If any link of that chain is missing, the name is tried as a plain food. The maker's
// layers must be free beforehand, as nothing here hides them. The task controller must exist,
// because its loader is used at once.
bool DrawTaskFood(DishMaker& maker, const RegionId& region, const std::string& food) {
  auto& loader = Tasks()->Loader_Content();
  const auto& city = Controller_City::Instance();
  const AliasInfo* alias = city ? city->GetAlias(region, food) : nullptr;
  // An alias can only have come from the city controller, so a found alias also proves that city
  // is not null.
  const DishInfo* dish = alias ? city->DetectDish(region, alias->Name) : nullptr;
  const Ref<SceneObject> dishObject =
      dish ? loader.GetSetup(region.CityName(), region.RegionIndex(), dish->Name) : nullptr;
  if (const Ref<DishSetup> dishSetup = dishObject ? dishObject->GetComponent<DishSetup>() : nullptr) {
    // The alias's own list of foods decides which parts are drawn, not everything the dish could
    // hold.
    maker.ShowDish(region, *dish, dishSetup, alias->Foods);
    return true;
  }
  const Ref<SceneObject> foodObject = loader.GetSetup(region.CityName(), region.RegionIndex(), food);
  const Ref<FoodSetup> setup = foodObject ? foodObject->GetComponent<FoodSetup>() : nullptr;
  if (!setup) return false;
  maker.ShowFood(region, setup);
  return true;
}

// Day timer

void Timer_Daily_Task::Describe(Fields& f) { f("Timer", Timer); }

void Timer_Daily_Task::OnEnable() {
  EventManager::Subscribe(this, &Timer_Daily_Task::OnTimerChange);
  // A language chosen while the timer is hidden must still reach it, or it would show the old words until the minute
  // turns.
  if (!std::exchange(_followsLanguage, true)) EventManager::Subscribe(this, &Timer_Daily_Task::OnLanguageChange);
}

void Timer_Daily_Task::OnDisable() { EventManager::Unsubscribe(this, &Timer_Daily_Task::OnTimerChange); }

// The flag is raised by the first OnEnable, so a timer that was never enabled has no language
// subscription to remove.
void Timer_Daily_Task::OnDestroy() {
  if (_followsLanguage) EventManager::Unsubscribe(this, &Timer_Daily_Task::OnLanguageChange);
}

// The event serves only as a tick; the time itself is read from the controller. Two ticks that
// both give 125 minutes write the text once. The starting value of -1 equals no real count, so the
// first tick writes, and OnLanguageChange returns to -1 to force the next tick to write again.
void Timer_Daily_Task::OnTimerChange(const Task_TimerChange&) {
  if (!Timer || !Tasks()) return;
  const TimeDelta left = Tasks()->DayTimer();
  const int minutes = static_cast<int>(left.Minutes());
  if (minutes == _lastMinutes) return;
  _lastMinutes = minutes;
  Timer->SetText(left.PrettyShort());
}

// A row

void Item_Daily_Task::Describe(Fields& f) {
  f("Settings", Settings);
  f("Icon", Icon);
  f("Description", Description);
  f("CurrentProgressCounter", CurrentProgressCounter);
  f("GoToButton", GoToButton);
  f("GetRewardButton", GetRewardButton);
  f("CheckMark", CheckMark);
  f("DailyTask", DailyTask);
  f("FoodDish", FoodDish);
  f("RewardItemsPool", RewardItemsPool);
  f("Slider", Slider);
  f("TestersComplete", TestersComplete);
}

// The handlers are bound to the row and not to a task. They read the stored task at the moment of
// the tap, so a row given another task needs no new binding.
void Item_Daily_Task::Inject(Container&) {
  if (GoToButton) GoToButton->OnClick.Add(this, &Item_Daily_Task::OnGoTo);
  if (GetRewardButton) GetRewardButton->OnClick.Add(this, &Item_Daily_Task::OnGetReward);
  if (TestersComplete) TestersComplete->OnClick.Add(this, &Item_Daily_Task::OnTestersComplete);
}

// Builds the locale key from the type's name, and for visitor and level tasks adds a suffix for
// the narrower or the common wording. A visitor task tied to a city uses
// "MapUI.TaskUI.Task.Visitor.CityVisitor", with the target as the first argument and the city's
// name as the second.
std::string Item_Daily_Task::DescriptionOf(const TaskInfo& info) {
  const std::string key = std::string(TaskTypeLocaleId) + EnumName(info.Type);
  if (const auto* visitor = dynamic_cast<const VisitorTaskInfo*>(&info)) {
    const auto sub = visitor->GetGenType();
    return sub == VisitorTaskInfo::VisitorTypes::CityVisitor
               ? Controller_Locale::TransFormat(key + ".CityVisitor", info.Target, CityDisplayName(visitor->CityName))
               : Controller_Locale::TransFormat(key + ".Common", info.Target);
  }
  if (const auto* level = dynamic_cast<const LevelTaskInfo*>(&info)) {
    return level->GetGenType() == LevelTaskInfo::LevelTypes::City
               ? Controller_Locale::TransFormat(key + ".City", info.Target, CityDisplayName(level->CityName))
               : Controller_Locale::TransFormat(key + ".Common", info.Target);
  }
  // Reached only by infos that are neither visitor nor level tasks. An undefined type has no
  // wording, so it is logged and gives an empty text, not a raw key.
  if (info.Type == Types::None || !IsDefined(info.Type)) {
    Log::TraceErrorFormat(Tag_Cooking_Log::UI, "Item_Daily_Task. Unknown description task type: {0}",
                          static_cast<int>(info.Type));
    return {};
  }
  return Controller_Locale::TransFormat(key, info.Target);
}

// Safe to repeat for the same task or a new one: the row is put back to a neutral state before the
// task's own state is applied. It runs again after a download, after a payout and after the
// testers' button. The info must be stored before the progress and picture steps, which read it
// from the row.
void Item_Daily_Task::Show(const TaskId& id) {
  _taskId = id;
  // A dish maker draws only into disabled layers, so those left from the previous drawing are
  // released first.
  if (FoodDish) FoodDish->HideAll();
  auto* tasks = Tasks();
  if (!tasks) return;
  _taskInfo = tasks->GetInfo(id);
  if (Description) Description->SetText(_taskInfo ? DescriptionOf(*_taskInfo) : std::string());
  // Starting over from the task's own reward drops whatever an earlier Show or a tap on Collect
  // had merged into the stored copy.
  _reward = id.Reward;
  // The chests' default tickets join the reward at collection; the card shows them too, so it promises what it pays.
  if (const auto& chests = Controller_Chests::Instance())
    chests->CombineWithDefaultTickets(_reward, Chests::ScoringEventType::DailyTask, id.Level, false);
  const bool inProgress = tasks->IsInProgressTask(id);
  const bool done = tasks->IsDoneAndNotRewardedTask(id);
  const bool rewarded = tasks->IsRewardedAndNotTimeSpend(id);
  // Everything that depends on the state goes off first, so a row that moves from in progress to
  // done cannot keep its old button beside the new one.
  if (GoToButton) GoToButton->GetObject().SetActive(false);
  if (GetRewardButton) GetRewardButton->GetObject().SetActive(false);
  if (Slider) Slider->GetObject().SetActive(false);
  if (CheckMark) CheckMark->SetActive(false);
  if (DailyTask) DailyTask->SetActive(true);
  // A login has no count to fill, so its slider stays hidden.
  if (_taskInfo && _taskInfo->Type != Types::FacebookLogin) SetupProgress();
  if (inProgress && GoToButton) GoToButton->GetObject().SetActive(true);
  if (done && GetRewardButton) GetRewardButton->GetObject().SetActive(true);
  if (rewarded) {
    if (CheckMark) CheckMark->SetActive(true);
    if (DailyTask) DailyTask->SetActive(false);
  }
  SetupRewards();
  // Copied by value because the callback may run long after the caller's id is gone. The
  // comparison inside drops a late download when the row has since been given another task.
  const TaskId shown = id;
  const bool downloading = tasks->Loader_Content().TryStartDownloadContentFor(id, {this, [this, shown] {
                                                                                     if (_taskId == shown) Show(shown);
                                                                                   }});
  // While content is loading the picture is left alone; the callback runs Show again, and that
  // pass reaches this line once nothing is left to download.
  if (!downloading && Settings) Settings->SetupImage(*this);
}

// Called only when the info is set. A target of 0 returns before the division and leaves the
// slider hidden. Progress 3 of 5 sets the slider to 0.6; a negative progress is raised to 0, while
// a value above the target is passed on as it is.
void Item_Daily_Task::SetupProgress() {
  const int target = _taskInfo->Target;
  if (target == 0) return;
  const int progress = Tasks()->GetProgress(_taskId);
  if (Slider) {
    Slider->SetValueSilently(std::max(0.0f, static_cast<float>(progress) / static_cast<float>(target)));
    Slider->GetObject().SetActive(true);
  }
  if (CurrentProgressCounter) CurrentProgressCounter->SetText(std::to_string(progress));
}

// Works in two passes: the components first say how many items they need, that many pool items are
// made ready, and then the enabled components fill them through the getters below. With no task
// the items are left alone.
void Item_Daily_Task::SetupRewards() {
  if (_taskId.IsEmpty()) return;
  using namespace Setup_Event_PrizeRewards;
  // An amount of 50 would read "x50".
  const std::string format = "x{0}";
  // The order counts: components are set up in this sequence and the getters hand out only items
  // not yet set up, so moving an entry can change which item a reward lands in.
  const std::vector<IRewardComponent> components{RealReward(_reward, format),
                                                 Reward_Boosters(_reward, format),
                                                 Reward_Chef_Card(_reward, format),
                                                 Reward_Immortality(0, format),
                                                 Reward_Extra_Event_Points(_reward, format),
                                                 Reward_Coins(_reward, _reward.Price.CityName, format),
                                                 Reward_Chest(_reward, format),
                                                 Reward_Marathon(_reward, format)};
  int count = 0;
  for (const IRewardComponent& component : components) count += component.PrizeSetupCount();
  if (count < 1) return;
  _rewardItems.clear();
  for (const Ref<RewardItem>& item : RewardItemsPool) {
    if (item) item->GetObject().SetActive(false);
  }
  // The pool is a fixed supply, so a count above its size is cut to what is there. An empty slot
  // uses up its turn: with a count of 3 and the second slot null, two items are made ready. Only
  // items that are not null enter the list, which is why the getters use them without a test.
  for (int i = 0; i < count && i < static_cast<int>(RewardItemsPool.size()); ++i) {
    const Ref<RewardItem>& item = RewardItemsPool[static_cast<size_t>(i)];
    if (!item) continue;
    item->GetObject().SetActive(true);
    item->ResetRewards();
    _rewardItems.push_back(item);
  }
  for (const IRewardComponent& component : components) {
    if (component.IsEnabled()) component.SetupReward(*this);
  }
}

// Prefers a free item whose object name contains the kind, so that a specially drawn item goes to
// its own reward. Without a match it takes the last free item, and gives null when none is left.
Ref<RewardItem> Item_Daily_Task::GetRewardItem(std::string_view kind) const {
  for (const Ref<RewardItem>& item : _rewardItems) {
    if (!item->IsSetup() && item->GetObject().Name().find(kind) != std::string::npos) return item;
  }
  return GetLastAvailableRewardItem();
}

// An item is free until it reports itself set up. This search runs from the front and the next one
// from the back, so the two give the same item only when a single one is free.
Ref<RewardItem> Item_Daily_Task::GetFirstAvailableRewardItem() const {
  const auto found = std::ranges::find_if(_rewardItems, [](const Ref<RewardItem>& item) { return !item->IsSetup(); });
  return found != _rewardItems.end() ? *found : nullptr;
}

Ref<RewardItem> Item_Daily_Task::GetLastAvailableRewardItem() const {
  const auto found = std::find_if(_rewardItems.rbegin(), _rewardItems.rend(),
                                  [](const Ref<RewardItem>& item) { return !item->IsSetup(); });
  return found != _rewardItems.rend() ? *found : nullptr;
}

// Completes the reward with what the chef card, chest and battle pass controllers add, then hands
// it to the host. Nothing is granted here: applying waits inside the action. Without a task or a
// host the tap does nothing.
void Item_Daily_Task::OnGetReward() {
  if (_taskId.IsEmpty() || !_host) return;
  const int level = _taskId.Level;
  if (const auto& chef = Controller_Chef_Card::Instance())
    chef->InitRewardForEvent(_reward, std::to_string(level), ChefCard::ScoringEventType::DailyTask, level);
  if (const auto& chests = Controller_Chests::Instance())
    chests->CombineWithDefaultTickets(_reward, Chests::ScoringEventType::DailyTask, level, false);
  if (const auto& pass = Controller_Battle_Pass::Instance())
    pass->CombineWith(_reward, BattlePass::ScoringEventType::DailyTask, level);
  // Both copies are taken after the additions above, so what is shown and what is applied are the
  // same reward. They also tie the payout to the task that was tapped, even if the row is given
  // another before the action runs.
  const TaskId id = _taskId;
  const RewardInfo reward = _reward;
  // Filled again once paid, so that a row left on screen shows its check instead of a second Collect.
  _host->Collect(reward, {this, [this, id, reward] {
                            if (auto* tasks = Tasks()) tasks->ApplyReward(id, reward);
                            Show(id);
                          }});
}

void Item_Daily_Task::OnTestersComplete() {
  auto* tasks = Tasks();
  // Only the controller's current task can be forced, because ForceCompleteCurrentTask takes no
  // id; a tap on another row must not complete it.
  if (!Cheats::IsEnabled() || !tasks || !(tasks->GetCurrentTask() == _taskId)) return;
  tasks->ForceCompleteCurrentTask();
  Show(_taskId);
}

void Item_Daily_Task::OnGoTo() {
  if (_host) _host->HideForGoTo(_taskId);
}

// Rows and tasks advance separately. A null row uses up no task, so with two tasks and the rows A,
// null, B, C the tasks go to A and B, and C is hidden. An entry that does not exist is never
// stepped over, so it hides its row and the rest. Without a controller all rows are hidden.
void ShowDailyTaskRows(const std::vector<Ref<Item_Daily_Task>>& rows, Daily_Task_Host& host) {
  auto* tasks = Tasks();
  std::vector<TaskId> current = tasks ? tasks->GetCurrentTasks() : std::vector<TaskId>();
  size_t next = 0;
  for (const Ref<Item_Daily_Task>& row : rows) {
    if (!row) continue;
    const bool shown = next < current.size() && current[next].IsExists();
    row->GetObject().SetActive(shown);
    if (!shown) continue;
    // The host comes before Show, so that by the time a button is visible its tap has somewhere to
    // go.
    row->SetHost(&host);
    row->Show(current[next++]);
  }
}

// The map's entry

void Button_Daily_Task::Describe(Fields& f) {
  f("TimerText", TimerText);
  f("Button", Button);
  f("TakeRewardMark", TakeRewardMark);
}

// The opening event is tied to the object's whole life and not to OnEnable, because the last line
// may hide the button. A hidden button drops its other subscriptions in OnDisable, and this one is
// what brings it back.
void Button_Daily_Task::OnWake() {
  EventManager::Subscribe<Task_Open>(this, &Button_Daily_Task::OnTaskOpen);
  if (Button) Button->OnClick.Add(this, &Button_Daily_Task::OnClick);
  UpdateMark();
  GetObject().SetActive(Tasks() && Tasks()->IsOpen());
}

void Button_Daily_Task::OnDestroy() { EventManager::Unsubscribe<Task_Open>(this, &Button_Daily_Task::OnTaskOpen); }

// UpdateMark is called directly at the end because events raised while the button was disabled did
// not reach it. A subscription added here needs its partner in OnDisable, or it would be made
// again at the next enable.
void Button_Daily_Task::OnEnable() {
  EventManager::Subscribe(this, &Button_Daily_Task::OnTimerChange);
  EventManager::Subscribe<Task_Complete>(this, &Button_Daily_Task::UpdateMark);
  EventManager::Subscribe<Task_Fail>(this, &Button_Daily_Task::UpdateMark);
  EventManager::Subscribe<Task_DayComplete>(this, &Button_Daily_Task::UpdateMark);
  EventManager::Subscribe<Task_RewardGiven>(this, &Button_Daily_Task::UpdateMark);
  EventManager::Subscribe<Task_Add>(this, &Button_Daily_Task::UpdateMark);
  UpdateMark();
}

void Button_Daily_Task::OnDisable() {
  EventManager::Unsubscribe(this, &Button_Daily_Task::OnTimerChange);
  EventManager::Unsubscribe<Task_Complete>(this, &Button_Daily_Task::UpdateMark);
  EventManager::Unsubscribe<Task_Fail>(this, &Button_Daily_Task::UpdateMark);
  EventManager::Unsubscribe<Task_DayComplete>(this, &Button_Daily_Task::UpdateMark);
  EventManager::Unsubscribe<Task_RewardGiven>(this, &Button_Daily_Task::UpdateMark);
  EventManager::Unsubscribe<Task_Add>(this, &Button_Daily_Task::UpdateMark);
}

void Button_Daily_Task::OnTaskOpen() {
  if (!GetObject().IsActiveSelf()) GetObject().SetActive(true);
}

// Takes the time from the event itself, unlike Timer_Daily_Task, and writes it at every event
// without comparing minutes.
void Button_Daily_Task::OnTimerChange(const Task_TimerChange& e) {
  if (TimerText) TimerText->SetText(e.Timer.PrettyShortWithDays());
}

// The mark depends only on whether a finished task is present in the controller, so the handler
// needs nothing from the events that call it. Without a controller it is off.
void Button_Daily_Task::UpdateMark() {
  if (TakeRewardMark) TakeRewardMark->SetActive(Tasks() && Tasks()->GetDoneTask().IsExists());
}

void Button_Daily_Task::OnClick() {
  auto* tasks = Tasks();
  if (!tasks) return;
  tasks->IsWindowOpened = true;
  UpdateMark();
  Window_Daily_Task::Open();
}

// The map's window

void Window_Daily_Task::Open() {
  Manager_Window::Instance().ShowWindow<Window_Daily_Task>([](Window_Daily_Task& window) { window.Show(); });
}

void Window_Daily_Task::Describe(Fields& f) {
  f("Items", Items);
  f("TasksRoot", TasksRoot);
  f("CompletedRoot", CompletedRoot);
}

// Serves both the opening and, through Refresh, the events that arrive while the window is
// enabled. The visibility test keeps such a refresh from showing the window a second time.
void Window_Daily_Task::Show() {
  ShowDailyTaskRows(Items, *this);
  const bool complete = Tasks() && Tasks()->IsAllTaskCompleted();
  if (CompletedRoot) CompletedRoot->SetActive(complete);
  if (!Controller().IsVisible()) Controller().Show();
}

void Window_Daily_Task::OnEnable() {
  EventManager::Subscribe<Task_Appear>(this, &Window_Daily_Task::Refresh);
  EventManager::Subscribe<Task_DayComplete>(this, &Window_Daily_Task::Refresh);
}

void Window_Daily_Task::OnDisable() {
  EventManager::Unsubscribe<Task_Appear>(this, &Window_Daily_Task::Refresh);
  EventManager::Unsubscribe<Task_DayComplete>(this, &Window_Daily_Task::Refresh);
}

void Window_Daily_Task::HideForGoTo(const TaskId&) {
  // Already on a map: the road is right behind the window.
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

// The window passes the grant on unrun, and the row's payout depends on the reward window to call
// it. Reward and action are captured by value, as the lambda may run after this call has returned.
void Window_Daily_Task::Collect(const RewardInfo& reward, Action<> grant) {
  Sound::Play(AudioEvent::MenuClick);
  Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
      {this, [reward, grant](Window_Small_Reward& window) { window.Show(reward, grant); }});
}
