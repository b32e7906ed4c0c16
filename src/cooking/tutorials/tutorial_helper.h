#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/object.h"
#include "base/task.h"

class LevelId;
class RegionalView;

/// When a tutorial that a restart broke off is taken up: at once, or when its moment comes again.
NAMED_ENUM(TutorialContinueType, GameStart, RelativeEvent);

/// How one tutorial is taken up after a restart.
struct TutorialContinueInfo {
  std::string TutorialKey;
  TutorialContinueType Type{};
  /// Whether it still makes sense.
  std::function<bool()> Case;
  /// From the saved step to the one to begin with; -1 gives up.
  std::function<int(int)> Step;
  std::function<void()> PreAction;
};

namespace TutorialHelper {

/// The region popup of the first city, on the level the player is at.
Ref<RegionalView> OpenRegionalOnActiveLevel();
/// Null for a tutorial that is not taken up.
const TutorialContinueInfo* GetTutorialContinueInfo(std::string_view key);

/// Some early levels open parts of the lobby, or bring boosters, when they are won.
void HandleLevelFinish(const LevelId& levelId);
/// Marks as opened the boosters that the lobby gave with their levels, as saves from before the gift opened them
/// lack, so that a town's map does not announce them a second time.
void OpenGivenBoosters();
/// On coming back to the region after a level: starts the lobby tutorial or popup that the level calls for, and tells
/// whether anything took the lobby over.
bool IsTutorial();
/// Begins the tutorial once the loading cover is gone.
Task<> AsyncDelayStartTutorial(std::string key);
/// The lesson on tasks, for a first win whose return to the lobby never came, as when the game was closed on the win
/// window.
void TryStartFixTaskOnLobbyOpen();

}  // namespace TutorialHelper
