#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Camera;

/// A camera that draws its view of a town once into a picture, for other screens to show: at the first change of
/// scene, and at every later one once something has been built there.
class Generator_Room_Sprite final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The last picture made, kept for the life of the process.
  static Sprite& LastGeneratedSprite();
  void CreateSprite();

  int Width = 2048;
  int Height = 523;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnGoToScene();
  void OnApplyBuild() { _mapUpdate = true; }
  void OnMapFirstOpen();
  bool CanCreateSprite() const;

  Ref<Camera> _camera;
  bool _mapUpdate = false;
};

/// Shows the last picture of the town on its sprite renderer, or its image.
class Renderer_Room_Sprite final : public Component {
 public:
  void SetSprite();

 private:
  void OnStart() override { SetSprite(); }
};
