#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/enum.h"
#include "cooking/state/core/controller_state.h"
#include "ids/avatar_id.h"
#include "ids/sub_level_id.h"

NAMED_ENUM(PlayerKind, Unknown, Friend, External);

class Failure;
struct BrainCloudLoginSuccess;
struct SharedStateInfo;
class JsonValueHolder;

/// What the player shows others of their progress.
namespace Collector_Player_Progress {
/// The furthest unlocked sub-level.
SubLevelId MaxUnlockedSubLevelId();
AvatarId Avatar();
}  // namespace Collector_Player_Progress

/// Another player's public record, as the cache keeps it.
struct Data_Player_Shared_State {
  std::string RaveId;
  std::string BrainCloudId;
  std::string DisplayName;
  PlayerKind Kind = PlayerKind::Unknown;
  DateTime LastUpdate = DateTime::MinValue();
  DateTime LastActivity = DateTime::MinValue();
  SubLevelId Progress;
  /// Until the record names one, the player's social picture.
  AvatarId Avatar = AvatarId::AvatarIdFacebook();
  bool BattlePassPremium = false;
};

/// The players' public records, which tell one id of a player from the other: the player publishes their own after
/// each login, and the records of the players the game shows are fetched in batches and kept in the local save.
class Controller_Shared_State final : public Controller_State<Controller_Shared_State> {
 public:
  static constexpr const char* EntityType = "player_entity";
  NAMED_MEMBER_ENUM(ProcessStatus, WaitingForLogin, SafetyCheck, Processing, PublishRequest, PublishProgress,
                    UpdateRequest, UpdateProgress);

  /// What the cache keeps across runs.
  struct State_Shared_Info {
    DateTime LastPublishTime = DateTime::MinValue();
    DateTime LastUpdateTime = DateTime::MinValue();
    std::vector<std::shared_ptr<Data_Player_Shared_State>> Players;
    std::map<std::string, DateTime> OutdatedPlayers;
  };

  explicit Controller_Shared_State(Ref<IGameState> owner);
  ~Controller_Shared_State() override;

  void Init() override;
  void PostInit() override;
  void LocalLoad(XmlNode node) override;
  void PostLocalLoad() override;
  void LocalSave(XmlNode node) override;
  void Update() override;
  void Reset() override;

  std::shared_ptr<Data_Player_Shared_State> TryGetSharedStateForRaveId(const std::string& raveId) const;
  std::shared_ptr<Data_Player_Shared_State> TryGetSharedStateForBrainCloudId(const std::string& brainCloudId) const;
  std::string GetBrainCloudIdFromRaveId(const std::string& raveId) const;
  const std::map<std::string, std::shared_ptr<Data_Player_Shared_State>>& GetAllBrainCloudFriends() const {
    return _brainCloudCache;
  }
  /// The record is fetched as soon as the processor can; `SharedState_Data_Player_Shared_StateAdded` tells of it.
  void RequireExternalState(const std::string& brainCloudId);
  void EnqueuePublishState() { _needToPublishState = true; }
  /// The player's own record waits for the next publish.
  bool IsPublishStateQueued() const { return _needToPublishState; }
  void ForceUpdate();

  bool HasHighPriorityRequest() const { return !_immediateRequests.empty(); }
  /// Puts a fetched record into the cache; `data` is the entity's JSON.
  void ApplyState(const std::string& brainCloudId, const std::string& data);
  /// Friends due for a fetch by their Rave id, each without a record at most once an interval.
  std::vector<std::string> GetRaveIdsForUpdate();
  const State_Shared_Info& LocalState() const { return _localState; }
  ProcessStatus Status() const { return _status; }
  /// The ids in one fetch: the configured batch, never less than one.
  int MaxStateBatchCount() const;

 private:
  const SharedStateInfo& Settings() const;
  DateTime Now() const;
  bool IsUpdateRequired(DateTime now, const Data_Player_Shared_State& state) const;
  void SaveToCache(const std::shared_ptr<Data_Player_Shared_State>& state);
  void OnLoginSuccess(const BrainCloudLoginSuccess& e);
  /// The save is settled enough to speak for the player: uploaded in this run, or an anonymous player's.
  bool IsStableState() const;
  /// Server time is known and the save is settled.
  bool IsSafeToMakeRequests() const;
  /// Friends with a cached record go to the profile-id queue, the others to the Rave-id queue.
  void FillQueue();
  bool HasQueuedIds() const { return !_queuedRaveIds.empty() || !_queuedBrainCloudIds.empty(); }
  void ClearQueue();
  bool ShouldPublishProgress() const;
  void PublishSharedState();
  void TryTrackPermissionIssue(const Failure& error);
  void FetchBatch();
  void EndBatch();
  std::string OwnRecord() const;
  void SaveLocal();

  State_Shared_Info _localState;
  std::set<std::string> _immediateRequests;
  std::vector<std::string> _queuedRaveIds;
  std::vector<std::string> _queuedBrainCloudIds;
  std::map<std::string, std::shared_ptr<Data_Player_Shared_State>> _raveCache;
  std::map<std::string, std::shared_ptr<Data_Player_Shared_State>> _brainCloudCache;
  ProcessStatus _status = ProcessStatus::WaitingForLogin;
  bool _needToPublishState = false;
  bool _needToPublishAnonymousState = false;
  DateTime _lastPermissionIssueTime = DateTime::MinValue();
  float _queueTimer = 0;
  int _generation = 0;
};
