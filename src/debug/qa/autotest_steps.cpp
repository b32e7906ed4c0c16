#include "debug/qa/autotest_steps.h"

#include <algorithm>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/task.h"
#include "cooking/delivery/button_download.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/upgrades/starter_upgrades.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "cooking/ui/map/world_map.h"
#include "cooking/ui/windows/manager_window.h"
#include "debug/qa/dump_sender.h"
#include "debug/qa/qa_console.h"
#include "debug/qa/qa_tools.h"
#include "engine/render/display.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"
#include "platform/bitmap.h"
#include "platform/encoding.h"
#include "platform/jpeg.h"

namespace {

bool IsMapShown() { return MapStarter::Instance() && Controller_Map::Instance()->IsMapActive(); }

std::shared_ptr<CaptureState> NewCaptureState(const std::function<ClientDump()>& dumpFactory) {
  auto state = std::make_shared<CaptureState>();
  state->Dump = dumpFactory();
  // The step finishes when the upload has ended, however it ended.
  const std::weak_ptr<CaptureState> weak = state;
  state->Sender = DumpSender::Create(
      [weak](const WebResponse&) {
        if (const std::shared_ptr<CaptureState> held = weak.lock()) held->SendDumpComplete = true;
      },
      false);
  return state;
}

/// Waits for the end of the frame, then takes the picture into the report; the last one sends it.
Task<> Capture(std::shared_ptr<CaptureState> state, std::string documentName, bool isLast, std::string sampleName) {
  co_await Wait::EndOfFrame();
  const Bitmap picture = Display::Capture();
  state->ResultTexture = std::make_shared<Bitmap>(picture);
  state->Dump.Docs.Set(documentName, Base64::Encode(EncodeJpeg(picture)));
  if (!isLast) co_return;
  state->Dump.Keys.Set("SampleName", sampleName);
  state->Sender->Send(state->Dump);
  QaTools::Console::Instance().Show();
}

Task<> GetMapScreenshots(std::shared_ptr<CaptureState> state, std::string sampleName) {
  const std::string city = Controller_Map::Instance()->CurCityName();
  const CityInfo* info = Controller_City::Instance()->GetCityByName(city);
  const int count = info ? static_cast<int>(info->Regions.size()) : 0;
  for (int i = 0; i < count; ++i) {
    Map_Centering::CenterToCafe(RegionId(city, i), Map_Centering::Reasons::Tutorial, true);
    co_await Wait::Seconds(1);
    co_await Capture(state, Format("screenshot_{0}.jpg", i), i == count - 1, sampleName);
    co_await Wait::Seconds(0.2);
  }
}

Task<> GetSingleScreenshot(std::shared_ptr<CaptureState> state, std::string sampleName) {
  co_await Capture(state, "screenshot_0.jpg", true, sampleName);
  co_await Wait::NextFrame();
}

Task<> GetWorldMapScreenshots(std::shared_ptr<CaptureState> state) {
  const std::vector<Ref<PinchZoom>> zooms = Utility_Cooking_Scene::FindComponents<PinchZoom>(false);
  const std::vector<Ref<City_Center_To>> centers = Utility_Cooking_Scene::FindComponents<City_Center_To>(false);
  for (const Ref<PinchZoom>& zoom : zooms) zoom->SetEnabled(false);
  std::vector<std::string> cities;
  if (!centers.empty()) {
    for (const Ref<City_World_Map>& city : centers.front()->Cities) {
      if (city) cities.push_back(city->CityName);
    }
  }
  for (size_t i = 0; i < cities.size(); ++i) {
    if (!centers.front()) break;
    centers.front()->TryCenterTo(cities[i]);
    co_await Wait::Seconds(1);
    co_await Capture(state, "screenshot_worldMap_" + cities[i] + ".jpg", i + 1 == cities.size(),
                     Step_Screen_World_Map::DumpSampleName);
    co_await Wait::Seconds(0.2);
  }
  for (const Ref<PinchZoom>& zoom : zooms) {
    if (zoom) zoom->SetEnabled(true);
  }
}

}  // namespace

void Step_Base_Autotest::Start() {
  IsStarted = true;
  if (_startAction) _startAction();
}

void Step_Base_Autotest::Stop() {
  _startAction = nullptr;
  IsStarted = false;
}

bool WaitStep::IsComplete() { return FrameTime::Time() - _startTime >= _time; }

void WaitStep::Start() {
  _startTime = FrameTime::Time();
  Step_Base_City_Test::Start();
}

bool Step_Set_State_Tutorials::IsAvailable() { return static_cast<bool>(Starter_Start::Instance()); }

