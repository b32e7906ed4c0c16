#pragma once

#include <string>

#include "cooking/kitchen/ui/initializer_base_content.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/tween/tween.h"

class Button;
class CanvasGroup;
class Creator_Unboxing_Flyout_Effect;
class Effect_Unboxing_Levels_On_Map;
class Level;
class LevelId;
class Locker_Levels_Road;
class RoadBranch;
class Text;
class Transform;
class VectorClip;
class Window_Open_Road_Branch;
struct Balance_Change;
struct Map_RoadBranchOpen;
struct UnboxingEffect_Finish;

namespace RoadBranches {
/// A node of a side road shows once the road has passed the side road's start.
bool IsNodeShown(const LevelId& level);
/// A tap on a node of a side road still closed opens its window instead; false when the road is open.
bool TryOpenClosed(const LevelId& level);
void OpenWindow(const std::string& branchName);
}  // namespace RoadBranches

/// The block across a closed side road: no face until the road reaches it, then a face while it cannot be bought and
/// another once it can. It unboxes once when the side road comes within reach, and opening it clears the way.
class View_Road_Branch_Block final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string BranchName;
  Ref<::Level> HidedLevel;
  Ref<Button> NotAvailableButton, AvailableButton;
  Ref<SceneObject> DestroyHolder, PathEnd, PathStart, MovingElement, OpenRoad;
  Ref<CanvasGroup> FadeOutOnDestory;
  Ref<VectorClip> DestroyAnimation;
  Ref<Creator_Unboxing_Flyout_Effect> UnboxingAnimator;
  Ref<Locker_Levels_Road> Locker;
  Ref<Effect_Unboxing_Levels_On_Map> RunAfterEffect;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Draw();
  void ShowOpenRoad();
  bool CanUnbox(const RoadBranch& branch) const;
  void PlayUnboxing();
  void OnUnboxingEnd();
  void OnTap();
  void OnBranchOpen(const Map_RoadBranchOpen& e);
  void OnBalanceChange(const Balance_Change&);
  void OnUnboxingFinish(const UnboxingEffect_Finish& e);
  void ClearWay();
  void OnDestroyClipStopped(VectorClip&);
  void FinishOpening();
  RoadBranch* Branch() const;

  /// The branch found when enabled; `BranchName` is cleared by the opening, this is not.
  std::string _branch;
  bool _awaitingClip = false;
  TweenSequence _seq, _seq2;
};

namespace Content_Open_Road_Branch_Window {

/// On the root of an event town's dress for the side-road window: its picture and its two captions.
class Content_Open_Road_Branch_Window final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<SceneObject> Content, NotEnoughPointsLabel, EnoughPointsLabel;

 private:
  void OnWake() override;
};

/// Dresses the side-road window in the event town's own content, once for each window.
class Initializer_Content final : public Initializer_Base_Content {
 public:
  void Describe(Fields& f) override;
  void TryLoadContent(Window_Open_Road_Branch& parent);
  void TryInitContent(bool enoughPoints);
  /// The town's dress is in place.
  bool HasContent() const { return static_cast<bool>(_roadContent); }

  Ref<Transform> ExtraContentRoot;

 private:
  void OnContentLoaded() override { ResetMovedContent(); }
  void OnReadyToDraw(bool contentLoaded) override;

  Ref<Window_Open_Road_Branch> _parent;
  Ref<Content_Open_Road_Branch_Window> _roadContent;
};

}  // namespace Content_Open_Road_Branch_Window

/// Sells the opening of a side road for bricks, or, short of them, sends the player to a level that pays some.
class Window_Open_Road_Branch final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnButton", &Window_Open_Road_Branch::OnButton); }

  void Show(const std::string& branchName);
  /// The content is in place, or could not be had: draw and show.
  void OnReadyToDraw();

  Ref<Text> OpenCostText, CurPointsText, SeparatorText, HeaderText, DescriptionText, ButtonText;
  Color ColorCostEnough, ColorCostNotEnough;
  Ref<::Button> Button;
  Ref<Content_Open_Road_Branch_Window::Initializer_Content> Content;
  Ref<SceneObject> ViewRoot;

 private:
  void Draw();
  void OnButton();
  void Buy();
  void FindPoints();

  std::string _notEnoughHeaderString, _enoughHeaderString, _notEnoughDescriptionString, _enoughDescriptionString,
      _findPointsString, _usePointsString;
  std::string _branch;
  bool _canBuy = false;
};

/// Runs a scene event when its side road opens, and another at the start when it is open already.
class Action_Road_Branch_Open final : public Component {
 public:
  void Describe(Fields& f) override;

  static void TryInvokeAction(EventList<>& action) { action(); }

  std::string BranchName;
  EventList<> BranchOpenAction;
  bool CheckBranchOnStart = false;
  EventList<> ActionIfCheckOnStart;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnBranchOpen(const Map_RoadBranchOpen& e);

  std::string _branch;
};

/// Tells the lessons, as the map starts, that a side road within reach can be bought now.
class Helper_Road_Branch_Tutorial final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string BranchName;

 private:
  void OnStart() override;
};

/// Right after the level that a side road leaves from is won, shows the lesson on its block once it has unboxed.
class Helper_Road_Branch_Block_Tutorial final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string FirstBranchName;
  Ref<Transform> CameraCenterTarget;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUnboxingFinish(const UnboxingEffect_Finish& e);
};
