#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/reactive_property.h"
#include "base/task.h"
#include "cooking/tutorials/tutorial_target_type.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ids/booster_name.h"
#include "ids/level_id.h"
#include "ids/sub_level_id.h"

class Button;
class Image;
class PropItem;
class RegionalController;
class RegionalPopup;
class ScrollView;
class Slider;
class Text;
struct Booster_CountChange;
struct Booster_EndlessStatusChange;
struct Booster_EndlessTimerChange;
struct CityInfo;
struct Grind_StateChange;
struct Grind_TimerChange;
struct RegionInfo;

/// One level in the region's list: its number, stars, key, lock and marks.
class RegionalLevelThumbItem final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Levels count through the whole city, from `offset` + 1.
  RegionalLevelThumbItem& Init(const LevelId& level, Action<LevelId> select, int offset);
  void Hide();
  RegionalLevelThumbItem& Lock(bool locked);
  RegionalLevelThumbItem& Select(bool selected);
  /// The passed tiers less one; -1 shows none.
  RegionalLevelThumbItem& Star(int count);
  /// Marks where the level's key lies; -1 shows none.
  RegionalLevelThumbItem& Keys(int index);
  /// 0 replay, 1 difficult, 2 a key still to win.
  RegionalLevelThumbItem& Tag(int index, bool show);
  void SetBgColor(bool selected);

  LevelId levelId;
  bool IsSelected = false;
  bool IsLocked = false;

 private:
  void OnClick();

  Ref<Text> _name;
  Ref<SceneObject> _locked;
  Ref<SceneObject> _selected;
  Ref<Image> _starObj;
  std::vector<Ref<SceneObject>> _stars;
  std::vector<Ref<SceneObject>> _keys;
  Ref<Button> _button;
  std::vector<Ref<SceneObject>> _tagObjects;
  std::vector<Ref<Image>> _bgs;
  std::vector<Sprite> _sprStars;
  Action<LevelId> _select;
  bool _listening = false;
};

/// The goal row of a level's detail: its targets, its limit and its timer. `slotAt(i)` gives the i-th slot.
void FillLevelTargets(const SubLevelId& sub, const std::function<Ref<PropItem>(size_t)>& slotAt, Object* owner);
/// The booster row: each booster that can be taken into a level, its count or its unlimited time. With
/// `lessonTargets`, its slots are what the booster lessons point at.
void FillBoosterRow(RegionalController& region, const std::function<Ref<PropItem>(size_t)>& slotAt,
                    const Action<std::string>& onClick, bool lessonTargets = true);
/// A tap on a booster's slot: takes it along or leaves it, or asks to get one.
void ChooseBooster(RegionalController& region, const std::vector<Ref<PropItem>>& slots, BoosterName booster);

/// The levels tab of the region popup: one region's levels, the chosen one's rewards, targets and boosters, and the
/// button that starts it.
class RegionalLevel final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Shows the region (from 1) of the city, with `target` selected, or else its latest open level.
  Task<> Init(const CityInfo* city, int regionIndex, LevelId target);
  void Hide();
  Task<> JumpThumbItem(LevelId level);
  const std::vector<Ref<RegionalLevelThumbItem>>& ThumbItems() const { return _thumbItems; }
  void OnClick_ThumbItem(LevelId level);
  void OnClick_BoosterItem(std::string label);
  void OnClick_StartLevel();
  void ShowDetailPopup();
  void ShowStarDescPopup();
  void ShowDisableTips();
  /// The seventh level's entry, for the key lesson.
  Ref<SceneObject> TutorialForTicket() const;
  void TutorialForBooster();
  /// The key under which a booster's slot waits for the booster lessons.
  static TutorialTargetType GetTutorialSelectKey(BoosterName booster);
  void RefreshEndlessBooster(BoosterName booster, bool isEndless);

  const LevelId& Selected() const { return _select.Value(); }
  ReadOnlyReactiveProperty<bool> JumpCompleted() const { return _jumpCompleted; }

  Ref<RegionalController> Region;
  Ref<RegionalPopup> MainPopup;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void BuildList();
  void OnSelect(const LevelId& level);
  void OnSelectBooster(BoosterName booster);
  void SetupDetail(const LevelId& level);
  void SetupRewards(const SubLevelId& sub);
  void SetupTargets(const SubLevelId& sub);
  void SetupBoosters();
  Ref<PropItem> SlotAt(std::vector<Ref<PropItem>>& slots, int kind, size_t index);

  void OnGrindState(const Grind_StateChange& e);
  void OnGrindTimer(const Grind_TimerChange& e);
  void OnBoosterCount(const Booster_CountChange& e);
  void OnEndlessTimer(const Booster_EndlessTimerChange& e);
  void OnEndlessStatus(const Booster_EndlessStatusChange& e);

  Ref<RegionalLevelThumbItem> _thumbItem;
  Ref<ScrollView> _thumbScroll;
  Ref<Text> _detailTitle;
  std::vector<Ref<PropItem>> _propItem;
  Ref<Slider> _slider;
  std::vector<Ref<SceneObject>> _stars;
  Ref<Button> _startButton;
  std::vector<Ref<Transform>> _templateParent;
  std::vector<Ref<SceneObject>> _tagObjects;
  Ref<SceneObject> _levelObjects;
  Ref<SceneObject> _grindObject;
  Ref<Text> _grindCost;
  Ref<Text> _grindTime;
  Ref<Button> _grindButton;
  Ref<Button> _grindADButton;
  Ref<SceneObject> _noReplayObject;
  Ref<Button> _noReplayBtn;
  Ref<SceneObject> _star;
  /// Where the booster lessons of the waiter and the freeze move the booster row.
  float _tutorialBoosterX = -176;
  /// The row's own place while a lesson has moved it.
  std::optional<float> _boosterRowX;

  ReactiveProperty<LevelId> _select;
  ReactiveProperty<BoosterName> _selectBooster;
  ReactiveProperty<bool> _jumpCompleted{false};
  std::vector<Ref<RegionalLevelThumbItem>> _thumbItems;
  std::vector<Ref<PropItem>> _rewardItems;
  std::vector<Ref<PropItem>> _targetItems;
  std::vector<Ref<PropItem>> _propItems;
  const CityInfo* _cityInfo = nullptr;
  const RegionInfo* _regionInfo = nullptr;
  int _regionIndex = 1;
  int _levelIDSum = 0;
  Task<> _scrolling;
};
