/*
 * Bundles all that a reward can grant: a price, boosters, chef cards, chest tickets, avatars,
 * stickers and content. The Add methods and operator+ build rewards up, merging entries that share
 * a key. GetRewardsModels and GetIRewardComponents turn the result into what the screens show.
 * Load, Save and Describe deal with storage, where the price shares the reward's own node instead
 * of having a child.
 */
#include "ids/reward_info.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/exception.h"
#include "base/format.h"
#include "base/math.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/config/custom_content_info.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/rewards/reward_views.h"
#include "framework/enums/enum_factory.h"

RewardBoosterInfo::RewardBoosterInfo(std::string name, int value, int endless)
    : Name(std::move(name)), Value(value), Endless(endless) {}

RewardBoosterInfo::RewardBoosterInfo(::BoosterName booster, int value, int endless)
    : RewardBoosterInfo(EnumName(booster), value, endless) {}

// Parsed from the text on each call, since the booster is stored by name.
BoosterName RewardBoosterInfo::BoosterName() const { return EnumFactory<::BoosterName>::Parse(Name); }

void RewardBoosterInfo::Load(XmlNode node) {
  Name = node.GetAttrValue("name", "");
  Value = node.GetAttrValue("value", 0);
  Endless = node.GetAttrValue("endless_duration", 0);
}

void RewardBoosterInfo::Save(XmlNode node) const {
  node.AddAttrValue("name", Name);
  node.AddAttrValue("value", Value);
  node.AddNonDefaultValue("endless_duration", Endless);
}

void RewardBoosterInfo::Describe(Fields& f) {
  f.Record("booster");
  f("name", Name);
  f("value", Value);
  f("endless_duration", Endless);
}

RewardInfo RewardInfo::FromPrice(std::string cityName, int gold, int real, int extraLevelPoints, int buildPoints,
                                 int battlePassPoints) {
  return {.Price = {std::move(cityName), gold, real, extraLevelPoints, buildPoints, battlePassPoints}};
}

RewardInfo RewardInfo::FromBooster(std::string cityName, std::string boosterName, int boosterCount) {
  return {.Price = {std::move(cityName)}, .Boosters = {RewardBoosterInfo(std::move(boosterName), boosterCount)}};
}

RewardInfo RewardInfo::FromChefCard(const std::string& ingredientName, int score) {
  RewardInfo reward;
  // The card itself names no city, so the reward takes the current one at the time of the call.
  reward.SetCityName(CityHelper::CurCityName());
  reward.SetChefCardScore(ingredientName, score);
  return reward;
}

bool RewardInfo::IsEmpty() const {
  return Price.IsZero() && Boosters.empty() && Reward_Chef_Cards.empty() && ChestsTickets.empty() && Avatar.IsEmpty() &&
         Stickers.empty();
}

// Adds up the scores, not the entries: two ingredients with scores 2 and 3 give 5.
int RewardInfo::Reward_Chef_CardCount() const {
  int count = 0;
  for (const auto& [ingredient, score] : Reward_Chef_Cards) count = Math::WrappingAdd(count, score);
  return count;
}

void RewardInfo::AddBattlePassPoints(std::string cityName, int points) {
  // The added points carry no gold, so the reward's own city stays, and the given one is used only
  // if the reward has none.
  Price = Price + PriceInfo::FromBattlePassPoints(std::move(cityName), points);
}

void RewardInfo::AddExtra(int extraLevelPoints) { Price = Price + PriceInfo::FromExtra(extraLevelPoints); }

// Adds to the score, where SetChefCardScore replaces it: 2 followed by 3 gives 5 here and 3 there.
void RewardInfo::AddChefCardScore(const std::string& ingredientName, int score) {
  int& total = Reward_Chef_Cards[ingredientName];
  total = Math::WrappingAdd(total, score);
}

void RewardInfo::SetChefCardScore(const std::string& ingredientName, int score) {
  Reward_Chef_Cards[ingredientName] = score;
}

void RewardInfo::AddChestTicket(ChestName chest, float score) { ChestsTickets[chest] += score; }

void RewardInfo::AddChestTicketTruncated(ChestName chest, float score) {
  float& tickets = ChestsTickets[chest];
  tickets += std::trunc(tickets - std::trunc(tickets) + score);
}

void RewardInfo::AddBooster(const RewardBoosterInfo& booster) {
  // An entry without a positive count is dropped whole, its endless duration included.
  if (booster.Value <= 0) return;
  const auto held = std::ranges::find(Boosters, booster.Name, &RewardBoosterInfo::Name);
  if (held == Boosters.end()) return Boosters.push_back(booster);
  // One entry per name is kept: 2 of a booster plus 3 more become a single entry of 5, and the
  // endless durations add up likewise.
  held->Value = Math::WrappingAdd(held->Value, booster.Value);
  held->Endless = Math::WrappingAdd(held->Endless, booster.Endless);
}

bool RewardInfo::RemoveBoosters(BoosterName booster) {
  // Compares the parsed enum value, not the text, and removes every matching entry.
  return std::erase_if(Boosters, [&](const RewardBoosterInfo& entry) { return entry.BoosterName() == booster; }) > 0;
}

