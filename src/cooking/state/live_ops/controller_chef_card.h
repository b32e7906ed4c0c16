#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/enum.h"
#include "base/ordered_map.h"
#include "cooking/state/config/chef_card_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"
#include "framework/enums/enum_factory.h"
#include "ids/scoring_event_types.h"

struct ChefCardEventStepCompleteReward;
struct Kitchen_Open;
struct Pre_Level_End;
struct Tournament_Completed;

namespace ChefCard {

/// Saved by name.
NAMED_ENUM(ChefCardEventState, Disabled, Active, RewardPending, Completed, InvalidConfig);
using Factory_Card_State = EnumFactory<ChefCardEventState, ChefCardEventState::Disabled>;

/// The running card.
struct CardState {
  std::string Name;
  std::string DishName;
  bool IsNew = true;
  bool IsDishCooked = false;
  ChefCardEventState CurEventState = ChefCardEventState::Disabled;
  OffTimer Timer;
  /// The ingredients added to the dish, in the order they were.
  OrderedMap<std::string, bool> ReceivedPrizes;
};

/// One ended card: its dish and the state it ended in.
struct Card_Completed_Chef {
  std::string Dish;
  std::string EventState;

  bool IsInvalidConfig() const { return EventState == "InvalidConfig"; }
};

struct State_Chef_Card_Player {
  /// Once set, the event stays unlocked.
  bool EverAppeared = false;
  CardState Card;
  OrderedMap<std::string, Card_Completed_Chef> CompletedCards;
  /// Held ingredients, by name.
  OrderedMap<std::string, int> IngredientsCount;
};

/// An ingredient dropped by a source, with where it came from.
struct IngredientRewardState {
  std::string Name;
  int Count = 0;
  std::string Location;
};

/// Where a drop comes from, and how the player gets there.
struct ScoringEvent {
  ScoringEventType Type{};
  bool (*IsEventActive)() = nullptr;
  bool (*CanGoToEvent)() = nullptr;
  bool (*TryGoToEvent)() = nullptr;
  /// The drop tables' step of a feature's step.
  int (*RewardIndexByEventRewardLevel)(int level) = nullptr;
  /// "{0}_Step{1}", with the type and the step.
  const char* LocationFormat = "{0}_Step{1}";
  bool IsHaveMultilineHelp = false;
  /// Null where the source has nothing to preview.
  std::string (*EventName)() = nullptr;
  int (*RewardsCount)() = nullptr;

  std::string GetIngredientLocationString(int level) const;
};

}  // namespace ChefCard

/// The signature dish: a card a while at a time, whose ingredients drop from levels and the other activities; each
/// ingredient added to the dish pays, and the cooked dish pays the most.
class Controller_Chef_Card final : public Controller_State<Controller_Chef_Card> {
 public:
  using EventState = ChefCard::ChefCardEventState;
  using Ingredient = std::pair<std::string, int>;

