/*
 * Runs the world map: the scene's start and exit, the city markers, the camera's first position
 * and a few decorative animations. Markers enter a global list while they are enabled, and
 * FindCity searches it by name for Fireworks_City. City_Center_To searches its own described list
 * instead. A click on an open city leads to its map if its bundle is downloaded, and to the
 * download otherwise. The parallax, rotation and scale components work on their own transforms and
 * share nothing with the markers.
 */
#include "cooking/ui/map/world_map.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "cooking/delivery/button_download.h"
#include "cooking/delivery/helper_bundles.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/windows/back_button.h"
#include "engine/render/camera.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/map_events.h"
#include "events/scene_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Starter_World_Map);
REGISTER_COMPONENT(City_World_Map);
REGISTER_COMPONENT(City_Center_To);
REGISTER_COMPONENT(Fireworks_City);
REGISTER_COMPONENT(Element_Parallax);
REGISTER_COMPONENT(Rotation_Constant);
REGISTER_COMPONENT(Animation_Loop_Scale);
REGISTER_COMPONENT(Animation_Scale);

namespace {

struct Markers {
  std::vector<Ref<City_World_Map>> Enabled;
};

constexpr float ParallaxRange = 5000;

void LogMissingCity(const std::string& city) {
  Log::TraceErrorFormat(Tag_Cooking_Log::WorldMap, "No camera point for the city {0} on the world map", city);
}

}  // namespace

void Starter_World_Map::Describe(Fields& f) {
  Starter::Describe(f);
  f("Fireworks", _fireworks);
}

// Finds enabled markers only, as the others are not in the list. An unknown name gives an empty
// reference, which callers must test.
Ref<City_World_Map> Starter_World_Map::FindCity(const std::string& cityName) {
  for (const Ref<City_World_Map>& city : City_World_Map::Instances()) {
    if (city->CityName == cityName) return city;
  }
  return {};
}

void Starter_World_Map::ShowFireworks() {
  if (_fireworks) _fireworks->ShowFireworks(Controller_Progress::Instance()->GetLastCityName());
}

void Starter_World_Map::OnStart() {
  Starter::OnStart();
  Controller_Statistics::Instance()->EmitPlacement("world_map");
  // Skipped when the controller is already active, so that a running world map is not started a
  // second time.
  if (!Controller_World_Map::Instance()->IsWorldMapActive())
    Controller_World_Map::Instance()->StartWorldMap(Controller_Scenes::DefaultLoadingTypes);
}

void Starter_World_Map::PostStart() {
  Starter::PostStart();
  Helper_Bundles::TryDownloadAllStartupTags();
  BackButton::AddCallback({this, &Starter_World_Map::OnBack});
  // A described object takes precedence; the search is the fallback. It runs before WorldMap_Open
  // is fired, so that a listener calling ShowFireworks finds the reference filled.
  if (!_fireworks) _fireworks = FindComponent<Fireworks_City>();
  EventManager::Fire(WorldMap_Open{});
  Controller_Statistics::Instance()->EmitPlacement("world_map");
}

void Starter_World_Map::OnDestroy() {
  BackButton::RemoveCallback({this, &Starter_World_Map::OnBack});
  Starter::OnDestroy();
}

void Starter_World_Map::OnBack() {
  // The cooking mode has no title screen of its own: the way out of the world is the lobby.
  if (Controller_World_Map::Instance()->IsWorldMapActive()) Controller_World_Map::Instance()->GoToLobby();
}

const std::vector<Ref<City_World_Map>>& City_World_Map::Instances() { return Global<Markers>().Enabled; }

void City_World_Map::Describe(Fields& f) {
  f("CityName", CityName);
  f("IsMock", IsMock);
  f("BundleTag", BundleTag);
  f("CityOpen", CityOpen);
  f("CityClose", CityClose);
  f("CityDownload", CityDownload);
  f("ClosedObjects", ClosedObjects);
  f("OpenedObjects", OpenedObjects);
  f("FriendMarkRoot", FriendMarkRoot);
}

void City_World_Map::OnEnable() {
  std::vector<Ref<City_World_Map>>& all = Global<Markers>().Enabled;
  // Keeps at most one marker per city name, the latest enabled. This also removes this marker's
  // own earlier entry, so enabling it twice leaves no duplicate.
  std::erase_if(all, [this](const Ref<City_World_Map>& city) { return city->CityName == CityName; });
  all.push_back(this);
}

