#pragma once

#include <optional>
#include <vector>

#include "cooking/kitchen/lose_type.h"
#include "cooking/kitchen/ui/initializer_base_content.h"
#include "cooking/state/config/level_target.h"
#include "cooking/state/model/level_id.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/window_class.h"
#include "engine/tween/tween.h"

class Description_Limit;
class Description_Target;
class Image;
class LoseWindow;
class Selector_Window_Header;
class Skeleton;
class Slider;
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

 private:
  void OnContentLoaded() override;
  void OnReadyToDraw(bool contentLoaded) override;
  void ResetToDefaultView();
  void RestoreTargetsFrame();
  void ArrangeButtons() const;
  void ArrangeCustomContent(Content_Base& loaded);

  LevelId _levelId;
  Ref<LoseWindow> _parent;
  Ref<Frame_Lose_Window_Targets> _prevTargetsFrame;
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

  LoseType _type = LoseType::Limits;
  std::optional<LevelLimit> _limit;
  TweenSequence _seq;
  TweenSequence _skeletonSeq;
};