  explicit Controller_Chef_Card(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void TryRefreshConfig() override { ReloadCurrentConfig(); }
  void Update() override;
  void Reset() override;

  // The card

  bool IsUnlocked() const;
  bool IsCardEmpty() const { return Card().Name.empty(); }
  const ChefCard::CardState* GetCurrentCard() const;
  bool IsCardActive() const;
  bool IsCardValid() const;
  bool IsEventDisabled() const { return Card().CurEventState == EventState::Disabled; }
  /// A card is set that its timer may still close: running, or with its dish claimed.
  bool IsEventClosingAvailable() const {
    return !IsCardEmpty() &&
           (Card().CurEventState == EventState::Active || Card().CurEventState == EventState::Completed);
  }
  bool IsTimeOver() const;
  TimeDelta CardTimer() const;
  bool IsTimerAvailable() const { return OffTimer::IsAvailable(); }
  const ChefCardConfig::CardInfo* CurrentCardConfig() const;
  const ChefCardConfig::CardInfo* GetCardConfig(const std::string& name) const;
  const ChefCardConfig::DishInfo* GetCardDishInfo(const ChefCardConfig::CardInfo& card) const;
  /// The dish of the active card; null otherwise.
  const ChefCardConfig::DishInfo* CardDishInfo() const;
  std::optional<RewardInfo> CardDishReward() const;
  std::optional<RewardInfo> GetCurrentCardIngredientReward(int ingredientIndex) const;
  /// Immortality moves out of a copy of the reward into minutes.
  static RewardInfo WithoutImmortality(const RewardInfo& reward, int& minutes);
  int GetIngredientCount(const std::string& name) const { return _state.IngredientsCount.GetOr(name, 0); }
  void SetIngredientCount(const std::string& name, int count);
  bool IsRewardReceived(const std::string& name) const;
  /// Of what an event gives, the ingredient its map shows: the most of one still wanted, the first of equals.
  std::optional<std::string> PickPreviewIngredient(const std::vector<Ingredient>& offered) const;
  std::vector<std::string> CollectedPiecesOfDish() const;
  bool IsPossibleMakeIngredient(const std::string& name) const;
  std::optional<std::string> GetAvailablePrizeName() const;
  bool HasUnreceivedPrize() const { return GetAvailablePrizeName().has_value(); }
  bool IsPossibleMakeDish() const;
  bool IsDishCooked() const { return Card().IsDishCooked; }
  void SetIsDishCooked(bool value);
  bool IsNew() const { return Card().IsNew; }
  void SetIsNew(bool value);
  bool IsConfigEmpty() const { return !_config || _config->Cards.empty(); }
  bool IsConfigOutdated() const { return _isConfigOutdated; }
  std::string FindNextCardName() const;
  TimeSpan GetNearestStartTimeSpan() const;
  TimeSpan GetNearestDuration() const;

  /// Starts fetching the running card's dish and ingredients; true while any of them is not ready. False without
  /// a card, which needs nothing.
  static bool TryLoadRequiredCardElements();

  // Claims

  /// What a claim paid, for the collect flow to show: the reward, and its immortality in minutes apart.
  struct PaidReward {
    RewardInfo Reward;
    int Immortality = 0;
  };
  /// Adds a held ingredient to the dish: pays its reward once and takes its count out of the stock. Empty when it
  /// paid nothing.
  std::optional<PaidReward> ClaimIngredientReward(const ChefCardConfig::IngredientInfo& ingredient);
  /// The cooked dish's reward; completes the card.
  void ClaimDishReward();

  // Drops

  static const ChefCard::ScoringEvent* GetScoringEvent(ChefCard::ScoringEventType type);
  static const std::vector<ChefCard::ScoringEvent>& ChefCardScoringEvents();
  std::vector<Ingredient> GetEventRewardOnStep(const std::string& eventName, ChefCard::ScoringEventType type,
                                               int level) const;
  std::vector<Ingredient> GetEventPreviewIngredients(const ChefCard::ScoringEvent& source) const;
  /// Shows a step's ingredients in its reward; they are granted by the drops, never with the reward.
  void InitRewardForEvent(RewardInfo& reward, const std::string& eventName, ChefCard::ScoringEventType type,
                          int rewardLevel) const;
  static bool IsRewardValid(const Ingredient& ingredient) {
    return !ingredient.first.empty() && ingredient.second != 0;
  }
  void AddDailyTaskReward(const std::vector<Ingredient>& ingredients);
  /// The win window shows the level's ingredient, except on diner levels.
  bool IsCollectLevelRewardAllowed() const;
  /// The ingredient rolled for the running level, granted when it ends.
  const std::optional<Ingredient>& PendingLevelDrop() const { return _pending; }

  // For the testers' tools and the tests
  void ClearCardData();
  void DebugReset();

  const ChefCard::State_Chef_Card_Player& SavedState() const { return _state; }

 private:
  const ChefCard::CardState& Card() const { return _state.Card; }
  ChefCard::CardState& Card() { return _state.Card; }
  const ChefCardConfig::IngredientInfo* FindIngredient(const std::string& name) const;

  void ReloadCurrentConfig();
  void PostInitCheck();
  void UpdateTimer();
  void TryStartCard();
  void TryEndCard();
  void ChangeState(EventState state);
  void PreDownloadCards() const;
  static constexpr int PreDownloadCardsHourDelta = 24;

  void TryPrepareReward(const LevelId& level);
  bool TryAddReward(ChefCard::ScoringEventType type, int level);
  void AddReward(const Ingredient& ingredient, ChefCard::ScoringEventType type, int level);
  void TryAddEventReward(const std::string& eventName, int rewardLevel, ChefCard::ScoringEventType type);
  void AddIngredient(const ChefCard::IngredientRewardState& drop);
  void ReportIngredientReward(const RewardInfo& reward, const std::string& ingredient) const;

  void OnKitchenOpen(const Kitchen_Open& e);
  void OnPreLevelEnd(const Pre_Level_End& e);
  void OnTournamentCompleted(const Tournament_Completed& e);
  void OnStepComplete(const ChefCardEventStepCompleteReward& e);

  ChefCard::State_Chef_Card_Player _state;
  std::shared_ptr<const ChefCardConfig> _config;
  bool _isConfigOutdated = true;
  bool _postInit = false;
  bool _preDownloaded = false;
  std::optional<Ingredient> _pending;
};