bool Step_Set_State_Tutorials::IsComplete() {
  return Controller_Settings::Instance()->IsTutorialsEnabled() == _isEnabled;
}

void Step_Set_State_Tutorials::Start() {
  Starter_Start::SetTutorialsState(_isEnabled);
  Step_Base_City_Test::Start();
}

bool Step_Set_Bundles_Type::IsAvailable() { return static_cast<bool>(Starter_Start::Instance()); }

bool Step_Set_Bundles_Type::IsComplete() {
  if (!Configs::Current().EnableBundles) return true;
  return Context_Cooking::Instance().BundleLoader().GetBundlesType() == _targetBundlesType && Starter_Start::Instance();
}

void Step_Set_Bundles_Type::Start() {
  Controller_Settings::SetChangeBundlesAvailable(true);
  Controller_Settings::Instance()->SetHdBundlesOn(_targetBundlesType == BundlesType::HD);
  Step_Base_City_Test::Start();
}

void Step_Set_Bundles_Type::Stop() { Controller_Settings::SetChangeBundlesAvailable(false); }

bool Step_Set_Progress::IsComplete() {
  // Opening a city wins only its first level, so waiting for the whole city to be won would hold the run for good.
  const Controller_Progress& progress = *Controller_Progress::Instance();
  return progress.IsCityCompleted(CityName) || progress.IsCityOpened(CityName);
}

void Step_Set_Progress::Start() {
  Cheats::OpenCity(CityName);
  Step_Base_City_Test::Start();
}

bool Step_Open_Map::IsAvailable() { return Starter_Start::Instance() || Starter_Upgrades::Instance(); }

bool Step_Open_Map::IsComplete() { return IsMapShown(); }

void Step_Open_Map::Start() {
  if (Starter_Start::Instance()) {
    Controller_Map::Instance()->StartMap(CityName, false);
  } else if (const Ref<Starter_Upgrades>& upgrades = Starter_Upgrades::Instance()) {
    upgrades->OnButtonClose();
  }
  Step_Base_City_Test::Start();
}

bool Step_Open_World_Map::IsAvailable() { return static_cast<bool>(MapStarter::Instance()); }

bool Step_Open_World_Map::IsComplete() { return static_cast<bool>(Starter_World_Map::Instance()); }

void Step_Open_World_Map::Start() {
  if (MapStarter::Instance()) Controller_Map::Instance()->GoToWorldMap();
  Step_Base_Autotest::Start();
}

const std::vector<Ref<Cafe>>& Step_Download_All_Cafes::Cafes() {
  if (_cafes.empty()) _cafes = Utility_Cooking_Scene::FindComponents<Cafe>(false);
  return _cafes;
}

bool Step_Download_All_Cafes::IsAvailable() { return IsMapShown() && !Cafes().empty(); }

bool Step_Download_All_Cafes::IsComplete() {
  return std::ranges::none_of(Cafes(), [](const Ref<Cafe>& cafe) { return cafe && !cafe->IsBundlesDownloaded(); });
}

void Step_Download_All_Cafes::Start() {
  for (const Ref<Cafe>& cafe : Cafes()) {
    if (!cafe || cafe->IsBundlesDownloaded() || !cafe->CafeDownload) continue;
    if (const Ref<Button_Download> button = cafe->CafeDownload->GetComponent<Button_Download>()) button->Download();
  }
  Step_Base_City_Test::Start();
}

bool Step_Change_Upgrades::IsAvailable() { return IsMapShown(); }

void Step_Change_Upgrades::Start() {
  Controller_Upgrades::Instance()->ResetUpgradesRegion(_regionId);
  for (int i = 0; i < _upgradesLevel; ++i) MapStarter::UpgradeAll(_regionId);
  Step_Base_City_Test::Start();
}

bool Step_Open_Upgrades::IsAvailable() { return static_cast<bool>(MapStarter::Instance()); }

bool Step_Open_Upgrades::IsComplete() { return static_cast<bool>(Starter_Upgrades::Instance()); }

void Step_Open_Upgrades::Start() {
  MapStarter::Instance()->GoToUpgrade(_regionId);
  Step_Base_City_Test::Start();
}

bool Step_Open_Level::IsAvailable() { return IsMapShown(); }

bool Step_Open_Level::IsComplete() { return static_cast<bool>(Starter_Kitchen::Instance()); }

