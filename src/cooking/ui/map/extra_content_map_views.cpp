/*
 * Shows the entry of an event map with a view from the event city's bundle, or with the default
 * view when there is none. OnWake and OnActiveChange find the city's name and start Download; its
 * answer reaches OnDownloaded, which picks the view, sets it up and calls Refresh to show the
 * container. _isDownload keeps the container hidden until an answer has come.
 */
#include "cooking/ui/map/extra_content_map_views.h"

#include "base/fields.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/extra_maps/helper_extra_content_download.h"
#include "cooking/ui/map/extra_map_views.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Content_Extra_Content_Map);
REGISTER_COMPONENT(Container_Extra_Content_Map);

void Content_Extra_Content_Map::Describe(Fields& f) {
  f("View", View);
  f("Position", Position);
}

void Content_Extra_Content_Map::DescribeOperations(Operations& op) {
  op("SetPositionFromView", &Content_Extra_Content_Map::SetPositionFromView);
}

// Saves the anchored position so that the container can put the view back there after copying the
// content.
void Content_Extra_Content_Map::SetPositionFromView() {
  if (!View) return;
  const Vector2 at = View->GetTransform().AnchoredPosition();
  Position = {at.x, at.y, 0};
}

void Container_Extra_Content_Map::Describe(Fields& f) {
  f("ShowOnAnyMap", ShowOnAnyMap);
  f("Default", Default).Required();
  f("LevelType", LevelType);
  f("MapViewLayout", MapViewLayout);
}

void Container_Extra_Content_Map::OnWake() {
  if (Default) Default->GetObject().SetActive(false);
  // The subscription lasts until OnDestroy and not until the object is hidden, since Refresh hides
  // this very object and a later event may have to show it again.
  EventManager::Subscribe(this, &Container_Extra_Content_Map::OnActiveChange);
  _isDownload = false;
  _curCityName = RelevantCityName();
  if (!_curCityName.empty()) Download();
  Refresh();
}

void Container_Extra_Content_Map::OnDestroy() {
  EventManager::Unsubscribe(this, &Container_Extra_Content_Map::OnActiveChange);
}

std::string Container_Extra_Content_Map::RelevantCityName() const {
  if (!MapHandler::IsCustomMapAvailable(LevelType)) return {};
  switch (LevelType) {
    case ::LevelType::ExtraContent: {
      const auto& event = Controller_Extra_Content_Event::Instance();
      return event && event->IsEventActive() ? event->CurCityName() : std::string();
    }
    case ::LevelType::LargeFT: {
      const auto& truck = Controller_Large_FT::Instance();
      return truck && truck->IsEventActive() ? truck->LargeFoodTruckName() : std::string();
    }
    case ::LevelType::Diner: {
      const auto& diner = Controller_Diner::Instance();
      return diner && diner->IsEventActive() ? diner->DinerName() : std::string();
    }
    default: return {};
  }
}

// Only a city that ships its windows' bundle has a view to fetch; asking for any other would only log a failure.
void Container_Extra_Content_Map::Download() {
  // Counted up even when no fetch follows, so a late answer for the former city is dropped in that
  // case too: if city A was request 1 and city B is 2, A's answer no longer matches.
  const int request = ++_request;
  if (!Controller_Defs::Instance()->HasBundle(Helper_Extra_Content_Download::GetStarWindowBundleName(_curCityName)))
    return OnDownloaded(nullptr);
  Helper_Extra_Content_Download::TryGetContentUI(_curCityName, "CityMapUIContent", _curCityName,
                                                 {this, [this, request](const Ref<SceneObject>& content) {
                                                    if (request == _request) OnDownloaded(content);
                                                  }});
}

void Container_Extra_Content_Map::HideView() {
  if (_extraMapView) _extraMapView->GetObject().SetActive(false);
  // The view may be Default, which is only hidden and stays for later use, or part of the
  // downloaded copy, which is destroyed below.
  _extraMapView = nullptr;
  if (_downloaded) _downloaded->Destroy();
  _downloaded = nullptr;
}

void Container_Extra_Content_Map::OnDownloaded(const Ref<SceneObject>& content) {
  HideView();
  if (content) {
    if (Default) Default->GetObject().SetActive(false);
    const Ref<Transform> parent = MapViewLayout ? MapViewLayout : Ref<Transform>(&GetTransform());
    _downloaded = Instantiate(content, parent, Placement::KeepLocal);
    if (const Ref<Content_Extra_Content_Map> root = _downloaded->GetComponent<Content_Extra_Content_Map>()) {
      _downloaded->GetTransform().SetAnchoredPosition({0, 0});
      if (root->View) {
        root->View->GetTransform().SetAnchoredPosition({root->Position.x, root->Position.y});
        _extraMapView = root->View;
      }
    }
  }
  // No view is set here when there was no content, or when its root lacks the component or the
  // View.
  if (!_extraMapView && Default) {
    _extraMapView = Default;
    Default->GetObject().SetActive(true);
  }
  if (_extraMapView) {
    _extraMapView->Init(LevelType, {this, &Container_Extra_Content_Map::Select}, false);
    // Forced to state 0 here, so that the Select at the end of Refresh moves it to 1 from a known
    // start.
    _extraMapView->SetState(0, true);
  } else {
    Log::TraceError(Tag_Cooking_Log::UI, "Container_Extra_Content_Map: View_Extra_Map is null!");
  }
  // Means that an answer has come, not that a city view was found. Refresh reads it, so it is set
  // first.
  _isDownload = true;
  Refresh();
  EventManager::Fire(Map_IconLoad{});
}

void Container_Extra_Content_Map::Refresh() {
  const bool available = MapHandler::IsCustomMapAvailable(LevelType);
  const bool here = MapHandler::LevelType() == ::LevelType::Normal || ShowOnAnyMap;
  GetObject().SetActive(available && here && _isDownload);
  if (available && _isDownload && _extraMapView)
    _extraMapView->UpdateProgress(MapHandler::GetCustomMapProgress(LevelType));
  Select();
}

void Container_Extra_Content_Map::Select() {
  if (_extraMapView) _extraMapView->SetState(1, false);
}

void Container_Extra_Content_Map::OnActiveChange(const ExtraMap_EventActiveChange& e) {
  if (e.LevelType != LevelType) return;
  const std::string city = RelevantCityName();
  if (city != _curCityName) {
    HideView();
    // The flag and the name are set before Download, which reads the name and may reach
    // OnDownloaded at once; clearing the flag afterwards would make the Refresh below hide the
    // container.
    _isDownload = false;
    _curCityName = city;
    Download();
  }
  Refresh();
}
