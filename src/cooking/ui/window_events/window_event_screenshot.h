#pragma once

#include <string>

#include "base/geometry.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"

class Bitmap;
class Button;
class Camera;
class Image;
class Renderer_Room_Image;
class Text;
struct EventScreen_WindowOpen;

/// A picture of the renovated town, to keep or to share.
class Window_Event_Screenshot final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

  Ref<Button> SaveButton, ShareButton, CloseButton;
  Ref<Renderer_Room_Image> ScreenshotRenderer;
  /// Says where a saved picture went.
  Ref<Text> SavedText;

  /// Where the picture is written; the file name carries the time, so that no picture replaces another.
  static std::string SavePath();

 private:
  void Save();
  void Share();
  void Close();
};

/// A camera of the town's scene that draws the scrolling town, whole, each time its picture window opens.
class Generator_Room_Event_Image final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The last picture of the town, and its pixels for saving.
  static Sprite& LastGeneratedSprite();
  static Bitmap& LastGeneratedPixels();

  /// The largest picture it makes; the town is scaled down into it.
  Vector2 MaxImageSize{1600, 800};

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnWindowOpen(const EventScreen_WindowOpen&);

  Ref<Camera> _camera;
  Vector2Int _size;
};

/// Shows the last picture of the town, as large as its box allows without changing its shape.
class Renderer_Room_Image final : public Component {
 public:
  void SetImage();

 private:
  void OnStart() override { SetImage(); }

  Ref<Image> _image;
  Vector2 _box;
};
