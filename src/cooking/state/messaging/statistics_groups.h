#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/json.h"
#include "cooking/state/config/happy_chef_config.h"
#include "framework/enums/enum_factory.h"
#include "ids/level_id.h"
#include "ids/sub_level_id.h"

/// The sub-tables a statistics event can carry, one flag each, by name for the configuration's parsers and writers.
/// The values are part of the reports' vocabulary; 8192 is no flag.
NAMED_ENUM(StatisticsGroup, None = 0, Standard = 1, Location = 2, UserStats = 4, Balances = 8, Spend = 16, Collect = 32,
           Kitchen = 64, Flags = 128, Closeness = 256, FoodTruck = 512, Quest = 1024, FoodCourt = 2048,
           LunchRush = 4096, ContextOffer = 16384, ExtraContentEvent = 32768, Marathon = 65536, Tournament = 131072,
           ChefCard = 262144, Diner = 524288, HappyChef = 1048576, BattlePass = 2097152, Hud = 4194304, Clans = 8388608,
           ClansTournaments = 16777216);
/// Unreadable text gives None.
using Factory_Statistics_Controller_Groups = EnumFactory<StatisticsGroup, StatisticsGroup::None>;

/// The same flags as bits to combine.
namespace StatisticsGroups {
constexpr uint32_t Bit(StatisticsGroup group) { return static_cast<uint32_t>(group); }

enum : uint32_t {
  None = Bit(StatisticsGroup::None),
  Standard = Bit(StatisticsGroup::Standard),
  Location = Bit(StatisticsGroup::Location),
  UserStats = Bit(StatisticsGroup::UserStats),
  Balances = Bit(StatisticsGroup::Balances),
  Spend = Bit(StatisticsGroup::Spend),
  Collect = Bit(StatisticsGroup::Collect),
  Kitchen = Bit(StatisticsGroup::Kitchen),
  Flags = Bit(StatisticsGroup::Flags),
  Closeness = Bit(StatisticsGroup::Closeness),
  FoodTruck = Bit(StatisticsGroup::FoodTruck),
  Quest = Bit(StatisticsGroup::Quest),
  FoodCourt = Bit(StatisticsGroup::FoodCourt),
  LunchRush = Bit(StatisticsGroup::LunchRush),
  ContextOffer = Bit(StatisticsGroup::ContextOffer),
  ExtraContentEvent = Bit(StatisticsGroup::ExtraContentEvent),
  Marathon = Bit(StatisticsGroup::Marathon),
  Tournament = Bit(StatisticsGroup::Tournament),
  ChefCard = Bit(StatisticsGroup::ChefCard),
  Diner = Bit(StatisticsGroup::Diner),
  HappyChef = Bit(StatisticsGroup::HappyChef),
  BattlePass = Bit(StatisticsGroup::BattlePass),
  Hud = Bit(StatisticsGroup::Hud),
  Clans = Bit(StatisticsGroup::Clans),
  ClansTournaments = Bit(StatisticsGroup::ClansTournaments),
};

// The sets the event builders pick from.
inline constexpr uint32_t CommonSet = Standard | Location | UserStats | Balances | Flags | FoodTruck | Quest |
                                      FoodCourt | LunchRush | ExtraContentEvent | Marathon | Tournament | ChefCard |
                                      Diner | HappyChef | BattlePass;
inline constexpr uint32_t LevelSet = Standard | Location | UserStats | Balances | Spend | Kitchen | Flags | Closeness |
                                     FoodTruck | Quest | FoodCourt | LunchRush | ExtraContentEvent | Marathon |
                                     Tournament | ChefCard | Diner | HappyChef;
inline constexpr uint32_t ClansSet = (CommonSet & ~Tournament) | Clans;
inline constexpr uint32_t ClansTournamentSet = ClansSet | ClansTournaments;
inline constexpr uint32_t ContextOfferSet = Standard | Location | UserStats | Balances | Flags | ContextOffer;
inline constexpr uint32_t AbTestSet = Standard | UserStats | Balances | Flags;
inline constexpr uint32_t HudSet = Standard | Location | UserStats | Balances | Flags | Hud;

/// The flag's name through the factory; "None" for a value that is not one flag.
std::string ToString(uint32_t flag);
/// By name through the factory; anything else is None.
uint32_t Parse(std::string_view text);
}  // namespace StatisticsGroups