// Does nothing if another marker of the same city has already taken this one's place.
void City_World_Map::OnDisable() { std::erase(Global<Markers>().Enabled, Ref<City_World_Map>(this)); }

void City_World_Map::OnDestroy() { _highlightSeq = Helper_Tween::ResetSequence(_highlightSeq); }

// The city must be known to the city controller as well as opened in the player's progress.
bool City_World_Map::IsOpen() const {
  return Controller_City::Instance()->GetCityByName(CityName) &&
         Controller_Progress::Instance()->IsCityOpened(CityName);
}

bool City_World_Map::IsDownloaded() const {
  return Context_Cooking::Instance().BundleLoader().IsTagDownloaded(BundleTag);
}

void City_World_Map::OnStart() {
  if (const Ref<::Button> button = GetComponent<::Button>())
    button->OnClick.Add(this, &City_World_Map::ClickButtonCity);
  // A mock marker still reacts to clicks, but its open and closed looks stay as the template has
  // them.
  if (IsMock) return;
  const Controller_Progress& progress = *Controller_Progress::Instance();
  // Draws attention to a city that is open but not downloaded, as long as the highest level
  // reached is no further than the city's first one.
  if (!IsDownloaded() && IsOpen() && progress.MaxLevelId().IsLessOrEquals(LevelId(CityName, 0, 0))) StartHighlight();
  SetupState();
  // The callback refreshes the marker through SetupState, so its look is taken again from the
  // current progress.
  if (CityDownload) CityDownload->Init(BundleTag, Action<>(this, [this] { SetupState(); }));
}

void City_World_Map::SetupState() {
  const bool open = IsOpen();
  if (CityOpen) CityOpen->SetActive(open);
  if (CityClose) CityClose->SetActive(!open);
  for (const Ref<SceneObject>& item : ClosedObjects) item->SetActive(!open);
  for (const Ref<SceneObject>& item : OpenedObjects) item->SetActive(open);
  if (CityDownload) CityDownload->Setup();
}

void City_World_Map::StartHighlight() {
  if (!CityDownload) return;
  Transform& target = CityDownload->GetTransform();
  // The download button tilts by 6.5 while growing to 1.05, then turns back while shrinking to 1,
  // 1.5 s in all. The two relative turns cancel out, so the endless loop does not drift.
  _highlightSeq = Helper_Tween::ReplaceSequence(this, _highlightSeq)
                      .Append(Tween::LocalRotate(target, 6.5f, 0.75f).Relative())
                      .Join(Tween::Scale(target, 1.05f, 0.75f))
                      .Append(Tween::LocalRotate(target, -6.5f, 0.75f).Relative())
                      .Join(Tween::Scale(target, 1.f, 0.75f))
                      .SetLoops(-1);
}

void City_World_Map::StopNewCityAnimation() { _highlightSeq = Helper_Tween::ResetSequence(_highlightSeq); }

void City_World_Map::ClickButtonCity() {
  Sound::Play(AudioEvent::MenuClick);
  // A closed city gives the click sound and nothing more.
  if (!IsOpen()) return;
  if (IsDownloaded()) return TryOpenCity();
  if (CityDownload) CityDownload->Download();
}

void City_World_Map::TryOpenCity() {
  // Sent before the switch to the city's map is requested, while the world map is still the
  // current step.
  Controller_Tutorial::Instance()->EmitEvent("click_city", CityName);
  Controller_World_Map::Instance()->GoToCityMap(CityName);
}

void City_Center_To::Describe(Fields& f) { f("Cities", Cities); }

void City_Center_To::OnStart() {
  std::string city = Controller_Progress::Instance()->GetLastCityName();
  const CityInfo* prev = Controller_City::Instance()->GetPrevCity(city);
  // Falls back to the previous city when the last one is not opened yet. If there is no previous
  // city, the last one is kept.
  if (!Controller_Progress::Instance()->IsCityOpened(city) && prev) city = prev->Name;
  TryCenterTo(city);
}

void City_Center_To::TryCenterTo(const std::string& cityName) {
  const auto found =
      std::ranges::find_if(Cities, [&](const Ref<City_World_Map>& city) { return city && city->CityName == cityName; });
  const Ref<Scroll_Camera>& camera = Scroll_Camera::Instance();
  // An unlisted city is logged and the camera stays put. A missing camera is passed over silently.
  if (found == Cities.end()) return LogMissingCity(cityName);
  if (camera) camera->SetInstantPosition((*found)->GetTransform().Position().x);
}

