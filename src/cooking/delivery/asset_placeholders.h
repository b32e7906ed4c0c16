#pragma once

#include <string>

#include "cooking/delivery/manager_common_asset.h"
#include "utils/cooking/holder_instances.h"

class Camera;

/// Keeps its object at another's place, under the same parent.
class Presenter_Asset final : public Component {
 public:
  void Setup(Ref<SceneObject> owner) { _owner = std::move(owner); }

 private:
  void OnUpdate() override;

  Ref<SceneObject> _owner;
};

/// Stands in a scene for a template of a common bundle: on waking it puts a copy in its place and switches itself
/// off. One that finds no template stays on.
class Loader_Base_Asset : public Holder_Instances<Loader_Base_Asset> {
 public:
  void Describe(Fields& f) override;
  static bool IsAllLoaded() { return Instances().empty(); }

 protected:
  /// Wires the copy into the scene.
  virtual void ApplyOverrides(SceneObject& instance);

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  AssetType _type = AssetType::Default;
  std::string _prefabName;
  bool _active = true;
  Ref<Camera> _canvasCamera;
  /// Above 0, it replaces the template's.
  float _maxAspectRatio = -1;
  /// Shown while the placeholder waits, and gone with it.
  Ref<Presenter_Asset> _presenter;
};
