/*
 * Turns the settings a tester picks in the QA console into a queue of steps and runs them one at a
 * time. Start fills the city list and draws the settings page, whose buttons change the settings
 * and redraw it, until Start Test builds the whole plan and makes the tool active. From then on
 * Update starts the current step, waits for it to complete and takes the next; Stop ends the run
 * when the queue is used up or the tester asks. The steps that take pictures share one factory, so
 * their dumps carry the same run id.
 */
#include "debug/qa/tool_autotest.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "cooking/ui/map_windows/map_windows.h"
#include "cooking/ui/rewards/window_collect.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "debug/gui/controller_debug.h"
#include "debug/qa/autotest_steps.h"
#include "debug/qa/qa_console.h"
#include "engine/render/display.h"
#include "engine/scene/scene_object.h"
#include "platform/crypto.h"
#include "platform/encoding.h"

using QaTools::Console;
using QaTools::ConsoleButton;
using QaTools::ConsoleLog;
using QaTools::ElementsHorizontalGroup;

namespace {

// While a run walks the game, the debug menu stays out of its pictures and its way.
const DebugMenuHider HideMenuWhileRunning{
    [] { return dynamic_cast<Tool_Autotest*>(Processor_Qa_Tool::Instance().ActiveTool) != nullptr; }};

// Sixteen random bytes give 32 hex digits, and the dashes cut them into groups of 8, 4, 4, 4 and
// 12. They go in from the back, so that an insertion does not shift the positions still to come.
std::string NewRunId() {
  std::string id = Strings::ToLower(Hex::Encode(Crypto::RandomBytes(16)));
  for (const size_t position : {20, 16, 12, 8}) id.insert(position, "-");
  return id;
}

std::string YesNo(bool value) { return value ? "True" : "False"; }

}  // namespace

// BaseTool::Start is left to StartTest, so Update is not driven while the tester is still
// choosing. Without loaded defs the city list stays empty, and only the world map part can be
// planned.
void Tool_Autotest::Start() {
  _allCities.clear();
  const auto& defs = Controller_Defs::Instance();
  if (defs && defs->HasDefs()) {
    for (const MetaCityInfo& city : defs->Defs().Cities) {
      if (city.Name != "Dummy") _allCities.push_back(city.Name);
    }
  }
  // The range starts as the first city alone, so an untouched page tests one city, not all of
  // them.
  _firstCity = _lastCity = _allCities.empty() ? std::string() : _allCities.front();
  _testSettings = {};
  DrawSettings();
}

// Works out SelectedCities anew from the two names on every redraw, so code that changes
// _firstCity or _lastCity must call this before StartTest. With cities A, B, C and D, first B and
// last C select B and C; the + 1 is there because the end of a range is exclusive. An empty city
// list selects nothing.
void Tool_Autotest::DrawSettings() {
  const auto first = std::ranges::find(_allCities, _firstCity), last = std::ranges::find(_allCities, _lastCity);
  _testSettings.SelectedCities = first == _allCities.end() || last < first ? std::vector<std::string>()
                                                                           : std::vector<std::string>(first, last + 1);
  const std::vector<std::string>& selected = _testSettings.SelectedCities;
  const std::string firstName = selected.empty() ? "" : selected.front(),
                    lastName = selected.empty() ? "" : selected.back();
  TestSettings& s = _testSettings;
  const auto toggle = [this](bool TestSettings::* flag) -> Action<> {
    // Takes the member pointer by value, since the button outlives this call. The page is drawn
    // again because its captions hold the old value.
    return [this, flag] {
      _testSettings.*flag = !(_testSettings.*flag);
      DrawSettings();
    };
  };

  Console& console = Console::Instance();
  console.Clear();
  console.Show(
      ElementsHorizontalGroup({ConsoleButton("First city: " + firstName, [this] { DrawSelectCityMenu(true); }),
                               ConsoleButton("Last city: " + lastName, [this] { DrawSelectCityMenu(false); })}));
  console.Show(ConsoleLog("", LogType::Log));
  console.Show(ElementsHorizontalGroup(
      {ConsoleButton(Format("ScreenKitchen: {0}", YesNo(s.ScreenKitchen)), toggle(&TestSettings::ScreenKitchen)),
       ConsoleButton(Format("ScreenMap: {0}", YesNo(s.ScreenMap)), toggle(&TestSettings::ScreenMap))}));
  console.Show(ElementsHorizontalGroup(
      {ConsoleButton(Format("Bundles: {0}", ToText(s.Bundles)),
                     [this] {
                       _testSettings.Bundles =
                           _testSettings.Bundles == BundlesType::HD ? BundlesType::LD : BundlesType::HD;
                       DrawSettings();
                     }),
       ConsoleButton(Format("ScreenUpgrades: {0}", YesNo(s.ScreenUpgrades)), toggle(&TestSettings::ScreenUpgrades))}));
  console.Show(ElementsHorizontalGroup(
      {ConsoleButton(Format("ScreenWorldMap: {0}", YesNo(s.ScreenWorldMap)), toggle(&TestSettings::ScreenWorldMap))}));
  console.Show(ConsoleLog("", LogType::Log));
  console.Show(ElementsHorizontalGroup({ConsoleButton("Start Test", [this] { StartTest(); })}));
}

