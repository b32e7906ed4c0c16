#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/enum.h"
#include "framework/xml/xml_node.h"
#include "ids/region_id.h"

/// What a daily task asks for. The kinds that need more than an amount have their own classes below.
struct TaskInfo {
  NAMED_MEMBER_ENUM(Types, None = -1, Visitor, Food, Like, Level, WinStreak, FacebookLogin, BattlePass, ChefCard,
                    ClanHelp, ClanJoin, EventLevel, ChestTicket);

  explicit TaskInfo(Types type, int target = 0, int npc = 0) : Type(type), Target(target), NPC(npc) {}
  virtual ~TaskInfo() = default;

  /// A blank record of the kind's class. Logs an unknown kind and gives null.
  static std::shared_ptr<TaskInfo> CreateType(std::string_view typeName);
  /// The fallback when the node names no kind, or an unknown one.
  static std::shared_ptr<TaskInfo> CreateFromXmlNode(XmlNode node, std::shared_ptr<TaskInfo> fallback);

  virtual void Load(XmlNode node);
  virtual void Save(XmlNode node) const;

  const Types Type;
  int Target;
  /// The map character who gives the task.
  int NPC;
};

/// Serve customers; an empty city or name means any.
struct VisitorTaskInfo final : TaskInfo {
  NAMED_MEMBER_ENUM(VisitorTypes, Common, CityVisitor);

  explicit VisitorTaskInfo(int target = 0, std::string cityName = {}, std::string visitorName = {}, int npc = 0)
      : TaskInfo(Types::Visitor, target, npc), CityName(std::move(cityName)), VisitorName(std::move(visitorName)) {}

  VisitorTypes GetGenType() const { return CityName.empty() ? VisitorTypes::Common : VisitorTypes::CityVisitor; }
  void Load(XmlNode node) override;
  void Save(XmlNode node) const override;

  std::string CityName;
  std::string VisitorName;
};

/// Sell a food of one region.
struct FoodTaskInfo final : TaskInfo {
  explicit FoodTaskInfo(int target = 0, ::RegionId regionId = {}, std::string food = {}, int npc = 0)
      : TaskInfo(Types::Food, target, npc), RegionId(std::move(regionId)), Food(std::move(food)) {}

  /// Throws when the city is missing.
  void Load(XmlNode node) override;
  void Save(XmlNode node) const override;

  ::RegionId RegionId;
  std::string Food;
};

/// Win levels; an empty city means any.
struct LevelTaskInfo final : TaskInfo {
  NAMED_MEMBER_ENUM(LevelTypes, Common, City);

  explicit LevelTaskInfo(int target = 0, std::string cityName = {}, int npc = 0)
      : TaskInfo(Types::Level, target, npc), CityName(std::move(cityName)) {}

  LevelTypes GetGenType() const { return CityName.empty() ? LevelTypes::Common : LevelTypes::City; }
  void Load(XmlNode node) override;
  void Save(XmlNode node) const override;

  std::string CityName;
};
