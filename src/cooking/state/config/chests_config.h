#pragma once

#include <string>
#include <vector>

#include "framework/config/config.h"
#include "ids/region_id.h"
#include "ids/reward_info.h"

/// The chests that tickets open, and where the tickets come from.
struct ChestsConfig final : IConfig {
  /// One of the rewards that a group chooses among.
  struct Reward_ChestsInfo {
    int Rarity = 0;
    /// Its weight within the group.
    float DropRate = 0;
    bool Instead = false;
    RewardInfo Reward;

    void Describe(Fields& f);
  };

  struct Reward_ChestGroupInfo {
    /// The chance, from 0 to 1, that the group gives a reward.
    float DropRate = 0;
    std::vector<Reward_ChestsInfo> Reward_Chests;

    void Describe(Fields& f);
  };

  struct ChestInfo {
    /// That of a `ChestName`.
    std::string Name;
    /// The tickets that open it.
    int Target = 0;
    std::vector<Reward_ChestGroupInfo> Reward_ChestGroups;
    /// From older files only.
    std::vector<Reward_ChestsInfo> Reward_Chests;

    void Describe(Fields& f);
  };

  /// The tickets that one activity drops.
  struct EventDropInfo {
    /// That of a `Chests::ScoringEventType`.
    std::string Name;
    int Value = 0;
    RewardInfo Reward;

    void Describe(Fields& f);
  };

  struct ChestDropTypesInfo {
    std::vector<EventDropInfo> EventDrops;

    void Describe(Fields& f);
  };

  struct TutorialTickets {
    RewardInfo Reward;

    void Describe(Fields& f);
  };

  struct ChestsCommon {
    /// Reaching it unlocks the chests.
    ::RegionId RegionId;
    std::vector<ChestInfo> Chests;
    ChestDropTypesInfo DropType;
    TutorialTickets RewardTutorialTickets;

    void Describe(Fields& f);
  };

  ChestsCommon ChestsInfo;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
