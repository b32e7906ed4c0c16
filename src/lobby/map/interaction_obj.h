#pragma once

#include <functional>

#include "base/delegate.h"
#include "base/enum.h"
#include "base/geometry.h"
#include "base/task.h"

/// The kinds of tappable map objects; among objects of equal order, the higher wins a tap.
NAMED_ENUM(InteractionType, None = 0, PressInteraction = 10, AnimationInteraction = 20, RewardAdsInteraction = 30,
           PopupInteraction = 40, ItemInteraction = 50, PackageInteraction = 60, EventEntranceArrow = 70,
           QuestArrow = 80, DialogueInteraction = 90, MapDownloadInteraction = 100, RegionalArrow = 110,
           FlowerTips = 120);

/// What a tappable map object offers the tap router.
class IInteractionObj {
 public:
  virtual ~IInteractionObj() = default;

  virtual InteractionType interactionType() const = 0;

  /// A tap gesture is under way on it.
  bool onClick = false;
  Vector3 onClickPos;
  /// What a tap that it wins does.
  Action<> onClicked;
  std::function<Task<bool>()> interactableFuncAsync;
  std::function<bool()> interactableFunc;
  /// Wins even while the map is locked.
  std::function<bool()> interactableForceFunc;
  int order = 0;
};
