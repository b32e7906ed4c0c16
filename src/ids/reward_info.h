#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "framework/xml/xml_node.h"
#include "ids/avatar_frame.h"
#include "ids/avatar_id.h"
#include "ids/booster_name.h"
#include "ids/chest_name.h"
#include "ids/level_id.h"
#include "ids/price_info.h"

class IRewardComponent;
struct CustomUIContentItem;

// What reads the kitchens' tables and views is defined beside them, in cooking/state/model/reward_info.cpp.

/// The boosters of one kind in a reward.
struct RewardBoosterInfo {
  RewardBoosterInfo() = default;
  RewardBoosterInfo(std::string name, int value, int endless = 0);
  RewardBoosterInfo(::BoosterName booster, int value, int endless = 0);

  /// `Cakes` for a name that is no booster's.
  ::BoosterName BoosterName() const;

  bool operator==(const RewardBoosterInfo&) const = default;
  void Load(XmlNode node);
  void Save(XmlNode node) const;
  void Describe(Fields& f);

  /// A booster's name, or "Inf_" and a booster's name for `Value` minutes of unlimited use.
  std::string Name;
  int Value = 0;
  /// Minutes of unlimited use on top.
  int Endless = 0;
};

/// Everything that the cooking side can hand to the player at once. Build one by naming its parts:
/// `RewardInfo{.Price = price, .MarathonTarget = true}`.
struct RewardInfo {
  PriceInfo Price;
  std::vector<RewardBoosterInfo> Boosters;
  /// Scores by chef-card ingredient.
  OrderedMap<std::string, int> Reward_Chef_Cards;
  OrderedMap<ChestName, float> ChestsTickets;
  AvatarId Avatar;
  ::AvatarFrame AvatarFrame;
  /// The name of a custom content pack.
  std::string ContentItem;
  std::vector<std::string> Stickers;

  // These are never saved.
  LevelId TicketLevel;
  std::shared_ptr<const CustomUIContentItem> ContentPack;
  int ContestTarget = 0;
  int TournamentTarget = 0;
  int ClansTournamentTarget = 0;
  bool MarathonTarget = false;
  bool CharityEventTarget = false;

  static RewardInfo FromPrice(std::string cityName, int gold = 0, int real = 0, int extraLevelPoints = 0,
                              int buildPoints = 0, int battlePassPoints = 0);
  static RewardInfo FromBooster(std::string cityName, std::string boosterName, int boosterCount);
  /// In the current city.
  static RewardInfo FromChefCard(const std::string& ingredientName, int score);

  /// A frame, content or targets alone leave a reward empty.
  bool IsEmpty() const;
  int Reward_Chef_CardCount() const;

  void SetCityName(std::string cityName) { Price.CityName = std::move(cityName); }
  void ReplacePrice(PriceInfo price) { Price = std::move(price); }
  void AddBattlePassPoints(std::string cityName, int points);
  void AddExtra(int extraLevelPoints);

  void AddChefCardScore(const std::string& ingredientName, int score);
  void SetChefCardScore(const std::string& ingredientName, int score);
  void ClearChefCardScore() { Reward_Chef_Cards.Clear(); }

  void AddChestTicket(ChestName chest, float score);
  /// Adds whole tickets only, counting the fraction already held towards them.
  void AddChestTicketTruncated(ChestName chest, float score);

  /// Merges with the entry of the same name; ignores a count below 1.
  void AddBooster(const RewardBoosterInfo& booster);
  /// Whether there were any.
  bool RemoveBoosters(BoosterName booster);

  /// Amounts add up; of the parts that there can be only one of, the right side's wins.
  RewardInfo operator+(const RewardInfo& right) const;

  /// For logs: the avatar, frame and boosters.
  std::string ToString() const;
  std::vector<Model_Sprite_And_Text_View> GetRewardsModels() const;
  /// The display components that have something to show.
  std::vector<IRewardComponent> GetIRewardComponents(int immortality = 0) const;

  /// Throws for an unknown chest, and for an ingredient or sticker without a name.
  void Load(XmlNode node);
  void Save(XmlNode node) const;
  void Describe(Fields& f);
};
