#pragma once

#include <vector>

#include "base/color.h"
#include "cooking/kitchen/ui/initializer_base_content.h"
#include "engine/render/sprite.h"

class Content_Event_Level;
class Image;
class PlayWindow;
class Text;
class View_Progress_Level;

/// The level-start window's dress for the event level types: a template of its own for each type, taken apart
/// into the window's slots.
namespace PlayWindowContent {

/// Marks a hard level in an event's dress.
class Content_Difficult final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetEnable(bool isDifficult);

  Ref<Text> Text;
  Color EnableTextColor{1, 1, 1, 1};
  Color DisableTextColor{1, 1, 1, 1};
  /// On an event's own map only the colour changes.
  bool IsOnlyForCities = false;
  std::vector<Ref<SceneObject>> ObjectsToEnable;
  std::vector<Ref<SceneObject>> ObjectsToDisable;

 private:
  void OnWake() override;
};

/// On the root of each content template.
class Content_Base : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<SceneObject> Back;
  Ref<SceneObject> Stars;
  Ref<SceneObject> Content;
  Ref<Content_Difficult> Content_Difficult;
};

class Content_Extra_Map final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<Content_Event_Level> EventContent;
};

class Content_Food_Court final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<Image> DishImage;
};

/// Also the diner's.
class Content_Extra_Content final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<::View_Progress_Level> View_Progress_Level;
};

class Content_Large_FT final : public Content_Base {
 public:
  void Describe(Fields& f) override;
  /// The row of the checkpoint the truck stands on, over that checkpoint's background.
  void Setup() { Setup(EventContent, EventBGImage); }
  /// The same on a placed copy of the content's pieces.
  void Setup(const Ref<Content_Event_Level>& row, const Ref<Image>& background) const;

  Ref<Content_Event_Level> EventContent;
  Ref<Image> EventBGImage;
  std::vector<Sprite> StepsBGSprs;

 private:
  void OnStart() override { Setup(); }
};

/// The window reads a diner level through `Content_Extra_Content`.
class Content_Diner final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<::View_Progress_Level> View_Progress_Level;
};

/// Loads the event's dress and moves its pieces, with the window's own Play and close buttons, into place.
class Initializer_Content final : public Initializer_Base_Content {
 public:
  void Describe(Fields& f) override;

  void TryLoadContent(PlayWindow& window);
  /// Back to the window's own layout.
  void ResetWindowToDefaultView();
  void DrawContent();

  Ref<Transform> BackRoot;
  Ref<Transform> EventBackRoot;
  Ref<Transform> StarsRoot;
  Ref<Transform> PlayRoot;
  Ref<Transform> CloseRoot;
  Ref<Transform> ContentRoot_ExtraMap;
  Ref<Transform> ContentRoot_FoodCourt;
  Ref<Transform> ContentRoot_ExtraContent;

 private:
  void OnContentLoaded() override;
  void OnReadyToDraw(bool contentLoaded) override;
  Ref<Content_Base> GetContent() const;
  void ApplyOffsets();

  Ref<PlayWindow> _parent;
  // The views inside the placed copy of the content's block, which is what the window shows.
  Ref<Content_Event_Level> _eventContent;
  Ref<Image> _eventBGImage;
  Ref<::View_Progress_Level> _progressView;
  Ref<Image> _dishImage;
  Ref<Content_Difficult> _difficult;
  bool _offsetsApplied = false;
  int _backDefaultSiblingIndex = -1;
};

}  // namespace PlayWindowContent
