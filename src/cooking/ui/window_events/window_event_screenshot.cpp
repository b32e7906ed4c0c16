/*
 * Photographs the town and shows the picture in a window that can save or share it. Show fires
 * EventScreen_WindowOpen, the town's camera component answers by capturing the town, and the
 * picture component then fits the result into its box. The capture passes between them through one
 * shared LastTownPicture, whose sprite is displayed and whose pixels are written as a PNG. It
 * therefore has to be taken before SetImage, Save or Share can use it.
 */
#include "cooking/ui/window_events/window_event_screenshot.h"

#include <algorithm>
#include <filesystem>

#include "base/date_time.h"
#include "base/fields.h"
#include "base/format.h"
#include "base/singleton.h"
#include "cooking/kitchen/machines/cooking_particles.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/starter_common.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/notice_message_types.h"
#include "platform/bitmap.h"
#include "platform/data_folder.h"
#include "platform/share_kit.h"

REGISTER_COMPONENT(Window_Event_Screenshot);
REGISTER_COMPONENT(Generator_Room_Event_Image);
REGISTER_COMPONENT(Renderer_Room_Image);

namespace {

// Both halves come from the same capture and are replaced together, so what is saved matches what
// is shown.
struct LastTownPicture {
  Sprite Shown;
  Bitmap Pixels;
};

LastTownPicture& Last() { return Global<LastTownPicture>(); }

}  // namespace

// The window

void Window_Event_Screenshot::Describe(Fields& f) {
  // The required fields are used without a null check; SavedText is tested before each use.
  f("SaveButton", SaveButton).Required();
  f("ShareButton", ShareButton).Required();
  f("CloseButton", CloseButton).Required();
  f("ScreenshotRenderer", ScreenshotRenderer).Required();
  f("SavedText", SavedText);
}

void Window_Event_Screenshot::Show() {
  // With the feature off the window destroys itself before a picture is taken or a button wired.
  if (!Features::BuilderMetaScreenshots()) return GetObject().Destroy();
  // Has to come before SetImage, which reads what the camera stores in answer to this event; the
  // other way round the window would show the previous picture.
  EventManager::Fire(EventScreen_WindowOpen{});
  ScreenshotRenderer->SetImage();
  // Cleared first because Show may run again on the same window, and a second handler would save
  // twice on one tap.
  SaveButton->OnClick.Clear();
  SaveButton->OnClick.Add(this, &Window_Event_Screenshot::Save);
  ShareButton->OnClick.Clear();
  ShareButton->OnClick.Add(this, &Window_Event_Screenshot::Share);
  CloseButton->OnClick.Clear();
  CloseButton->OnClick.Add(this, &Window_Event_Screenshot::Close);
  if (SavedText) SavedText->GetObject().SetActive(false);
  Controller().Show();
}

std::string Window_Event_Screenshot::SavePath() {
  const DateTime now = Clock::Now();
  return DataFolder::PathOf(Format("screenshots/town_{0}.png", now.ToString("yyyyMMdd_HHmmss")));
}

void Window_Event_Screenshot::Save() {
  const Bitmap& pixels = Generator_Room_Event_Image::LastGeneratedPixels();
  // No width means that nothing has been captured yet, so the tap does nothing.
  if (pixels.Width() == 0) return;
  // Asked for once and kept: SavePath reads the clock, so a second call could name another file
  // than the one written.
  const std::string path = SavePath();
  try {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    pixels.SavePng(path);
  } catch (const std::exception& e) {
    // Reached when either the folder or the file cannot be written; the player gets a notice and
    // the saved text stays unset.
    Log::TraceErrorFormat(Tag_Cooking_Log::UI, "Window_Event_Screenshot: cannot save {0}: {1}", path, e.what());
    if (const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance())
      starter->OpenWindow_Notice(NoticeMessageTypes::message_error);
    return;
  }
  if (SavedText) {
    SavedText->SetText(Controller_Locale::TransFormat("ExtraMap.Screenshot.Saved", path));
    SavedText->GetObject().SetActive(true);
  }
}

