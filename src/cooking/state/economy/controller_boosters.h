#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/level_target.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/economy/granted_span.h"
#include "ids/booster_name.h"
#include "ids/level_id.h"
#include "ids/price_info.h"

struct BoosterInfo;
struct BoosterPackInfo;

/// When a booster is chosen: in its own way, after a level is lost, or before it starts.
NAMED_ENUM(BoosterType, Custom, AfterLevel, BeforeLevel);
/// What the super combo booster does.
NAMED_ENUM(SuperComboType, Default, LongDelay, QuickStart, InfiniteCombo);

/// The stock of one booster.
struct State_Booster {
  int Count = 0;
  bool Opened = false;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// The time in which one booster is used without being used up.
struct State_Booster_Endless : GrantedSpan {
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// The player's boosters: their stock, unlocking, buying and endless time. A booster that the definitions lack counts
/// as none and ignores every change.
class Controller_Boosters final : public Controller_State<Controller_Boosters> {
 public:
  /// Before a booster's name in a reward, this makes its count minutes of endless use.
  static constexpr std::string_view InfString = "Inf_";

  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void Update() override;

  // The kinds
  static std::vector<BoosterName> GetAllBoosters() { return EnumValues<BoosterName>(); }
  /// All but the endless forms.
  static std::vector<BoosterName> GetTutorialBooster();
  static BoosterType GetBoosterType(BoosterName name);
  static std::vector<BoosterName> GetBoostersByType(BoosterType type);
  static std::vector<BoosterName> GetAvailableBoostersBeforeLevel() {
    return GetBoostersByType(BoosterType::BeforeLevel);
  }
  static std::vector<BoosterName> GetBoostersForWinLimit(LevelLimit::Types limit);
  static std::vector<BoosterName> GetBoostersForWinTarget(LevelTarget::Types target);
  static bool IsAvailableBooster(BoosterName) { return true; }
  /// The super combo only helps with money and combo targets.
  static bool IsAvailableCurLevelBooster(BoosterName name);

  // Their definitions
  static const BoosterInfo* FindBoosterInfo(BoosterName name);
  static bool HasBoosterInfo(BoosterName name) { return FindBoosterInfo(name) != nullptr; }
  static const BoosterPackInfo* FindBoosterPackInfo(BoosterName name, std::string_view packName);
  static bool HasBoosterPackInfo(BoosterName name, std::string_view packName) {
    return FindBoosterPackInfo(name, packName);
  }
  static int GetBoosterDefCount(BoosterName name);
  static int GetBoosterNpcCount(BoosterName name);

  // Stock
  int GetBoosterCount(BoosterName name);
  bool HasBooster(BoosterName name) { return GetBoosterCount(name) >= 1 || IsBoosterEndless(name); }
  void AddBooster(BoosterName name, int count) { UpdateCount(name, count); }
  /// As a reward names it.
  void AddBooster(std::string_view nameText, int count, int endlessDuration);
  /// An endless booster keeps its count.
  void SubBooster(BoosterName name, int count);
  void SubBoosters(std::span<const BoosterName> names);
  void UpdateCount(BoosterName name, int difference);
  /// Announces the count again.
  void UpdateCount(BoosterName name);

  // Unlocking
  bool IsBoosterOpened(BoosterName name);
  static bool IsLevelOpenBooster(BoosterName name, const LevelId& levelId);
  bool IsReadyToOpen(BoosterName name);
  std::vector<BoosterName> GetBoostersReadyForClaimInWindow();
  bool TryOpenBooster(BoosterName name);
  /// Opens a booster that the player has gone past without claiming, with its first few.
  bool TryOpenNewBooster(BoosterName name);
  static LevelId GetUnlockLevel(BoosterName name);
  bool IsAllowedShowTutorialAtLose(BoosterName name);
  void EnableEarlyAccess();

  // Buying
  static PriceInfo GetOneBoosterPrice(BoosterName name);
  static bool IsCanBuyOneBooster(BoosterName name);
  bool TryBuyOneBooster(BoosterName name);
  /// Free during the booster's shop tutorial.
  static PriceInfo GetBoosterPackPrice(BoosterName name, std::string_view packName);
  static bool IsCanBuyBoosterPack(BoosterName name, std::string_view packName);
  bool TryBuyBoosterPack(BoosterName name, std::string_view packName);

  // Endless time
  /// In the order in which the lobby offers them.
  static constexpr BoosterName EndlessWhiteList[] = {BoosterName::ChefHelping, BoosterName::EcoFood,
                                                     BoosterName::NotOvercook, BoosterName::SuperCombo,
                                                     BoosterName::Waiter};
  static bool CanUseEndless(BoosterName name);
  bool IsBoosterEndless(BoosterName name) const;
  bool HasAnyEndlessBooster() const;
  TimeDelta GetBoosterEndlessTimer(BoosterName name) const;
  void ApplyEndless(BoosterName name, int minutes);
  void ResetEndless(BoosterName name);

  ::SuperComboType SuperComboType = ::SuperComboType::LongDelay;

 private:
  // These add the entry if need be; null for a booster without definitions. Any event may move the entries.
  State_Booster* StockOf(BoosterName name);
  State_Booster_Endless* EndlessOf(BoosterName name);
  void UpdateEndless(BoosterName name);

  OrderedMap<BoosterName, State_Booster> _boosters;
  OrderedMap<std::string, State_Booster_Endless> _endless;
  bool _earlyAccessEnabled = false;
};
