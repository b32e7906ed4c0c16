#pragma once

#include <string>

#include "cooking/ui/windows/controller_window.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Button;
class CanvasGroup;
class LevelId;
class RoadBranch;
class Text;
struct Balance_Change;
struct Map_RoadBranchOpen;

namespace RoadBranches {
/// A node of a side road shows once the road has passed the side road's start.
bool IsNodeShown(const LevelId& level);
/// A tap on a node of a side road still closed opens its window instead; false when the road is open.
bool TryOpenClosed(const LevelId& level);
void OpenWindow(const std::string& branchName);
}  // namespace RoadBranches

/// The block across a closed side road: a face while it cannot be bought, another once it can; opening it clears the
/// way with a puff of dust.
class View_Road_Branch_Block final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string BranchName;
  Ref<Button> NotAvailableButton, AvailableButton;
  Ref<SceneObject> DestroyHolder, OpenRoad;
  Ref<CanvasGroup> FadeOutOnDestory;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw();
  void OnTap();
  void OnBranchOpen(const Map_RoadBranchOpen& e);
  void OnBalanceChange(const Balance_Change&);
  void Finish();
  RoadBranch* Branch() const;

  TweenSequence _seq;
};

/// Sells the opening of a side road for bricks, or, short of them, sends the player to a level that pays some.
class Window_Open_Road_Branch final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnButton", &Window_Open_Road_Branch::OnButton); }

  void Show(const std::string& branchName);

  Ref<Text> OpenCostText, CurPointsText, HeaderText, DescriptionText, ButtonText;
  Color ColorCostEnough, ColorCostNotEnough;

 private:
  void OnButton();

  std::string _branch;
  bool _canBuy = false;
};
