#pragma once

#include "cooking/ui/windows/controller_window.h"

class Setup_Event_Prize;
class Text;
struct RewardInfo;
struct Window_Hide;

/// The reward of a purchase paid with the store's points, or by an offer of the offer wall. Whatever closes the
/// window delivers the purchase.
class Window_Play_Points_Reward final : public Window_Base {
 public:
  static constexpr const char* CountFormat = "x{0}";
  static constexpr const char* SpoonsRecievedLoc = "MapUI.GooglePlayPointsWindow.SpoonsRecieved";
  static constexpr const char* BoostersRecievedLoc = "MapUI.GooglePlayPointsWindow.BoostersRecieved";

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnConfirm", &Window_Play_Points_Reward::OnConfirm); }

  /// The points' decoration shows only for a points purchase; an offer's reward comes without it.
  void Show(bool isPlayPointsReward);
  void OnConfirm() { Controller().Hide(); }
  /// A reward with boosters, or none, names the boosters; one of spoons only names the spoons; else the text stays.
  void SetupText(const RewardInfo* reward);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowHide(const Window_Hide& e);
  static void GiveRewardOnMap(const RewardInfo& reward, int immortality);

  Ref<SceneObject> _playPointsContent;
  Ref<Setup_Event_Prize> _prizeSetup;
  Ref<Text> _itemRecicedText;
  bool _playPointsReward = false;
};
