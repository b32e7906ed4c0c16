#pragma once

#include <string>

#include "engine/scene/component.h"

class Button;
class CanvasGroup;
class Preview_Reward_Items;
class RoadBranch;
struct RewardInfo;
struct Map_RoadBranchOpen;
struct Window_Hide;

/// A gift box on the map, shut or open; a tap on a shut one shows what it holds.
class View_Reward_Box_On_Map final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(const RewardInfo& reward, int immortality);
  void Draw(bool isBoxOpen);
  void Hide();
  void SetInteractable(bool interactable);

  Ref<SceneObject> OpenedBoxView, ClosedBoxView;
  Ref<Preview_Reward_Items> Holder_Reward;
  Ref<CanvasGroup> Cg;
  Ref<Button> BoxButton;
};

/// The box at the end of a side road: what finishing it pays, handed out as the end window that shows it closes.
class Point_Extra_Content_Reward_Box_Entry final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(RoadBranch* branch);
  void Draw();
  void ShowPreview_Reward();

  std::string BranchName;
  Ref<View_Reward_Box_On_Map> RewardBoxView;
  bool ButtonStateOnLastLevel = true;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void RoadBranchOpen_Handler(const Map_RoadBranchOpen& e);
  void OnWindowHide_Handler(const Window_Hide& e);

  std::string _branch;
  bool _wired = false;
};
