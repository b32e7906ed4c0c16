#pragma once

#include <deque>
#include <memory>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "ids/reward_info.h"
#include "ids/reward_type.h"

class RegionId;
class Window_Collect;

/// A reward that was granted and waits to be shown.
struct Holder_Reward {
  RewardType Type{};
  RewardInfo Info;
  bool HasImmortality = false;
  Vector2 Position;
  Action<> Callback;
  /// It opens the collect window by itself.
  bool IsScheduled = false;
  /// A level's reward starts from the level's node, a character's from the character, where the map shows them.
  LevelId Level;
  Ref<Transform> Character;
  /// A reward of the map or the diner as a whole starts where its camera looks.
  enum class Camera { None, Map, Diner } FromCamera = Camera::None;

  /// With a heart, if that is about to make the player immortal.
  RewardInfo Reward() const;
  bool IsValid() const;
};

/// The extras of a won level.
struct LevelRewardParts {
  PriceInfo Price;
  bool HasTicket = false;
  int ContestScore = 0, TournamentScore = 0, ClansTournamentScore = 0;
  bool MarathonWin = false, CharityTarget = false;
  std::vector<std::pair<std::string, int>> ChefCardRewards;
  bool HasChestTickets = false, HasBattlePassPoints = false;
};

/// Keeps rewards until the collect window can show them. It grants nothing; `immortality` is in minutes.
class Helper_Collect final : public Component {
 public:
  static Helper_Collect& Instance();
  static bool IsOnMapReward(RewardType type);
  /// With `wholeTickets`, the chest tickets are those the player will see appear, as the collect window flies them;
  /// without, they are the level's drop, as the lists show it.
  static RewardInfo CreateRewardInfo(const LevelId& level, const LevelRewardParts& parts, bool wholeTickets = true);

  bool HasHolders() const { return !_holders.empty(); }
  /// Oldest first.
  const std::deque<Holder_Reward>& Holders() const { return _holders; }
  /// A reward that opens the collect window by itself waits for the map that is up; it never asks to be made.
  static bool IsRewardWaiting();
  /// The level reward that waits for the map; none when there is none.
  const Holder_Reward* WaitingLevelReward() const {
    for (const Holder_Reward& holder : _holders) {
      if (holder.Type == RewardType::Level) return &holder;
    }
    return nullptr;
  }
  /// The boosters of rewards that wait here or are on their way to the collect window. They are granted already and
  /// have no items yet, so counters leave them out as they do the items in flight.
  static int ReservedBoosters(BoosterName booster);
  /// Takes the oldest reward off the queue; empty when there is none.
  Action<Window_Collect&> AskForWaitingReward();
  void AddHolder(Holder_Reward holder);

  /// Replaces the level reward that waits, which the map that the level returns to shows. The lobby's region popup
  /// shows a level's win its own way, so there it goes unshown.
  void AddLevelReward(const LevelId& level, const LevelRewardParts& parts, Action<> callback = {});
  void ScheduleReward(RewardType type, RewardInfo reward, int immortality = 0, Vector2 position = {},
                      Holder_Reward::Camera camera = Holder_Reward::Camera::None);
  void ScheduleOrAppendReward(const RewardInfo& reward, RewardType type, int immortality);
  void AddLoginReward(const RewardInfo& reward, int immortality);
  void AddBoosterRewardFromWindow(BoosterName booster, Vector2 position);
  /// A map character's booster gift, flying from the character.
  void AddNpcReward(BoosterName booster, Transform& character);
  void AddDeeplinkPromoReward(const RewardInfo& reward, int immortality = 0) {
    ScheduleReward(RewardType::DeeplinkPromo, reward, immortality);
  }
  void AddInboxReward(const RewardInfo& reward, int immortality = 0) {
    ScheduleReward(RewardType::Inbox, reward, immortality, {}, Holder_Reward::Camera::Map);
  }
  void AddDailyTaskReward(const RewardInfo& reward, int immortality = 0) {
    ScheduleReward(RewardType::DailyTask, reward, immortality);
  }
  void GiveReward_Chef_Card(const RewardInfo& reward, int immortality = 0) {
    ScheduleReward(RewardType::ChefCard, reward, immortality);
  }
  void AddStarterPackReward(const RewardInfo& reward, int immortality = 0) {
    ScheduleReward(RewardType::StarterPack, reward, immortality);
  }
  void AddTournamentReward(const RewardInfo& reward, int immortality = 0) {
    ScheduleReward(RewardType::Tournament, reward, immortality);
  }
  void AddClansTournamentReward(const RewardInfo& reward, int immortality = 0) {
    ScheduleReward(RewardType::ClansTournament, reward, immortality);
  }
  void AddDinerReward(const RewardInfo& reward, int immortality = 0) {
    ScheduleReward(RewardType::Diner, reward, immortality, {}, Holder_Reward::Camera::Diner);
  }
  void ScheduleWelcomeBackReward(const RewardInfo& reward, int immortality = 0) {
    ScheduleReward(RewardType::WelcomeBack, reward, immortality);
  }
  void AddAchievementReward(const RewardInfo& reward, Vector2 position, int immortality) {
    ScheduleReward(RewardType::Achievement, reward, immortality, position);
  }
  void AddPurchaseReward(const RewardInfo& reward, int immortality) {
    ScheduleReward(RewardType::Purchase, reward, immortality);
  }
  void AddInGameSaleReward(const RewardInfo& reward, int immortality) {
    ScheduleReward(RewardType::InGameSale, reward, immortality);
  }
  void AddExtraMapReward(const RewardInfo& reward, int immortality) {
    ScheduleReward(RewardType::ExtraMap, reward, immortality, {}, Holder_Reward::Camera::Map);
  }
  void ScheduleExtraMapReward(const RewardInfo& reward, int immortality) { AddExtraMapReward(reward, immortality); }
  /// A finished region's prize, which has no node of its own to leave from.
  void AddRestaurantReward(const RegionId& region, const RewardInfo& reward, int immortality, Action<> callback = {});
  void AddContestReward(const RewardInfo& reward, int immortality) {
    ScheduleReward(RewardType::Contest, reward, immortality);
  }
  void ScheduleReward_Chest(const RewardInfo& reward) { ScheduleReward(RewardType::Chests, reward); }
  /// An event level's points; unlike `AddLevelReward` it leaves the level rewards that wait, and a later one removes
  /// it.
  void AddExtraLevelPointReward(const LevelId& level, const PriceInfo& price);
  void ScheduleDinerReward(const RewardInfo& reward, int immortality) { AddDinerReward(reward, immortality); }

 private:
  void OnUpdate() override;
  Action<Window_Collect&> Pull(std::deque<Holder_Reward>::iterator which);

  /// A reward taken off the queue, until the collect window makes its items.
  struct OnItsWay {
    RewardInfo Reward;
    bool IsShown = false;
  };

  std::deque<Holder_Reward> _holders;
  std::vector<std::weak_ptr<OnItsWay>> _onTheirWay;
  Ref<Component> _map;
  float _mapSeconds = 0;
};
