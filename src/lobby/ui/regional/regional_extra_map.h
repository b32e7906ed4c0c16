#pragma once

#include <string>
#include <vector>

#include "base/reactive_property.h"
#include "cooking/state/campaign/level_progress_state.h"
#include "engine/scene/component.h"
#include "ids/booster_name.h"
#include "ids/level_id.h"

class Button;
class PropItem;
class RegionalController;
class SceneObject;
class Text;
class Transform;

/// One level of the food truck's chain in the region popup: locked, won or the one to play.
class RegionalExtraMapLevel final : public Component {
 public:
  void Describe(Fields& f) override;

  /// A mark was chosen; every shown section takes it.
  struct OnClickExtraMapLevel {
    ::LevelId LevelId;
  };

  ::RegionId RegionId() const;
  ::LevelId LevelId() const;
  void Setup();
  void OnClick();

 private:
  void OnEnable() override;

  Ref<SceneObject> _locked;
  Ref<SceneObject> _complete;
  Ref<SceneObject> _current;
  Ref<Text> _level;
  Ref<Button> _button;
  int _index = 0;
  int _regionIndex = 0;
  LevelProgressState _progressState = LevelProgressState::Locked;
  bool _listening = false;
};

/// The region popup's food truck section: the chain, the chosen level's goals and boosters, and Play.
class RegionalExtraMap final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Detail();
  void SetupReward();
  void OnClick_BoosterItem(std::string label);
  void OnClick_StartLevel();
  void ShowBoosterDetailPopup();
  void OnClickTips();

  Ref<RegionalController> Region;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void HandleClickExtraMapLevel(const RegionalExtraMapLevel::OnClickExtraMapLevel& e);
  Ref<PropItem> SlotAt(std::vector<Ref<PropItem>>& slots, int kind, size_t index);

  std::vector<Ref<PropItem>> _propItem;
  std::vector<Ref<Transform>> _templateParent;
  Ref<Text> _detailTitle;
  Ref<Button> _btnStart;
  Ref<Button> _btnBoosterTips;
  Ref<SceneObject> _rewardText;
  Ref<SceneObject> _tipsContent;
  Ref<Transform> _previewParent;
  Ref<PropItem> _template;

  std::vector<Ref<PropItem>> _targetItems;
  std::vector<Ref<PropItem>> _propItems;
  std::vector<Ref<PropItem>> _rewards;
  std::vector<Ref<PropItem>> _previewRewards;
  ReactiveProperty<BoosterName> _selectBooster;
  ::LevelId _curLevelId;
  bool _initializedReward = false;
};
