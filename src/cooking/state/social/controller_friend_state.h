#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/task.h"
#include "cooking/state/core/controller_state.h"
#include "ids/avatar_id.h"
#include "ids/sub_level_id.h"

struct Map_Open;
struct WorldMap_Open;
struct Progress_SubLevelChanged;
struct Cheats_ProgressCheat;
struct BattlePass_PremiumActivated;
struct HttpRequest;
struct HttpResponse;
struct State_FriendInfo;
struct UserInfo;

/// What is known of one friend's game.
struct State_Friend {
  std::string UserId;
  /// Server time of the last reply or shared record that wrote it.
  DateTime LastUpdate = DateTime::MinValue();
  DateTime LastActivity = DateTime::MinValue();
  SubLevelId Progress;
  AvatarId Avatar = AvatarId::AvatarIdFacebook();
  bool BattlePassPremium = false;

  /// Oldest first.
  bool operator<(const State_Friend& other) const { return LastUpdate < other.LastUpdate; }
};

/// The friends' furthest levels, avatars and last activity, asked for from the social-profile service and taken
/// from the friends' shared records; also posts the player's own progress there.
class Controller_Friend_State final : public Controller_State<Controller_Friend_State> {
 public:
  /// The state refreshes on frames that are a multiple of this, besides the first.
  static constexpr int UpdateFramePeriod = 337;

  struct State {
    /// Not saved, so that a restart refreshes at once.
    DateTime LastUpdateTime = DateTime::MinValue();
    OrderedMap<std::string, State_Friend> States;
  };

  using Controller_State::Controller_State;

  void Init() override;
  void LocalLoad(XmlNode node) override;
  void LocalSave(XmlNode node) override;
  void Update() override;

  /// A friends' login, a connection and the server's time.
  bool IsAvailable() const;
  TimeSpan TimeSinceLastUpdate();
  bool NeedToUpdate();
  std::vector<UserInfo> FriendsToUpdate() const;
  int MaxStates() const;

  /// The friends whose progress lies in that city. The map is reused by the next call.
  const OrderedMap<std::string, SubLevelId>& FindProgress(const std::string& cityName);
  const OrderedMap<std::string, SubLevelId>& FindTotalProgress();
  bool TryFindAvatar(const std::string& userId, AvatarId& avatar) const;
  bool TryFindActivity(const std::string& userId, DateTime& activity) const;
  /// Active within the configured hours; activity in the future counts.
  bool IsFriendUsable(const std::string& userId) const;

  /// From a friend's shared record: "progress", "avatar" and "activity".
  void ApplyFriendProgress(const std::string& raveId, const std::string& progress, const std::string& avatar,
                           DateTime activity);
  void ApplyFriendEventData(const std::string& raveId, bool hasBattlePass, bool premium);

  void TryUpdateProgress();
  void SendLastProgress();
  /// Writes one friend's record from a reply or a shared record.
  void SaveFriendProgressState(const std::string& userId, const SubLevelId& progress, DateTime activity,
                               const AvatarId& avatar);
  /// Applies the friends' records of a reply to the GET.
  void OnFriendsReply(const HttpResponse& response);

  State& GetState() { return _state; }

 private:
  const State_FriendInfo& Info() const;
  DateTime Now() const;
  void FixLastUpdateTime();
  bool NeedRefresh(const State_Friend& record, DateTime now) const;
  void FetchStates(const std::vector<std::string>& userIds);
  Task<> RequestStates(HttpRequest request);
  Task<> PostProgress(HttpRequest request);
  void OnSubLevelChanged(const Progress_SubLevelChanged& e);
  void OnProgressCheat(const Cheats_ProgressCheat& e);
  void OnMapOpen(const Map_Open& e);
  void OnWorldMapOpen(const WorldMap_Open& e);
  void OnPremiumActivated(const BattlePass_PremiumActivated& e);
  void OnMapOpened();
  void SaveLocal();

  State _state;
  bool _first = true;
  bool _friendsCleared = false;
};