/// One named sub-table of a statistics event, a snapshot of other controllers' state; it changes none of it.
class Group_I_Statistic {
 public:
  virtual ~Group_I_Statistic() = default;
  virtual std::string TableName() const = 0;
  /// False, with `table` untouched, when the group has nothing to say now.
  virtual bool CreateTable(JsonValue& table) = 0;
  void AddTableToData(JsonValue& data);
};

#define STATISTIC_GROUP(Class, Name)                        \
  class Class final : public Group_I_Statistic {            \
   public:                                                  \
    std::string TableName() const override { return Name; } \
    bool CreateTable(JsonValue& table) override;            \
  }

STATISTIC_GROUP(Group_Statistic_Standard, "standard");
STATISTIC_GROUP(Group_Statistic_Location, "location");
STATISTIC_GROUP(Group_Statistic_Location_User_Skill, "userskill");
STATISTIC_GROUP(Group_Statistic_Spend, "spend");
STATISTIC_GROUP(Group_Statistic_Closeness, "closeness");
STATISTIC_GROUP(Group_Statistic_Food_Truck, "foodtruck");
STATISTIC_GROUP(Group_Statistic_Chef_Card, "signaturedish");
STATISTIC_GROUP(Group_Statistic_Diner, "diner");
STATISTIC_GROUP(Group_Statistic_Hud, "hud");
STATISTIC_GROUP(Group_Statistic_Clan, "crew");
STATISTIC_GROUP(Group_Statistic_Clans_Tournaments, "crew_tournament");

#undef STATISTIC_GROUP

/// The happy-chef event's streak and the bonuses of its steps.
class Group_Statistic_Happy_Chef final : public Group_I_Statistic {
 public:
  std::string TableName() const override { return "chefevent"; }
  bool CreateTable(JsonValue& table) override;

  /// The streak as the level began while one is played in the event, else the current one.
  static int Level();
  /// Lower case, a timed bonus as "{seconds}_sec_{rest}", joined by "_plus_".
  static std::string BonusNames(const std::vector<HappyChefConfig::BonusInfo>& bonuses);
  /// The bonuses of the last step that `progress` reaches; empty when it reaches none.
  static std::string StepBonusNames(int progress);
};

/// The player's progress as level texts. Every event asks, so each text is kept until its level changes.
class Group_Statistic_User_Stats final : public Group_I_Statistic {
 public:
  std::string TableName() const override { return "userstats"; }
  bool CreateTable(JsonValue& table) override;

  const LevelId& MaxLevelId() const { return _maxLevelId; }
  /// "{global index + 1}", clamped to the last city that is valid.
  static std::string LevelIdToText(const LevelId& level);
  /// "{global index + 1}.{tier + 1}", one tier more for an extra shift.
  static std::string SubLevelIdToText(const SubLevelId& subLevel, bool extraShift);

 private:
  const std::string& MaxLevelIdToText(const LevelId& level);
  const std::string& UnlockedMaxLevelIdToText(const LevelId& level);
  const std::string& LastSubLevelIdToText(const SubLevelId& subLevel);
  const std::string& CurSubLevelIdToText(const SubLevelId& subLevel, bool extraShift);

  LevelId _maxLevelId;
  std::string _maxLevelIdStr;
  LevelId _unlockMaxLevelId;
  std::string _unlockedMaxLevelStr;
  SubLevelId _curSubLevelId;
  bool _curSubLevelExtra = false;
  std::string _curSubLevelIdStr;
  SubLevelId _lastSubLevelId;
  std::string _lastSubLevelStr;
};