void Window_Event_Screenshot::Share() {
  const Bitmap& pixels = Generator_Room_Event_Image::LastGeneratedPixels();
  if (pixels.Width() == 0) return;
  // The kit shares a file; one scratch file serves every share, so sharing leaves no pictures behind.
  const std::string path = DataFolder::PathOf("screenshots/shared.png");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  pixels.SavePng(path);
  ShareKit::Current().SharePicture(path, Controller_Locale::Trans("ExtraMap.Screenshot.ShareTitle"),
                                   [owner = Ref<Window_Event_Screenshot>(this)](const ShareResult& result) {
                                     // A player who backs out is told nothing, even if the kit
                                     // also reports an error.
                                     if (result.Error.empty() || result.Cancelled) return;
                                     const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance();
                                     if (starter)
                                       starter->OpenWindow_NoticeWithDesc(
                                           NoticeMessageTypes::message_error,
                                           Controller_Locale::Trans("ExtraMap.Screenshot.NoShare"));
                                   });
}

void Window_Event_Screenshot::Close() { Controller().Hide(); }

// The town's camera

Sprite& Generator_Room_Event_Image::LastGeneratedSprite() { return Last().Shown; }
Bitmap& Generator_Room_Event_Image::LastGeneratedPixels() { return Last().Pixels; }

void Generator_Room_Event_Image::Describe(Fields& f) { f("MaxImageSize", MaxImageSize); }

void Generator_Room_Event_Image::OnWake() {
  EventManager::Subscribe(this, &Generator_Room_Event_Image::OnWindowOpen);
  _camera = GetComponent<Camera>();
  if (!_camera) return;
  // The camera draws only on request, through Display::Capture, and not with each frame.
  _camera->SetEnabled(false);
  // The picture is the town's scrolling content, framed exactly.
  const Ref<Holder_Room_Sprite_Scroll> holder = FindComponent<Holder_Room_Sprite_Scroll>(Inactive::Include);
  if (!holder) return;
  const Transform& town = holder->GetTransform();
  const Vector2 size = town.Size();
  if (size.x <= 0 || size.y <= 0) return;
  const Rect world = town.WorldRect();
  // An orthographic size is half the height in view: a town 10 units high needs 5.
  _camera->SetOrthographicSize(world.height / 2);
  const Vector3 at = town.Position();
  _camera->GetTransform().SetPosition({world.Center().x, world.Center().y, at.z});
  // Keeps the x and y just set from the town's centre and puts the local depth to 0.
  _camera->GetTransform().SetLocalPosition(
      {_camera->GetTransform().LocalPosition().x, _camera->GetTransform().LocalPosition().y, 0});
  // The tighter side decides: a town of 3200 by 1000 in 1600 by 800 gives min(0.5, 0.8), so a
  // picture of 1600 by 500. The floor of 1 below keeps a very thin town from rounding down to no
  // pixels.
  const float scale = std::min(MaxImageSize.x / size.x, MaxImageSize.y / size.y);
  _size = {std::max(1, static_cast<int>(size.x * scale)), std::max(1, static_cast<int>(size.y * scale))};
}

void Generator_Room_Event_Image::OnDestroy() {
  EventManager::Unsubscribe(this, &Generator_Room_Event_Image::OnWindowOpen);
}

void Generator_Room_Event_Image::OnWindowOpen(const EventScreen_WindowOpen&) {
  // A size of 0 means that OnWake found no camera, no town or an empty one; the last picture then
  // stays.
  if (!_camera || _size.x <= 0) return;
  Bitmap pixels = Display::Capture(*_camera, _size);
  // The sprite is made first, since the next line moves the pixels away.
  Last().Shown = Sprite::FromBitmap(pixels, "town_picture", {0.5f, 0.5f}, 1);
  Last().Pixels = std::move(pixels);
}

// The picture

void Renderer_Room_Image::SetImage() {
  if (!_image) {
    _image = GetComponent<Image>();
    if (!_image) return;
    // Measured on the first call only, before SetSize below changes it; measured again later, the
    // picture could shrink with each showing.
    _box = GetTransform().Size();
  }
  const Sprite& sprite = Generator_Room_Event_Image::LastGeneratedSprite();
  if (!sprite) return;
  _image->SetSprite(sprite);
  // Fitted into the box it was laid out with, whatever the last picture did to its size.
  const Vector2 picture = sprite.Size();
  // A picture of 1600 by 500 in a box of 600 by 400 gets min(0.375, 0.8) and shows at 600 by
  // 187.5.
  const float scale = std::min(_box.x / picture.x, _box.y / picture.y);
  GetTransform().SetSize(picture * scale);
}
