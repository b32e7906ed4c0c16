#pragma once

#include <string>

#include "framework/time/time_delta.h"
#include "ids/scoring_event_types.h"

/// A chef card started or ended.
struct ChefCard_ActiveChange {};

/// The current card's state changed, or its new-card mark was set.
struct ChefCard_Change {};

/// Every frame of the current card, with the time left.
struct ChefCard_TimerChange {
  bool IsAvailable = false;
  TimeDelta Timer;
};

/// The stored count of an ingredient was written.
struct ChefCard_IngredientCountChanged {
  std::string IngredientName;
  int Count = 0;  ///< The count after the write, not the amount added.
};

/// The chef-card window started the cooking animation of an ingredient.
struct ChefCard_AnimateAddIngredientStarted {
  std::string Ingredient;
};

/// A dish or ingredient picture finished downloading.
struct ChefCard_ItemDownloaded {};

/// The dish view rebuilt its parts.
struct View_Chef_Card_Dish_InitDishPartsChanged {};

/// A timed event that can drop ingredients completed a step, counted from 0.
struct ChefCardEventStepCompleteReward {
  std::string EventName;
  int RewardLevel = 0;
  ChefCard::ScoringEventType Type{};
};
