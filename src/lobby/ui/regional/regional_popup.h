#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/task.h"
#include "engine/render/sprite.h"
#include "ids/level_id.h"
#include "views/regional_view.h"

class Animator;
class Button;
class CookStar;
class GrindRedDot;
class Image;
class RegionalController;
class RegionalExtraMap;
class RegionalLevel;
class RegionalUpgrade;
class ScrollView;
class TutorialBoosterPopup;
class SelectTeam;
class Text;
struct CityInfo;
struct Grind_StateChange;

/// One city in the popup's list.
class CityItem final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetInit(const std::string& city, const std::string& icon);
  /// `isNext` marks the city after the player's.
  void SetUp(Action<std::string> callback, bool isNext);
  void SetSelect(bool selected);
  Task<> SetUnlockUE();
  void AddListener(Action<> action) { _extraMapClick = std::move(action); }
  void SetupIsExtraMap(bool isExtraMap) { _isExtraMap = isExtraMap; }

  std::string CityName;
  /// The city before it is not open yet.
  bool IsLock = false;
  /// The player may enter it.
  bool IsUnLock = false;

 private:
  void OnWake() override;
  void Event_ClickJump();

  std::vector<Sprite> _sprBg;
  Ref<Image> _bg;
  Ref<Image> _icon;
  Ref<Text> _name;
  Ref<SceneObject> _objLock;
  Ref<Text> _txtLock;
  Ref<Button> _button;
  Ref<GrindRedDot> _redDot;
  Ref<Animator> _unlockAnim;
  Ref<SceneObject> _keyCountObj;
  Action<std::string> _callBack;
  bool _isExtraMap = false;
  Action<> _extraMapClick;
};

/// The lock of a region tab: the first locked one counts keys, the later ones show a plain lock.
class RegionalTag final : public Component {
 public:
  void Describe(Fields& f) override;
  void HideAll();
  /// The first look, with the key count, or the plain second one.
  void Show(bool counts, const std::string& text = {});

  Ref<SceneObject> UnlockAnim;
  Ref<SceneObject> Name;

 private:
  Ref<SceneObject> _lockType1;
  Ref<SceneObject> _lockType2;
  Ref<Text> _count1;
  Ref<Text> _count2;
};

/// The marks of a region tab; mark 0 says that its grind level is ready.
class RegionalSelectTag final : public Component {
 public:
  void Describe(Fields& f) override;
  void Init(Action<> onClick) { _onClick = std::move(onClick); }
  void Tag(int index, bool show);
  void Hide();

 private:
  void OnEnable() override;

  std::vector<Ref<SceneObject>> _tagObjects;
  Ref<Button> _button;
  Action<> _onClick;
  bool _bound = false;
};

/// The lobby's door to every cooking level: cities, their region tabs and star markers, the level list and the
/// upgrade store, and the animations that follow a finished level.
class RegionalPopup final : public RegionalView {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  /// One argument: the city to show. Two: the return from a level, which picks the city itself.
  void Show(bool instant = false, const ViewArguments& arguments = {}) override;

  /// Opens on the player's city, at its active level, and starts the upgrade lesson when it is due. A level that gave
  /// boosters opens it so for their page.
  static void ShowOnCurrentCity();
  const Ref<RegionalController>& Regional() const { return _regionalController; }
  const CityInfo* cityInfo() const;
  const std::string& CityName() const override { return _cityName; }
  void Jump(const LevelId& level) override;
  /// The upgrade store of one region, as a lost level's replay window asks for it.
  void OpenUpgrades(int regionIndex) override;
  void JumpOtherRegional(std::string city);
  Vector3 GetLockedPos() const;
  const Ref<RegionalLevel>& Levels() const { return _regionalLevel; }
  const Ref<RegionalUpgrade>& Upgrades() const { return _regionalUpgrade; }

  // Tutorial hooks
  Task<> TutorialForShopUpgrade();
  void TutorialForShopUpgradeChangePrice();
  Ref<SceneObject> TutorialForTicket() const;
  /// The lesson on the booster that a level has just given, by the lesson popup's booster type.
  void TutorialBoosterUse(int boosterType) override;

 private:
  void OnStartHide() override;
  void OnDestroy() override;
  void OnUpdate() override;

  void SetUp(const std::string& city);
  /// Shows the food truck's section in place of the city's.
  void SetupExtraMap();
  void OnClickExtraMapItem();
  void TryStartTutorial();
  void StartHide();
  void SelectTag();
  void OnGrindState(const Grind_StateChange&) { SelectTag(); }
  void RefreshCookStar();
  void RefreshCity();
  void RefreshLock();
  void RefreshPacks();
  /// Each shortcut shows itself while its offer or event runs.
  void RefreshShortcuts();
  bool StoreTeam_IsLock(int tab);
  void OnClick_StoreTeam(int tab);
  void OnClick_StoreTeamLock(int tab);
  void OnClick_MainTeam(int tab);
  Task<> StoreTeamClicked(int tab);
  Task<> MainTeamClicked(int tab);
  void RefreshDotsAndNews();
  Task<> UnlockUE();
  Task<> MoveCityItem(bool waitFrame);
  Task<> GetTicketUE();
  Task<> AsyncWaitUpdateTopGold();
  Ref<CityItem> RowOf(const std::string& city) const;
  Ref<TutorialBoosterPopup> BoosterLesson();

  Ref<RegionalUpgrade> _regionalUpgrade;
  Ref<RegionalLevel> _regionalLevel;
  Ref<SelectTeam> _storeTeam;
  Ref<SelectTeam> _mainTeam;
  std::vector<Ref<RegionalSelectTag>> _selectTags;
  Ref<Text> _title;
  Ref<SceneObject> _regionObject;
  Ref<Text> _regionText;
  Ref<Button> _regionGetBtn;
  Ref<Image> _regionLockBanner;
  std::vector<Ref<CookStar>> _cookStars;
  Ref<CityItem> _cityItem;
  Ref<ScrollView> _cityScrollRect;
  std::vector<Ref<RegionalTag>> _tags;
  Ref<SceneObject> _mainSection;
  Ref<CityItem> _extraMapItem;
  Ref<RegionalExtraMap> _extraMap;
  std::vector<Ref<SceneObject>> _activitys;
  Ref<Transform> _showRoot;
  Ref<Transform> _hideRoot;
  Ref<TutorialBoosterPopup> _boosterLesson;

  Ref<RegionalController> _regionalController;
  std::string _cityName;
  LevelId _jumpTarget;
  std::vector<Ref<CityItem>> _cityItems;
  float _staticTimer = 0;
  float _untilShortcutsRefresh = 0;
  bool _isExtraMap = false;
  bool _isFirstOpen = true;
  Task<> _tabTask;
  Task<> _unlockTask;
  Task<> _moveTask;
  Task<> _ticketTask;
  Task<> _goldTask;
};
