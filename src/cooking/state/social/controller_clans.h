#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/braincloud/braincloud_records.h"
#include "base/date_time.h"
#include "base/enum.h"
#include "base/promise.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"
#include "cooking/state/social/clans/clan_records.h"

class BundleWrapper;
class ChatService;
class LeaderboardService;
class ScriptRunner;
struct ClansInfo;
struct BrainCloudLoginSuccess;
struct Clans_NotAvailable;
struct Window_Show;
struct BattlePass_PremiumActivated;
struct RewardInfo;
class LevelId;
template <class T>
class GroupService;

/// The boards of clans and of players in clan events.
NAMED_ENUM(LeaderboardType, MyCountryClan, MyCountryClanThisWeek, WorldClan, WorldClanThisWeek, CompetitiveClan,
           CompetitivePlayer);

/// The player's clan: membership, search, administration and chat, over the social back end's groups. What must
/// outlast a restart is saved as the element "clans"; the rest is asked of the back end and kept in memory.
class Controller_Clans final : public Controller_State<Controller_Clans> {
 public:
  static constexpr const char* HelpRequestId = ":help_request:";
  static constexpr const char* AddedAsMemberResult = "ADDED_AS_MEMBER";
  static constexpr const char* PendingRequestResult = "REQUEST_PENDING";
  static constexpr const char* BecameLeaderMessageKey = "newLeaderNotice";
  static constexpr const char* PlayerLeaveMessageKey = "playerLeaveNotice";
  static constexpr const char* PlayerJoinMessageKey = "playerJoinNotice";
  static constexpr const char* BattlePassPremiumKey = "BattlePassPremium";
  static constexpr int LeaderboardPageSize = 20;
  static constexpr const char* FirstClanNameLocKey = "MapUI.Clans.CreateClanWindow.ClanNameGenerator.FirstName_{0}";
  static constexpr const char* SecondClanNameLocKey = "MapUI.Clans.CreateClanWindow.ClanNameGenerator.SecondName_{0}";
  static constexpr int ChatHistoryCount = 100;

  using Clan = std::shared_ptr<Data_Cooking_Group>;

  /// The saved part.
  struct State {
    OffTimer LastAskedLiveTimer;
    std::vector<std::string> UserStickers;
    bool FirstRewardForEnter = false;
    std::string LastClanRequest;
    DateTime ClanJoinDateTime = DateTime::MinValue();
    std::string CurrentPlayerClan;
    std::string CurrentHelpRequest;
    /// The requests being collected, by id, with their clan's: the server may have closed them, and the lives of
    /// each are owed until they are given.
    std::map<std::string, std::string> ClaimingHelp;
    /// The latest requests whose lives were given, the newest last: a stale view of the clan cannot collect them
    /// again.
    std::vector<std::string> CollectedHelp;
    int WeeklyScore = 0;
    int OverallScore = 0;
    TimeDelta WeeklyScoreLastTime;
    std::string LastChannelMessageId;
    std::map<std::string, bool> NoticeReward_Battle_PassClaimed;
  };

  explicit Controller_Clans(Ref<IGameState> owner);
  ~Controller_Clans() override;

  void Init() override;
  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void Update() override;
  void Reset() override;

  // What is known without asking.
  bool IsAvailable() const;
  std::optional<std::string> CountryCode() const;
  /// Null without the definitions.
  const ClansInfo* ClansSettings() const;
  int MaxClanNameSize() const;
  int GetMaxMembersCount() const;
  int GetMaxHelpLivesCount() const;
  int GetMaxMessageCharSize() const;
  int GetHelpLivesRewardCount() const;
  const State& SavedState() const { return _state; }
  const std::string& LastClanRequest() const { return _state.LastClanRequest; }
  void SetLastClanRequest(const std::string& groupId);
  const std::string& LastClanMessage() const { return _state.LastChannelMessageId; }
  void SetLastClanMessage(const std::string& messageId);
  const std::string& CurHelpRequest() const { return _state.CurrentHelpRequest; }
  void SetCurHelpRequest(const std::string& messageId);
  int OverallScore() const { return _state.OverallScore; }
  void SetOverallScore(int score);
  int WeeklyScore() const { return _state.WeeklyScore; }
  void SetWeeklyScore(int score);
  DateTime ClanJoinDateTime() const { return _state.ClanJoinDateTime; }
  const std::string& CurrentPlayerClanId() const { return _state.CurrentPlayerClan; }

