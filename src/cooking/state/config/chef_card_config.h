#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/scheduled_event.h"
#include "framework/config/config.h"

/// Timed cards, each a dish whose ingredients drop from other activities.
/// The game plays on layout 2; members marked "layout 1" are filled from older files only.
struct ChefCardConfig final : IConfig {
  /// The ingredients that one step of an activity drops.
  struct IngredientRewardInfo {
    /// The sub-activity and the step that it is for; empty and 0 mean any.
    std::string Event;
    int RewardIndex = 0;
    /// From 1, the one ingredient that `Value` counts. Otherwise `Value` counts them all: "2|0|5".
    int Index = 0;
    std::string Value;

    /// Counts by ingredient index.
    OrderedMap<int, int> RewardValues() const;
    void Describe(Fields& f);
  };

  /// The drops of one activity.
  struct EventIngredientRewardInfo {
    std::vector<IngredientRewardInfo> IngredientRewards;

    void Describe(Fields& f);
  };
  /// By the name of a `ChefCard::ScoringEventType`.
  using DropsByActivity = OrderedMap<std::string, EventIngredientRewardInfo>;

  struct IngredientInfo {
    int Index = 0;
    std::string Name;
    /// How many the dish needs.
    int Count = 0;
    int DropProbability = 0;
    int MinDropCount = 0, MaxDropCount = 0;
    /// Layout 1.
    RewardInfo Reward;

    void Describe(Fields& f);
  };

  /// A part of the dish's picture that is not collected.
  struct AdditionIngredientInfo {
    std::string Name;
    bool IsOpenedFromStart = false;

    void Describe(Fields& f);
  };

  struct IngredientsInfo {
    std::vector<IngredientInfo> Ingredients;
    std::vector<AdditionIngredientInfo> AdditionIngredients;

    void Describe(Fields& f);
  };

  struct DishInfo {
    std::string Name;
    float Droprate = 0;
    ChefCardConfig::IngredientsInfo IngredientsInfo;
    DropsByActivity IngredientRewards;
    // Layout 1.
    std::string DishInfoName;
    RewardInfo Reward;

    const std::vector<IngredientInfo>& Ingredients() const { return IngredientsInfo.Ingredients; }
    const std::vector<AdditionIngredientInfo>& AdditionIngredients() const {
      return IngredientsInfo.AdditionIngredients;
    }
    void Describe(Fields& f);
  };

  /// The reward for completing the ingredient of this index.
  struct CardIngredientRewardInfo {
    int Index = 0;
    RewardInfo Reward;

    void Describe(Fields& f);
  };

  struct CardInfo : ScheduledEvent {
    std::string DishName;
    std::vector<CardIngredientRewardInfo> Reward;
    RewardInfo DishReward;
    // Layout 1.
    std::optional<DishInfo> Dish;
    DropsByActivity IngredientRewards;

    void Describe(Fields& f);
  };

  CommonEventInfo Common;
  std::vector<CardInfo> Cards;
  std::vector<DishInfo> Dishes;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