void Step_Open_Level::Start() {
  const LevelInfo* level = Controller_City::Instance()->GetLastLevelInRegion(_regionId);
  IMapHandler* handler = MapHandler::Active();
  if (!level || !handler) {
    Log::TraceError(LogTag::Utils, Format("Invalid region id: {0}", _regionId.ToString()));
    return;
  }
  handler->GoToLevel(level->Id, {});
  Step_Base_City_Test::Start();
}

bool Step_Win_Level::IsAvailable() { return static_cast<bool>(Starter_Kitchen::Instance()); }

bool Step_Win_Level::IsComplete() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  return (kitchen && kitchen->IsLevelFinished()) || MapStarter::Instance();
}

void Step_Win_Level::Start() {
  Starter_Kitchen::Instance()->DebugWinLevel();
  Controller_Prefabs::Instance()->ClearData();
  Step_Base_City_Test::Start();
}

bool Step_Go_To_Start::IsAvailable() { return IsMapShown() || Controller_World_Map::Instance()->IsWorldMapActive(); }

bool Step_Go_To_Start::IsComplete() { return static_cast<bool>(Starter_Start::Instance()); }

void Step_Go_To_Start::Start() {
  if (Controller_World_Map::Instance()->IsWorldMapActive()) {
    Controller_World_Map::Instance()->GoToStart();
  } else if (IMapHandler* handler = MapHandler::Active()) {
    handler->GoToStart(false);
  } else {
    Controller_Scenes::Instance()->GoToStartUpScene(false);
  }
  Step_Base_City_Test::Start();
}

Step_Screen_Map::Step_Screen_Map(std::string cityName, const std::function<ClientDump()>& dumpFactory)
    : Step_Base_City_Test(std::move(cityName)), _state(NewCaptureState(dumpFactory)) {}

bool Step_Screen_Map::IsAvailable() {
  return IsMapShown() && Controller_Map::Instance()->CurCityName() == CityName &&
         !Manager_Window::Instance().HasAnyActiveWindows();
}

bool Step_Screen_Map::IsComplete() { return _state->ResultTexture && _state->SendDumpComplete; }

void Step_Screen_Map::Start() {
  // The progress line goes first, so the console that it shows can be hidden before the pictures.
  Step_Base_City_Test::Start();
  QaTools::Console::Instance().Hide();
  if (Controller_Map::Instance()->IsMapActive()) {
    GetMapScreenshots(_state, DumpSampleName()).Forget();
  } else {
    GetSingleScreenshot(_state, DumpSampleName()).Forget();
  }
}

void Step_Screen_Map::Stop() {
  _state->ResultTexture.reset();
  Step_Base_City_Test::Stop();
}

std::string Step_Screen_Map::DumpSampleName() { return CityName + "_map"; }

bool Step_Screen_Kitchen::IsAvailable() {
  return Starter_Kitchen::Instance() && Controller_Level::Instance()->IsLevelActive();
}

std::string Step_Screen_Kitchen::DumpSampleName() {
  const RegionId& region = Controller_Level::Instance()->CurRegionId();
  return Format("{0}_Kitchen_{1}_{2}", CityName, region.RegionIndex(), UpgradesLevel(region));
}

int Step_Screen_Kitchen::UpgradesLevel(const RegionId& region) {
  const RegionInfo* info = Controller_City::Instance()->GetRegion(region);
  int level = 0;
  if (!info) return level;
  for (const auto& [name, upgrade] : info->Upgrades) {
    level = std::max(level, Controller_Upgrades::Instance()->GetUpgradeLevel(region, name));
  }
  return level;
}

bool Step_Screen_Upgrades::IsAvailable() { return static_cast<bool>(Starter_Upgrades::Instance()); }

std::string Step_Screen_Upgrades::DumpSampleName() {
  const RegionId& region = Controller_Upgrades::Instance()->CurUpgradesRegionId();
  return Format("{0}_Upgrades_{1}_{2}", CityName, region.RegionIndex(), UpgradesLevel(region));
}

Step_Screen_World_Map::Step_Screen_World_Map(const std::function<ClientDump()>& dumpFactory)
    : _state(NewCaptureState(dumpFactory)) {}

bool Step_Screen_World_Map::IsAvailable() { return static_cast<bool>(Starter_World_Map::Instance()); }

bool Step_Screen_World_Map::IsComplete() { return _state->ResultTexture && _state->SendDumpComplete; }

void Step_Screen_World_Map::Start() {
  Step_Base_Autotest::Start();
  QaTools::Console::Instance().Hide();
  GetWorldMapScreenshots(_state).Forget();
}

void Step_Screen_World_Map::Stop() {
  _state->ResultTexture.reset();
  Step_Base_Autotest::Stop();
}