  /// The bundle that holds the clans' icons, once it has arrived.
  const std::shared_ptr<BundleWrapper>& IconsContainerBundleWrapper() const { return _iconsBundle; }
  /// Puts another bundle in the crests' place; tests use one without them.
  void SetIconsContainerBundleWrapper(std::shared_ptr<BundleWrapper> bundle) { _iconsBundle = std::move(bundle); }

  std::vector<Clan> GetCachedPlayerClans() const;
  Clan GetCurrentPlayerClan() const;
  bool IsPlayerJoinedAnyClan() const { return !GetCachedPlayerClans().empty(); }
  bool IsPlayerJoinClan(const std::string& groupId) const;
  bool IsPlayerOwnClan(const std::string& groupId) const;
  Clan TryGetCachedClan(const std::string& groupId) const;
  bool CanJoinClan(const std::string& groupId) const;
  int FeatureLevelIndex() const;
  bool IsFeatureAvailableByLevel() const;
  std::vector<Clan> GetCachedAvailableClans(const std::string& name, const std::string& countryCode,
                                            std::optional<bool> isOpen, int pageNumber, int pageSize,
                                            bool requireAllLanguages) const;
  bool CanUpdatePlayersStatesInLocalSave();
  std::string GenerateClanName() const;
  void ResetCachedAvailableClans();
  void ResetCachedPlayerClans();
  void ResetCachedClans();
  void DisableClanForCurrentUser();
  /// The player's id on the back end.
  static std::string PlayerId();

  // Membership and administration.
  Promise<> RequestPlayerClans(bool invalidateCache);
  Promise<Clan> ReadClanInfo(const std::string& groupId);
  void RequestCurrentClanInfo(std::function<void()> onRequestSuccess = {});
  Promise<> RequestAvailableClans(const std::string& name, const std::string& countryCode, std::optional<bool> isOpen,
                                  int pageNumber, int pageSize, bool requireAllLanguages);
  Promise<> CreateClan(const std::string& name, bool isOpen, const LevelId& minLevel, const std::string& language,
                       const std::string& iconId);
  Promise<Dto::JoinResult> JoinClan(const std::string& groupId);
  Promise<> LeaveClan(const std::string& groupId);
  Promise<> PostLeaveClan(const std::string& groupId);
  Promise<> DeleteClan(const std::string& groupId);
  Promise<> RenameClan(const std::string& groupId, const std::string& newName);
  Promise<> UpdateGroupSummary(const std::string& groupId, int minLevel, const std::string& language,
                               const std::string& iconId, bool invalidateCache);
  Promise<> SetClanOpen(const std::string& groupId, bool isOpen, bool ignoreFullGroupRequest = false);
  Promise<> RespondToClanJoinRequest(const std::string& groupId, const std::string& profileId, bool accept);
  Promise<> CancelClanJoinRequest(const std::string& groupId, const std::string& profileId);
  Promise<> RemoveClanMember(const std::string& groupId, const std::string& profileId);
  Promise<> TryTransferOwnership(const std::string& groupId, const std::string& newOwnerId);
  void RequestLeaderboardsAndSendJoinStatistics();

  // The clan boards.
  /// The top page of the board; cached until `ClearLeaderboardsCache`.
  Promise<Dto::GroupLeaderboard> RequestLeaderboard(LeaderboardType type);
  /// The player's clan's own entry; an empty board without a clan.
  Promise<Dto::GroupLeaderboard> RequestPlayerClanLeaderboard(LeaderboardType type, bool updateCache);
  /// The top page, with the player's clan after it when it is not on the page.
  Promise<std::vector<Dto::GroupLeaderboardScore>> RequestCompositeLeaderboard(LeaderboardType type);
  void ClearLeaderboardsCache();
  /// The top page of the board as last fetched, or null.
  const Dto::GroupLeaderboard* CachedLeaderboard(LeaderboardType type) const {
    const auto found = _leaderboardsCache.find(type);
    return found != _leaderboardsCache.end() ? &found->second : nullptr;
  }
  /// Empty for a type that has no clan board.
  std::string TryGetPlayerClanCountryLeaderboardId(LeaderboardType type) const;
  /// Adds a finished tournament's score to the player's clan.
  void PostPlayerTournamentScores(int score);

