#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "engine/scene/component.h"
#include "ids/level_type.h"

/// A window that dresses itself for an event's level, with the level types it opens on. The content check looks for
/// each dress that these can ask for, so that none is found missing in play; a window that asks for a dress this
/// table does not list says so in the log.
struct DressedWindow {
  std::string_view Name;
  std::vector<LevelType> LevelTypes;
};

/// Dresses a window for the event level types: loads the window's content for the type from its bundle, lets the
/// window move pieces of it into place, and then tells the window to draw. The city's own levels have no content.
class Initializer_Base_Content : public Component {
 public:
  static const std::vector<DressedWindow>& DressedWindows();

  /// The content that was loaded last; it stays, inactive, for the next showing of the same kind.
  Ref<SceneObject> content;

 protected:
  /// Answers with `OnReadyToDraw`, at once when there is nothing to load or the same content is there already.
  void TryLoadContent(const std::string& templateName, LevelType levelType, float timeOut);
  /// Only after a new load, before `OnReadyToDraw(true)`.
  virtual void OnContentLoaded() {}
  virtual void OnReadyToDraw(bool contentLoaded) = 0;

  /// Under `root` at its anchor; `temporary` pieces are destroyed, the others put back, by `ResetMovedContent`.
  void SetContentToPlace(const Ref<Transform>& object, const Ref<Transform>& root, bool temporary);
  void ResetMovedContent();

 private:
  struct MovedContent {
    Ref<Transform> Object;
    Ref<Transform> Parent;
    int SiblingIndex = 0;
    Vector2 AnchoredPosition;
    bool Active = true;
    bool Temporary = false;
  };

  void OnUpdate() override;
  void StartWaiting();
  void Await(TemplatePromise loading, int request);
  /// The only load that fetches a missing bundle; an event without a dress of its own takes `fallback`'s.
  void AwaitSafe(const std::string& templateName, const std::string& name, const std::string& fallback, int request);
  void OnLoaded(const Ref<SceneObject>& original, int request);
  void Fail(int request);

  std::vector<MovedContent> _moved;
  std::string _loadedTemplate;
  LevelType _loadedType = LevelType::Normal;
  /// The event city that the content was loaded for.
  std::string _loadedName;
  float _timeOut = 0;
  int _request = 0;
  bool _waiting = false;
  double _deadline = 0;
};
