#pragma once

#include <string>
#include <vector>

#include "lobby/map/visible_objects.h"

/// A cloud over an area that is not on the device yet, with a button that downloads it.
class MapDownloadObj final : public IVisibleObj {
 public:
  void Describe(Fields& f) override;

  const std::string& GetMapKey() const { return MapKey; }
  /// Shows itself while its area is missing; once the area is there, the cloud fades away.
  Task<> CheckObject(bool fromInit);
  void TryDownload();
  Task<> StartFX();
  void OnUpdated(float) {}

  std::string MapKey;
  Ref<SceneObject> _goCloud;
  Ref<SpriteRenderer> _rendererDummy;
  Ref<MapDownloadInteractionObj> _mapDownloadInteractionObj;

 private:
  void OnWake() override;
  void OnEnterView() override { TryDownload(); }

  std::vector<Ref<SpriteRenderer>> _spriteRenderers;
  bool _gathered = false;
};