  // Chat.
  static std::string GetClanChatChannelId(const std::string& groupId);
  Promise<std::vector<Dto::ChannelMessage>> ConnectToClanChatChannel(const std::string& groupId);
  Promise<> DisconnectFromClanChatChannel(const std::string& groupId);
  Promise<> SendClanChannelMessage(const std::string& groupId, const std::string& text, Content_MessageType type,
                                   const std::optional<std::vector<std::string>>& parameters = std::nullopt);
  Promise<std::vector<Dto::ChatChannel>> GetSubscribedChatChannels();
  static Content_MessageType GetContent_MessageType(const Dto::ChannelMessage& message);
  static bool IsPlayerMessage(const Dto::ChannelMessage& message);
  /// A notice's parts: its parameters, or, as older notices were written, its text cut at each bar.
  static std::vector<std::string> NoticeParts(const Dto::ChannelMessage& message);
  /// Whether a chat window may believe what a notice says: only the player it names may have posted it.
  static bool IsTrustedNotice(const Dto::ChannelMessage& message, const std::string& ownerId);
  bool CanHideHelpMessageByTimeOver(const Dto::ChannelMessage& message) const;
  /// A help request too old to show.
  bool CanHideHelpRequestMessage(const Dto::ChannelMessage& message) const {
    return CanHideHelpMessageByTimeOver(message);
  }

  // The battle pass's notice.
  /// Once a run, to the player's clan, when the premium pass is bought.
  void TryBroadcastPremiumPurchaseToClan(const BattlePass_PremiumActivated&);
  /// Each member is paid once for each buyer, however many notices name them.
  bool CanClaimBattlePassNoticeReward(const Dto::ChannelMessage& message) const;
  void ChangeToClaimedBattlePassNoticeReward(const Dto::ChannelMessage& message);
  /// Marks the notice claimed and pays the clans' notice reward in one write; none when it was claimed already.
  std::optional<RewardInfo> ClaimBattlePassNoticeReward(const Dto::ChannelMessage& message);
  void CleanupNonExistingBattlePassNoticeReward(const std::vector<Dto::ChannelMessage>& messages);

  // Stickers.
  void TryAddStickers(const std::vector<std::string>& stickers);
  bool CanSendSticker(const std::string& id) const;

  // Help with lives.
  bool CanAskHelpByTimeLimit() const;
  TimeDelta NextHelpTime() const;
  void UpdateLastAskedHelp();
  std::map<std::string, std::vector<std::string>> GetHelpData(const std::string& groupId = {}) const;
  int GetHelpCountForMessage(const std::string& messageId) const;
  bool IsPlayerAlreadySentHelp(const std::string& messageId) const;
  int GetUserHelpCounter(const std::string& profileId, const Clan& clan = nullptr) const;
  static int GetTotalCountInCounterSplit(const std::map<std::string, int>* split);
  Promise<> SendClanHelp(const std::string& groupId, const std::string& messageId);
  /// The request is marked on the disk as being collected before the server closes it, and its lives come with the
  /// mark's end in one write; a start after a kill in between closes it again (which the server takes twice) and
  /// gives them then.
  Promise<> ClaimClanHelp(const std::string& groupId, const std::string& messageId);
  Promise<> RemoveHelpMessage(const std::string& groupId, const std::string& messageId);

 private:
  void SaveState();
  Promise<> CloseHelpRequest(const std::string& groupId, const std::string& messageId);
  void CollectHelpLives(const std::string& messageId);
  void AddStickers(const std::vector<std::string>& stickers);
  void UpdateState_Player_Clan();
  JsonValue GetAdditionalSearchCriteria(std::optional<bool> isOpen, bool requireAllLanguages) const;
  static JsonValue GetSortCriteria();
  Promise<> FailWith(const Failure& error, bool notAvailable);
  void CheckBrainCloudExceptionReasonCodes(const Failure& error);
  void OnTimerHadChanged();
  void OnLoggedIn(const BrainCloudLoginSuccess&);
  void OnClansIsNotAvailable(const Clans_NotAvailable&);
  void OnWindowEnqueued(const Window_Show& e);

  std::unique_ptr<GroupService<Data_Cooking_Group>> _groupService;
  std::unique_ptr<ChatService> _chatService;
  std::unique_ptr<ScriptRunner> _scriptRunner;
  std::unique_ptr<LeaderboardService> _leaderboardService;
  std::map<LeaderboardType, Dto::GroupLeaderboard> _leaderboardsCache;
  std::map<LeaderboardType, Dto::GroupLeaderboard> _leaderboardsPlayerClanCache;
  State _state;
  float _lastRefreshPlayerStateTimer = 0;
  bool _featureDisabledForUser = false;
  bool _battlePassPremiumActivated = false;
  std::shared_ptr<BundleWrapper> _iconsBundle;
};
