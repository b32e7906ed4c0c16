#pragma once

#include <random>
#include <string>
#include <vector>

#include "base/disposable.h"
#include "base/task.h"

class MapController;

/// How many advert gifts stand on the lobby's map, in which areas, and when one that ended is replaced, within a
/// daily limit. They favour the areas of the player's open quests.
class RewardAdsInteractions {
 public:
  static RewardAdsInteractions& Instance();
  /// Minutes that a gift stays.
  static int ChangeTime();

  /// At the map's start: nothing unless the player has reached the level that opens the gifts.
  void Init_InteractionAsync(MapController& map);
  static bool IsUnlocked();
  /// The limits and minutes from the shop's base table.
  void ReadRows();
  const std::vector<std::string>& GetCurrentAdsInteractionArea() const { return _currentAdsInteractionArea; }
  /// After a gift ended: how many gifts each equally likely choice adds, given those still shown, how many of them
  /// stand in quest areas, and the most at once.
  static std::vector<int> ReplacementChoices(int shown, size_t inQuests, int appearableMax);
  /// The areas of the open quests, each once.
  std::vector<std::string> GetCurrentQuestAreas() const;

 private:
  Task<> StartCheckInteraction();
  void UpdateRewardInteraction();
  Task<> UpdateRewardInteraction(std::string map);
  void AddOne(const std::vector<std::string>& quests, const std::vector<std::string>& all);
  void Show(const std::string& area, bool checkCity);

  MapController* _map = nullptr;
  int _changeTime = 0;
  int _appearableMaxCount = 0;
  int _dailyMaxCount = 0;
  int _appearableCount = 0;
  std::vector<std::string> _currentAdsInteractionArea;
  std::mt19937 _random;
  Disposable _subscription;
};
