#pragma once

#include <string>
#include <vector>

#include "base/task.h"
#include "cooking/state/config/level_target.h"
#include "cooking/utils/text_utils.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ids/booster_name.h"

class Description_Limit;
class Description_Target;
class Image;
class Show_Lose_From_Limit;
class Slider;
class Text;
struct Booster_StateChange;

/// What a running kitchen shows at the top: the target and its progress, the time or the customers left, the limits
/// and the pay per dish or like. It reads the level every frame; nothing pushes values into it.
class StageUI final : public Component {
 public:
  /// A progress animation moves the bar in this many frames.
  static constexpr int ProgressFrames = 20;
  /// The goal's banner stays this long, then leaves the customers' orders clear.
  static constexpr float GoalReachedSeconds = 3;

  void Describe(Fields& f) override;

  /// Every limit kind that a player can break, but the one about boosters.
  /// "{count}/{goal}", also past the goal, such as "12/10".
  static std::string TargetText(int count, int goal);
  static bool HasAllLimits(const std::vector<LevelLimit>& limits);
  static bool CheckLimit(LevelLimit::Types type, const std::vector<LevelLimit>& limits);

  bool IsGrindMode() const { return _grindMode; }
  bool IsAnimating() const { return _playAnim; }

  Ref<SceneObject> TimerRoot;
  Ref<SceneObject> VisitorsRoot;
  Ref<SceneObject> GrindRoot;
  Ref<Slider> NormalProgress;
  Ref<Text> TimerText;
  Ref<Text> VisitorsText;
  Ref<Text> GrindText;
  Ref<Text> GrindTimer;
  Ref<Slider> GrindProgress;
  Ref<SceneObject> TournamentRoot;
  Ref<SceneObject> Content_Tournament;
  Ref<Text> TournamentScores;
  Ref<SceneObject> ClansTournamentRoot;
  Ref<SceneObject> Content_Clans_Tournament;
  Ref<Text> ClansTournamentScores;
  Ref<SceneObject> AllLimits;
  std::vector<Ref<Description_Limit>> LevelLimits;
  std::vector<Ref<Description_Target>> LevelTargets;
  Ref<Text> GoldPerDish;
  Ref<Text> GoldPerLike;
  /// Tells the player, once, that the target is met: the level still runs until its last customer or second.
  Ref<SceneObject> GoalReached;
  /// "Serve the rest": said only while a customer is still to be served.
  Ref<SceneObject> GoalReachedWords;
  /// Marks the met target for the rest of the level.
  Ref<SceneObject> GoalMark;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnApplicationFocus(bool focused) override;

  void SetupLimits(const std::vector<LevelLimit>& limits) const;
  void SetupProgressBar();
  void SetupTournaments();
  void UpdateLimits();
  void UpdateTimer();
  void UpdateVisitors();
  void UpdateTargets();
  void UpdateGrind();
  Task<> AnimateProgress(int count, int goal);
  Task<> ShowGoalReached();

  bool _grindMode = false;
  bool _playAnim = false;
  bool _goalReached = false;
  int _lastProgress = -1;
  int _lastTournamentProgress = -1;
  int _lastVisitors = -1;
  int _lastTimer = -1;
  float _goldPerLikeRaw = 0;
  float _goldPerDishRaw = 0;
  Ref<Slider> _usedProgressBar;
  FloatHolder _goldPerLike{"+{0}"};
  FloatHolder _goldPerDish{"+{0}"};
  std::string _ecoFoodBoosterName;
};

/// The common scene's half of a kitchen: hands its stage display and limit overlay to the level that runs.
class UI_Kitchen_Common final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<::StageUI> StageUI;
  Ref<::Show_Lose_From_Limit> Show_Lose_From_Limit;
  /// The band of the level's booster badges; a kitchen may take some of them to places of its own.
  Ref<Transform> SceneBoosters;

 private:
  void OnStart() override;
};

/// One booster's picture, lit while the level has it.
class Indicator_Booster final : public Component {
 public:
  void Describe(Fields& f) override;
  void UpdateView();

  BoosterName Booster = BoosterName::AdvComp;
  Sprite OnSprite;
  Sprite OffSprite;
  bool OffHide = false;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnBoosterStateChange(const Booster_StateChange& e);

  Ref<Image> _image;
};

/// Shown only in the city's own levels, where dishes and likes pay.
class Indicator_Dish_Like_Reward final : public Component {
  void OnStart() override;
};

/// A chef-card ingredient: its coin and how many.
class Holder_Chef_Card_Ingredient final : public Component {
 public:
  void Describe(Fields& f) override;
  void InitCountText(int count) const;
  void InitIcon(const std::string& ingredient) const;

  Ref<Transform> IngredientHolder;

 private:
  Ref<Text> _countText;
  Ref<Image> _icon;
};
