#pragma once

#include <optional>
#include <vector>

#include "base/color.h"
#include "cooking/state/config/level_target.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/window_class.h"
#include "ids/booster_name.h"
#include "ids/sub_level_id.h"

class Booster_Button;
class Button;
class Container_Region;
class Description_Limit;
class Description_Target;
class Helper_Upgrade;
class Image_Depend;
class RatingList;
class Selector_Window_Header;
class Setup_Event_Prize;
class Text;
class Tooltip;
struct Booster_EndlessStatusChange;
struct Scores_Change;
struct Window_Hide;
struct Window_Show;

namespace PlayWindowContent {
class Initializer_Content;
}

/// Stands between a tap on a level and its kitchen: the tier to play, its goal and limits, what the first win pays,
/// the friends' scores and the boosters to take along. It shows itself once its level type's content is ready.
class PlayWindow final : public Window_Base, public IWindowSceneSetup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show(const LevelId& levelId) { Show(levelId, {}); }
  /// A replay hands over the boosters of the last attempt; only those the player can still take are chosen.
  void Show(const LevelId& levelId, const std::vector<BoosterName>& boosters);
  void OnButtonPlay();
  void OnButtonUpgrade();
  void OnButtonClose();
  void OnClickBooster_Button(BoosterName booster);
  void SelectCurBoosters();
  /// From the content loader: the window draws and opens, with the level type's content or without it.
  void OnReadyToDraw(bool contentLoaded);
  void ReloadWindow() override { _regionContainer = {}; }
  /// The upgrade store is a page of the lobby's region popup: from a city's map the player goes to the lobby first.
  static void OpenUpgradeStore(const RegionId& region);

  const LevelId& CurLevelId() const { return _levelId; }
  const SubLevelId& CurSubLevelId() const { return _sublevelId; }
  const std::vector<BoosterName>& SelectedBoosters() const { return _levelBoosters; }
  bool IsDifficultLevel() const;

  Ref<SceneObject> ViewRoot;
  Ref<SceneObject> NormalContent;
  std::vector<Ref<SceneObject>> GrindContent;
  Ref<Image_Depend> GrindImage;
  std::vector<Ref<Booster_Button>> Booster_Buttons;
  std::vector<Ref<Description_Limit>> LevelLimits;
  std::vector<Ref<Description_Target>> LevelTargets;
  Ref<::Helper_Upgrade> Helper_Upgrade;
  Ref<RatingList> RaitingList;
  Ref<Transform> CommonContentRoot;
  Ref<SceneObject> NormalContentRoot;
  Ref<SceneObject> RecommendationTicket;
  Ref<Button> Play;
  Ref<Button> Close;
  Ref<Setup_Event_Prize> RewardSetup;
  Ref<Selector_Window_Header> HeaderSelector;
  Ref<SceneObject> TargetsLimits, TargetsLimitsTimer, Targets, TargetsTimer;
  std::vector<Ref<Text>> ColoredTextComponents;
  Ref<PlayWindowContent::Initializer_Content> Content;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init(const LevelId& levelId);
  void SetupTarget(const LevelTarget& target);
  void SetupLimit(const std::optional<LevelLimit>& limit);
  void SetupAllLimits();
  void TrySetupRewards(const SubLevelId& subLevelId);
  void SetupRewardsState();
  void InitBoosters(const SubLevelId& subLevelId);
  void UpdateByEndlessState(BoosterName booster, bool isEndless);
  void SetupFriends();

  void OnWindowShow(const Window_Show& e);
  void OnWindowHide(const Window_Hide& e);
  void OnMarathonEventChange();
  void OnBoosterEndlessStatusChange(const Booster_EndlessStatusChange& e);
  void OnScoresChange(const Scores_Change& e);
  void OnLoggedInChange();
  void OnUpgradeComplete();
  /// The sign-in prompt that its opening started is the starter's to run; the window leaves the player to it.
  void OnLoginAttention() {}
  void UnsubscribeShown();

  Color _normalTextColor{0.9568628f, 0.4196079f, 0.3568628f, 1};
  Color _extraTextColor{1, 1, 1, 1};
  LevelId _levelId;
  SubLevelId _sublevelId;
  std::vector<BoosterName> _levelBoosters;
  Ref<Container_Region> _regionContainer;
  std::vector<Ref<Booster_Button>> _curBoosters;
  std::vector<Ref<Tooltip>> _tooltips;
};