// Order matters. Counted things add up, but where a reward can hold only one, such as an avatar or
// a content item, the right side wins if it has one.
RewardInfo RewardInfo::operator+(const RewardInfo& right) const {
  RewardInfo sum = *this;
  // If the two prices cannot be combined, the sum gets an empty price while the rest is still
  // merged.
  sum.Price = Price + right.Price;
  for (const RewardBoosterInfo& booster : right.Boosters) sum.AddBooster(booster);
  for (const auto& [ingredient, score] : right.Reward_Chef_Cards) sum.AddChefCardScore(ingredient, score);
  for (const auto& [chest, tickets] : right.ChestsTickets) sum.AddChestTicket(chest, tickets);
  // Stickers are appended as they are, so one held by both sides appears twice.
  sum.Stickers.insert(sum.Stickers.end(), right.Stickers.begin(), right.Stickers.end());

  // A level that the campaign does not have is never carried over: the right one is tried, then
  // the left, and otherwise the id is blank.
  sum.TicketLevel = right.TicketLevel.IsExists() ? right.TicketLevel : TicketLevel.IsExists() ? TicketLevel : LevelId();
  if (!right.Avatar.IsEmpty()) sum.Avatar = right.Avatar;
  if (!right.AvatarFrame.IsEmpty()) sum.AvatarFrame = right.AvatarFrame;
  if (!right.ContentItem.empty()) sum.ContentItem = right.ContentItem;
  if (right.ContentPack) sum.ContentPack = right.ContentPack;

  sum.ContestTarget += right.ContestTarget;
  sum.TournamentTarget += right.TournamentTarget;
  sum.ClansTournamentTarget += right.ClansTournamentTarget;
  // These two are flags, so one side having it is enough, while the targets above add up.
  sum.MarathonTarget |= right.MarathonTarget;
  sum.CharityEventTarget |= right.CharityEventTarget;
  return sum;
}

std::string RewardInfo::ToString() const {
  std::string text;
  if (!Avatar.IsEmpty()) text += Format("Avatar: '{0}'|", Avatar.ToString());
  if (!AvatarFrame.IsEmpty()) text += Format("Avatar: '{0}'|", AvatarFrame.ToString());
  for (const RewardBoosterInfo& booster : Boosters)
    text += Format("Booster: '{0}' Count: '{1}'|", booster.Name, booster.Value);
  return text;
}

std::vector<Model_Sprite_And_Text_View> RewardInfo::GetRewardsModels() const {
  using Model = Model_Sprite_And_Text_View;
  // The price comes first, then boosters, avatar, chef cards and chest tickets, and this is the
  // order of the returned list.
  std::vector<Model> models = Price.GetRewardModels();
  for (const RewardBoosterInfo& booster : Boosters) models.push_back(Model::Booster(booster.Name, booster.Value));
  if (!Avatar.IsEmpty())
    models.push_back({ViewModelType::Avatar, Controller_Avatars::Instance()->TryGetAvatar(Avatar)});
  for (const auto& [name, score] : Reward_Chef_Cards)
    models.push_back({ViewModelType::ChallengeCardTarget, RewardIcons::Ingredient(name), score});
  for (const auto& [chest, amount] : ChestsTickets)
    models.push_back(Model::Named(ViewModelType::ChestTicket, "Ticket" + EnumName(chest), Math::ToInt(amount)));
  return models;
}

std::vector<IRewardComponent> RewardInfo::GetIRewardComponents(int immortality) const {
  return Setup_Event_PrizeRewards::ComponentsOf(*this, immortality, "?");
}

// TicketLevel and the target fields are not touched here or in Save, so they keep their values.
void RewardInfo::Load(XmlNode node) {
  Price.Load(node);
  Boosters = node.LoadNodeList<RewardBoosterInfo>("booster");
  Reward_Chef_Cards = node.LoadNodeDict("chef_card", 0);
  Avatar = node.LoadFromXPath("avatar", AvatarId());
  AvatarFrame = node.LoadFromXPath("avatar_frame", ::AvatarFrame());
  ContentItem = node.GetAttrValue("content", "");
  Stickers = node.LoadNodeList("sticker", "id");

  // The tickets are filled one by one below, so old ones would survive without this.
  ChestsTickets.Clear();
  for (const auto& [name, tickets] : node.LoadNodeDict("chest_ticket", 0.f)) {
    const auto chest = EnumFactory<ChestName>::TryParse(name, /*silent=*/true);
    // An unknown chest stops the load. By then the other fields have been replaced, so the object
    // must not be used as if it still held its former reward.
    if (!chest) throw InvalidOperationException("Found incorrect chest name '" + name + "'");
    ChestsTickets[*chest] = tickets;
  }
}

void RewardInfo::Save(XmlNode node) const {
  Price.Save(node);
  node.AddNonDefaultValue("content", ContentItem);
  node.SaveNodeList("booster", Boosters);
  node.SaveNodeDict("chef_card", Reward_Chef_Cards);
  node.SaveNodeDict("chest_ticket", ChestsTickets);
  // An avatar that is not set gets no child, and Load then falls back to an empty id.
  if (!Avatar.IsEmpty()) node.SaveToNewChild("avatar", Avatar);
  if (!AvatarFrame.IsEmpty()) node.SaveToNewChild("avatar_frame", AvatarFrame);
  node.SaveNodeList("sticker", "id", Stickers);
}

void RewardInfo::Describe(Fields& f) {
  f.Record("reward", 2);
  f("price", Price).StoredInParent();
  f("booster", Boosters).SkipDefault();
  f("chef_card", Reward_Chef_Cards).SkipDefault();
  f("chest_ticket", ChestsTickets).SkipDefault();
  f("avatar", Avatar).SkipDefault();
  f("avatar_frame", AvatarFrame).SkipDefault();
  // Both lines use the name "content": up to version 1 it stands for the pack, from version 2 for
  // the item. The version given to Record has to keep up with such changes.
  f("content", ContentPack).DeprecatedAfter(1);
  f("content", ContentItem).IntroducedIn(2).CustomValue("DeclaredCustomUIContentNameWithPreview");
  f("sticker", Stickers).IntroducedIn(2);
}
