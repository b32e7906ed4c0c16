#include "lobby/map/map_download_obj.h"

#include "lobby/map/map_controller.h"

REGISTER_COMPONENT(MapDownloadObj);

void MapDownloadObj::CheckObject(bool) {
  const MapController* map = MapController::Instance();
  SetActive(!map || !map->ContainsArea(MapKey));
}