void Tool_Autotest::DrawSelectCityMenu(bool isFirst) {
  Console& console = Console::Instance();
  console.Clear();
  const auto from = isFirst ? _allCities.begin() : std::ranges::find(_allCities, _firstCity);
  for (auto city = from; city != _allCities.end(); ++city) {
    console.Show(ConsoleButton(*city, [this, isFirst, name = *city] {
      if (isFirst) {
        _firstCity = name;
        // Moving the first city past the last pulls the last along: with A to B chosen out of A, B
        // and C, picking C as first gives C to C.
        if (std::ranges::find(_allCities, _lastCity) < std::ranges::find(_allCities, _firstCity)) _lastCity = name;
      } else {
        _lastCity = name;
      }
      DrawSettings();
    }));
  }
}

std::function<ClientDump()> Tool_Autotest::CreateDumpFactory(const std::string& runId) {
  return [runId] {
    ClientDump dump = CreateBaseDump();
    dump.Keys.Set("SessionId", runId);
    return dump;
  };
}

// With clear, a new page begins with the stop button on top; without it, the line joins the page
// as it stands. City NewYork and message open read "[NewYork] open".
void Tool_Autotest::UpdateProgressConsole(const std::string& city, const std::string& message, bool clear) {
  Console& console = Console::Instance();
  if (clear) {
    console.Clear();
    console.Show(ConsoleButton("Stop autotest", [] {
      if (Tool_Autotest* tool = Manager_Tools::FindTool<Tool_Autotest>()) tool->Stop();
    }));
  }
  console.Show(ConsoleLog(city.empty() ? message : "[" + city + "] " + message, LogType::Log));
}

void Tool_Autotest::Enqueue(std::shared_ptr<Step_Base_Autotest> step, std::string city, std::string message,
                            bool clear) {
  // A step without a message leaves the console as it is, and its city and clear are then ignored.
  if (!message.empty()) {
    step->SetStartAction(
        [city = std::move(city), message = std::move(message), clear] { UpdateProgressConsole(city, message, clear); });
  }
  _stepsQueue.push_back(std::move(step));
}

