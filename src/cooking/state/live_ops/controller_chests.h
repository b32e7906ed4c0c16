#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "cooking/state/config/chests_config.h"
#include "cooking/state/core/controller_state.h"
#include "ids/chest_name.h"
#include "ids/scoring_event_types.h"

struct ChestsTicketEventCompleteReward;
struct ExtraMap_ApplyReward;
struct Tutorial_Finish;
struct UIScroll_Loaded;

namespace Chests {

/// The tickets in one chest; fractions add up.
struct ChestState {
  std::string Name;
  float Count = 0;
};

}  // namespace Chests

/// Four chests that fill with the tickets of levels and the other activities, and open at their targets.
class Controller_Chests final : public Controller_State<Controller_Chests> {
 public:
  static constexpr const char* TutorialName = "FirstWindow_Chests";

  explicit Controller_Chests(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override { ReloadCurrentConfig(); }
  void TryRefreshConfig() override { ReloadCurrentConfig(); }

  bool IsChestsAvailable() const;
  bool IsRewardAvailable(ChestName chest) const;
  bool IsRewardAvailableAny() const;
  float GetCurCount(ChestName chest);
  /// 0 for a chest that the config leaves out: it never opens.
  int GetMaxCount(ChestName chest) const;
  bool IsDropTypeAvailable(Chests::ScoringEventType type) const;
  RewardInfo GetChestTicketToReward(Chests::ScoringEventType type) const;
  static Chests::ScoringEventType GetRelevantEventType(Chests::ScoringEventType type, int rewardIndex);
  /// The name that statistics know a drop by; empty for the base types.
  static std::string StatisticsName(Chests::ScoringEventType type);

  /// Adds the source's default tickets to a reward that has none of its own. A preview shows whole tickets only.
  void CombineWithDefaultTickets(RewardInfo& reward, Chests::ScoringEventType type, int rewardIndex,
                                 bool isVisualization);
  void TournamentCombineWithDefaultTickets(RewardInfo& reward, int rank);
  void LargeFoodTruckCombineWithDefaultTickets(RewardInfo& reward, int index);
  void DinerCombineWithDefaultTickets(RewardInfo& reward, bool isLast);
  void LinearLevelsCombineWithDefaultTickets(RewardInfo& reward, int subLevelIndex, bool visualize);

  void TryAddTickets(const RewardInfo& reward);
  void AddTickets(ChestName chest, int count);
  /// A fresh opening reward, or none while the chest is short of its target. Changes nothing.
  std::optional<RewardInfo> GetReward(ChestName chest) const;
  void SpendChestTickets(ChestName chest, const RewardInfo& reward);
  /// Spends the chest's tickets and grants `reward` (one of `GetReward`) in one write; false, with nothing done,
  /// while the chest is short of its target.
  bool Open(ChestName chest, const RewardInfo& reward, const std::string& source);
  void SendTournamentStatistics(const RewardInfo& reward, int rank);

  const std::vector<Chests::ChestState>& SavedState() const { return _chests; }

 private:
  void ReloadCurrentConfig();
  Chests::ChestState& StateOf(ChestName chest);
  const ChestsConfig::ChestInfo* ConfigOf(ChestName chest) const;
  const ChestsConfig::EventDropInfo* DropOf(Chests::ScoringEventType type) const;
  void ApplyStatistics(const RewardInfo& reward, Chests::ScoringEventType type, int rewardIndex) const;

  void OnScrollLoaded(const UIScroll_Loaded& e);
  Task<> BeginLessonOnceWindowsClose();
  void OnTutorialFinish(const Tutorial_Finish& e);
  void OnEventReward(const ChestsTicketEventCompleteReward& e);
  void OnExtraMapReward(const ExtraMap_ApplyReward& e);

  std::vector<Chests::ChestState> _chests;
  std::shared_ptr<const ChestsConfig> _config;
  bool _lessonWaits = false;
};
