#pragma once

#include <optional>
#include <vector>

#include "cooking/kitchen/ui/initializer_base_content.h"
#include "cooking/state/config/level_target.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/window_class.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "ids/level_id.h"
#include "ids/lose_type.h"

class Content_Event_Level;
class Description_Limit;
class Description_Target;
class Image;
class LoseWindow;
class Selector_Window_Header;
class Skeleton;
class Slider;
class Text;
class View_Decor_Level;
class View_Progress_Level;
struct Window_Hide;

/// The target's progress and the broken limit, as the lose and replay windows show them.
class Frame_Lose_Window_Targets final : public Component {
 public:
  void Describe(Fields& f) override;
  /// The index of the limit view that shows `levelLimit`, or -1. On a replay level the target reads its value alone.
  int Init(const LevelTarget* target, const std::optional<LevelLimit>& levelLimit, LoseType loseType,
           bool isReplayableLevel);

  Ref<Slider> ProgressBar;
  Ref<SceneObject> TargetsRoot;
  Ref<SceneObject> LimitsRoot;
  std::vector<Ref<Description_Limit>> LevelLimits;
  std::vector<Ref<Description_Target>> LevelTargets;

 private:
  void SetupTargets(bool isReplayableLevel);
  int SetupLimits(const std::optional<LevelLimit>& levelLimit);
};

namespace LoseWindowContent {

/// On the root of a lose window's content for an event level.
class Content_Base : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<SceneObject> CommonContent;
  Ref<Frame_Lose_Window_Targets> TargetsFrame;
};

class Content_Food_Court final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<SceneObject> UI_Food_Court;
};

class Content_Extra_Map final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<Content_Event_Level> EventContent;
};

class Content_Extra_Content final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<View_Progress_Level> View_Progress_Level;
  Ref<View_Decor_Level> View_Decor_Level;
};

class Content_Large_FT final : public Content_Base {
 public:
  void Describe(Fields& f) override;
  /// The row of the checkpoint the truck stands on, over that checkpoint's background.
  void Setup(const Ref<::Content_Event_Level>& row, const Ref<Image>& strip) const;

  Ref<::Content_Event_Level> Content_Event_Level;
  Ref<Image> EventBGImage;
  std::vector<Sprite> StepsBGSprs;
};

/// Dresses the lose window for the level's type, and then lets it draw.
class Initializer_Content final : public Initializer_Base_Content {
 public:
  void Describe(Fields& f) override;
  void TryLoadContent(LoseWindow& parent, const LevelId& levelId, float timeOut);
  /// An event's own content stands in the window, in place of the chef and the other decorations.
  bool ShowsOwnContent() const { return _ownContent; }

  Ref<Transform> CommonRoot;
  Ref<Transform> CloseButtonRoot;
  Ref<Transform> ResultsRoot;
  Ref<Transform> ButtonsExtraRoot;
  Ref<Transform> EventContentRoot;
  Ref<Transform> ButtonsFoodCourtRoot;
  Ref<Transform> UI_Food_CourtRoot;
  Ref<Transform> ButtonsExtraContentRoot;
  /// The event's row of levels, as the window shows it, or none.
  Ref<Content_Event_Level> LoadedContent_Extra_Map;

 private:
  void OnContentLoaded() override;
  void OnReadyToDraw(bool contentLoaded) override;
  void ResetToDefaultView();
  void RestoreTargetsFrame();
  void ArrangeButtons() const;
  void ArrangeCustomContent(Content_Base& loaded);
  void DrawLevelTypeContent(Content_Base& loaded);
  void PlaceCopy(Transform& piece, const Ref<Transform>& root);
  /// Moved pieces are copies, so a piece the content names is found again in the copy that shows.
  Ref<Transform> Shown(const Ref<Transform>& piece) const;
  template <class T>
  Ref<T> Shown(const Ref<T>& piece) const;

  LevelId _levelId;
  Ref<LoseWindow> _parent;
  Ref<Frame_Lose_Window_Targets> _prevTargetsFrame;
  /// Each moved copy with the piece it was copied from.
  std::vector<std::pair<Ref<Transform>, Ref<Transform>>> _copies;
  bool _ownContent = false;
};

}  // namespace LoseWindowContent

/// A lost kitchen: how far the target got, which limit broke, and the way to a replay or to the map. Drawing it
/// records the loss, and every way of closing it ends on the map.
class LoseWindow final : public Window_Base, public IWindowSceneSetup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show(LoseType type, std::optional<LevelLimit> levelLimit, float delay);
  void OnReplayPressed();
  void OnMenuPressed();
  void ReloadWindow() override {}
  /// Called by the content once it is in place, or given up.
  void OnReadyToDraw();

  LoseType CurrentLoseType() const { return _type; }
  const std::optional<LevelLimit>& CurrentLimit() const { return _limit; }

  Ref<SceneObject> NormalContent;
  Ref<SceneObject> GrindContent;
  Ref<Skeleton> SkeletonGraphic;
  std::vector<Ref<SceneObject>> CloseItems;
  Ref<SceneObject> ReplayButton;
  std::vector<Ref<Text>> MapLabels;
  Ref<SceneObject> NormalButtonsBase;
  Ref<SceneObject> NormalButtonsNoReplay;
  Ref<SceneObject> ViewRoot;
  Ref<SceneObject> Back;
  Ref<SceneObject> PatchRoot;
  Ref<Transform> CloseButton;
  Ref<Transform> ButtonsBase;
  Ref<Transform> ButtonsNoReplay;
  Ref<Frame_Lose_Window_Targets> TargetsFrame;
  Ref<Frame_Lose_Window_Targets> GrindTargetsFrame;
  Ref<Selector_Window_Header> Header;
  Ref<LoseWindowContent::Initializer_Content> Content;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowHide(const Window_Hide& e);
  void RequestDraw();
  void Init(LoseType type, const std::optional<LevelLimit>& levelLimit);
  void SetupEventRow(Content_Event_Level& row, const LevelId& levelId);

  LoseType _type = LoseType::Limits;
  std::optional<LevelLimit> _limit;
  TweenSequence _seq;
  TweenSequence _skeletonSeq;
  TweenSequence _rowSeq;
};
