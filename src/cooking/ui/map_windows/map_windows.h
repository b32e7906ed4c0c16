#pragma once

#include <optional>
#include <vector>

#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "ids/level_id.h"
#include "ids/sub_level_id.h"

class Button;
class Controller_Complete_Reward;
class Image;
class Image_Depend;
struct Grind_StateChange;
class RatingList;
class Selector_Window_Header;
class Setup_Event_Prize;
class Text;
struct Window_Appear;
struct Scores_Change;

/// What the windows ask of the map's road.
namespace Map_Windows {

/// Those behind a billboard of the map; none without a map.
std::vector<LevelId> BillboardLevels(int billboardIndex);
/// Centres on the middle one, and makes those still without that tier jump.
void FindBillboardLevels(int billboardIndex, int subLevel);
/// A level still worth playing near a finished one: one to replay, the furthest one, one that is open, or the
/// locker that waits to be opened.
void FindLevelAfter(const LevelId& finished);
/// The region before the first restaurant that waits to be opened; empty when none waits.
RegionId ReadyToCongratsRegion();

}  // namespace Map_Windows

/// A restaurant that is not open yet: its poster, the keys that open it, and what finishing the region before pays.
class Window_Restaurant final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("Find", &Window_Restaurant::Find); }

  void Show(const RegionId& region);
  void Find();

  Ref<CanvasGroup> PosterGroup;
  Ref<Image> PosterImage;
  Ref<Text> RecommendationsCountText;
  Ref<Text> Reward_ImmortalityDesc;
  Ref<Text> BoosterCount;
  Ref<Text> RemainsCountText;

 private:
  void OnWake() override;
  void LoadPoster();

  RegionId _regionId;
};

/// Celebrates a finished region, or city: its reward comes in, and is granted on confirming.
class Window_Restaurant_Complete final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show(const RegionId& region);
  void Complete();
  void OnShareClick();

  RegionId RegionId;
  Ref<Text> HeartText;
  Ref<Text> ConfirmText;
  Ref<Button> ConfirmButton;
  Ref<Button> ShareButton;
  Ref<Button> Button_Login;
  Ref<::Setup_Event_Prize> Setup_Event_Prize;
  /// Where the reward's items fly in from.
  Ref<Transform> AnimStartPosition;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void UpdateButtons();

  std::shared_ptr<Controller_Complete_Reward> _rewardController;
  TweenSequence _seq;
};

/// How many levels behind a billboard have reached its silver or gold tier, and the way to them.
class Window_Stars final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnFindButtonPush", &Window_Stars::OnFindButtonPush); }

  /// Grade 1 is gold, any other silver.
  void Show(int grade, int billboardIndex);
  void OnFindButtonPush();

  Ref<Text> Title;
  Ref<Text> Desc;
  Ref<Text> Counter;
  Ref<SceneObject> GoldCaps;
  Ref<SceneObject> SilverCaps;
  Ref<Button> FindButton;

 private:
  int _billboardIndex = 0;
  int _grade = 0;
};

/// Before a billboard: how many keys the city has, against how many the road to it asks for.
class Window_Billboard : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("Find", &Window_Billboard::Find); }

  void Show(const LevelId& level);
  void Find();

  Ref<Text> RecommendationText;
  Ref<Text> FindText;

 private:
  void OnStart() override;
  void Init(const LevelId& level);
};

/// The cupcake bakery's question mark: the keys that open it, as a billboard counts them.
class Window_Factory_Question final : public Window_Billboard {};

/// The far end of a city not yet done: the keys won against the keys of the whole road, what finishing pays, and the
/// way to the next key.
class Window_Map_End final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("Find", &Window_Map_End::Find); }

  void Show() { Controller().Show(); }
  void Find();

  Ref<Text> RecommendationsText;
  Ref<Text> BoosterCountText;
  Ref<Text> FindText;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnWindowAppear(const Window_Appear& e);
  void Init();
};

/// A region's endless level while it cools: its picture, the friends' scores on it, and the panel that cuts the wait
/// short. When the wait ends, the level-start window follows.
class Window_Level_Timer final : public Window_Base {
 public:
  void Describe(Fields& f) override;

  void Show(const RegionId& region);

  Ref<Image_Depend> RegionImage;
  Ref<RatingList> RaitingList;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void SetupFriends();
  void OnGrindStateChange(const Grind_StateChange& e);

  RegionId _regionId;
  std::string _cityName;
  LevelId _levelId;
};

/// A level won in all its tiers: the friends' scores on it, and the way to a level still worth playing.
class Window_Level_Lock final : public Window_Base {
 public:
  void Describe(Fields& f) override;

  void Show(const LevelId& level, int subLevel);
  void Find();

  Ref<RatingList> RaitingList;
  Ref<Selector_Window_Header> HeaderSelector;
  Ref<Button> FindButton;
  Ref<Button> MapButton;

 private:
  void OnWake() override;
  void OnDisable() override;
  void SetupFriends();
  void OnScoresChange(const Scores_Change& e);

  LevelId _levelId;
  SubLevelId _subLevelId;
};
