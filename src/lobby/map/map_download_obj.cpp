/*
 * Covers a map area with a cloud until MapController contains that area. OnWake makes a first
 * check that switches the object without animation. Entering view and the interaction object's
 * second callback lead to CheckObject(false), which keeps the cloud while the area is missing and
 * otherwise awaits StartFX before hiding it.
 */
#include "lobby/map/map_download_obj.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/map/map_controller.h"
#include "utils/lobby/app_animation_utils.h"

REGISTER_COMPONENT(MapDownloadObj);

void MapDownloadObj::Describe(Fields& f) {
  f("MapKey", MapKey);
  f("_goCloud", _goCloud);
  f("_rendererDummy", _rendererDummy);
  f("_mapDownloadInteractionObj", _mapDownloadInteractionObj);
}

void MapDownloadObj::OnWake() {
  CheckObject(true).Forget();
  IVisibleObj::OnWake();
  if (_mapDownloadInteractionObj) {
    _mapDownloadInteractionObj->Init(MapKey, Action<float>(this, [this](float value) { OnUpdated(value); }),
                                     Action<>(this, [this] { CheckObject(false).Forget(); }));
  }
}

Task<> MapDownloadObj::CheckObject(bool fromInit) {
  const MapController* map = MapController::Instance();
  // Without a map controller the area counts as missing and the cloud stays.
  const bool show = !map || !map->ContainsArea(MapKey);
  if (fromInit || show) {
    SetActive(show);
    co_return;
  }
  // The button goes first, so it can't be pressed while the cloud fades.
  if (_mapDownloadInteractionObj) _mapDownloadInteractionObj->SetActive(false);
  co_await StartFX();
  SetActive(false);
}

void MapDownloadObj::TryDownload() {
  MapController* map = MapController::Instance();
  if (!map) return;
  if (!map->ContainsArea(MapKey)) {
    // Only an area with nothing left to download is set up from here; otherwise the cloud waits
    // for the button.
    if (AddressableController::Instance().GetDownloadSize({MapKey}) != 0) return;
    map->Init_MapArea(MapKey, true);
  }
  CheckObject(false).Forget();
}

Task<> MapDownloadObj::StartFX() {
  // Renderers are gathered on the first run only.
  if (!std::exchange(_gathered, true)) {
    if (_goCloud) {
      for (const Ref<SpriteRenderer>& renderer : _goCloud->GetComponentsInChildren<SpriteRenderer>()) {
        _spriteRenderers.push_back(renderer);
      }
    }
    // The dummy may already be among the cloud's children; listing it twice would fade it twice.
    if (_rendererDummy && std::ranges::count(_spriteRenderers, _rendererDummy) == 0) {
      _spriteRenderers.push_back(_rendererDummy);
    }
  }
  if (_spriteRenderers.empty()) co_return;
  // Fades run side by side with equal arguments, so awaiting the first one stands for all.
  for (size_t i = 1; i < _spriteRenderers.size(); ++i) AppCommonUtils::Fade(_spriteRenderers[i], false, 1).Forget();
  co_await AppCommonUtils::Fade(_spriteRenderers.front(), false, 1);
}