void Fireworks_City::Describe(Fields& f) { f("Fireworks", Fireworks); }

void Fireworks_City::ShowFireworks(const std::string& cityName) {
  const Ref<City_World_Map> city = Starter_World_Map::FindCity(cityName);
  if (!city || !Fireworks) return LogMissingCity(cityName);
  // Placed 300 above the marker on the y axis before it is activated, so that it is never shown at
  // its old place.
  Fireworks->GetTransform().SetPosition(city->GetTransform().Position() + Vector3{0, 300, 0});
  Fireworks->SetActive(true);
}

void Element_Parallax::Describe(Fields& f) {
  f("Camera", _cam);
  f("TransformsToParallax", _transforms);
  f("ParallaxScales", _scales);
}

void Element_Parallax::OnStart() {
  if (!_cam && Camera::Main()) _cam = &Camera::Main()->GetTransform();
  // The starting points are kept because each frame's shift is worked out from them, not from the
  // last position, so errors do not add up.
  for (const Ref<Transform>& transform : _transforms) _initPositions.push_back(transform->Position());
}

void Element_Parallax::OnLateUpdate() {
  if (!_cam) return;
  const float cameraX = _cam->Position().x;
  const bool shown = std::abs(cameraX - GetTransform().Position().x) < ParallaxRange;
  // The exchange stores the new state and returns the old one, so the objects are switched just
  // when the camera crosses the range, not on each frame.
  if (shown != std::exchange(_currentActiveState, shown)) {
    for (const Ref<Transform>& transform : _transforms) transform->GetObject().SetActive(shown);
  }
  if (!shown) return;
  // Stops at the shortest list, so a transform without a scale stays where it is.
  for (size_t i = 0; i < _transforms.size() && i < _scales.size() && i < _initPositions.size(); ++i) {
    if (std::abs(_scales[i]) <= std::numeric_limits<float>::epsilon()) continue;
    const Vector3 start = _initPositions[i];
    // The scale is a percentage against the camera's offset. With a start of 100, a camera at 300
    // and a scale of 10, x becomes 100 - 20 = 80; a scale of -100 would follow the camera exactly.
    _transforms[i]->SetPosition({start.x + (cameraX - start.x) * _scales[i] * -0.01f, start.y, start.z});
  }
}

void Rotation_Constant::Describe(Fields& f) {
  f("Speed", _speed);
  f("InvertX", _invertX);
}

void Rotation_Constant::OnStart() {
  // Zero means no rotation, and would otherwise be a divisor below.
  if (_speed == 0) return;
  _seq = TweenSequence(this)
             .Append(Tween::LocalRotate(GetTransform(), _invertX ? -360.f : 360.f, 360 / std::abs(_speed))
                         .Relative()
                         .SetEase(Ease::Linear))
             .SetLoops(-1);
}

void Animation_Scale::Describe(Fields& f) {
  f("CycleTime", _cycleTime);
  f("ScaleDelta", _scaleDelta);
}

void Animation_Scale::OnEnable() {
  // Plays once per enabling: with a delta of 0.2 and a cycle time of 0.5 it grows to 1.2 and
  // returns to 1 within 1 s. The component then disables itself, so that enabling it again replays
  // the pulse.
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .Append(Tween::Scale(GetTransform(), 1 + _scaleDelta, _cycleTime).SetEase(Ease::Linear))
             .Append(Tween::Scale(GetTransform(), 1.f, _cycleTime).SetEase(Ease::Linear))
             .AppendCallback({this, [this] { SetEnabled(false); }});
}

void Animation_Loop_Scale::Describe(Fields& f) {
  f("CycleTime", _cycleTime);
  f("ScaleDelta", _scaleDelta);
}

void Animation_Loop_Scale::OnStart() {
  // The same pulse as Animation_Scale, but repeated without end and started once, in OnStart,
  // rather than on each enabling. One full pulse takes twice _cycleTime.
  _seq = TweenSequence(this)
             .Append(Tween::Scale(GetTransform(), 1 + _scaleDelta, _cycleTime).SetEase(Ease::Linear))
             .Append(Tween::Scale(GetTransform(), 1.f, _cycleTime).SetEase(Ease::Linear))
             .SetLoops(-1);
}