// Plans the whole run up front; the steps themselves are started by Update. Each region gets three
// rounds, for levels 0 to 2. A round is 5 steps with kitchens alone, 6 with upgrades alone and 10
// with both, so a region with both takes 30.
void Tool_Autotest::StartTest() {
  if (!_testSettings.CanStart()) return;
  const TestSettings& s = _testSettings;
  _stepsQueue.clear();
  const std::function<ClientDump()> factory = CreateDumpFactory(NewRunId());
  // Read before any step runs: the first step is given false, and the last one gets this value to
  // put back.
  const bool tutorialsWereOn = Controller_Settings::Instance()->IsTutorialsEnabled();

  Enqueue(std::make_shared<Step_Set_State_Tutorials>(false));
  Enqueue(std::make_shared<Step_Set_Bundles_Type>(s.Bundles), {}, Format("set bundles type: {0}", ToText(s.Bundles)));
  if (s.ScreenWorldMap) {
    Enqueue(std::make_shared<Step_Open_Map>("NewYork"), "NewYork", "open", true);
    Enqueue(std::make_shared<Step_Open_World_Map>(), "WorldMap", "open", true);
    Enqueue(std::make_shared<Step_Screen_World_Map>(factory), "WorldMap", "screen");
    Enqueue(std::make_shared<Step_Go_To_Start>(), "WorldMap", "Go To Start", true);
  }
  if (s.ScreenMap || s.ScreenKitchen || s.ScreenUpgrades) {
    for (const std::string& name : s.SelectedCities) {
      const CityInfo* city = Controller_City::Instance()->GetCityByName(name);
      if (!city) continue;
      Enqueue(std::make_shared<Step_Set_Progress>(name));
      Enqueue(std::make_shared<Step_Open_Map>(name), name, "open", true);
      Enqueue(std::make_shared<Step_Download_All_Cafes>(name), name, "cafes downloading");
      if (s.ScreenMap) Enqueue(std::make_shared<Step_Screen_Map>(name, factory), name, "screen");
      // Kitchens that seat their guests in the same order each time make pictures that can be compared.
      if (s.ScreenKitchen) Controller_Prefabs::Instance()->RandomVisitorOrder = false;
      if (s.ScreenKitchen || s.ScreenUpgrades) {
        for (const RegionInfo& region : city->Regions) {
          for (int level = 0; level <= 2; ++level) {
            Enqueue(std::make_shared<Step_Change_Upgrades>(region.Id, level), name, Format("set upgrade {0}", level),
                    true);
            if (s.ScreenUpgrades) {
              Enqueue(std::make_shared<WaitStep>(1.f));
              Enqueue(std::make_shared<Step_Open_Upgrades>(region.Id), name, "open upgrades " + region.Id.ToString());
              Enqueue(std::make_shared<WaitStep>(5.f));
              Enqueue(std::make_shared<Step_Screen_Upgrades>(name, factory), name, "screen upgrades");
              Enqueue(std::make_shared<Step_Open_Map>(name), name, "open", true);
            }
            if (s.ScreenKitchen) {
              Enqueue(std::make_shared<Step_Open_Level>(region.Id), name, "open level " + region.Id.ToString());
              Enqueue(std::make_shared<WaitStep>(10.f));
              Enqueue(std::make_shared<Step_Screen_Kitchen>(name, factory), name, "screen kitchen");
              Enqueue(std::make_shared<Step_Win_Level>());
            }
          }
        }
      }
      Enqueue(std::make_shared<Step_Go_To_Start>(), name, "Go To Start", true);
    }
  }
  Enqueue(std::make_shared<Step_Set_State_Tutorials>(tutorialsWereOn));

  // The queue cannot be empty here: even with no city planned it holds the two tutorial steps and
  // the bundles step.
  _currentStep = _stepsQueue.front();
  _stepsQueue.pop_front();
  Console::Instance().Clear();
  Console::Instance().Show(ConsoleLog("Start autotest", LogType::Log));
  // A run takes many minutes without a touch; the screen must not go dark under it.
  if (!_sleepBefore) _sleepBefore = Display::SleepTimeout();
  // Comes after the old value is kept. A second StartTest during a run finds it kept already and
  // does not save NeverSleep over it.
  Display::SetSleepTimeout(Display::NeverSleep);
  BaseTool::Start();
}

// Advances by at most one step a frame. A step that is not available yet is asked again in the
// next frame; one that completes at once is started and stopped in the same call, and its
// successor waits for the next frame.
void Tool_Autotest::Update() {
  HideAllWindows();
  if (!_currentStep) return;
  if (!_currentStep->IsStarted && !_currentStep->IsAvailable()) return;
  if (!_currentStep->IsStarted) _currentStep->Start();
  if (!_currentStep->IsComplete()) return;
  _currentStep->Stop();
  _currentStep = nullptr;
  if (!_stepsQueue.empty()) {
    _currentStep = _stepsQueue.front();
    _stepsQueue.pop_front();
  }
  // A finished run ends through Stop as well, so it leaves the same console line as an interrupted
  // one.
  if (!_currentStep) Stop();
}

void Tool_Autotest::HideAllWindows() {
  Manager_Window& windows = Manager_Window::Instance();
  if (const Ref<Controller_Window> congrats = windows.FindActiveWindow(WindowType::CongratsWindow)) {
    if (const auto window = congrats->GetComponent<Window_Restaurant_Complete>()) window->Complete();
  }
  if (const Ref<Controller_Window> collect = windows.FindActiveWindow(WindowType::Window_Collect)) {
    if (const auto window = collect->GetComponent<Window_Collect>()) window->ForceHide();
  }
  windows.TryToHideByBackgroundClick();
  windows.TryToHideByBackButton();
  // A won kitchen's window closes only by its button, and the run goes on from the map.
  if (const Ref<Controller_Window> won = windows.FindActiveWindow(WindowType::WinWindow); won && won->IsVisible()) {
    won->Hide();
  }
}

// Resets the cities and settings along with the plan, so the next run has to begin with Start.
// Emptying _sleepBefore makes a second Stop leave the display alone.
void Tool_Autotest::Stop() {
  _stepsQueue.clear();
  _currentStep = nullptr;
  _allCities.clear();
  _firstCity.clear();
  _lastCity.clear();
  _testSettings = {};
  Console::Instance().Clear();
  Console::Instance().Show(ConsoleLog("Stop autotest", LogType::Warning));
  // Back to what the game had before the run, which keeps its own screen awake.
  if (_sleepBefore) Display::SetSleepTimeout(*std::exchange(_sleepBefore, std::nullopt));
  BaseTool::Stop();
}
